// The Stored Costs tab: a business's price list, one category at a time.

#include "data/MainDataModule.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/IdComboBox.h"
#include "shell/MainForm2.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace fb::shell {

void TMainForm2::buildStoredCostsTab()
{
    auto* layout = new QGridLayout(TabStoredCosts);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Category:"), TabStoredCosts));
    ComboBoxExpCat = new ui::IdComboBox(TabStoredCosts);
    ComboBoxExpCat->setObjectName(QStringLiteral("ComboBoxExpCat"));
    ComboBoxExpCat->setSorted(false);
    ComboBoxExpCat->setMinimumWidth(220);
    ComboBoxExpCat->setTextSilently(QStringLiteral("Select a Category..."));
    top->addWidget(ComboBoxExpCat);
    BitBtnAllCat = new QPushButton(QStringLiteral("All Categories"), TabStoredCosts);
    BitBtnAllCat->setObjectName(QStringLiteral("BitBtnAllCat"));
    top->addWidget(BitBtnAllCat);
    top->addStretch(1);
    layout->addLayout(top, 0, 0, 1, 2);

    auto* side = new QVBoxLayout;
    DateTimePickerSC = new QDateTimeEdit(TabStoredCosts);
    DateTimePickerSC->setObjectName(QStringLiteral("DateTimePickerSC"));
    DateTimePickerSC->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePickerSC->setCalendarPopup(true);
    side->addWidget(DateTimePickerSC);
    BtnSubmit = new QPushButton(QStringLiteral("Insert"), TabStoredCosts);
    BtnSubmit->setObjectName(QStringLiteral("BtnSubmit"));
    BtnReset = new QPushButton(QStringLiteral("Reset"), TabStoredCosts);
    BtnReset->setObjectName(QStringLiteral("BtnReset"));
    side->addWidget(BtnSubmit);
    side->addWidget(BtnReset);
    side->addStretch(1);
    layout->addLayout(side, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
}

void TMainForm2::PopulateCategories()
{
    db::Dataset& categories = *data::MainDataModule->ADODataSetGetCat;
    ComboBoxExpCat->clearItems();
    categories.close();
    categories.open();
    db::Field* name = categories.fieldByName(QStringLiteral("ExpCatName"));
    db::Field* id = categories.fieldByName(QStringLiteral("ExpCatID"));
    // In the order the query gives: the consultant's fixed category is the fourth.
    for (categories.first(); !categories.eof(); categories.next())
        ComboBoxExpCat->addItemWithId(name->asString(), id->asInteger());
}

void TMainForm2::TabStoredCostsShow()
{
    noteShown("TabStoredCostsShow");
}

} // namespace fb::shell
