#pragma once

#include "setup/SetupControls.h"
#include "setup/SetupPage.h"

#include <memory>

namespace fb::db {
class TransactionGuard;
}

namespace fb::setup {

/** The Businesses page: the businesses linked to the login's account. */
class BusinessesTab : public SetupPage
{
    Q_OBJECT

public:
    BusinessesTab(const shell::TabContext& context, SetupControls& controls, QWidget* pages);
    ~BusinessesTab() override;

    void show() override { TabSBusShow(); }
    void bind() override;
    void unbind() override;

    void TabSBusShow();
    void BtnBAppendClick();
    void BtnBSubmitClick();
    void BtnBDelClick();
    void DBGridBusKeyDown(int& key, Qt::KeyboardModifiers shift);
    void ADODataSetBusBeforePost(db::Dataset& dataset);
    void ADODataSetBusAfterPost(db::Dataset& dataset);
    void ADODataSetBusAfterDelete(db::Dataset& dataset);
    void ADODataSetBusPostError(db::Dataset& dataset);

protected:
    void newRow() override { BtnBAppendClick(); }
    void deleteLevel() override { BtnBDelClick(); }

private:
    SetupControls& ui;
    /** A new business and its account link are stored together or not at all. */
    std::unique_ptr<db::TransactionGuard> m_businessInsert;
};

} // namespace fb::setup
