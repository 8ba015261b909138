#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QLabel;

namespace fb::ui {
class IdComboBox;
class MoneyEdit;
} // namespace fb::ui

namespace fb::finance {

struct ExpensesControls
{
    QWidget* TabExpenses = nullptr;
    ui::IdComboBox* ComboBoxCatE = nullptr;
    QLabel* LabelCropSizeExp = nullptr;
    ui::MoneyEdit* NumEditExpSubTotal = nullptr;
    ui::MoneyEdit* NumEditCostPerHa = nullptr;
};

/** The Expenses tab: the expense lines of the selected crop, by category, with their totals. */
class ExpensesTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    ExpensesTab(const shell::TabContext& context, ExpensesControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabExpenses; }
    QString caption() const override { return QStringLiteral(" Expenses "); }
    void show() override { TabExpensesShow(); }
    void fillLists() override { PopulateExpenseCategories(); }
    bool visibleToConsultant() const override { return false; }

    void TabExpensesShow();
    void PopulateExpenseCategories();

private:
    /** A change of context: the old crop's lines and totals go. */
    void clearForNewContext();

    shell::TabContext m_context;
    ExpensesControls& ui;
};

} // namespace fb::finance
