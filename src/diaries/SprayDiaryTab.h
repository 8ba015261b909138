#pragma once

#include "diaries/DiaryTab.h"

namespace fb::diaries {

struct SprayDiaryTabControls
{
    QWidget* TabSprayDiary = nullptr;
    QLabel* LabelCropSizeSpray = nullptr;
    QPushButton* BtnSEnter = nullptr;
    QPushButton* BtnSDel = nullptr;
    QPushButton* BtnSEntry = nullptr;
    ui::DbGrid* DBGridSpray = nullptr;
    QComboBox* CBSort = nullptr;
    QDateEdit* DatePickerSpray = nullptr;
    QPushButton* BtnSprayDiary = nullptr;
};

/** The Spray Diary tab: the sprays of the selected crop, each sprayed one a crop expense. */
class SprayDiaryTab : public DiaryTab
{
    Q_OBJECT

public:
    SprayDiaryTab(const shell::TabContext& context, SprayDiaryTabControls& controls,
                  QWidget* parent);

    QString caption() const override { return QStringLiteral(" Spray Diary "); }

    void TabSprayDiaryShow() { showDiary(); }
    void BtnSEnterClick() { enterClick(); }
    void BtnSDelClick() { deleteClick(); }
    void BtnSEntryClick() { newEntryClick(); }
    void DBGridSprayColEnter() { gridColEnter(); }
    void DBGridSprayColExit() { gridColExit(); }
    void DBGridSprayCellClick(ui::DbGridColumn& column) { gridCellClick(column); }
    void DBGridSprayKeyDown(int& key) { gridKeyDown(key); }
    void DBGridSprayKeyUp(int& key) { gridKeyUp(key); }

    /** The farm spray diary, or with "Displayed Crop" the spray record of the selected crop. */
    void BtnSprayDiaryClick();

private:
    void ShowSprayReport();
};

} // namespace fb::diaries
