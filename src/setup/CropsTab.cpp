// The Crops page: the crops of the selected field in the selected season, each with its own
// area, and the delete of a crop with its lines and diary rows.

#include "data/MainDataModule.h"
#include "data/SqlText.h"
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
    BindSetupTabs();
    if (CBSelectSeason->currentText() == Year || !CBSelectSeason->hasSelectedItem() ||
        !isChosen(*CBSelectBus, Business) || !isChosen(*CBSelectFarm, Farm) ||
        !isChosen(*CBSelectPaddock, Field))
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
    db::Dataset& crops = *data::MainDataModule->ADODataSetCrop;
    ui::Dialogs& dialogs = ui::Dialogs::current();
    if (CBSelectPaddock->currentText() == Field) {
        dialogs.message(QStringLiteral("Please select or create a field."));
    } else if (!crops.isActive()) {
        // Nothing loaded the crops of this field and season: a new row would belong nowhere.
        if (CBSelectSeason->currentText() == Year || !CBSelectSeason->hasSelectedItem())
            dialogs.message(QStringLiteral("Please select a year"));
        else
            dialogs.message(QStringLiteral("Please select or create a field."));
    } else {
        crops.append();
    }
}

void TMainForm2::BtnCSubmitClick()
{
    db::Dataset& crops = *data::MainDataModule->ADODataSetCrop;
    if (crops.isEditing())
        crops.post();
    else
        ui::Dialogs::current().message(
            QStringLiteral("Please enter crop information before pressing this button."));
}

void TMainForm2::DBGridCropKeyDown(int& key, Qt::KeyboardModifiers)
{
    db::Dataset& crops = *data::MainDataModule->ADODataSetCrop;
    const db::Dataset::State state = crops.state();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (state == db::Dataset::State::Edit) {
            crops.post();
        } else if (state == db::Dataset::State::Insert) {
            crops.post();
            BtnCAppendClick();
        }
    } else if (key == Qt::Key_Delete && state == db::Dataset::State::Browse) {
        BtnCDelClick();
    }
}

void TMainForm2::ADODataSetCropNewRecord(db::Dataset& dataset)
{
    dataset.fieldByName(QStringLiteral("CropSize"))
        ->setAsFloat(data::MainDataModule->GetPaddockSize(chosenId(*CBSelectPaddock)));
}

void TMainForm2::ADODataSetCropBeforePost(db::Dataset& dataset)
{
    if (dataset.fieldByName(QStringLiteral("CropSize"))->isNull()) {
        ui::Dialogs::current().message(QStringLiteral("Please enter crop size."));
        throw db::Abort();
    }
    dataset.fieldByName(QStringLiteral("YearId"))->setAsInteger(chosenId(*CBSelectSeason));
    dataset.fieldByName(QStringLiteral("PaddockId"))->setAsInteger(chosenId(*CBSelectPaddock));
}

void TMainForm2::ADODataSetCropAfterPost(db::Dataset&)
{
    if (!isConnected())
        return;
    PopulateCrops();
    CBSelectCrop->setTextSilently(Crop);
}

void TMainForm2::ADODataSetCropAfterDelete(db::Dataset& dataset)
{
    ADODataSetCropAfterPost(dataset);
}

void TMainForm2::BtnCDelClick()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& crops = *dm.ADODataSetCrop;
    if (!crops.isActive() || crops.isEmpty()) {
        ui::Dialogs::current().message(NoDataToDelete);
        return;
    }
    const QString id = data::sql::id(crops.fieldByName(QStringLiteral("CropId"))->asInteger());
    if (!confirmSetupDelete(
            QStringLiteral("Last chance! Pressing YES will DELETE ALL your crops data!")))
        return;

    const auto ofCrop = [&id](const char* table) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1 where  agr.%1.CropID = ")
                   .arg(QLatin1String(table)) +
               id;
    };
    const QStringList statements = {ofCrop("Expenses"), ofCrop("Revenue"), ofCrop("Fertilizer"),
                                    ofCrop("Spray"), ofCrop("Crop")};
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
        default:
            break;
        }
    };
    if (!runSetupCascade(statements, then, &TMainForm2::TabSCropShow))
        return;
    TabSCropShow();
    PopulateCrops();
}

} // namespace fb::shell
