#pragma once

#include "data/FarmDetails.h"
#include "setup/SetupControls.h"
#include "setup/SetupPage.h"

#include <QHash>
#include <QList>
#include <QMetaObject>

#include <optional>

class QLineEdit;

namespace fb::setup {

/** The Farms page: the farms of the selected business. */
class FarmsTab : public SetupPage
{
    Q_OBJECT

public:
    FarmsTab(const shell::TabContext& context, SetupControls& controls, QWidget* pages);

    void show() override { TabSFarmShow(); }
    void bind() override;
    void unbind() override;

    void TabSFarmShow();
    void BtnFAppendClick();
    void BtnFSubmitClick();
    void BtnFDelClick();
    void DBGridFarmKeyDown(int& key, Qt::KeyboardModifiers shift);
    void ADODataSetFarmBeforePost(db::Dataset& dataset);
    void ADODataSetFarmAfterPost(db::Dataset& dataset);
    void ADODataSetFarmAfterDelete(db::Dataset& dataset);

protected:
    void newRow() override { BtnFAppendClick(); }
    void deleteLevel() override { BtnFDelClick(); }

public:
    /** The property's address and its owner or occupier, for the current farm row. */
    QLineEdit* EditFarmAddress = nullptr;
    QLineEdit* EditFarmOccupier = nullptr;

private:
    /** The boxes follow the current row; what is typed for a row stays until it is stored. */
    void followCurrentFarm();
    void detailsEdited();
    QString currentFarmKey() const;

    SetupControls& ui;
    QHash<int, data::FarmDetails> m_details;
    QString m_detailsRow;
    bool m_detailsEdited = false;
    /** Between a row's checks and the end of its post; a failed post goes back to editing. */
    bool m_posting = false;
    std::optional<data::FarmDetails> m_pending;
    QList<QMetaObject::Connection> m_rowSignals;
};

} // namespace fb::setup
