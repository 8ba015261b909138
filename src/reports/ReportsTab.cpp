// The Reports tab: where the printed reports are launched.

#include "shell/MainForm2.h"
#include "shell/TabParts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fb::shell {

void TMainForm2::buildReportsTab()
{
    auto* layout = new QVBoxLayout(TabReport);
    layout->addWidget(makeTabTitle(TabReport, "Reports"));
    layout->addStretch(1);
}

} // namespace fb::shell
