#pragma once

#include "setup/SetupControls.h"
#include "setup/SetupPage.h"

namespace fb::setup {

/** The Crops page: the crops of the selected field in the selected season, each with its own area.
 */
class CropsTab : public SetupPage
{
    Q_OBJECT

public:
    CropsTab(const shell::TabContext& context, SetupControls& controls, QWidget* pages);

    void show() override { TabSCropShow(); }
    void bind() override;
    void unbind() override;

    void TabSCropShow();
    void BtnCAppendClick();
    void BtnCSubmitClick();
    void BtnCDelClick();
    void DBGridCropKeyDown(int& key, Qt::KeyboardModifiers shift);
    void ADODataSetCropNewRecord(db::Dataset& dataset);
    void ADODataSetCropBeforePost(db::Dataset& dataset);
    void ADODataSetCropAfterPost(db::Dataset& dataset);
    void ADODataSetCropAfterDelete(db::Dataset& dataset);

protected:
    void newRow() override { BtnCAppendClick(); }
    void deleteLevel() override { BtnCDelClick(); }

private:
    SetupControls& ui;
};

} // namespace fb::setup
