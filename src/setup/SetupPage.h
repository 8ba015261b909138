#pragma once

#include "selection/Selection.h"
#include "setup/SetupParts.h"
#include "shell/TabPage.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QPushButton;

namespace fb::db {
class Dataset;
}
namespace fb::ui {
class DbGrid;
}

namespace fb::setup {

/**
 * One page of the Setup tab: one level of the hierarchy in an editable grid with New, Enter and
 * Delete. The four pages differ in their rules and statements; this is what they share.
 */
class SetupPage : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    QWidget* page() const override { return m_page; }
    QString caption() const override { return m_caption; }

protected:
    /** Names and captions of a page; the Enter and Delete buttons are Btn<prefix>Submit, -Del. */
    struct Text
    {
        const char* pageName;
        const char* caption;
        const char* headingName;
        const char* heading;
        const char* appendName;
        const char* appendCaption;
        const char* prefix;
        const char* gridName;
    };
    /** One grid column; a column without a title is hidden. */
    struct Column
    {
        const char* field;
        const char* title = nullptr;
        int width = 0;
    };
    /** The controls a page's build fills in. */
    struct Members
    {
        QWidget*& page;
        QLabel*& heading;
        QPushButton*& append;
        QPushButton*& submit;
        QPushButton*& del;
        ui::DbGrid*& grid;
    };

    SetupPage(const shell::TabContext& context, QWidget* pages, const Text& text, Members out,
              std::initializer_list<Column> columns);

    /** New and Delete of the page, as the grid keys run them. */
    virtual void newRow() = 0;
    virtual void deleteLevel() = 0;

    selection::Selection& selection() const { return m_context.selection; }
    void noteShown(const char* handler) const { m_context.noteShown(handler); }

    /**
     * New: appends a row as appendRow does and puts the keyboard into its first cell (the
     * name), so that what is typed next is the row's name, not a second press of the button.
     */
    void appendAndFocus(db::Dataset& dataset, bool allowed, const QString& refusal);
    /** Return posts (and opens a new row after an insert), Delete deletes the level. */
    void gridKeyDown(int& key, db::Dataset& dataset);
    /** After a post or a grid delete: while connected, refill a level's list, placeholder shown. */
    void refillList(selection::Selection::Level level);
    /**
     * The checks and both questions before a level delete of the grid's current row (the list's
     * selection checked first when given): the row's id, or nothing when it stops. A new row
     * that was never stored has nothing under it: it is only dropped.
     */
    struct Chosen
    {
        int id = 0;
        QString name;
    };
    std::optional<Chosen> rowToDelete(std::optional<selection::Selection::Level> list,
                                      const QString& noSelection, db::Dataset& dataset,
                                      const QString& idField, const QString& lastChance);
    /**
     * Both questions of a level's delete, each followed by the name of the record that goes on
     * a line of its own; true only for two Yes answers.
     */
    static bool confirmDelete(const QString& lastChance, const QString& name);

    /** The steps that take a level's crops, fields or farms, and empty its selection list. */
    CascadeStep cropsStep(const QString& statement);
    CascadeStep fieldsStep(const QString& statement);
    CascadeStep farmsStep(const QString& statement);
    /**
     * Runs a level delete's statements in one transaction, then the page's show handler and the
     * filler of refilled; false when a statement failed and nothing was deleted. First every
     * row the statements will remove goes into a deletion record of the level and its name,
     * which is discarded when the delete does not go through.
     */
    bool runCascade(const Cascade& steps, selection::Selection::Level refilled,
                    const QString& name);

private:
    /** After a failed cascade: the lists and the page show again what is stored. */
    void reloadAfterFailedCascade(const QStringList& savedTexts);

    shell::TabContext m_context;
    QWidget* m_page = nullptr;
    QString m_caption;
    ui::DbGrid* m_grid = nullptr;
    /** The field of the grid's first shown column: the record's name. */
    QString m_nameField;
    /** Counts the level deletes that ran, so a grid key knows whether its row went. */
    int m_cascades = 0;
};

} // namespace fb::setup
