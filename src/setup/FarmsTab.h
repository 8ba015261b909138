#pragma once

#include "setup/SetupControls.h"
#include "setup/SetupPage.h"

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

private:
    SetupControls& ui;
};

} // namespace fb::setup
