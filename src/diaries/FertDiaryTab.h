#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QLabel;

namespace fb::diaries {

struct FertDiaryTabControls
{
    QWidget* TabFertDiary = nullptr;
    QLabel* LabelCropSizeFert = nullptr;
};

/** The Fertilizer Diary tab: the fertiliser applications of the selected crop. */
class FertDiaryTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    FertDiaryTab(const shell::TabContext& context, FertDiaryTabControls& controls, QWidget* parent);

    QWidget* page() const override { return ui.TabFertDiary; }
    QString caption() const override { return QStringLiteral(" Fertilizer Diary "); }
    void show() override { TabFertDiaryShow(); }

    void TabFertDiaryShow();

private:
    shell::TabContext m_context;
    FertDiaryTabControls& ui;
};

} // namespace fb::diaries
