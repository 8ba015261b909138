// The Crops page: the crops of the selected field in the selected season, each with its own
// area, and the delete of a crop with its lines and diary rows.

#include "data/MainDataModule.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IdComboBox.h"
#include "setup/SetupParts.h"
#include "shell/MainForm2.h"

namespace fb::shell {

using namespace fb::setup;

void TMainForm2::TabSCropShow()
{
    noteShown("TabSCropShow");
    if (!isChosen(*CBSelectSeason, Year) || !isChosen(*CBSelectBus, Business) ||
        !isChosen(*CBSelectFarm, Farm) || !isChosen(*CBSelectPaddock, Field))
        return;
    db::Dataset& crops = *data::MainDataModule->ADODataSetCrop;
    crops.close();
    crops.setParameter(QStringLiteral("YearId"), chosenId(*CBSelectSeason));
    crops.setParameter(QStringLiteral("BusId"), chosenId(*CBSelectBus));
    crops.setParameter(QStringLiteral("FarmId"), chosenId(*CBSelectFarm));
    crops.setParameter(QStringLiteral("PadId"), chosenId(*CBSelectPaddock));
    crops.open();
}

void TMainForm2::BtnCAppendClick()
{
    // With a field chosen, the crops are loaded by their page, which wants a season too.
    const bool field = isChosen(*CBSelectPaddock, Field);
    appendRow(*data::MainDataModule->ADODataSetCrop, field,
              field && !isChosen(*CBSelectSeason, Year) ? SelectAYear : SelectAField);
}

void TMainForm2::BtnCSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetCrop,
            QStringLiteral("Please enter crop information before pressing this button."));
}

void TMainForm2::DBGridCropKeyDown(int& key, Qt::KeyboardModifiers)
{
    setupGridKeyDown(key, *data::MainDataModule->ADODataSetCrop, &TMainForm2::BtnCAppendClick,
                     &TMainForm2::BtnCDelClick);
}

void TMainForm2::ADODataSetCropNewRecord(db::Dataset& dataset)
{
    // A row added from the grid (Down, Insert) after the field list was reset has no field to
    // take its size from; it starts empty and its post asks for what is missing.
    if (!isChosen(*CBSelectPaddock, Field))
        return;
    dataset.fieldByName(QStringLiteral("CropSize"))
        ->setAsFloat(data::MainDataModule->GetPaddockSize(chosenId(*CBSelectPaddock)));
}

void TMainForm2::ADODataSetCropBeforePost(db::Dataset& dataset)
{
    if (dataset.fieldByName(QStringLiteral("CropSize"))->isNull()) {
        ui::Dialogs::current().message(QStringLiteral("Please enter crop size."));
        throw db::Abort();
    }
    dataset.fieldByName(QStringLiteral("YearId"))
        ->setAsInteger(parentId(*CBSelectSeason, Year, SelectAYear));
    dataset.fieldByName(QStringLiteral("PaddockId"))
        ->setAsInteger(parentId(*CBSelectPaddock, Field, SelectAField));
}

void TMainForm2::ADODataSetCropAfterPost(db::Dataset&)
{
    refillSetupList(&TMainForm2::PopulateCrops, CBSelectCrop, Crop);
}

void TMainForm2::ADODataSetCropAfterDelete(db::Dataset&)
{
    refillSetupList(&TMainForm2::PopulateCrops, CBSelectCrop, Crop);
}

void TMainForm2::BtnCDelClick()
{
    const std::optional<QString> chosen = setupRowToDelete(
        nullptr, QString(), QString(), *data::MainDataModule->ADODataSetCrop,
        QStringLiteral("CropId"),
        QStringLiteral("Last chance! Pressing YES will DELETE ALL your crops data!"));
    if (!chosen)
        return;
    const QString& id = *chosen;

    const auto ofCrop = [&id](const QString& table) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1 where  agr.%1.CropID = ").arg(table) + id;
    };
    Cascade steps = linesAndDiaries(ofCrop);
    steps << cropsStep(ofCrop(QStringLiteral("Crop")));
    runSetupCascade(steps, &TMainForm2::TabSCropShow, &TMainForm2::PopulateCrops);
}

} // namespace fb::shell
