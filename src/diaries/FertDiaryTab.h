#pragma once

#include "diaries/DiaryTab.h"

namespace fb::diaries {

struct FertDiaryTabControls
{
    QWidget* TabFertDiary = nullptr;
    QLabel* LabelCropSizeFert = nullptr;
    QPushButton* BtnFEnter = nullptr;
    QPushButton* BtnFertDel = nullptr;
    QPushButton* BtnFertEntry = nullptr;
    ui::DbGrid* DBGridFert = nullptr;
    QComboBox* CBSortF = nullptr;
    QDateEdit* DatePickerFert = nullptr;
    /** Lays out the farm fertiliser diary's launcher; its report is not built here. */
    QPushButton* BtnFertDiary = nullptr;
};

/** The Fertilizer Diary tab: the fertiliser applications of the selected crop. */
class FertDiaryTab : public DiaryTab
{
    Q_OBJECT

public:
    FertDiaryTab(const shell::TabContext& context, FertDiaryTabControls& controls, QWidget* parent);

    QString caption() const override { return QStringLiteral(" Fertilizer Diary "); }

    void TabFertDiaryShow() { showDiary(); }
    void BtnFEnterClick() { enterClick(); }
    void BtnFertDelClick() { deleteClick(); }
    void BtnFertEntryClick() { newEntryClick(); }
    void DBGridFertColEnter() { gridColEnter(); }
    void DBGridFertColExit() { gridColExit(); }
    void DBGridFertCellClick(ui::DbGridColumn& column) { gridCellClick(column); }
    void DBGridFertKeyDown(int& key) { gridKeyDown(key); }
    void DBGridFertKeyUp(int& key) { gridKeyUp(key); }
};

} // namespace fb::diaries
