// The Fertilizer Diary tab: the fertiliser applications of the selected crop.

#include "diaries/FertDiaryTab.h"

#include "data/MainDataModule.h"
#include "platform/ui/PageParts.h"
#include "selection/CropAreaLabel.h"
#include "selection/Selection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fb::diaries {

FertDiaryTab::FertDiaryTab(const shell::TabContext& context, FertDiaryTabControls& controls,
                           QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    ui.TabFertDiary = new QWidget(parent);
    QWidget* page = ui.TabFertDiary;
    page->setObjectName(QStringLiteral("TabFertDiary"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(ui::makeTabTitle(page, "Fertilizer Diary"));
    top->addSpacing(16);
    ui.LabelCropSizeFert =
        selection::makeCropAreaLabel(context.selection, page, "LabelCropSizeFert");
    top->addWidget(ui.LabelCropSizeFert);
    top->addWidget(new QLabel(QStringLiteral(":"), page));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), page));
    top->addStretch(1);
    layout->addLayout(top);
    layout->addStretch(1);

    // A change of context: the old crop's rows go.
    connect(&context.selection, &selection::Selection::resetStarted, this,
            [] { data::MainDataModule->ADODataSetFert->close(); });
}

void FertDiaryTab::TabFertDiaryShow()
{
    m_context.noteShown("TabFertDiaryShow");
}

} // namespace fb::diaries
