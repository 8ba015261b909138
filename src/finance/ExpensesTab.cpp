// The Expenses tab: the expense lines of the selected crop, by category, with their totals.

#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "shell/MainForm2.h"
#include "shell/TabParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fb::shell {

void TMainForm2::buildExpensesTab()
{
    auto* layout = new QVBoxLayout(TabExpenses);
    auto* top = new QHBoxLayout;
    top->addWidget(makeTabTitle(TabExpenses, "Expenses"));
    LabelCropSizeExp = makeCropAreaLabel(TabExpenses, "LabelCropSizeExp");
    top->addSpacing(16);
    top->addWidget(LabelCropSizeExp);
    top->addWidget(new QLabel(QStringLiteral(":"), TabExpenses));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), TabExpenses));
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Category:"), TabExpenses));
    ComboBoxCatE = new ui::IdComboBox(TabExpenses);
    ComboBoxCatE->setObjectName(QStringLiteral("ComboBoxCatE"));
    ComboBoxCatE->setSorted(false);
    ComboBoxCatE->setMinimumWidth(220);
    ComboBoxCatE->setTextSilently(QStringLiteral("Select a Category..."));
    top->addWidget(ComboBoxCatE);
    layout->addLayout(top);
    layout->addStretch(1);

    auto* totals = new QFormLayout;
    NumEditExpSubTotal = makeTotalBox(TabExpenses, "NumEditExpSubTotal");
    NumEditCostPerHa = makeTotalBox(TabExpenses, "NumEditCostPerHa");
    totals->addRow(QStringLiteral("Total Expenses "), NumEditExpSubTotal);
    totals->addRow(QStringLiteral("Total Cost/Ha"), NumEditCostPerHa);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(totals);
    layout->addLayout(bottom);
}

void TMainForm2::PopulateExpenseCategories()
{
    ComboBoxCatE->clearItems();
    for (int i = 0; i < ComboBoxExpCat->count(); ++i)
        ComboBoxCatE->addItemWithId(ComboBoxExpCat->itemText(i), ComboBoxExpCat->itemId(i));
    ComboBoxCatE->addItemWithId(QStringLiteral("All Expenses"), 0);
}

void TMainForm2::TabExpensesShow()
{
    noteShown("TabExpensesShow");
}

} // namespace fb::shell
