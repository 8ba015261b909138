// The Fertilizer Diary tab: the fertiliser applications of the selected crop.

#include "shell/MainForm2.h"
#include "shell/TabParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fb::shell {

void TMainForm2::buildFertDiaryTab()
{
    auto* layout = new QVBoxLayout(TabFertDiary);
    auto* top = new QHBoxLayout;
    top->addWidget(makeTabTitle(TabFertDiary, "Fertilizer Diary"));
    top->addSpacing(16);
    LabelCropSizeFert = makeCropAreaLabel(TabFertDiary, "LabelCropSizeFert");
    top->addWidget(LabelCropSizeFert);
    top->addWidget(new QLabel(QStringLiteral(":"), TabFertDiary));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), TabFertDiary));
    top->addStretch(1);
    layout->addLayout(top);
    layout->addStretch(1);
}

void TMainForm2::TabFertDiaryShow()
{
    noteShown("TabFertDiaryShow");
}

} // namespace fb::shell
