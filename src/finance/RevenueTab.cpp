// The Revenue tab: the revenue lines of the selected crop with their totals.

#include "platform/ui/MoneyEdit.h"
#include "shell/MainForm2.h"
#include "shell/TabParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fb::shell {

void TMainForm2::buildRevenueTab()
{
    auto* layout = new QVBoxLayout(TabRevenue);
    auto* top = new QHBoxLayout;
    top->addWidget(makeTabTitle(TabRevenue, "Revenue"));
    top->addSpacing(16);
    LabelCropSizeRev = makeCropAreaLabel(TabRevenue, "LabelCropSizeRev");
    top->addWidget(LabelCropSizeRev);
    top->addWidget(new QLabel(QStringLiteral(":"), TabRevenue));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), TabRevenue));
    top->addStretch(1);
    layout->addLayout(top);
    layout->addStretch(1);

    auto* totals = new QFormLayout;
    NumEditRevSubTotal = makeTotalBox(TabRevenue, "NumEditRevSubTotal");
    NumEditRevPerHa = makeTotalBox(TabRevenue, "NumEditRevPerHa");
    totals->addRow(QStringLiteral("Total Revenue "), NumEditRevSubTotal);
    totals->addRow(QStringLiteral("Total Revenue/Ha"), NumEditRevPerHa);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(totals);
    layout->addLayout(bottom);
}

void TMainForm2::TabRevenueShow()
{
    noteShown("TabRevenueShow");
}

} // namespace fb::shell
