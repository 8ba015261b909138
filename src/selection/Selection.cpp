/*
 * Builds and drives the selection bar: five IdComboBox lists filled from data module datasets,
 * where the farm, field and crop fills need ids chosen in the lists above them. A user change to a
 * list runs its handler through ui::runGuarded. The handlers put lower lists back to their
 * placeholders, refill the next list and call ResetCropSelection. That reset closes the field and
 * crop datasets, emits resetStarted, either selects a sole crop or clears the crop area, and emits
 * resetFinished. The crop area and its text are kept in members and announced through
 * cropAreaChanged.
 */
#include "selection/Selection.h"

#include "data/MainDataModule.h"
#include "data/SelectionQueries.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/IdComboBox.h"

#include <QWidget>

namespace fb::selection {

namespace {

ui::IdComboBox* makeList(QWidget* parent, const char* name, int x, int width, const char* hint,
                         const char* initialText)
{
    auto* list = new ui::IdComboBox(parent);
    list->setObjectName(QLatin1String(name));
    // The lists sit in a row 8 pixels down the 39-pixel panel. Each x is the previous x plus its
    // width plus 7: 10+95+7 = 112.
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
    // The two fields are looked up once, and their values are then read at each row as the cursor
    // moves.
    db::Field* text = dataset.fieldByName(QLatin1String(textField));
    db::Field* id = dataset.fieldByName(QLatin1String(idField));
    // first() rewinds, so the list gets every row even if the dataset had been read before.
    for (dataset.first(); !dataset.eof(); dataset.next())
        list.addItemWithId(text->asString(), id->asInteger());
}

// Shown instead of rethrowing when a database read fails during a fill.
void lostConnection()
{
    ui::Dialogs::current().message(
        QStringLiteral("Lost connection, please check internet and click menu File - Reconnect"));
}

// This is the same text the crop-area label starts with, so the label reads the same before any
// crop is chosen and after a reset.
const QString SelectACrop = QStringLiteral("Select a Crop");

} // namespace

Selection::Selection(SelectionControls& controls, QWidget* parent)
    : QObject()
    , ui(controls)
{
    // build must run before wire, because wire connects to the lists that build creates.
    build(parent);
    wire();
}

Selection::~Selection() = default;

void Selection::build(QWidget* parent)
{
    ui.Panel18 = new QWidget(parent);
    ui.Panel18->setObjectName(QStringLiteral("Panel18"));
    ui.Panel18->setFixedHeight(39);
    QWidget* panel = ui.Panel18;
    ui.CBSelectSeason = makeList(panel, "CBSelectSeason", 10, 95, "Farm Season", "2007-08");
    ui.CBSelectBus = makeList(panel, "CBSelectBus", 112, 229, "Business", "BUSINESS");
    ui.CBSelectFarm = makeList(panel, "CBSelectFarm", 348, 137, "Farm or block", "FARM");
    ui.CBSelectPaddock = makeList(panel, "CBSelectPaddock", 492, 137, "Paddock or field", "FIELD");
    ui.CBSelectCrop = makeList(panel, "CBSelectCrop", 636, 147, "Crop Variety", "CROP");
    QWidget::setTabOrder(ui.CBSelectSeason, ui.CBSelectBus);
    QWidget::setTabOrder(ui.CBSelectBus, ui.CBSelectFarm);
    QWidget::setTabOrder(ui.CBSelectFarm, ui.CBSelectPaddock);
    QWidget::setTabOrder(ui.CBSelectPaddock, ui.CBSelectCrop);
}

void Selection::wire()
{
    // A member-function pointer lets one lambda serve all five lists; each handler runs inside
    // ui::runGuarded.
    const auto wire = [this](ui::IdComboBox* list, void (Selection::*handler)()) {
        connect(list, &ui::IdComboBox::userChanged, this,
                [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); });
    };
    wire(ui.CBSelectSeason, &Selection::CBSelectSeasonChange);
    wire(ui.CBSelectBus, &Selection::CBSelectBusChange);
    wire(ui.CBSelectFarm, &Selection::CBSelectFarmChange);
    wire(ui.CBSelectPaddock, &Selection::CBSelectPaddockChange);
    wire(ui.CBSelectCrop, &Selection::CBSelectCropChange);
}

QString Selection::placeholder(Level level)
{
    return reporting::placeholderOf(level);
}

// Crop falls through to the return after the switch, so every Level value, including one outside
// the enum, yields a list.
ui::IdComboBox* Selection::list(Level level) const
{
    switch (level) {
    case Level::Season:
        return ui.CBSelectSeason;
    case Level::Business:
        return ui.CBSelectBus;
    case Level::Farm:
        return ui.CBSelectFarm;
    case Level::Field:
        return ui.CBSelectPaddock;
    case Level::Crop:
        break;
    }
    return ui.CBSelectCrop;
}

bool Selection::showsPlaceholder(Level level) const
{
    // This is an exact text match; any other text, typed or chosen, counts as not being the
    // placeholder.
    return list(level)->currentText() == placeholder(level);
}

std::optional<int> Selection::id(Level level) const
{
    if (showsPlaceholder(level))
        return std::nullopt;
    // For a text that matches no item, whether an id comes back is up to selectedId.
    return list(level)->selectedId();
}

QString Selection::text(Level level) const
{
    return list(level)->currentText();
}

QStringList Selection::texts() const
{
    QStringList all;
    // Season comes first, matching reload, which reads index 1 onward and skips the season.
    for (Level level : {Level::Season, Level::Business, Level::Farm, Level::Field, Level::Crop})
        all << text(level);
    return all;
}

void Selection::PopulateSeasons()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    ui.CBSelectSeason->clearItems();
    // Unlike the farm, field and crop fills, this fill does not catch DatabaseError, so a failed
    // read reaches the caller.
    data::openSeasons(dm);
    addRows(*ui.CBSelectSeason, *dm.ADODataSetGetSeason, "HarvestYear", "YearId");
}

void Selection::PopulateBusinesses()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    // Cleared first: a failed read must not leave a business that is no longer stored.
    ui.CBSelectBus->clearItems();
    // The businesses depend on the login's user type, looked up from LoginUserName, and not on any
    // list above.
    const int account = dm.GetUserTypeId(dm.LoginUserName);
    data::openBusinesses(dm, account);
    addRows(*ui.CBSelectBus, *dm.ADODataSetBus, "BusName", "BusId");
}

void Selection::PopulateFarms()
{
    const std::optional<int> busId = id(Level::Business);
    // With no business chosen, the farms of the last one must not stay to be picked.
    ui.CBSelectFarm->clearItems();
    if (!busId)
        return;
    data::TMainDataModule& dm = *data::MainDataModule;
    // On a DatabaseError the list keeps any rows already added, and the lost-connection message is
    // shown.
    try {
        data::openFarms(dm, *busId);
        addRows(*ui.CBSelectFarm, *dm.ADODataSetFarm, "FarmName", "FarmId");
    } catch (const db::DatabaseError&) {
        lostConnection();
    }
}

void Selection::PopulatePaddocks()
{
    const std::optional<int> busId = id(Level::Business);
    const std::optional<int> farmId = id(Level::Farm);
    ui.CBSelectPaddock->clearItems();
    // A season must be showing even though openFields is given no season id; a season placeholder
    // leaves the field list empty.
    if (showsPlaceholder(Level::Season) || !busId || !farmId)
        return;
    data::TMainDataModule& dm = *data::MainDataModule;
    try {
        data::openFields(dm, *busId, *farmId);
        addRows(*ui.CBSelectPaddock, *dm.ADODataSetPad, "PaddockName", "PaddockId");
    } catch (const db::DatabaseError&) {
        lostConnection();
    }
}

void Selection::PopulateCrops()
{
    const std::optional<int> yearId = id(Level::Season);
    const std::optional<int> busId = id(Level::Business);
    const std::optional<int> farmId = id(Level::Farm);
    const std::optional<int> padId = id(Level::Field);
    ui.CBSelectCrop->clearItems();
    if (!yearId || !busId || !farmId || !padId) {
        // Nothing to list: the reset would otherwise select the old field's only crop again.
        CropCount = 0;
        return;
    }
    data::TMainDataModule& dm = *data::MainDataModule;
    try {
        data::openCrops(dm, *yearId, *busId, *farmId, *padId);
        addRows(*ui.CBSelectCrop, *dm.ADODataSetCrop, "CropName", "CropId");
        // CropCount is the dataset's record count, not the list's item count. After a
        // DatabaseError it keeps its previous value.
        CropCount = dm.ADODataSetCrop->recordCount();
    } catch (const db::DatabaseError&) {
        lostConnection();
    }
}

void Selection::CBSelectSeasonChange()
{
    // While a field is showing, a new season changes only the crops. Otherwise, when no business
    // is chosen either and the hook is set, the Businesses page is shown.
    if (!showsPlaceholder(Level::Field)) {
        PopulateCrops();
        ResetCropSelection();
    } else if (showsPlaceholder(Level::Business) && showBusinesses) {
        showBusinesses();
    }
}

void Selection::CBSelectBusChange()
{
    // -1 is neither 0 nor 1, so the reset below clears the crop area instead of selecting a crop.
    CropCount = -1;
    showPlaceholder(Level::Farm);
    showPlaceholder(Level::Field);
    showPlaceholder(Level::Crop);
    // The reset runs before PopulateFarms, so refreshActiveTab sees placeholders for the farm,
    // field and crop.
    ResetCropSelection();
    PopulateFarms();
    ui.CBSelectPaddock->clearItems();
    ui.CBSelectCrop->clearItems();
}

void Selection::CBSelectFarmChange()
{
    CropCount = -1;
    showPlaceholder(Level::Field);
    showPlaceholder(Level::Crop);
    ResetCropSelection();
    PopulatePaddocks();
    ui.CBSelectCrop->clearItems();
}

void Selection::CBSelectPaddockChange()
{
    // Crops are filled first so that CropCount is current when the reset decides what to show.
    PopulateCrops();
    ResetCropSelection();
}

void Selection::CBSelectCropChange()
{
    // A crop text that is no item reverts to the placeholder and leaves the crop area as it was.
    if (!ui.CBSelectCrop->hasSelectedItem()) {
        showPlaceholder(Level::Crop);
        return;
    }
    ShowCropArea();
    if (refreshActiveTab)
        refreshActiveTab();
}

void Selection::ResetCropSelection()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    // Closing the field and crop datasets drops the rows of the old context; the lists have
    // already copied what they need.
    dm.ADODataSetPad->close();
    dm.ADODataSetCrop->close();
    Q_EMIT resetStarted();
    // With CropCount 1, the field's only crop is selected and handled as if the user had picked
    // it. With 0, 2 or more, or -1, the crop is cleared and the area reset.
    if (CropCount != 1) {
        showPlaceholder(Level::Crop);
        setCropArea(std::nullopt);
        if (refreshActiveTab)
            refreshActiveTab();
    } else if (ui.CBSelectCrop->count() > 0) {
        ui.CBSelectCrop->selectIndexSilently(0);
        // CBSelectCropChange shows the area and refreshes the tab, so this branch does not refresh
        // a second time.
        CBSelectCropChange();
    }
    // resetFinished is emitted after both branches, once the visible tab has been refreshed.
    Q_EMIT resetFinished();
}

void Selection::ShowCropArea()
{
    if (!ui.CBSelectCrop->hasSelectedItem())
        return;
    // The hasSelectedItem check above guarantees that selectedId has a value to dereference.
    setCropArea(data::MainDataModule->GetCropSize(*ui.CBSelectCrop->selectedId()));
}

void Selection::setCropArea(std::optional<double> area)
{
    m_cropArea = area;
    // An area of 12.5 gives "12.5 HA", with the number as floatToStr writes it; no area gives
    // "Select a Crop".
    m_cropAreaText = area ? fb::floatToStr(*area) + QStringLiteral(" HA") : SelectACrop;
    // The signal is emitted even when the text is unchanged, so every label is set again.
    Q_EMIT cropAreaChanged(m_cropAreaText);
}

void Selection::populate(Level level)
{
    switch (level) {
    case Level::Season:
        PopulateSeasons();
        break;
    case Level::Business:
        PopulateBusinesses();
        break;
    case Level::Farm:
        PopulateFarms();
        break;
    case Level::Field:
        PopulatePaddocks();
        break;
    case Level::Crop:
        PopulateCrops();
        break;
    }
}

void Selection::refill(Level level)
{
    populate(level);
    // The placeholder goes on after the fill, so nothing stays chosen after a setup page changed
    // this level.
    showPlaceholder(level);
}

void Selection::empty(Level level)
{
    list(level)->clearItems();
    showPlaceholder(level);
}

void Selection::showPlaceholder(Level level)
{
    list(level)->setTextSilently(placeholder(level));
}

void Selection::reload(const QStringList& savedTexts)
{
    const Level levels[] = {Level::Business, Level::Farm, Level::Field, Level::Crop};
    // Index 0, the season, is skipped; QStringList::value gives an empty string when the list is
    // shorter.
    for (int i = 0; i < 4; ++i)
        list(levels[i])->setTextSilently(savedTexts.value(i + 1));
    // Each fill is followed by selectByText so that the next fill reads the id just chosen: farms
    // need the business, fields need the farm, and crops need the field.
    PopulateBusinesses();
    ui.CBSelectBus->selectByText();
    PopulateFarms();
    ui.CBSelectFarm->selectByText();
    PopulatePaddocks();
    ui.CBSelectPaddock->selectByText();
    PopulateCrops();
    ui.CBSelectCrop->selectByText();
}

} // namespace fb::selection
