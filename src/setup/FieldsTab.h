/*
 * Declares the Fields page, which edits the fields of the chosen farm through SetupPage's shared
 * build, checks and delete cascade. The constructor wires the public handlers to the buttons, the
 * grid's keys and the field dataset's events. newRow and deleteLevel send the grid's Enter and
 * Delete keys to the same New and Delete handlers.
 */
#pragma once

#include "setup/SetupControls.h"
#include "setup/SetupPage.h"

namespace fb::setup {

/** The Fields page: the fields of the selected farm with their sizes. */
class FieldsTab : public SetupPage
{
    Q_OBJECT

public:
    FieldsTab(const shell::TabContext& context, SetupControls& controls, QWidget* pages);

    void show() override { TabSPaddockShow(); }
    void bind() override;
    void unbind() override;

    void TabSPaddockShow();
    void BtnPAppendClick();
    void BtnPSubmitClick();
    void BtnPDelClick();
    void DBGridPadKeyDown(int& key, Qt::KeyboardModifiers shift);
    void ADODataSetPadBeforePost(db::Dataset& dataset);
    void ADODataSetPadAfterPost(db::Dataset& dataset);
    void ADODataSetPadAfterDelete(db::Dataset& dataset);

protected:
    void newRow() override { BtnPAppendClick(); }
    void deleteLevel() override { BtnPDelClick(); }

private:
    SetupControls& ui;
};

} // namespace fb::setup
