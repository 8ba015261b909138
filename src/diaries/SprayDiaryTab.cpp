// The Spray Diary tab: the sprays of the selected crop.

#include "diaries/SprayDiaryTab.h"

#include "data/MainDataModule.h"
#include "platform/ui/PageParts.h"
#include "selection/CropAreaLabel.h"
#include "selection/Selection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fb::diaries {

SprayDiaryTab::SprayDiaryTab(const shell::TabContext& context, SprayDiaryTabControls& controls,
                             QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    ui.TabSprayDiary = new QWidget(parent);
    QWidget* page = ui.TabSprayDiary;
    page->setObjectName(QStringLiteral("TabSprayDiary"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(ui::makeTabTitle(page, "Spray Diary"));
    top->addSpacing(16);
    ui.LabelCropSizeSpray =
        selection::makeCropAreaLabel(context.selection, page, "LabelCropSizeSpray");
    top->addWidget(ui.LabelCropSizeSpray);
    top->addWidget(new QLabel(QStringLiteral(":"), page));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), page));
    top->addStretch(1);
    layout->addLayout(top);
    layout->addStretch(1);

    // A change of context: the old crop's rows go.
    connect(&context.selection, &selection::Selection::resetStarted, this,
            [] { data::MainDataModule->ADODataSetSpray->close(); });
}

void SprayDiaryTab::TabSprayDiaryShow()
{
    m_context.noteShown("TabSprayDiaryShow");
}

} // namespace fb::diaries
