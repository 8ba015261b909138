#pragma once

#include "platform/rtl/Money.h"
#include "shell/TabPage.h"

#include <QObject>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace fb::db {
class Dataset;
}
namespace fb::ui {
class DbGrid;
class DbGridColumn;
class IdComboBox;
class MoneyEdit;
} // namespace fb::ui

namespace fb::finance {

struct ExpensesControls
{
    QWidget* TabExpenses = nullptr;
    ui::IdComboBox* ComboBoxCatE = nullptr;
    QLabel* LabelCropSizeExp = nullptr;
    QPushButton* BtnESubmit = nullptr;
    QPushButton* BtnEDel = nullptr;
    QPushButton* BtnNewExp = nullptr;
    QPushButton* BtnAllExp = nullptr;
    ui::DbGrid* DBGridExp = nullptr;
    ui::MoneyEdit* NumEditExpSubTotal = nullptr;
    ui::MoneyEdit* NumEditCostPerHa = nullptr;
};

/**
 * The Expenses tab: the expense lines of the selected crop, one category at a time or all of
 * them read-only, with the totals of what is shown and their figures per hectare of the crop.
 */
class ExpensesTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    ExpensesTab(const shell::TabContext& context, ExpensesControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabExpenses; }
    QString caption() const override { return QStringLiteral(" Expenses "); }
    void show() override { TabExpensesShow(); }
    void bind() override;
    void unbind() override;
    void fillLists() override { PopulateExpenseCategories(); }
    bool visibleToConsultant() const override { return false; }

    void TabExpensesShow();
    void PopulateExpenseCategories();
    void ComboBoxCatEChange();
    void BtnAllExpClick();
    void BtnNewExpClick();
    void BtnESubmitClick();
    void BtnEDelClick();
    void DBGridExpColEnter();
    void DBGridExpEnter();
    void DBGridExpColExit();
    void DBGridExpCellClick(ui::DbGridColumn& column);
    void DBGridExpKeyDown(int& key, Qt::KeyboardModifiers shift);
    /** The shown category's total and its figure per hectare of the crop. */
    void ShowExpenseTotals();

    void ADODataSetCDExpNewRecord(db::Dataset& dataset);
    void ADODataSetCDExpCalcFields(db::Dataset& dataset);
    /** A line a diary keeps is changed in that diary, not here. */
    void ADODataSetCDExpBeforeEdit(db::Dataset& dataset);
    void ADODataSetCDExpBeforePost(db::Dataset& dataset);
    void ADODataSetCDExpBeforeDelete(db::Dataset& dataset);
    void ADODataSetCDExpAfterPost(db::Dataset& dataset);
    void ADODataSetCDExpAfterDelete(db::Dataset& dataset);

private:
    enum class Mode
    {
        NoCategory,
        OneCategory,
        AllCategories,
    };
    /** The crop the lines belong to, when every list of the selection bar has a choice. */
    struct Crop
    {
        int yearId;
        int padId;
        int cropId;
    };
    /** What the grid was last loaded with: the totals describe exactly these lines. */
    struct Shown
    {
        int yearId;
        int padId;
        int cropId;
        std::optional<int> catId; ///< none: all categories
    };

    Mode mode() const;
    /** The chosen category in one-category mode. */
    std::optional<int> categoryId() const;
    std::optional<Crop> chosenCrop() const;

    /** Loads the crop's lines (one category, or all), then the totals or zeros. */
    void loadLines(const Crop& crop, std::optional<int> catId);
    /** The crop's total over all categories and its figure per hectare of the given area. */
    void showCropTotals(const std::function<std::optional<double>()>& cropArea);
    void zeroTotals();
    /** In no- or all-category mode, says that lines are edited one category at a time. */
    bool refusedOutsideOneCategory() const;
    /** A change of context: the old crop's lines and totals go. */
    void clearForNewContext();
    /**
     * Refuses (after saying so) to change or delete the current line when a diary keeps it;
     * `action` is what the user should do there ("change", "delete").
     */
    bool refusedAsDiaryLine(const char* action) const;
    /** The crop's total over every category with the current line's total in it. */
    std::optional<Money> cropTotalWith(const db::Dataset& lines, const Crop& crop, int catId,
                                       Money lineTotal) const;

    shell::TabContext m_context;
    ExpensesControls& ui;
    std::optional<Shown> m_shown;
};

} // namespace fb::finance
