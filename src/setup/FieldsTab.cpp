// The Fields page: the fields of the selected farm with their sizes, and the delete of a field
// with its crops of every season.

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

void TMainForm2::TabSPaddockShow()
{
    noteShown("TabSPaddockShow");
    BindSetupTabs();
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
    if (CBSelectFarm->currentText() != Farm)
        data::MainDataModule->ADODataSetPad->append();
    else
        ui::Dialogs::current().message(QStringLiteral("Please select or create a farm."));
}

void TMainForm2::BtnPSubmitClick()
{
    db::Dataset& fields = *data::MainDataModule->ADODataSetPad;
    if (fields.isEditing())
        fields.post();
    else
        ui::Dialogs::current().message(
            QStringLiteral("Please enter paddock information before pressing this button."));
}

void TMainForm2::DBGridPadKeyDown(int& key, Qt::KeyboardModifiers)
{
    db::Dataset& fields = *data::MainDataModule->ADODataSetPad;
    const db::Dataset::State state = fields.state();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (state == db::Dataset::State::Edit) {
            fields.post();
        } else if (state == db::Dataset::State::Insert) {
            fields.post();
            BtnPAppendClick();
        }
    } else if (key == Qt::Key_Delete && state == db::Dataset::State::Browse) {
        BtnPDelClick();
    }
}

void TMainForm2::ADODataSetPadBeforePost(db::Dataset& dataset)
{
    if (dataset.fieldByName(QStringLiteral("PaddockSize"))->isNull()) {
        ui::Dialogs::current().message(QStringLiteral("Please enter paddock size."));
        throw db::Abort();
    }
    dataset.fieldByName(QStringLiteral("FarmId"))->setAsInteger(chosenId(*CBSelectFarm));
}

void TMainForm2::ADODataSetPadAfterPost(db::Dataset&)
{
    if (!isConnected())
        return;
    PopulatePaddocks();
    CBSelectPaddock->setTextSilently(Field);
}

void TMainForm2::ADODataSetPadAfterDelete(db::Dataset& dataset)
{
    ADODataSetPadAfterPost(dataset);
}

void TMainForm2::BtnPDelClick()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    ui::Dialogs& dialogs = ui::Dialogs::current();
    if (CBSelectPaddock->currentText() == Field) {
        dialogs.message(QStringLiteral("Please first select a field from the drop down box"));
        return;
    }
    db::Dataset& fields = *dm.ADODataSetPad;
    if (!fields.isActive() || fields.isEmpty()) {
        dialogs.message(NoDataToDelete);
        return;
    }
    const QString id = data::sql::id(fields.fieldByName(QStringLiteral("PaddockId"))->asInteger());
    if (!confirmSetupDelete(
            QStringLiteral("Last chance! Pressing YES will DELETE ALL your paddocks data!")))
        return;

    const auto ofField = [&id](const char* table) {
        return QStringLiteral("DELETE agr.%1 FROM agr.%1 where  agr.%1.PaddockId = ")
                   .arg(QLatin1String(table)) +
               id;
    };
    const QStringList statements = {ofField("Expenses"), ofField("Revenue"), ofField("Fertilizer"),
                                    ofField("Spray"),    ofField("Crop"),    ofField("Paddock")};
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
        default:
            break;
        }
    };
    if (!runSetupCascade(statements, then, &TMainForm2::TabSPaddockShow))
        return;
    TabSPaddockShow();
    PopulatePaddocks();
}

} // namespace fb::shell
