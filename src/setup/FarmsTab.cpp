// The Farms page, and the delete of a farm with its fields and everything on them.

#include "setup/FarmsTab.h"

#include "data/MainDataModule.h"
#include "data/SelectionQueries.h"
#include "data/SetupStatements.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PageParts.h"

namespace fb::setup {

FarmsTab::FarmsTab(const shell::TabContext& context, SetupControls& controls, QWidget* pages)
    : SetupPage(context, pages,
                {"TabFarm", " Farms ", "Label34", "Farms and Blocks", "BtnFAppend", "New Farm", "F",
                 "DBGridFarm"},
                {controls.TabFarm, controls.Label34, controls.BtnFAppend, controls.BtnFSubmit,
                 controls.BtnFDel, controls.DBGridFarm},
                {{"FarmId"}, {"FarmName", "Name", 201}, {"FarmComment", "Comment", 260}})
    , ui(controls)
{
    ui::onClick(ui.BtnFAppend, this, [this] { BtnFAppendClick(); });
    ui::onClick(ui.BtnFSubmit, this, [this] { BtnFSubmitClick(); });
    ui::onClick(ui.BtnFDel, this, [this] { BtnFDelClick(); });
    ui.DBGridFarm->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridFarmKeyDown(key, shift);
    };
}

void FarmsTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& farms = *dm.ADODataSetFarm;
    farms.beforePost = [this](db::Dataset& d) { ADODataSetFarmBeforePost(d); };
    farms.afterPost = [this](db::Dataset& d) { ADODataSetFarmAfterPost(d); };
    farms.afterDelete = [this](db::Dataset& d) { ADODataSetFarmAfterDelete(d); };
    ui.DBGridFarm->setDataSource(dm.DataSourceFarm);
}

void FarmsTab::unbind()
{
    db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    farms.clearRules();
}

void FarmsTab::TabSFarmShow()
{
    noteShown("TabSFarmShow");
    if (const std::optional<int> busId = selection().id(Level::Business))
        data::openFarms(*data::MainDataModule, *busId);
}

void FarmsTab::BtnFAppendClick()
{
    appendAndFocus(*data::MainDataModule->ADODataSetFarm,
                   selection().id(Level::Business).has_value(), SelectABusiness);
}

void FarmsTab::BtnFSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetFarm,
            QStringLiteral("Please enter farm information before pressing this button."));
}

void FarmsTab::DBGridFarmKeyDown(int& key, Qt::KeyboardModifiers)
{
    gridKeyDown(key, *data::MainDataModule->ADODataSetFarm);
}

void FarmsTab::ADODataSetFarmBeforePost(db::Dataset& dataset)
{
    dataset.fieldByName(QStringLiteral("BusId"))
        ->setAsInteger(parentId(selection(), Level::Business, SelectABusiness));
}

void FarmsTab::ADODataSetFarmAfterPost(db::Dataset&)
{
    refillList(Level::Farm);
}

void FarmsTab::ADODataSetFarmAfterDelete(db::Dataset&)
{
    refillList(Level::Farm);
}

void FarmsTab::BtnFDelClick()
{
    const std::optional<Chosen> chosen = rowToDelete(
        Level::Farm, QStringLiteral("Please first select a farm from the drop down box"),
        *data::MainDataModule->ADODataSetFarm, QStringLiteral("FarmId"),
        QStringLiteral("Last chance! Pressing YES will DELETE ALL your farms data!"));
    if (!chosen)
        return;
    const int id = chosen->id;

    namespace sql = data::setup;
    Cascade steps =
        linesAndDiaries([id](const QString& table) { return sql::deleteOnFarm(table, id); });
    steps << cropsStep(sql::deleteOnFarm(QStringLiteral("Crop"), id))
          << fieldsStep(sql::deleteFieldsOfFarm(id)) << farmsStep(sql::deleteFarm(id));
    runCascade(steps, Level::Farm, chosen->name);
}

} // namespace fb::setup
