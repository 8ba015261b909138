#pragma once

#include "data/FarmDetails.h"
#include "data/SprayConditions.h"
#include "data/SprayLegalRecord.h"
#include "diaries/DiaryTab.h"

#include <QHash>
#include <QList>
#include <QMetaObject>

#include <optional>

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

class SprayConditionsForm;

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

    /**
     * The farm spray diary; with "Displayed Crop" the spray record of the selected crop, with
     * "Spray Record (legal)" the farm's spray record as the law asks for it.
     */
    void BtnSprayDiaryClick();

    void bind() override;
    void unbind() override;

    /** The application conditions of the current row, under the grid. */
    SprayConditionsForm* conditionsForm() const { return m_form; }
    /** The record of a visible row as stored: its diary row, conditions and farm. */
    data::SprayRecordEntry recordAt(int row) const;

protected:
    bool readBesideRows() override;
    void rowsOpened() override;
    void checkBesideRow() override;
    void storeBesideRow(int id) override;
    void besideRowStored() override;
    void removeBesideRow(int id) override;

private:
    void ShowSprayReport();
    /** The form follows the current row; what is typed for a row stays until it is stored. */
    void followCurrentRow();
    void formEdited();
    /** A row's edit cancelled: the form shows what is stored again. */
    void stateChanged();
    void showQuantity();
    void showCompleteness();
    /** The current row's stored id, or its place for a new one; empty without a row. */
    QString currentRowKey() const;
    /** The tooltip of an incomplete record past its 48 hours; empty otherwise. */
    QString overdueNote(int row) const;

    SprayConditionsForm* m_form = nullptr;
    QHash<int, data::SprayConditions> m_stored;
    data::FarmDetails m_farm;
    QString m_formRow;
    bool m_formEdited = false;
    /** Between a row's checks and its commit; a failed post goes back to editing. */
    bool m_posting = false;
    std::optional<data::SprayConditions> m_pending;
    QList<QMetaObject::Connection> m_rowSignals;
};

} // namespace fb::diaries
