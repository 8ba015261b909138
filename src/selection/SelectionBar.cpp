// The selection bar: five cascading lists that scope every tab, their fillers, the reset that
// follows a change, and the crop-area labels.

#include "data/MainDataModule.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "shell/MainForm2.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

namespace fb::shell {

namespace {

// These are the texts each list shows when nothing is chosen in it. The fillers and change
// handlers compare `currentText()` with them to decide whether a level is chosen.
const QString Year = QStringLiteral("YEAR");
const QString Business = QStringLiteral("BUSINESS");
const QString FarmPlaceholder = QStringLiteral("FARM");
const QString Field = QStringLiteral("FIELD");
const QString Crop = QStringLiteral("CROP");

// The list is placed on the bar at `x`, 8 pixels from the top and 23 high, with the given width.
// It uses bold 13-pixel Verdana, and its text and button text are both navy. It starts with
// `initialText`, set through `setTextSilently`.
ui::IdComboBox* makeList(QWidget* parent, const char* name, int x, int width, const char* hint,
                         const char* initialText)
{
    auto* list = new ui::IdComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(x, 8, width, 23);
    list->setToolTip(QLatin1String(hint));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(13);
    font.setBold(true);
    list->setFont(font);
    QPalette navy = list->palette();
    navy.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    navy.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    list->setPalette(navy);
    list->setTextSilently(QLatin1String(initialText));
    return list;
}

/** Adds one item per row of an open dataset, in row order; the list sorts them. */
void addRows(ui::IdComboBox& list, db::Dataset& dataset, const char* textField, const char* idField)
{
    // Both fields are looked up once, before the loop. Each pass reads the same `Field` pointers
    // while the dataset moves from row to row.
    db::Field* text = dataset.fieldByName(QLatin1String(textField));
    db::Field* id = dataset.fieldByName(QLatin1String(idField));
    // An empty dataset adds nothing, so the list is left with no items.
    for (dataset.first(); !dataset.eof(); dataset.next())
        list.addItemWithId(text->asString(), id->asInteger());
}

// Each filler shows this when its query throws `DatabaseError`. Its list was already cleared
// before the query, so the list stays empty.
void lostConnection()
{
    ui::Dialogs::current().message(
        QStringLiteral("Lost connection, please check internet and click menu File - Reconnect"));
}

/**
 * A list showing a text that matches none of its items has no selected id. The fillers and the
 * crop-area update treat it like the placeholder: there is no record to read below it.
 */
bool chosen(const ui::IdComboBox& list, const QString& placeholder)
{
    // Example: `CBSelectBus` showing "BUSINESS" fails the first test. One showing a typed name
    // that matches none of its items fails the second.
    return list.currentText() != placeholder && list.hasSelectedItem();
}

} // namespace

// The five lists sit side by side with 7-pixel gaps: 10+95 ends at 105, and the business list
// starts at 112; 112+229 ends at 341, and the farm list starts at 348. The tab order follows the
// cascade from season down to crop.
void TMainForm2::buildSelectionBar()
{
    Panel18 = new QWidget(this);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    Panel18->setFixedHeight(39);
    CBSelectSeason = makeList(Panel18, "CBSelectSeason", 10, 95, "Farm Season", "2007-08");
    CBSelectBus = makeList(Panel18, "CBSelectBus", 112, 229, "Business", "BUSINESS");
    CBSelectFarm = makeList(Panel18, "CBSelectFarm", 348, 137, "Farm or block", "FARM");
    CBSelectPaddock = makeList(Panel18, "CBSelectPaddock", 492, 137, "Paddock or field", "FIELD");
    CBSelectCrop = makeList(Panel18, "CBSelectCrop", 636, 147, "Crop Variety", "CROP");
    setTabOrder(CBSelectSeason, CBSelectBus);
    setTabOrder(CBSelectBus, CBSelectFarm);
    setTabOrder(CBSelectFarm, CBSelectPaddock);
    setTabOrder(CBSelectPaddock, CBSelectCrop);
}

void TMainForm2::connectSelectionBar()
{
    // One lambda wires all five lists through a pointer to member. Each handler runs only on
    // `userChanged`, and always inside `guarded`.
    const auto wire = [this](ui::IdComboBox* list, void (TMainForm2::*handler)()) {
        connect(list, &ui::IdComboBox::userChanged, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    wire(CBSelectSeason, &TMainForm2::CBSelectSeasonChange);
    wire(CBSelectBus, &TMainForm2::CBSelectBusChange);
    wire(CBSelectFarm, &TMainForm2::CBSelectFarmChange);
    wire(CBSelectPaddock, &TMainForm2::CBSelectPaddockChange);
    wire(CBSelectCrop, &TMainForm2::CBSelectCropChange);
}

void TMainForm2::PopulateSeasons()
{
    // The dataset is closed and reopened so the season query runs again on every call. The query
    // takes no parameters.
    db::Dataset& seasons = *data::MainDataModule->ADODataSetGetSeason;
    CBSelectSeason->clearItems();
    seasons.close();
    seasons.open();
    addRows(*CBSelectSeason, seasons, "HarvestYear", "YearId");
}

void TMainForm2::PopulateBusinesses()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    // The business query is parameterised by the type id of the current user's name.
    const int account = dm.GetUserTypeId(CurrentUserName());
    CBSelectBus->clearItems();
    db::Dataset& businesses = *dm.ADODataSetBus;
    businesses.close();
    businesses.setParameter(QStringLiteral("UserTypeId"), account);
    businesses.open();
    addRows(*CBSelectBus, businesses, "BusName", "BusId");
}

void TMainForm2::PopulateFarms()
{
    // With no business chosen, the farms of the last one must not stay to be picked.
    if (!chosen(*CBSelectBus, Business)) {
        CBSelectFarm->clearItems();
        return;
    }
    // `chosen()` has confirmed a selected item, so `selectedId()` holds a value here. The id is
    // read before the list is cleared.
    const int busId = *CBSelectBus->selectedId();
    CBSelectFarm->clearItems();
    db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    try {
        farms.close();
        farms.setParameter(QStringLiteral("BusId"), busId);
        farms.open();
        addRows(*CBSelectFarm, farms, "FarmName", "FarmId");
    } catch (const db::DatabaseError&) {
        lostConnection();
    }
}

void TMainForm2::PopulatePaddocks()
{
    // The paddock query takes only the business and farm ids. The season is therefore checked by
    // its text alone, not by a selected id.
    if (CBSelectSeason->currentText() == Year || !chosen(*CBSelectBus, Business) ||
        !chosen(*CBSelectFarm, FarmPlaceholder)) {
        CBSelectPaddock->clearItems();
        return;
    }
    const int busId = *CBSelectBus->selectedId();
    const int farmId = *CBSelectFarm->selectedId();
    CBSelectPaddock->clearItems();
    db::Dataset& fields = *data::MainDataModule->ADODataSetPad;
    try {
        fields.close();
        fields.setParameter(QStringLiteral("BusId"), busId);
        fields.setParameter(QStringLiteral("FarmId"), farmId);
        fields.open();
        addRows(*CBSelectPaddock, fields, "PaddockName", "PaddockId");
    } catch (const db::DatabaseError&) {
        lostConnection();
    }
}

void TMainForm2::PopulateCrops()
{
    // The season must also have a selected item, because its id is one of the four query
    // parameters. Setting `CropCount` to 0 sends `ResetCropSelection` down its "Select a Crop"
    // branch.
    if (!CBSelectSeason->hasSelectedItem() || CBSelectSeason->currentText() == Year ||
        !chosen(*CBSelectBus, Business) || !chosen(*CBSelectFarm, FarmPlaceholder) ||
        !chosen(*CBSelectPaddock, Field)) {
        // Nothing to list: the old crops must go, or the reset would select the old field's
        // only crop again.
        CBSelectCrop->clearItems();
        CropCount = 0;
        return;
    }
    const int yearId = *CBSelectSeason->selectedId();
    const int busId = *CBSelectBus->selectedId();
    const int farmId = *CBSelectFarm->selectedId();
    const int padId = *CBSelectPaddock->selectedId();
    CBSelectCrop->clearItems();
    db::Dataset& crops = *data::MainDataModule->ADODataSetCrop;
    try {
        crops.close();
        crops.setParameter(QStringLiteral("YearId"), yearId);
        crops.setParameter(QStringLiteral("BusId"), busId);
        crops.setParameter(QStringLiteral("FarmId"), farmId);
        crops.setParameter(QStringLiteral("PadId"), padId);
        crops.open();
        addRows(*CBSelectCrop, crops, "CropName", "CropId");
        // `ResetCropSelection` reads this count: exactly 1 makes it select the only crop by
        // itself.
        CropCount = crops.recordCount();
    } catch (const db::DatabaseError&) {
        lostConnection();
    }
}

void TMainForm2::CBSelectSeasonChange()
{
    // When a field is chosen, the crops are reloaded for the new season and the crop selection is
    // reset. With no field chosen and no business chosen, the Businesses page is shown instead.
    // With a business chosen but no field, nothing happens.
    if (CBSelectPaddock->currentText() != Field) {
        PopulateCrops();
        ResetCropSelection();
    } else if (CBSelectBus->currentText() == Business) {
        TabSBusShow();
    }
}

void TMainForm2::CBSelectBusChange()
{
    // -1 is never 1, so the reset below shows the crop placeholder. The lower lists are set to
    // their placeholders before farms are refilled. The paddock and crop items of the old business
    // are then dropped.
    CropCount = -1;
    CBSelectFarm->setTextSilently(FarmPlaceholder);
    CBSelectPaddock->setTextSilently(Field);
    CBSelectCrop->setTextSilently(Crop);
    ResetCropSelection();
    PopulateFarms();
    CBSelectPaddock->clearItems();
    CBSelectCrop->clearItems();
}

void TMainForm2::CBSelectFarmChange()
{
    // This mirrors the business change one level down: the reset shows the placeholder, the
    // paddocks are refilled for the new farm, and the old crops are dropped.
    CropCount = -1;
    CBSelectPaddock->setTextSilently(Field);
    CBSelectCrop->setTextSilently(Crop);
    ResetCropSelection();
    PopulatePaddocks();
    CBSelectCrop->clearItems();
}

void TMainForm2::CBSelectPaddockChange()
{
    // The filler must run first, because the reset tests the `CropCount` that the filler has just
    // set.
    PopulateCrops();
    ResetCropSelection();
}

void TMainForm2::CBSelectCropChange()
{
    // Typed text that matches no crop is put back to the placeholder. The area labels and the
    // active tab are then left as they were.
    if (!CBSelectCrop->hasSelectedItem()) {
        CBSelectCrop->setTextSilently(Crop);
        return;
    }
    ShowCropArea();
    RefreshActiveTab();
}

void TMainForm2::ResetCropSelection()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    // The datasets that hang on the crop selection are closed, and the four money totals are set
    // to an empty `Money()`. This happens before any new crop is shown.
    for (db::Dataset* dependent : {dm.ADODataSetPad, dm.ADODataSetCrop, dm.ADODataSetRev,
                                   dm.ADODataSetCDExp, dm.ADODataSetSpray, dm.ADODataSetFert})
        dependent->close();
    for (ui::MoneyEdit* total :
         {NumEditRevSubTotal, NumEditRevPerHa, NumEditExpSubTotal, NumEditCostPerHa})
        total->setValue(Money());
    // `CropCount` is -1 after a business or farm change, 0 when nothing could be listed, and
    // otherwise the query's row count. Example: a field with one crop gives a count of 1, so item
    // 0 is selected and `CBSelectCropChange` runs directly. A field with three crops shows the
    // placeholder instead. With a count of 1 but an empty list, neither branch runs.
    if (CropCount != 1) {
        CBSelectCrop->setTextSilently(Crop);
        setCropAreaLabels(QStringLiteral("Select a Crop"));
        RefreshActiveTab();
    } else if (CBSelectCrop->count() > 0) {
        CBSelectCrop->selectIndexSilently(0);
        CBSelectCropChange();
    }
    // Only the first six columns are cleared, or fewer if the grid has fewer columns. Cells with
    // no item are skipped.
    for (int row = 0; row < StringGridSens->rowCount(); ++row) {
        for (int column = 0; column < 6 && column < StringGridSens->columnCount(); ++column) {
            if (QTableWidgetItem* cell = StringGridSens->item(row, column))
                cell->setText(QString());
        }
    }
    ComboBoxRevName->clear();
    ComboBoxRevName->setEditText(QStringLiteral("Select a Revenue Name..."));
}

void TMainForm2::ShowCropArea()
{
    // With no crop selected, the labels keep whatever text they had.
    if (!CBSelectCrop->hasSelectedItem())
        return;
    // The area is looked up by the selected crop's id. It is shown as its `floatToStr` text
    // followed by " HA".
    const double area = data::MainDataModule->GetCropSize(*CBSelectCrop->selectedId());
    setCropAreaLabels(fb::floatToStr(area) + QStringLiteral(" HA"));
}

void TMainForm2::setCropAreaLabels(const QString& text)
{
    // These four labels, one each on the revenue, expense, spray and fertiliser pages, always show
    // the same text.
    for (QLabel* label :
         {LabelCropSizeRev, LabelCropSizeExp, LabelCropSizeSpray, LabelCropSizeFert})
        label->setText(text);
}

} // namespace fb::shell
