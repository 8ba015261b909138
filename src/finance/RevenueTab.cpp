// The Revenue tab: the revenue lines of the selected crop with their totals.

#include "finance/RevenueTab.h"

#include "data/MainDataModule.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/PageParts.h"
#include "selection/CropAreaLabel.h"
#include "selection/Selection.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fb::finance {

RevenueTab::RevenueTab(const shell::TabContext& context, RevenueControls& controls, QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    ui.TabRevenue = new QWidget(parent);
    QWidget* page = ui.TabRevenue;
    page->setObjectName(QStringLiteral("TabRevenue"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(ui::makeTabTitle(page, "Revenue"));
    top->addSpacing(16);
    ui.LabelCropSizeRev = selection::makeCropAreaLabel(context.selection, page, "LabelCropSizeRev");
    top->addWidget(ui.LabelCropSizeRev);
    top->addWidget(new QLabel(QStringLiteral(":"), page));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), page));
    top->addStretch(1);
    layout->addLayout(top);
    layout->addStretch(1);

    auto* totals = new QFormLayout;
    ui.NumEditRevSubTotal = ui::makeTotalBox(page, "NumEditRevSubTotal");
    ui.NumEditRevPerHa = ui::makeTotalBox(page, "NumEditRevPerHa");
    totals->addRow(QStringLiteral("Total Revenue "), ui.NumEditRevSubTotal);
    totals->addRow(QStringLiteral("Total Revenue/Ha"), ui.NumEditRevPerHa);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(totals);
    layout->addLayout(bottom);

    connect(&context.selection, &selection::Selection::resetStarted, this,
            &RevenueTab::clearForNewContext);
}

void RevenueTab::clearForNewContext()
{
    data::MainDataModule->ADODataSetRev->close();
    ui.NumEditRevSubTotal->setValue(Money());
    ui.NumEditRevPerHa->setValue(Money());
}

void RevenueTab::TabRevenueShow()
{
    m_context.noteShown("TabRevenueShow");
}

} // namespace fb::finance
