// The Businesses page, and the delete of a business with everything under it.

#include "setup/BusinessesTab.h"

#include "data/MainDataModule.h"
#include "data/SelectionQueries.h"
#include "data/SetupStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageParts.h"

namespace fb::setup {

BusinessesTab::BusinessesTab(const shell::TabContext& context, SetupControls& controls,
                             QWidget* pages)
    : SetupPage(context, pages,
                {"TabBus", " Businesses ", "Label33", "Businesses", "BtnBAppend", "New Name", "B",
                 "DBGridBus"},
                {controls.TabBus, controls.Label33, controls.BtnBAppend, controls.BtnBSubmit,
                 controls.BtnBDel, controls.DBGridBus},
                {{"BusId"}, {"BusName", "Name", 201}, {"BusComment", "Comment", 260}})
    , ui(controls)
{
    ui::onClick(ui.BtnBAppend, this, [this] { BtnBAppendClick(); });
    ui::onClick(ui.BtnBSubmit, this, [this] { BtnBSubmitClick(); });
    ui::onClick(ui.BtnBDel, this, [this] { BtnBDelClick(); });
    // The grid runs its key handler guarded itself.
    ui.DBGridBus->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridBusKeyDown(key, shift);
    };
}

BusinessesTab::~BusinessesTab() = default;

void BusinessesTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& businesses = *dm.ADODataSetBus;
    businesses.beforePost = [this](db::Dataset& d) { ADODataSetBusBeforePost(d); };
    businesses.afterPost = [this](db::Dataset& d) { ADODataSetBusAfterPost(d); };
    businesses.afterDelete = [this](db::Dataset& d) { ADODataSetBusAfterDelete(d); };
    businesses.onPostError = [this](db::Dataset& d) { ADODataSetBusPostError(d); };
    ui.DBGridBus->setDataSource(dm.DataSourceBus);
}

void BusinessesTab::unbind()
{
    db::Dataset& businesses = *data::MainDataModule->ADODataSetBus;
    businesses.clearRules();
}

void BusinessesTab::TabSBusShow()
{
    noteShown("TabSBusShow");
    if (selection().showsPlaceholder(Level::Season)) {
        ui::Dialogs::current().message(SelectAYear);
        return;
    }
    data::TMainDataModule& dm = *data::MainDataModule;
    data::openBusinesses(dm, dm.GetUserTypeId(dm.LoginUserName));
}

void BusinessesTab::BtnBAppendClick()
{
    // Connected, the businesses are loaded by their page, which wants a season first.
    const bool connected = isConnected();
    appendAndFocus(*data::MainDataModule->ADODataSetBus, connected,
                   connected ? SelectAYear
                             : QStringLiteral("Please close Furrowbook and relogin."));
}

void BusinessesTab::BtnBSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetBus,
            QStringLiteral("Please enter business name before attempting to enter data."));
}

void BusinessesTab::DBGridBusKeyDown(int& key, Qt::KeyboardModifiers)
{
    gridKeyDown(key, *data::MainDataModule->ADODataSetBus);
}

void BusinessesTab::ADODataSetBusBeforePost(db::Dataset& dataset)
{
    data::TMainDataModule& dm = *data::MainDataModule;
    const bool inserting = dataset.state() == db::Dataset::State::Insert;
    dm.BusPostMode = inserting ? QStringLiteral("Insert") : QString();
    // Without its link a new business is invisible to the account that made it: the two are
    // written in one transaction, which the after-post rule ends.
    m_businessInsert.reset();
    if (inserting && isConnected())
        m_businessInsert = std::make_unique<db::TransactionGuard>(*dm.FurrowbookConnection);
}

void BusinessesTab::ADODataSetBusPostError(db::Dataset&)
{
    m_businessInsert.reset();
}

void BusinessesTab::ADODataSetBusAfterPost(db::Dataset& dataset)
{
    std::unique_ptr<db::TransactionGuard> insert = std::move(m_businessInsert);
    if (!isConnected())
        return;
    data::TMainDataModule& dm = *data::MainDataModule;
    if (dm.BusPostMode == QLatin1String("Insert")) {
        try {
            // The row knows its new id by now: the post read it back.
            const int busId = dataset.fieldByName(QStringLiteral("BusId"))->asInteger();
            dm.Submit(data::setup::linkBusiness(dm.GetUserTypeId(dm.LoginUserName), busId));
            if (insert)
                insert->commit();
        } catch (...) {
            // Rolled back: the grid and the list show again what is stored. The error to show is
            // the one that stopped the link; a reload that fails too (a lost connection) adds
            // nothing to it.
            insert.reset();
            dm.BusPostMode.clear();
            try {
                selection().refill(Level::Business);
            } catch (const std::exception&) {
            }
            throw;
        }
        dm.BusPostMode.clear();
    }
    selection().refill(Level::Business);
}

void BusinessesTab::ADODataSetBusAfterDelete(db::Dataset&)
{
    refillList(Level::Business);
}

void BusinessesTab::BtnBDelClick()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    const std::optional<int> chosen = selection().id(Level::Business);
    if (!chosen) {
        ui::Dialogs::current().message(
            QStringLiteral("Please first select a business from the drop down box"));
        return;
    }
    const int id = *chosen;
    QString name = selection().text(Level::Business);
    db::Dataset& businesses = *dm.ADODataSetBus;
    if (!hasRowsToDelete(businesses))
        return;
    // The grid shows the business that goes, not whichever row it was on. Leaving a row being
    // typed stores or drops it first, as any move does.
    businesses.checkBrowseMode();
    if (businesses.isEditing())
        return;
    if (businesses.locate(QStringLiteral("BusId"), id))
        name = businesses.fieldByName(QStringLiteral("BusName"))->asString();
    if (!confirmDelete(QStringLiteral("Last chance! Pressing YES will DELETE ALL your Farms data!"),
                       name))
        return;
    const int account = dm.GetUserTypeId(dm.LoginUserName);

    namespace sql = data::setup;
    Cascade steps =
        linesAndDiaries([id](const QString& table) { return sql::deleteUnderBusiness(table, id); });
    steps << CascadeStep{sql::deleteStoredCostsOfBusiness(id),
                         [&dm] { dm.ADOTableStoredCosts->close(); }}
          << cropsStep(sql::deleteUnderBusiness(QStringLiteral("Crop"), id))
          << fieldsStep(sql::deleteFieldsOfBusiness(id))
          << farmsStep(sql::deleteFarmsOfBusiness(id))
          << CascadeStep{sql::deleteAccountLink(id, account), {}}
          << CascadeStep{sql::deleteBusiness(id), {}};
    if (runCascade(steps, Level::Business, name))
        selection().showPlaceholder(Level::Business);
}

} // namespace fb::setup
