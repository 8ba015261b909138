// The Expenses tab: the expense lines of the selected crop, by category, with their totals.

#include "finance/ExpensesTab.h"

#include "data/Categories.h"
#include "data/MainDataModule.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/PageParts.h"
#include "selection/CropAreaLabel.h"
#include "selection/Selection.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fb::finance {

ExpensesTab::ExpensesTab(const shell::TabContext& context, ExpensesControls& controls,
                         QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    ui.TabExpenses = new QWidget(parent);
    QWidget* page = ui.TabExpenses;
    page->setObjectName(QStringLiteral("TabExpenses"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(ui::makeTabTitle(page, "Expenses"));
    ui.LabelCropSizeExp = selection::makeCropAreaLabel(context.selection, page, "LabelCropSizeExp");
    top->addSpacing(16);
    top->addWidget(ui.LabelCropSizeExp);
    top->addWidget(new QLabel(QStringLiteral(":"), page));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), page));
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Category:"), page));
    ui.ComboBoxCatE = new ui::IdComboBox(page);
    ui.ComboBoxCatE->setObjectName(QStringLiteral("ComboBoxCatE"));
    ui.ComboBoxCatE->setSorted(false);
    ui.ComboBoxCatE->setMinimumWidth(220);
    ui.ComboBoxCatE->setTextSilently(QStringLiteral("Select a Category..."));
    top->addWidget(ui.ComboBoxCatE);
    layout->addLayout(top);
    layout->addStretch(1);

    auto* totals = new QFormLayout;
    ui.NumEditExpSubTotal = ui::makeTotalBox(page, "NumEditExpSubTotal");
    ui.NumEditCostPerHa = ui::makeTotalBox(page, "NumEditCostPerHa");
    totals->addRow(QStringLiteral("Total Expenses "), ui.NumEditExpSubTotal);
    totals->addRow(QStringLiteral("Total Cost/Ha"), ui.NumEditCostPerHa);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(totals);
    layout->addLayout(bottom);

    connect(&context.selection, &selection::Selection::resetStarted, this,
            &ExpensesTab::clearForNewContext);
}

void ExpensesTab::PopulateExpenseCategories()
{
    ui.ComboBoxCatE->clearItems();
    // The same categories as the price list's, in the same order.
    for (const data::Category& category : data::expenseCategories(*data::MainDataModule, false))
        ui.ComboBoxCatE->addItemWithId(category.name, category.id);
    ui.ComboBoxCatE->addItemWithId(QStringLiteral("All Expenses"), 0);
}

void ExpensesTab::clearForNewContext()
{
    data::MainDataModule->ADODataSetCDExp->close();
    ui.NumEditExpSubTotal->setValue(Money());
    ui.NumEditCostPerHa->setValue(Money());
}

void ExpensesTab::TabExpensesShow()
{
    m_context.noteShown("TabExpensesShow");
}

} // namespace fb::finance
