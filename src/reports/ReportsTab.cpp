#include "reports/ReportsTab.h"

#include "platform/ui/PageParts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fb::reports {

ReportsTab::ReportsTab(const shell::TabContext&, ReportsControls& controls, QWidget* parent)
    : QObject()
    , ui(controls)
{
    ui.TabReport = new QWidget(parent);
    ui.TabReport->setObjectName(QStringLiteral("TabReport"));
    auto* layout = new QVBoxLayout(ui.TabReport);
    layout->addWidget(ui::makeTabTitle(ui.TabReport, "Reports"));
    layout->addStretch(1);
}

} // namespace fb::reports
