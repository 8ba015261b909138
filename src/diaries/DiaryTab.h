#pragma once

#include "data/DiaryExpenseStatements.h"
#include "diaries/DiaryDescription.h"
#include "shell/TabPage.h"

#include <QObject>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace fb::db {
class Dataset;
class Field;
} // namespace fb::db
namespace fb::ui {
class DbGrid;
class DbGridColumn;
} // namespace fb::ui

namespace fb::diaries {

/** What a footer's sort box shows until a sort is chosen. */
inline const QString SortByPrompt = QStringLiteral("Sort By...");

/** The controls of a diary page, whatever the diary calls them. */
struct DiaryWidgets
{
    QWidget* page = nullptr;
    QLabel* cropArea = nullptr;
    QPushButton* enter = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* newEntry = nullptr;
    ui::DbGrid* grid = nullptr;
    QComboBox* sort = nullptr;
    QDateEdit* recordsFrom = nullptr;
    QPushButton* report = nullptr;
};

/**
 * A diary of the selected crop: a grid of applications with pick lists from the price list,
 * date stamping, operator copy and New Entry, and the rules that price each row and keep its
 * expense line in step (a row and its line are written in one transaction). The spray and
 * fertiliser tabs are this mechanism under their own names.
 */
class DiaryTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    DiaryTab(const shell::TabContext& context, const DiaryDescription& diary, QWidget* parent);

    QWidget* page() const override { return m_w.page; }
    void show() override { showDiary(); }
    void bind() override;
    void unbind() override;

    /** Hands the page's controls to the names a tab gives them. */
    void lendControls(QWidget*& page, QLabel*& cropArea, QPushButton*& enter, QPushButton*& remove,
                      QPushButton*& newEntry, ui::DbGrid*& grid, QComboBox*& sort,
                      QDateEdit*& recordsFrom, QPushButton*& report) const;

protected:
    void showDiary();
    void enterClick();
    void deleteClick();
    void newEntryClick();
    void gridColEnter();
    void gridColExit();
    void gridCellClick(ui::DbGridColumn& column);
    void gridKeyDown(int& key);
    void gridKeyUp(int& key);
    void prepareColumn();

    /**
     * Launches a registered report for the selection bar, with this footer's sort text and
     * first date; a refusal's message is shown, and a refused sort text goes back to
     * "Sort By...".
     */
    void launchFooterReport(const QString& report);
    /** The text the footer's sort box shows. */
    QString footerSortText() const;

    void calcFields(db::Dataset& rows);
    void beforePost(db::Dataset& rows);
    void afterPost(db::Dataset& rows);
    void afterPostCommit(db::Dataset& rows);
    void beforeDelete(db::Dataset& rows);

    db::Dataset& rows() const;
    db::Field* field(const QString& name) const;
    const shell::TabContext& context() const { return m_context; }
    const DiaryWidgets& widgets() const { return m_w; }

    // What a diary keeps beside its rows; nothing unless a diary keeps something.
    /**
     * Before the rows are opened for the selection: what is kept beside them, read first so that
     * the rows' own query is the opening's last; false when it could not be read (the diary then
     * stays closed).
     */
    virtual bool readBesideRows() { return true; }
    /** After the rows were opened for the selection. */
    virtual void rowsOpened() {}
    /** At the end of the before-post rule; may refuse the row as that rule does. */
    virtual void checkBesideRow() {}
    /** Inside the post's transaction, once the row and its expense line are written. */
    virtual void storeBesideRow(int) {}
    /** Once the post's transaction committed, before New Entry follows it. */
    virtual void besideRowStored() {}
    /** Inside the delete's transaction, after the expense line went and before the row goes. */
    virtual void removeBesideRow(int) {}

private:
    void build(QWidget* parent);
    bool selectedFieldIs(const QString& name) const;
    /** The stored row's values for its expense line. */
    data::diaryexpenses::DiaryRow lineValues() const;
    /** New Entry's row, without moving the keyboard; false when none was added. */
    bool appendEntry();
    /** Says that New Entry needs a complete selection; true when it did. */
    bool refusedWithoutCrop() const;

    shell::TabContext m_context;
    const DiaryDescription& m_diary;
    DiaryWidgets m_w;
    /** New Entry is moving the keyboard into the new row, not the user. */
    bool m_placingKeyboard = false;
};

} // namespace fb::diaries
