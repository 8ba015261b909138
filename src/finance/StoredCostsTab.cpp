// The Stored Costs tab: a business's price list, one category at a time.

#include "finance/StoredCostsTab.h"

#include "data/Categories.h"
#include "data/MainDataModule.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/IdComboBox.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace fb::finance {

StoredCostsTab::StoredCostsTab(const shell::TabContext& context, StoredCostsControls& controls,
                               QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    ui.TabStoredCosts = new QWidget(parent);
    QWidget* page = ui.TabStoredCosts;
    page->setObjectName(QStringLiteral("TabStoredCosts"));
    auto* layout = new QGridLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Category:"), page));
    ui.ComboBoxExpCat = new ui::IdComboBox(page);
    ui.ComboBoxExpCat->setObjectName(QStringLiteral("ComboBoxExpCat"));
    ui.ComboBoxExpCat->setSorted(false);
    ui.ComboBoxExpCat->setMinimumWidth(220);
    ui.ComboBoxExpCat->setTextSilently(QStringLiteral("Select a Category..."));
    top->addWidget(ui.ComboBoxExpCat);
    ui.BitBtnAllCat = new QPushButton(QStringLiteral("All Categories"), page);
    ui.BitBtnAllCat->setObjectName(QStringLiteral("BitBtnAllCat"));
    top->addWidget(ui.BitBtnAllCat);
    top->addStretch(1);
    layout->addLayout(top, 0, 0, 1, 2);

    auto* side = new QVBoxLayout;
    ui.DateTimePickerSC = new QDateTimeEdit(page);
    ui.DateTimePickerSC->setObjectName(QStringLiteral("DateTimePickerSC"));
    ui.DateTimePickerSC->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui.DateTimePickerSC->setCalendarPopup(true);
    ui.DateTimePickerSC->setDateTime(fb::Clock::now());
    side->addWidget(ui.DateTimePickerSC);
    ui.BtnSubmit = new QPushButton(QStringLiteral("Insert"), page);
    ui.BtnSubmit->setObjectName(QStringLiteral("BtnSubmit"));
    ui.BtnReset = new QPushButton(QStringLiteral("Reset"), page);
    ui.BtnReset->setObjectName(QStringLiteral("BtnReset"));
    side->addWidget(ui.BtnSubmit);
    side->addWidget(ui.BtnReset);
    side->addStretch(1);
    layout->addLayout(side, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
}

void StoredCostsTab::PopulateCategories()
{
    ui.ComboBoxExpCat->clearItems();
    // In the order the query gives: the consultant's fixed category is the fourth.
    for (const data::Category& category : data::expenseCategories(*data::MainDataModule, true))
        ui.ComboBoxExpCat->addItemWithId(category.name, category.id);
}

void StoredCostsTab::selectionLoaded()
{
    data::MainDataModule->ADOTableStoredCosts->close();
    ui.BtnReset->setEnabled(false);
    ui.BtnSubmit->setEnabled(false);
}

void StoredCostsTab::restrictForConsultant()
{
    ui.ComboBoxExpCat->selectIndexSilently(3);
    ui.ComboBoxExpCat->setEnabled(false);
    ui.BitBtnAllCat->setEnabled(false);
}

void StoredCostsTab::TabStoredCostsShow()
{
    m_context.noteShown("TabStoredCostsShow");
}

} // namespace fb::finance
