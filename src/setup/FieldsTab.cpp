// The Fields page, and the delete of a field with its crops of every season.

#include "setup/FieldsTab.h"

#include "data/MainDataModule.h"
#include "data/SelectionQueries.h"
#include "data/SetupStatements.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageParts.h"

namespace fb::setup {

// The base builds the page from these names. Only the two titled columns are shown, and
// PaddockName, the first of them, becomes the name field: New focuses it and the delete questions
// quote it. The hidden columns carry PaddockId, which Delete reads, and FarmId, which is set
// before each post.
FieldsTab::FieldsTab(const shell::TabContext& context, SetupControls& controls, QWidget* pages)
    : SetupPage(context, pages,
                {"TabPaddock", " Fields ", "Label35", "Fields", "BtnPAppend", "New Field", "P",
                 "DBGridPad"},
                {controls.TabPaddock, controls.Label35, controls.BtnPAppend, controls.BtnPSubmit,
                 controls.BtnPDel, controls.DBGridPad},
                {{"PaddockId"},
                 {"PaddockName", "Name", 343},
                 {"PaddockSize", "Size (Ha)", 118},
                 {"FarmId"}})
    , ui(controls)
{
    ui::onClick(ui.BtnPAppend, this, [this] { BtnPAppendClick(); });
    ui::onClick(ui.BtnPSubmit, this, [this] { BtnPSubmitClick(); });
    ui::onClick(ui.BtnPDel, this, [this] { BtnPDelClick(); });
    // The key comes by reference so that gridKeyDown can zero it after a level delete has run.
    ui.DBGridPad->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridPadKeyDown(key, shift);
    };
}

void FieldsTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& fields = *dm.ADODataSetPad;
    // The data module's field dataset is shared, so these handlers are hooked only in bind; unbind
    // clears them with clearRules.
    fields.beforePost = [this](db::Dataset& d) { ADODataSetPadBeforePost(d); };
    fields.afterPost = [this](db::Dataset& d) { ADODataSetPadAfterPost(d); };
    fields.afterDelete = [this](db::Dataset& d) { ADODataSetPadAfterDelete(d); };
    ui.DBGridPad->setDataSource(dm.DataSourcePad);
}

void FieldsTab::unbind()
{
    db::Dataset& fields = *data::MainDataModule->ADODataSetPad;
    fields.clearRules();
}

void FieldsTab::TabSPaddockShow()
{
    noteShown("TabSPaddockShow");
    // Fields are opened only when both a business and a farm are chosen; otherwise nothing is
    // opened.
    const std::optional<int> busId = selection().id(Level::Business);
    const std::optional<int> farmId = selection().id(Level::Farm);
    if (busId && farmId)
        data::openFields(*data::MainDataModule, *busId, *farmId);
}

void FieldsTab::BtnPAppendClick()
{
    // New is refused with SelectAFarm when no farm is chosen; appendRow refuses it too when the
    // dataset is not active.
    appendAndFocus(*data::MainDataModule->ADODataSetPad, selection().id(Level::Farm).has_value(),
                   SelectAFarm);
}

void FieldsTab::BtnPSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetPad,
            QStringLiteral("Please enter paddock information before pressing this button."));
}

void FieldsTab::DBGridPadKeyDown(int& key, Qt::KeyboardModifiers)
{
    gridKeyDown(key, *data::MainDataModule->ADODataSetPad);
}

void FieldsTab::ADODataSetPadBeforePost(db::Dataset& dataset)
{
    // A missing size aborts the post before anything is stored, so the row stays open with what
    // was typed.
    if (dataset.fieldByName(QStringLiteral("PaddockSize"))->isNull()) {
        ui::Dialogs::current().message(QStringLiteral("Please enter paddock size."));
        throw db::Abort();
    }
    // The parent is read from the farm list at post time, not when the row was added. If the list
    // has lost its choice, parentId shows SelectAFarm and aborts this post as well.
    dataset.fieldByName(QStringLiteral("FarmId"))
        ->setAsInteger(parentId(selection(), Level::Farm, SelectAFarm));
}

void FieldsTab::ADODataSetPadAfterPost(db::Dataset&)
{
    // Both after handlers refill the field list so that it shows the stored names, with the
    // placeholder selected.
    refillList(Level::Field);
}

void FieldsTab::ADODataSetPadAfterDelete(db::Dataset&)
{
    refillList(Level::Field);
}

void FieldsTab::BtnPDelClick()
{
    // Passing Level::Field lets the field list's placeholder stop the delete first. A row that was
    // never stored is only cancelled, and nothing else runs.
    const std::optional<Chosen> chosen = rowToDelete(
        Level::Field, QStringLiteral("Please first select a field from the drop down box"),
        *data::MainDataModule->ADODataSetPad, QStringLiteral("PaddockId"),
        QStringLiteral("Last chance! Pressing YES will DELETE ALL your paddocks data!"));
    if (!chosen)
        return;
    const int id = chosen->id;

    namespace sql = data::setup;
    // Every statement is built from the same id, one per table, so each table loses only this
    // field's rows.
    const auto ofField = [id](const QString& table) { return sql::deleteOfField(table, id); };
    Cascade steps = linesAndDiaries(ofField);
    // Children go before parents: the four line and diary tables first, then crops, then the field
    // row itself. The crop and field steps also close their datasets and empty their lists.
    steps << cropsStep(ofField(QStringLiteral("Crop")))
          << fieldsStep(ofField(QStringLiteral("Paddock")));
    // Runs every step in one transaction. On failure nothing is deleted and the lists are
    // reloaded; on success the page is shown again and the field list is refilled.
    runCascade(steps, Level::Field, chosen->name);
}

} // namespace fb::setup
