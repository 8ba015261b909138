// The Farms page: the farms of the selected business, and the delete of a farm with its fields
// and everything on them.

#include "data/MainDataModule.h"
#include "data/SqlText.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IdComboBox.h"
#include "setup/SetupParts.h"
#include "shell/MainForm2.h"

namespace fb::shell {

using namespace fb::setup;

void TMainForm2::TabSFarmShow()
{
    noteShown("TabSFarmShow");
    BindSetupTabs();
    if (!isChosen(*CBSelectBus, Business))
        return;
    db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    farms.close();
    farms.setParameter(QStringLiteral("BusId"), chosenId(*CBSelectBus));
    farms.open();
}

void TMainForm2::BtnFAppendClick()
{
    if (CBSelectBus->currentText() != Business)
        data::MainDataModule->ADODataSetFarm->append();
    else
        ui::Dialogs::current().message(QStringLiteral("Please select or create a business."));
}

void TMainForm2::BtnFSubmitClick()
{
    db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    if (farms.isEditing())
        farms.post();
    else
        ui::Dialogs::current().message(
            QStringLiteral("Please enter farm information before pressing this button."));
}

void TMainForm2::DBGridFarmKeyDown(int& key, Qt::KeyboardModifiers)
{
    db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    const db::Dataset::State state = farms.state();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (state == db::Dataset::State::Edit) {
            farms.post();
        } else if (state == db::Dataset::State::Insert) {
            farms.post();
            BtnFAppendClick();
        }
    } else if (key == Qt::Key_Delete && state == db::Dataset::State::Browse) {
        BtnFDelClick();
    }
}

void TMainForm2::ADODataSetFarmBeforePost(db::Dataset& dataset)
{
    dataset.fieldByName(QStringLiteral("BusId"))->setAsInteger(chosenId(*CBSelectBus));
}

void TMainForm2::ADODataSetFarmAfterPost(db::Dataset&)
{
    if (!isConnected())
        return;
    PopulateFarms();
    CBSelectFarm->setTextSilently(Farm);
}

void TMainForm2::ADODataSetFarmAfterDelete(db::Dataset& dataset)
{
    ADODataSetFarmAfterPost(dataset);
}

void TMainForm2::BtnFDelClick()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    ui::Dialogs& dialogs = ui::Dialogs::current();
    if (CBSelectFarm->currentText() == Farm) {
        dialogs.message(QStringLiteral("Please first select a farm from the drop down box"));
        return;
    }
    db::Dataset& farms = *dm.ADODataSetFarm;
    if (!farms.isActive() || farms.isEmpty()) {
        dialogs.message(NoDataToDelete);
        return;
    }
    const QString id = data::sql::id(farms.fieldByName(QStringLiteral("FarmId"))->asInteger());
    if (!confirmSetupDelete(
            QStringLiteral("Last chance! Pressing YES will DELETE ALL your farms data!")))
        return;

    const auto onFarm = [&id](const char* table) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1, agr.Paddock where  "
                              "agr.Paddock.PaddockId = agr.%1.PaddockId and agr.Paddock.FarmId = ")
                   .arg(QLatin1String(table)) +
               id;
    };
    const QStringList statements = {
        onFarm("Expenses"),
        onFarm("Revenue"),
        onFarm("Fertilizer"),
        onFarm("Spray"),
        onFarm("Crop"),
        QStringLiteral("DELETE agr.Paddock FROM agr.Paddock where  agr.Paddock.FarmId = ") + id,
        QStringLiteral("DELETE FROM agr.Farm WHERE [FarmId] = ") + id,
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
            dm.ADODataSetCrop->close();
            emptyList(*CBSelectCrop, Crop);
            break;
        case 6:
            dm.ADODataSetPad->close();
            emptyList(*CBSelectPaddock, Field);
            break;
        case 7:
            dm.ADODataSetFarm->close();
            emptyList(*CBSelectFarm, Farm);
            break;
        default:
            break;
        }
    };
    if (!runSetupCascade(statements, then, &TMainForm2::TabSFarmShow))
        return;
    TabSFarmShow();
    PopulateFarms();
}

} // namespace fb::shell
