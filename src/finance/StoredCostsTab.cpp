// The Stored Costs tab: a business's price list, one category at a time.

#include "finance/StoredCostsTab.h"

#include "data/Categories.h"
#include "data/MainDataModule.h"
#include "data/StoredCostStatements.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/PageParts.h"
#include "selection/Selection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fb::finance {

namespace {

using Level = selection::Selection::Level;

// These captions are also compared with the box's text and the Submit button's caption to decide
// the mode and whether Submit inserts or updates. Changing one changes that behaviour.
const QString NoCategory = QStringLiteral("Select a Category...");
const QString AllCategories = QStringLiteral("All Categories");
const QString Insert = QStringLiteral("Insert");
const QString Update = QStringLiteral("Update");

// Names are kept whole: agr.StoredCosts.ExpName and an expense line's name hold 50 characters.
constexpr int NameWidth = 50;

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The main data module's one stored-costs table. This tab re-filters and re-reads it, so every
// load here replaces what it holds.
db::Table& priceList()
{
    return *data::MainDataModule->ADOTableStoredCosts;
}

} // namespace

StoredCostsTab::StoredCostsTab(const shell::TabContext& context, StoredCostsControls& controls,
                               QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    // The page is laid out as a grid. Row 0 holds the category bar across both columns. Row 1
    // holds the list, which takes all spare width, and the entry panel, which is fixed at 190
    // pixels.
    ui.TabStoredCosts = new QWidget(parent);
    QWidget* page = ui.TabStoredCosts;
    page->setObjectName(QStringLiteral("TabStoredCosts"));
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setHorizontalSpacing(12);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Category:"), page));
    ui.ComboBoxExpCat = new ui::IdComboBox(page);
    ui.ComboBoxExpCat->setObjectName(QStringLiteral("ComboBoxExpCat"));
    // Kept unsorted, so the items stay in the query's order and the index chosen in
    // restrictForConsultant points at the intended category.
    ui.ComboBoxExpCat->setSorted(false);
    ui.ComboBoxExpCat->setPickOnly(true);
    ui.ComboBoxExpCat->setMinimumWidth(220);
    // The box starts on the NoCategory text, so mode() reports NoCategory until a category or All
    // Categories is chosen.
    ui.ComboBoxExpCat->setTextSilently(NoCategory);
    top->addWidget(ui.ComboBoxExpCat);
    ui.BitBtnAllCat = makeButton(page, "BitBtnAllCat", "All Categories");
    top->addWidget(ui.BitBtnAllCat);
    top->addStretch(1);
    layout->addLayout(top, 0, 0, 1, 2);

    ui.DBGridStoredCosts = new ui::DbGrid(page);
    ui::DbGrid& grid = *ui.DBGridStoredCosts;
    grid.setObjectName(QStringLiteral("DBGridStoredCosts"));
    // The grid only shows and picks rows; Ctrl+Delete still deletes one.
    grid.setRowSelect(true);
    grid.addColumn(QStringLiteral("StoredCostsId"))->setVisible(false);
    grid.addColumn(QStringLiteral("ExpName"), QStringLiteral("Name"), 370);
    grid.addColumn(QStringLiteral("StoredCostsDate"), QStringLiteral("Date"), 90);
    grid.addColumn(QStringLiteral("UnitCost"), QStringLiteral("Unit Cost"), 90);
    grid.addColumn(QStringLiteral("ExpCatID"))->setVisible(false);
    layout->addWidget(&grid, 1, 0);

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    side->addWidget(new QLabel(QStringLiteral("Name"), page));
    ui.LabeledEditName = new QLineEdit(page);
    ui.LabeledEditName->setObjectName(QStringLiteral("LabeledEditName"));
    ui.LabeledEditName->setMaxLength(NameWidth);
    side->addWidget(ui.LabeledEditName);
    // Typed day first, section by section, as the diaries' date boxes are.
    ui.DateTimePickerSC = new ui::DatePicker(Clock::today(), page);
    ui.DateTimePickerSC->setObjectName(QStringLiteral("DateTimePickerSC"));
    ui.DateTimePickerSC->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui.DateTimePickerSC->setCalendarPopup(true);
    ui.DateTimePickerSC->setDateTime(Clock::now());
    side->addWidget(ui.DateTimePickerSC);
    side->addWidget(new QLabel(QStringLiteral("Cost per Unit"), page));
    ui.NumEditUnitCost = new ui::MoneyEdit(page);
    ui.NumEditUnitCost->setObjectName(QStringLiteral("NumEditUnitCost"));
    side->addWidget(ui.NumEditUnitCost);
    side->addSpacing(8);
    ui.BtnSubmit = makeButton(page, "BtnSubmit", "Insert");
    ui.BtnReset = makeButton(page, "BtnReset", "Reset");
    side->addWidget(ui.BtnSubmit);
    side->addWidget(ui.BtnReset);
    side->addStretch(1);
    ui.BtnSCDel = makeButton(page, "BtnSCDel", "Delete");
    side->addWidget(ui.BtnSCDel);
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("PanelStoredCostEntry"));
    panel->setFixedWidth(190);
    panel->setLayout(side);
    side->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);

    // Tab moves from name to date to cost and then to Submit, in the order the entry is filled.
    QWidget::setTabOrder(ui.LabeledEditName, ui.DateTimePickerSC);
    QWidget::setTabOrder(ui.DateTimePickerSC, ui.NumEditUnitCost);
    QWidget::setTabOrder(ui.NumEditUnitCost, ui.BtnSubmit);

    ui::onClick(ui.BitBtnAllCat, this, [this] { BitBtnAllCatClick(); });
    ui::onClick(ui.BtnReset, this, [this] { BtnResetClick(); });
    ui::onClick(ui.BtnSubmit, this, [this] { BtnSubmitClick(); });
    ui::onClick(ui.BtnSCDel, this, [this] { BtnSCDelClick(); });
    // Combo changes are run through runGuarded, like the button clicks wired above.
    connect(ui.ComboBoxExpCat, &ui::IdComboBox::userChanged, this,
            [this] { ui::runGuarded([this] { ComboBoxExpCatChange(); }); });
    // The grid runs its events guarded itself.
    grid.cellClick = [this](ui::DbGridColumn& column) { DBGridStoredCostsCellClick(column); };
    grid.keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridStoredCostsKeyDown(key, shift);
    };
}

void StoredCostsTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    dm.KeepWholeStoredNames();
    // Deleting a row of the shared table starts the entry over. unbind removes this hook again, so
    // the table no longer calls into this tab.
    dm.ADOTableStoredCosts->afterDelete = [this](db::Dataset& d) {
        ADOTableStoredCostsAfterDelete(d);
    };
    ui.DBGridStoredCosts->setDataSource(dm.DataSourceStoredCosts);
}

void StoredCostsTab::unbind()
{
    data::MainDataModule->ADOTableStoredCosts->afterDelete = {};
}

void StoredCostsTab::PopulateCategories()
{
    // The items are rebuilt from the business's expense categories.
    ui.ComboBoxExpCat->clearItems();
    // In the order the query gives: the consultant's fixed category is the fourth.
    for (const data::Category& category : data::expenseCategories(*data::MainDataModule, true))
        ui.ComboBoxExpCat->addItemWithId(category.name, category.id);
    // The box keeps its text; after a reconnect the category it names is the chosen one again.
    ui.ComboBoxExpCat->selectByText();
}

void StoredCostsTab::selectionLoaded()
{
    // A new selection closes the list and drops the pick. Reset and Submit stay off until a
    // category or All Categories loads the list again and enableEntry turns them back on.
    priceList().close();
    forgetPick();
    ui.BtnReset->setEnabled(false);
    ui.BtnSubmit->setEnabled(false);
}

void StoredCostsTab::restrictForConsultant()
{
    ui.ComboBoxExpCat->selectIndexSilently(3);
    ui.ComboBoxExpCat->setEnabled(false);
    ui.BitBtnAllCat->setEnabled(false);
}

StoredCostsTab::Mode StoredCostsTab::mode() const
{
    const QString text = ui.ComboBoxExpCat->currentText();
    // All Categories is tested first. Whether an item is selected decides only between one
    // category and none.
    if (text == AllCategories)
        return Mode::AllCategories;
    // A text that names no item chooses nothing: no id is read from it.
    if (text == NoCategory || !ui.ComboBoxExpCat->hasSelectedItem())
        return Mode::NoCategory;
    return Mode::OneCategory;
}

void StoredCostsTab::enableEntry()
{
    ui.BtnReset->setEnabled(true);
    ui.BtnSubmit->setEnabled(true);
}

void StoredCostsTab::TabStoredCostsShow()
{
    m_context.noteShown("TabStoredCostsShow");
    const selection::Selection& chosen = m_context.selection;
    // With no business chosen nothing loads. The prompt appears only while the selection shows its
    // placeholder.
    if (!chosen.id(Level::Business)) {
        if (chosen.showsPlaceholder(Level::Business))
            ui::Dialogs::current().message(QStringLiteral("Select a Business"));
        return;
    }
    // Showing the tab reloads the list for the current business in the mode the box is in.
    // NoCategory leaves the list as it was.
    switch (mode()) {
    case Mode::OneCategory:
        ComboBoxExpCatChange();
        break;
    case Mode::AllCategories:
        BitBtnAllCatClick();
        break;
    case Mode::NoCategory:
        break;
    }
}

void StoredCostsTab::ComboBoxExpCatChange()
{
    const std::optional<int> busId = m_context.selection.id(Level::Business);
    const std::optional<int> catId = ui.ComboBoxExpCat->selectedId();
    // Every one of the three conditions must hold, or the list is left untouched.
    if (!busId || mode() != Mode::OneCategory || !catId)
        return;
    db::Table& view = priceList();
    // The filter is switched off while its text is replaced, then switched on again before the
    // table is opened on business and category.
    view.setFiltered(false);
    view.setFilter(data::storedcosts::filterOfCategory(*catId, *busId));
    view.setFiltered(true);
    view.open();
    enableEntry();
    // The reset sets Submit to Insert, because mode() is OneCategory here.
    BtnResetClick();
}

void StoredCostsTab::BitBtnAllCatClick()
{
    const std::optional<int> busId = m_context.selection.id(Level::Business);
    if (!busId) {
        ui::Dialogs::current().message(QStringLiteral("Please select or create a business."));
        return;
    }
    // Setting this text switches mode() to AllCategories. As a result the reset below also
    // captions Submit Update, and no insert is possible in this mode.
    ui.ComboBoxExpCat->setTextSilently(AllCategories);
    db::Table& view = priceList();
    view.setFiltered(false);
    view.setFilter(data::storedcosts::filterOfBusiness(*busId));
    view.setFiltered(true);
    // The table is re-read with the business-only filter, so rows of every category appear
    // together.
    view.requery();
    enableEntry();
    BtnResetClick();
    ui.BtnSubmit->setText(Update);
}

void StoredCostsTab::forgetPick()
{
    m_pickedId.reset();
    // Reading the list again makes its first row current; shown highlighted it would look picked.
    ui.DBGridStoredCosts->selectionModel()->clearSelection();
}

bool StoredCostsTab::goToPickedRow(const QString& nothingPicked)
{
    db::Table& view = priceList();
    // This fails in three cases: nothing was clicked since the last read, the list is closed, or
    // locate no longer finds the picked key. On failure the pick is dropped and the caller's
    // message is shown.
    if (!m_pickedId || !view.isActive() ||
        !view.locate(QStringLiteral("StoredCostsId"), *m_pickedId)) {
        forgetPick();
        ui::Dialogs::current().message(nothingPicked);
        return false;
    }
    return true;
}

void StoredCostsTab::BtnResetClick()
{
    forgetPick();
    // The boxes return to blank values: no name, the current date and time, and zero cost.
    ui.LabeledEditName->clear();
    ui.DateTimePickerSC->setDateTime(Clock::now());
    ui.NumEditUnitCost->setValue(Money());
    // A new price needs one category: with all of them shown there is only Update.
    ui.BtnSubmit->setText(mode() == Mode::AllCategories ? Update : Insert);
}

void StoredCostsTab::DBGridStoredCostsCellClick(ui::DbGridColumn&)
{
    db::Table& view = priceList();
    // Clicks are ignored while no category is chosen or the list is closed or empty. Otherwise the
    // clicked, current row is copied into the boxes and its key becomes the pick.
    if (ui.ComboBoxExpCat->currentText() == NoCategory || !view.isActive() || view.isEmpty())
        return;
    ui.LabeledEditName->setText(view.fieldByName(QStringLiteral("ExpName"))->asString());
    ui.DateTimePickerSC->setDateTime(
        view.fieldByName(QStringLiteral("StoredCostsDate"))->asDateTime());
    ui.NumEditUnitCost->setValue(view.fieldByName(QStringLiteral("UnitCost"))->asMoney());
    ui.BtnSubmit->setText(Update);
    // From here, Update and Delete act on this key, not on whatever row later becomes current.
    m_pickedId = view.fieldByName(QStringLiteral("StoredCostsId"))->asInteger();
}

// These checks only require a name and a cost that is not zero; a negative cost passes. The
// messages name the category text shown in the box.
bool StoredCostsTab::ValidateStoredCost()
{
    const QString category = ui.ComboBoxExpCat->currentText();
    if (ui.LabeledEditName->text().isEmpty()) {
        ui::Dialogs::current().message(QStringLiteral("Please enter a ") + category +
                                       QStringLiteral(" name"));
        return false;
    }
    if (ui.NumEditUnitCost->value().isZero()) {
        ui::Dialogs::current().message(QStringLiteral("Please enter the cost of the ") + category);
        return false;
    }
    return true;
}

void StoredCostsTab::BtnSubmitClick()
{
    if (!ValidateStoredCost())
        return;
    const QString name = ui.LabeledEditName->text();
    const QDate date = ui.DateTimePickerSC->date();
    const Money unitCost = ui.NumEditUnitCost->value();
    const QString caption = ui.BtnSubmit->text();
    // The button's caption decides the action: Insert adds a row, and any other caption updates
    // the picked row.
    const bool inserting = caption == Insert;
    db::Table& view = priceList();
    ui::Dialogs& dialogs = ui::Dialogs::current();

    std::optional<int> catId;
    std::optional<int> busId;
    std::optional<int> rowId;
    if (inserting) {
        // An insert needs one chosen category's id and the business. In All Categories mode catId
        // stays empty.
        catId = mode() == Mode::OneCategory ? ui.ComboBoxExpCat->selectedId() : std::nullopt;
        busId = m_context.selection.id(Level::Business);
        if (!busId) {
            dialogs.message(QStringLiteral("Select a Business"));
            return;
        }
        if (!catId)
            return; // the buttons are off while no category is chosen
    } else {
        // Only the row the user picked, never whichever row reading the list made current.
        if (!goToPickedRow(QStringLiteral("Please select data to update.")))
            return;
        rowId = m_pickedId;
    }
    // For example, name "Urea" under category "Fertiliser" asks: Are you sure you want to Insert
    // Urea Fertiliser data?
    if (!dialogs.confirm(QStringLiteral("Are you sure you want to ") + caption + u' ' + name +
                         u' ' + ui.ComboBoxExpCat->currentText() + QStringLiteral(" data?")))
        return;
    data::TMainDataModule& dm = *data::MainDataModule;
    // An update passes only the row's key, name, cost and date, so the row keeps its category and
    // business.
    if (inserting)
        dm.InsertStoredCost(name, *catId, *busId, unitCost, date);
    else
        dm.UpdateStoredCost(*rowId, name, unitCost, date);
    // Stored: the entry starts over, also when reading the list back fails.
    BtnResetClick();
    view.requery();
    // The requery makes the first row current; dropping the pick again keeps that row from looking
    // picked.
    forgetPick();
}

void StoredCostsTab::BtnSCDelClick()
{
    // The picked row is made current first, so deleteRecord removes that row. The afterDelete hook
    // then resets the entry.
    if (!goToPickedRow(QStringLiteral("Please select data to delete.")))
        return;
    if (ui::Dialogs::current().confirm(
            QStringLiteral("Are you sure you want to delete this record?")))
        priceList().deleteRecord();
}

void StoredCostsTab::DBGridStoredCostsKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The grid's own Ctrl+Delete deletes the current row: make that the picked one, or none.
    if (key != Qt::Key_Delete || !(shift & Qt::ControlModifier) || !priceList().isActive() ||
        priceList().isEmpty())
        return;
    // The key is taken by reference. Setting it to 0 when nothing is picked cancels the grid's own
    // delete; otherwise the picked row is now current and the grid deletes it.
    if (!goToPickedRow(QStringLiteral("Please select data to delete.")))
        key = 0;
}

void StoredCostsTab::ADOTableStoredCostsAfterDelete(db::Dataset&)
{
    // The deleted row may have been the pick, so the entry starts over with no pick and Insert or
    // Update set for the mode.
    BtnResetClick();
}

} // namespace fb::finance
