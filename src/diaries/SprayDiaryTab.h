#pragma once

#include "shell/TabPage.h"

#include <QObject>

class QLabel;

namespace fb::diaries {

struct SprayDiaryTabControls
{
    QWidget* TabSprayDiary = nullptr;
    QLabel* LabelCropSizeSpray = nullptr;
};

/** The Spray Diary tab: the sprays of the selected crop. */
class SprayDiaryTab : public QObject, public shell::TabPage
{
    Q_OBJECT

public:
    SprayDiaryTab(const shell::TabContext& context, SprayDiaryTabControls& controls,
                  QWidget* parent);

    QWidget* page() const override { return ui.TabSprayDiary; }
    QString caption() const override { return QStringLiteral(" Spray Diary "); }
    void show() override { TabSprayDiaryShow(); }

    void TabSprayDiaryShow();

private:
    shell::TabContext m_context;
    SprayDiaryTabControls& ui;
};

} // namespace fb::diaries
