#pragma once

#include "shell/TabPage.h"

#include <QObject>

#include <optional>

class QLineEdit;
class QPushButton;

namespace fb::db {
class Dataset;
}
namespace fb::ui {
class DatePicker;
class DbGrid;
class DbGridColumn;
class IdComboBox;
class MoneyEdit;
} // namespace fb::ui

namespace fb::finance {

struct StoredCostsControls
{
    QWidget* TabStoredCosts = nullptr;
    ui::IdComboBox* ComboBoxExpCat = nullptr;
    QPushButton* BitBtnAllCat = nullptr;
    QLineEdit* LabeledEditName = nullptr;
    ui::DatePicker* DateTimePickerSC = nullptr;
    ui::MoneyEdit* NumEditUnitCost = nullptr;
    QPushButton* BtnSubmit = nullptr;
    QPushButton* BtnReset = nullptr;
    QPushButton* BtnSCDel = nullptr;
    ui::DbGrid* DBGridStoredCosts = nullptr;
};

/**
 * The Stored Costs tab: a business's price list, one category at a time or all together. The
 * grid only shows; the entry boxes beside it insert and update, the Delete button deletes.
 */
class StoredCostsTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    StoredCostsTab(const shell::TabContext& context, StoredCostsControls& controls,
                   QWidget* parent);

    QWidget* page() const override { return ui.TabStoredCosts; }
    QString caption() const override { return QStringLiteral(" Stored Costs "); }
    void show() override { TabStoredCostsShow(); }
    void bind() override;
    void unbind() override;
    void fillLists() override { PopulateCategories(); }
    void selectionLoaded() override;
    void restrictForConsultant() override;

    void TabStoredCostsShow();
    void PopulateCategories();
    void ComboBoxExpCatChange();
    void BitBtnAllCatClick();
    void BtnResetClick();
    void BtnSubmitClick();
    void DBGridStoredCostsCellClick(ui::DbGridColumn& column);
    void BtnSCDelClick();
    void DBGridStoredCostsKeyDown(int& key, Qt::KeyboardModifiers shift);
    /** The entry's checks before a submission; false (after the message) stops it. */
    bool ValidateStoredCost();

    void ADOTableStoredCostsAfterDelete(db::Dataset& dataset);

private:
    enum class Mode
    {
        NoCategory,
        OneCategory,
        AllCategories,
    };

    Mode mode() const;
    void enableEntry();
    /**
     * Makes the row the user picked the current, highlighted one again; false (after the
     * message) when no row was picked since the list was last read.
     */
    bool goToPickedRow(const QString& nothingPicked);
    /** The list was read again or the entry started over: no row is picked, none highlighted. */
    void forgetPick();

    shell::TabContext m_context;
    StoredCostsControls& ui;
    /** The key of the row last clicked since the list was read; Update and Delete act on it. */
    std::optional<int> m_pickedId;
};

} // namespace fb::finance
