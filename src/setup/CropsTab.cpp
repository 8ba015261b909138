// The Crops page, and the delete of a crop with its lines and diary rows.

#include "setup/CropsTab.h"

#include "data/MainDataModule.h"
#include "data/SelectionQueries.h"
#include "data/SetupStatements.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageParts.h"

namespace fb::setup {

// The page descriptor, the controls and the grid columns are handed to `SetupPage`. Column entries
// with only a field name carry no caption or width. Crop size is captioned "Crop Size (Ha)" at
// width 118.
CropsTab::CropsTab(const shell::TabContext& context, SetupControls& controls, QWidget* pages)
    : SetupPage(
          context, pages,
          {"TabCrop", " Crops ", "Label36", "Crops", "BtnCAppend", "New Crop", "C", "DBGridCrop"},
          {controls.TabCrop, controls.Label36, controls.BtnCAppend, controls.BtnCSubmit,
           controls.BtnCDel, controls.DBGridCrop},
          {{"CropId"},
           {"CropName", "Crop Name", 343},
           {"CropSize", "Crop Size (Ha)", 118},
           {"YearId"},
           {"PaddockId"}})
    , ui(controls)
{
    ui::onClick(ui.BtnCAppend, this, [this] { BtnCAppendClick(); });
    ui::onClick(ui.BtnCSubmit, this, [this] { BtnCSubmitClick(); });
    ui::onClick(ui.BtnCDel, this, [this] { BtnCDelClick(); });
    // The grid's key handler goes to `gridKeyDown` with the crop dataset.
    ui.DBGridCrop->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridCropKeyDown(key, shift);
    };
}

// The four rules set here on the shared crop dataset are paired with `clearRules` in `unbind`.
void CropsTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& crops = *dm.ADODataSetCrop;
    crops.onNewRecord = [this](db::Dataset& d) { ADODataSetCropNewRecord(d); };
    crops.beforePost = [this](db::Dataset& d) { ADODataSetCropBeforePost(d); };
    crops.afterPost = [this](db::Dataset& d) { ADODataSetCropAfterPost(d); };
    crops.afterDelete = [this](db::Dataset& d) { ADODataSetCropAfterDelete(d); };
    ui.DBGridCrop->setDataSource(dm.DataSourceCrop);
}

void CropsTab::unbind()
{
    db::Dataset& crops = *data::MainDataModule->ADODataSetCrop;
    crops.clearRules();
}

void CropsTab::TabSCropShow()
{
    noteShown("TabSCropShow");
    const selection::Selection& chosen = selection();
    const std::optional<int> yearId = chosen.id(Level::Season);
    const std::optional<int> busId = chosen.id(Level::Business);
    const std::optional<int> farmId = chosen.id(Level::Farm);
    const std::optional<int> padId = chosen.id(Level::Field);
    // The crops are opened only when all four levels have an id. Otherwise the grid's dataset is
    // left as it is.
    if (yearId && busId && farmId && padId)
        data::openCrops(*data::MainDataModule, *yearId, *busId, *farmId, *padId);
}

void CropsTab::BtnCAppendClick()
{
    // With a field chosen, the crops are loaded by their page, which wants a season too.
    const bool field = selection().id(Level::Field).has_value();
    // With a field chosen but no season, the message asks for a year. With no field chosen, it
    // asks for a field.
    appendAndFocus(*data::MainDataModule->ADODataSetCrop, field,
                   field && !selection().id(Level::Season) ? SelectAYear : SelectAField);
}

void CropsTab::BtnCSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetCrop,
            QStringLiteral("Please enter crop information before pressing this button."));
}

void CropsTab::DBGridCropKeyDown(int& key, Qt::KeyboardModifiers)
{
    gridKeyDown(key, *data::MainDataModule->ADODataSetCrop);
}

void CropsTab::ADODataSetCropNewRecord(db::Dataset& dataset)
{
    // A row added from the grid (Down, Insert) after the field list was reset has no field to
    // take its size from; it starts empty and its post asks for what is missing.
    const std::optional<int> padId = selection().id(Level::Field);
    if (!padId)
        return;
    // The size starts at the paddock's size. Example: a new crop on a 40 ha paddock starts at 40.
    dataset.fieldByName(QStringLiteral("CropSize"))
        ->setAsFloat(data::MainDataModule->GetPaddockSize(*padId));
}

void CropsTab::ADODataSetCropBeforePost(db::Dataset& dataset)
{
    // A null size shows a message and throws `db::Abort` before anything is written. The year and
    // paddock ids are taken from the selection at post time, not when the record is created.
    if (dataset.fieldByName(QStringLiteral("CropSize"))->isNull()) {
        ui::Dialogs::current().message(QStringLiteral("Please enter crop size."));
        throw db::Abort();
    }
    dataset.fieldByName(QStringLiteral("YearId"))
        ->setAsInteger(parentId(selection(), Level::Season, SelectAYear));
    dataset.fieldByName(QStringLiteral("PaddockId"))
        ->setAsInteger(parentId(selection(), Level::Field, SelectAField));
}

void CropsTab::ADODataSetCropAfterPost(db::Dataset&)
{
    // The selection bar's crop list is refilled so it shows the row just stored.
    refillList(Level::Crop);
}

void CropsTab::ADODataSetCropAfterDelete(db::Dataset&)
{
    refillList(Level::Crop);
}

void CropsTab::BtnCDelClick()
{
    // Unlike the farm delete, this passes no selection level and no prompt to `rowToDelete`.
    const std::optional<Chosen> chosen = rowToDelete(
        std::nullopt, QString(), *data::MainDataModule->ADODataSetCrop, QStringLiteral("CropId"),
        QStringLiteral("Last chance! Pressing YES will DELETE ALL your crops data!"));
    if (!chosen)
        return;
    const int id = chosen->id;

    namespace sql = data::setup;
    // The lines and diary rows of the crop come first in the cascade. The crop row itself is added
    // after them.
    const auto ofCrop = [id](const QString& table) { return sql::deleteOfCrop(table, id); };
    Cascade steps = linesAndDiaries(ofCrop);
    steps << cropsStep(ofCrop(QStringLiteral("Crop")));
    // The cascade's result is not used here. The business delete, by contrast, shows the
    // placeholder on success.
    runCascade(steps, Level::Crop, chosen->name);
}

} // namespace fb::setup
