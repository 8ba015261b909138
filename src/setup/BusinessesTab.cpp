// The Businesses page: the businesses linked to the login's account, and the delete of a
// business with everything under it.

#include "data/MainDataModule.h"
#include "data/SqlText.h"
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
    BindSetupTabs();
    if (CBSelectSeason->currentText() == Year) {
        ui::Dialogs::current().message(QStringLiteral("Please select a year"));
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
    if (isConnected())
        data::MainDataModule->ADODataSetBus->append();
    else
        ui::Dialogs::current().message(QStringLiteral("Please close Furrowbook and relogin."));
}

void TMainForm2::BtnBSubmitClick()
{
    db::Dataset& businesses = *data::MainDataModule->ADODataSetBus;
    if (businesses.isEditing())
        businesses.post();
    else
        ui::Dialogs::current().message(
            QStringLiteral("Please enter business name before attempting to enter data."));
}

void TMainForm2::DBGridBusKeyDown(int& key, Qt::KeyboardModifiers)
{
    db::Dataset& businesses = *data::MainDataModule->ADODataSetBus;
    const db::Dataset::State state = businesses.state();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (state == db::Dataset::State::Edit) {
            businesses.post();
        } else if (state == db::Dataset::State::Insert) {
            businesses.post();
            BtnBAppendClick();
        }
    } else if (key == Qt::Key_Delete && state == db::Dataset::State::Browse) {
        BtnBDelClick();
    }
}

void TMainForm2::ADODataSetBusBeforePost(db::Dataset& dataset)
{
    data::MainDataModule->BusPostMode =
        dataset.state() == db::Dataset::State::Insert ? QStringLiteral("Insert") : QString();
}

void TMainForm2::ADODataSetBusAfterPost(db::Dataset& dataset)
{
    if (!isConnected())
        return;
    data::TMainDataModule& dm = *data::MainDataModule;
    if (dm.BusPostMode == QLatin1String("Insert")) {
        // The row knows its new id by now: the post read it back.
        const int busId = dataset.fieldByName(QStringLiteral("BusId"))->asInteger();
        const int account = dm.GetUserTypeId(CurrentUserName());
        dm.Submit(QStringLiteral("INSERT agr.[Users] ([UserTypeId], [BusId]) VALUES (") +
                  data::sql::id(account) + u',' + data::sql::id(busId) + u')');
        dm.BusPostMode.clear();
    }
    PopulateBusinesses();
    CBSelectBus->setTextSilently(Business);
}

void TMainForm2::ADODataSetBusAfterDelete(db::Dataset&)
{
    if (!isConnected())
        return;
    PopulateBusinesses();
    CBSelectBus->setTextSilently(Business);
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
    if (!dm.ADODataSetBus->isActive() || dm.ADODataSetBus->isEmpty()) {
        dialogs.message(NoDataToDelete);
        return;
    }
    if (!confirmSetupDelete(
            QStringLiteral("Last chance! Pressing YES will DELETE ALL your Farms data!")))
        return;
    const QString account = data::sql::id(dm.GetUserTypeId(CurrentUserName()));

    const auto underBusiness = [&id](const char* table) {
        const QString t = QLatin1String(table);
        return QStringLiteral("DELETE agr.%1 FROM agr.%1, agr.Paddock, agr.farm where  "
                              "agr.Farm.FarmId = agr.Paddock.FarmId and agr.Paddock.PaddockId =  "
                              "agr.%1.PaddockId and agr.Farm.BusId = ")
                   .arg(t) +
               id;
    };
    const QStringList statements = {
        underBusiness("Expenses"),
        underBusiness("Revenue"),
        underBusiness("Fertilizer"),
        underBusiness("Spray"),
        QStringLiteral("DELETE FROM agr.StoredCosts where  [BusId] = ") + id,
        underBusiness("Crop"),
        QStringLiteral("DELETE agr.Paddock FROM agr.Paddock, agr.farm where  agr.Farm.FarmId = "
                       "agr.Paddock.FarmId and agr.Farm.BusId = ") +
            id,
        QStringLiteral("DELETE FROM agr.Farm WHERE [BusId] = ") + id,
        QStringLiteral("DELETE FROM agr.Users WHERE [BusId] = ") + id +
            QStringLiteral(" and [UserTypeId] = ") + account,
        QStringLiteral("DELETE FROM agr.[Business] WHERE [BusId] = ") + id,
    };
    const auto then = [this, &dm](int step) {
        switch (step) {
        case 1:
            dm.ADODataSetCDExp->close();
            break;
        case 2:
            dm.ADODataSetRev->close();
            break;
        case 3:
            dm.ADODataSetFert->close();
            break;
        case 4:
            dm.ADODataSetSpray->close();
            break;
        case 5:
            dm.ADOTableStoredCosts->close();
            break;
        case 6:
            dm.ADODataSetCrop->close();
            emptyList(*CBSelectCrop, Crop);
            break;
        case 7:
            dm.ADODataSetPad->close();
            emptyList(*CBSelectPaddock, Field);
            break;
        case 8:
            dm.ADODataSetFarm->close();
            emptyList(*CBSelectFarm, Farm);
            break;
        default:
            break;
        }
    };
    if (!runSetupCascade(statements, then, &TMainForm2::TabSBusShow))
        return;
    TabSBusShow();
    PopulateBusinesses();
    CBSelectBus->setTextSilently(Business);
}

} // namespace fb::shell
