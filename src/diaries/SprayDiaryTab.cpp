// The Spray Diary tab: the sprays of the selected crop.

#include "shell/MainForm2.h"
#include "shell/TabParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fb::shell {

void TMainForm2::buildSprayDiaryTab()
{
    auto* layout = new QVBoxLayout(TabSprayDiary);
    auto* top = new QHBoxLayout;
    top->addWidget(makeTabTitle(TabSprayDiary, "Spray Diary"));
    top->addSpacing(16);
    LabelCropSizeSpray = makeCropAreaLabel(TabSprayDiary, "LabelCropSizeSpray");
    top->addWidget(LabelCropSizeSpray);
    top->addWidget(new QLabel(QStringLiteral(":"), TabSprayDiary));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), TabSprayDiary));
    top->addStretch(1);
    layout->addLayout(top);
    layout->addStretch(1);
}

void TMainForm2::TabSprayDiaryShow()
{
    noteShown("TabSprayDiaryShow");
}

} // namespace fb::shell
