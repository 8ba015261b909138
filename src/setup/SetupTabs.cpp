// The Setup tab's four pages: businesses, farms, fields and crops.

#include "shell/MainForm2.h"
#include "shell/TabParts.h"

#include <QVBoxLayout>

namespace fb::shell {

void TMainForm2::buildSetupTabs()
{
    for (QWidget* page : {TabBus, TabFarm, TabPaddock, TabCrop}) {
        auto* layout = new QVBoxLayout(page);
        layout->addStretch(1);
    }
}

void TMainForm2::TabSBusShow()
{
    noteShown("TabSBusShow");
}

void TMainForm2::TabSFarmShow()
{
    noteShown("TabSFarmShow");
}

void TMainForm2::TabSPaddockShow()
{
    noteShown("TabSPaddockShow");
}

void TMainForm2::TabSCropShow()
{
    noteShown("TabSCropShow");
}

} // namespace fb::shell
