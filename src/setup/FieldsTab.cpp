// The Fields page: the fields of the selected farm with their sizes, and the delete of a field
// with its crops of every season.

#include "data/MainDataModule.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IdComboBox.h"
#include "setup/SetupParts.h"
#include "shell/MainForm2.h"

namespace fb::shell {

using namespace fb::setup;

void TMainForm2::TabSPaddockShow()
{
    noteShown("TabSPaddockShow");
    if (!isChosen(*CBSelectBus, Business) || !isChosen(*CBSelectFarm, Farm))
        return;
    db::Dataset& fields = *data::MainDataModule->ADODataSetPad;
    fields.close();
    fields.setParameter(QStringLiteral("BusId"), chosenId(*CBSelectBus));
    fields.setParameter(QStringLiteral("FarmId"), chosenId(*CBSelectFarm));
    fields.open();
}

void TMainForm2::BtnPAppendClick()
{
    appendRow(*data::MainDataModule->ADODataSetPad, isChosen(*CBSelectFarm, Farm), SelectAFarm);
}

void TMainForm2::BtnPSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetPad,
            QStringLiteral("Please enter paddock information before pressing this button."));
}

void TMainForm2::DBGridPadKeyDown(int& key, Qt::KeyboardModifiers)
{
    setupGridKeyDown(key, *data::MainDataModule->ADODataSetPad, &TMainForm2::BtnPAppendClick,
                     &TMainForm2::BtnPDelClick);
}

void TMainForm2::ADODataSetPadBeforePost(db::Dataset& dataset)
{
    if (dataset.fieldByName(QStringLiteral("PaddockSize"))->isNull()) {
        ui::Dialogs::current().message(QStringLiteral("Please enter paddock size."));
        throw db::Abort();
    }
    dataset.fieldByName(QStringLiteral("FarmId"))
        ->setAsInteger(parentId(*CBSelectFarm, Farm, SelectAFarm));
}

void TMainForm2::ADODataSetPadAfterPost(db::Dataset&)
{
    refillSetupList(&TMainForm2::PopulatePaddocks, CBSelectPaddock, Field);
}

void TMainForm2::ADODataSetPadAfterDelete(db::Dataset&)
{
    refillSetupList(&TMainForm2::PopulatePaddocks, CBSelectPaddock, Field);
}

void TMainForm2::BtnPDelClick()
{
    const std::optional<QString> chosen = setupRowToDelete(
        CBSelectPaddock, Field,
        QStringLiteral("Please first select a field from the drop down box"),
        *data::MainDataModule->ADODataSetPad, QStringLiteral("PaddockId"),
        QStringLiteral("Last chance! Pressing YES will DELETE ALL your paddocks data!"));
    if (!chosen)
        return;
    const QString& id = *chosen;

    const auto ofField = [&id](const QString& table) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1 where  agr.%1.PaddockId = ").arg(table) +
               id;
    };
    Cascade steps = linesAndDiaries(ofField);
    steps << cropsStep(ofField(QStringLiteral("Crop")))
          << fieldsStep(ofField(QStringLiteral("Paddock")));
    runSetupCascade(steps, &TMainForm2::TabSPaddockShow, &TMainForm2::PopulatePaddocks);
}

} // namespace fb::shell
