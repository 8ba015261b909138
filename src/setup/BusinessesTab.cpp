// The Businesses page: the businesses linked to the login's account, and the delete of a
// business with everything under it.

#include "data/MainDataModule.h"
#include "data/SqlText.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IdComboBox.h"
#include "setup/SetupParts.h"
#include "shell/MainForm2.h"

namespace fb::shell {

using namespace fb::setup;

void TMainForm2::TabSBusShow()
{
    noteShown("TabSBusShow");
    if (CBSelectSeason->currentText() == Year) {
        ui::Dialogs::current().message(SelectAYear);
        return;
    }
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& businesses = *dm.ADODataSetBus;
    businesses.close();
    businesses.setParameter(QStringLiteral("UserTypeId"), dm.GetUserTypeId(CurrentUserName()));
    businesses.open();
}

void TMainForm2::BtnBAppendClick()
{
    // Connected, the businesses are loaded by their page, which wants a season first.
    const bool connected = isConnected();
    appendRow(*data::MainDataModule->ADODataSetBus, connected,
              connected ? SelectAYear : QStringLiteral("Please close Furrowbook and relogin."));
}

void TMainForm2::BtnBSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetBus,
            QStringLiteral("Please enter business name before attempting to enter data."));
}

void TMainForm2::DBGridBusKeyDown(int& key, Qt::KeyboardModifiers)
{
    setupGridKeyDown(key, *data::MainDataModule->ADODataSetBus, &TMainForm2::BtnBAppendClick,
                     &TMainForm2::BtnBDelClick);
}

void TMainForm2::ADODataSetBusBeforePost(db::Dataset& dataset)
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

void TMainForm2::ADODataSetBusPostError(db::Dataset&)
{
    m_businessInsert.reset();
}

void TMainForm2::ADODataSetBusAfterPost(db::Dataset& dataset)
{
    std::unique_ptr<db::TransactionGuard> insert = std::move(m_businessInsert);
    if (!isConnected())
        return;
    data::TMainDataModule& dm = *data::MainDataModule;
    if (dm.BusPostMode == QLatin1String("Insert")) {
        try {
            // The row knows its new id by now: the post read it back.
            const int busId = dataset.fieldByName(QStringLiteral("BusId"))->asInteger();
            const int account = dm.GetUserTypeId(CurrentUserName());
            dm.Submit(QStringLiteral("INSERT agr.[Users] ([UserTypeId], [BusId]) VALUES (") +
                      data::sql::id(account) + u',' + data::sql::id(busId) + u')');
            if (insert)
                insert->commit();
        } catch (...) {
            // Rolled back: the grid and the list show again what is stored. The error to show is
            // the one that stopped the link; a reload that fails too (a lost connection) adds
            // nothing to it.
            insert.reset();
            dm.BusPostMode.clear();
            try {
                PopulateBusinesses();
                CBSelectBus->setTextSilently(Business);
            } catch (const std::exception&) {
            }
            throw;
        }
        dm.BusPostMode.clear();
    }
    PopulateBusinesses();
    CBSelectBus->setTextSilently(Business);
}

void TMainForm2::ADODataSetBusAfterDelete(db::Dataset&)
{
    refillSetupList(&TMainForm2::PopulateBusinesses, CBSelectBus, Business);
}

void TMainForm2::BtnBDelClick()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    ui::Dialogs& dialogs = ui::Dialogs::current();
    if (!isChosen(*CBSelectBus, Business)) {
        dialogs.message(QStringLiteral("Please first select a business from the drop down box"));
        return;
    }
    const QString id = data::sql::id(chosenId(*CBSelectBus));
    if (!hasRowsToDelete(*dm.ADODataSetBus))
        return;
    if (!confirmSetupDelete(
            QStringLiteral("Last chance! Pressing YES will DELETE ALL your Farms data!")))
        return;
    const QString account = data::sql::id(dm.GetUserTypeId(CurrentUserName()));

    const auto underBusiness = [&id](const QString& table) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1, agr.Paddock, agr.farm where  "
                              "agr.Farm.FarmId = agr.Paddock.FarmId and agr.Paddock.PaddockId =  "
                              "agr.%1.PaddockId and agr.Farm.BusId = ")
                   .arg(table) +
               id;
    };
    Cascade steps = linesAndDiaries(underBusiness);
    steps << CascadeStep{QStringLiteral("DELETE FROM agr.StoredCosts where  [BusId] = ") + id,
                         [&dm] { dm.ADOTableStoredCosts->close(); }}
          << cropsStep(underBusiness(QStringLiteral("Crop")))
          << fieldsStep(
                 QStringLiteral("DELETE agr.Paddock FROM agr.Paddock, agr.farm where  "
                                "agr.Farm.FarmId = agr.Paddock.FarmId and agr.Farm.BusId = ") +
                 id)
          << farmsStep(QStringLiteral("DELETE FROM agr.Farm WHERE [BusId] = ") + id)
          << CascadeStep{QStringLiteral("DELETE FROM agr.Users WHERE [BusId] = ") + id +
                             QStringLiteral(" and [UserTypeId] = ") + account,
                         {}}
          << CascadeStep{QStringLiteral("DELETE FROM agr.[Business] WHERE [BusId] = ") + id, {}};
    if (runSetupCascade(steps, &TMainForm2::TabSBusShow, &TMainForm2::PopulateBusinesses))
        CBSelectBus->setTextSilently(Business);
}

} // namespace fb::shell
