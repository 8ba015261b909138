// The Farms page: the farms of the selected business, and the delete of a farm with its fields
// and everything on them.

#include "data/MainDataModule.h"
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
    if (!isChosen(*CBSelectBus, Business))
        return;
    db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    farms.close();
    farms.setParameter(QStringLiteral("BusId"), chosenId(*CBSelectBus));
    farms.open();
}

void TMainForm2::BtnFAppendClick()
{
    appendRow(*data::MainDataModule->ADODataSetFarm, isChosen(*CBSelectBus, Business),
              SelectABusiness);
}

void TMainForm2::BtnFSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetFarm,
            QStringLiteral("Please enter farm information before pressing this button."));
}

void TMainForm2::DBGridFarmKeyDown(int& key, Qt::KeyboardModifiers)
{
    setupGridKeyDown(key, *data::MainDataModule->ADODataSetFarm, &TMainForm2::BtnFAppendClick,
                     &TMainForm2::BtnFDelClick);
}

void TMainForm2::ADODataSetFarmBeforePost(db::Dataset& dataset)
{
    dataset.fieldByName(QStringLiteral("BusId"))
        ->setAsInteger(parentId(*CBSelectBus, Business, SelectABusiness));
}

void TMainForm2::ADODataSetFarmAfterPost(db::Dataset&)
{
    refillSetupList(&TMainForm2::PopulateFarms, CBSelectFarm, Farm);
}

void TMainForm2::ADODataSetFarmAfterDelete(db::Dataset&)
{
    refillSetupList(&TMainForm2::PopulateFarms, CBSelectFarm, Farm);
}

void TMainForm2::BtnFDelClick()
{
    const std::optional<QString> chosen = setupRowToDelete(
        CBSelectFarm, Farm, QStringLiteral("Please first select a farm from the drop down box"),
        *data::MainDataModule->ADODataSetFarm, QStringLiteral("FarmId"),
        QStringLiteral("Last chance! Pressing YES will DELETE ALL your farms data!"));
    if (!chosen)
        return;
    const QString& id = *chosen;

    const auto onFarm = [&id](const QString& table) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1, agr.Paddock where  "
                              "agr.Paddock.PaddockId = agr.%1.PaddockId and agr.Paddock.FarmId = ")
                   .arg(table) +
               id;
    };
    Cascade steps = linesAndDiaries(onFarm);
    steps << cropsStep(onFarm(QStringLiteral("Crop")))
          << fieldsStep(QStringLiteral(
                            "DELETE agr.Paddock FROM agr.Paddock where  agr.Paddock.FarmId = ") +
                        id)
          << farmsStep(QStringLiteral("DELETE FROM agr.Farm WHERE [FarmId] = ") + id);
    runSetupCascade(steps, &TMainForm2::TabSFarmShow, &TMainForm2::PopulateFarms);
}

} // namespace fb::shell
