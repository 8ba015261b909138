// The Expenses tab: the expense lines of the selected crop, by category, with their totals.

#include "finance/ExpensesTab.h"

#include "data/Categories.h"
#include "data/LineRules.h"
#include "data/MainDataModule.h"
#include "finance/PerHectare.h"
#include "finance/StorableLine.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateText.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/IdComboBox.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/PageParts.h"
#include "platform/ui/RowButtons.h"
#include "selection/CropAreaLabel.h"
#include "selection/Selection.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fb::finance {

namespace {

using Level = selection::Selection::Level;

// The box's starting text; while it shows, mode() gives NoCategory, so nothing is loaded and no
// line can be added.
const QString NoCategory = QStringLiteral("Select a Category...");
// Added as the last item with id 0, but mode() recognises it by its text, so the id never reaches
// categoryId() and loading asks for every category of the crop.
const QString AllExpenses = QStringLiteral("All Expenses");
const QString OneCategoryOnly =
    QStringLiteral("You can only edit/insert expenses when only \rONE category is selected.");
const QString SelectACrop = QStringLiteral("Please select a crop");

// The grid's events compare the selected field's name with these two names case-insensitively to
// decide whether the Name or Unit Cost column is meant.
const QString NameField = QStringLiteral("ExpName");
const QString UnitCostField = QStringLiteral("UnitCost");

// The Name column's drop-down shows this many stored names at once.
constexpr int NameDropDownRows = 12;

// Auto-default is off so the button does not become the default button that Return would press,
// since Return in the grid posts the edited line instead.
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(90);
    button->setAutoDefault(false);
    return button;
}

// Every caller dereferences the result at once, so each named field must exist in the expense
// dataset.
db::Field* field(const db::Dataset& lines, const char* name)
{
    return lines.fieldByName(QLatin1String(name));
}

// Shows the message, then throws db::Abort so the dataset operation in progress, such as a post,
// goes no further; being noreturn lets callers use the checked optional right after the check.
[[noreturn]] void refuse(const QString& message)
{
    ui::Dialogs::current().message(message);
    throw db::Abort();
}

/** The diary that keeps a line, by the diary row the line names; empty for the tab's own. */
QString diaryKeeping(const QVariant& sprayId, const QVariant& fertId)
{
    // SprayId is tested first, so a line naming both a spray and a fertilizer row is reported as
    // the Spray Diary's.
    if (!sprayId.isNull())
        return QStringLiteral("Spray Diary");
    if (!fertId.isNull())
        return QStringLiteral("Fertilizer Diary");
    return QString();
}

// An inactive dataset or a row outside 0..recordCount-1 gives an empty name, so such a row counts
// as the tab's own; the row-colour callback can pass any row.
QString diaryAt(const db::Dataset& lines, int row)
{
    if (!lines.isActive() || row < 0 || row >= lines.recordCount())
        return QString();
    // Reads the row's values by index, so the current record does not move while rows are painted.
    return diaryKeeping(lines.valueAt(row, field(lines, "SprayId")->index()),
                        lines.valueAt(row, field(lines, "FertId")->index()));
}

/** The diary that keeps the current line; a line being added is the tab's own. */
QString diaryOf(const db::Dataset& lines)
{
    // A line being appended has no diary ids yet, and the current index could still name another
    // row, so the insert state is answered before any row is read.
    if (lines.state() == db::Dataset::State::Insert)
        return QString();
    return diaryAt(lines, lines.currentIndex());
}

} // namespace

// Builds the page into the shared controls, hooks the buttons, the category box and the grid to
// this tab's handlers, and empties the tab whenever the selection starts a reset.
ExpensesTab::ExpensesTab(const shell::TabContext& context, ExpensesControls& controls,
                         QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    // The page belongs to the parent widget; the controls struct only keeps pointers to it and its
    // children.
    ui.TabExpenses = new QWidget(parent);
    QWidget* page = ui.TabExpenses;
    page->setObjectName(QStringLiteral("TabExpenses"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 8, 10, 8);

    auto* top = new QHBoxLayout;
    top->addWidget(ui::makeTabTitle(page, "Expenses"));
    top->addSpacing(16);
    ui.LabelCropSizeExp = selection::makeCropAreaLabel(context.selection, page, "LabelCropSizeExp");
    top->addWidget(ui.LabelCropSizeExp);
    top->addWidget(new QLabel(QStringLiteral(":"), page));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), page));
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Category:"), page));
    ui.ComboBoxCatE = new ui::IdComboBox(page);
    ui.ComboBoxCatE->setObjectName(QStringLiteral("ComboBoxCatE"));
    // Unsorted, so the order from expenseCategories stays, with All Expenses last.
    ui.ComboBoxCatE->setSorted(false);
    ui.ComboBoxCatE->setPickOnly(true);
    ui.ComboBoxCatE->setMinimumWidth(220);
    // Starts on the placeholder text, so mode() reports NoCategory until the user picks a
    // category.
    ui.ComboBoxCatE->setTextSilently(NoCategory);
    top->addWidget(ui.ComboBoxCatE);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    ui.BtnESubmit = makeButton(page, "BtnESubmit", "Enter");
    ui.BtnEDel = makeButton(page, "BtnEDel", "Delete");
    ui.BtnNewExp = makeButton(page, "BtnNewExp", "New Expense");
    ui.BtnAllExp = makeButton(page, "BtnAllExp", "All Expenses");
    for (QPushButton* button : {ui.BtnESubmit, ui.BtnEDel, ui.BtnNewExp, ui.BtnAllExp})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    ui.DBGridExp = new ui::DbGrid(page);
    ui::DbGrid& grid = *ui.DBGridExp;
    grid.setObjectName(QStringLiteral("DBGridExp"));
    grid.addColumn(QStringLiteral("ExpDate"), QStringLiteral("Date"), 82);
    // Narrow enough that the diary column shows too at the window's first size.
    grid.addColumn(NameField, QStringLiteral("Name"), 170);
    grid.addColumn(QStringLiteral("ExpPadSize"), QStringLiteral("Crop Area"), 64);
    grid.addColumn(QStringLiteral("ExpQuantity"), QStringLiteral("Quantity"), 64);
    grid.addColumn(UnitCostField, QStringLiteral("Unit Cost"), 82);
    grid.addColumn(QStringLiteral("Expenses"), QStringLiteral("Expenses"), 92)->setReadOnly(true);
    grid.addColumn(QStringLiteral("ExpCost"), QStringLiteral("Cost/Ha"), 82)->setReadOnly(true);
    // Which lines a diary keeps, and so are changed there: muted, and named at the end.
    ui::DbGridColumn* diary = grid.addColumn(QStringLiteral("Diary"), QStringLiteral("From"), 108);
    diary->setReadOnly(true);
    // An invalid QColor leaves a row in the grid's usual colour; only rows kept by a diary get the
    // palette's placeholder-text colour, which shows them muted.
    grid.rowTextColor = [&grid](int row) -> QColor {
        const db::Dataset* lines = grid.dataset();
        if (!lines || diaryAt(*lines, row).isEmpty())
            return QColor();
        return grid.palette().color(QPalette::PlaceholderText);
    };
    // Hidden columns for fields the code reads or writes: Exp and Cost take the calculated
    // amounts, PaddockID is set before posting.
    for (const char* hidden : {"Exp", "Cost", "PaddockID"})
        grid.addColumn(QLatin1String(hidden))->setVisible(false);
    ui::DbGridColumn* category =
        grid.addColumn(QStringLiteral("ExpCatID"), QStringLiteral("DB No."));
    category->setReadOnly(true);
    category->setVisible(false);
    grid.addColumn(QStringLiteral("ExpenseID"), QStringLiteral("Exp ID"))->setVisible(false);
    // YearId and CropId are set before posting; SprayId and FertId decide which diary keeps a
    // line.
    for (const char* hidden : {"YearId", "CropId", "SprayId", "FertId"})
        grid.addColumn(QLatin1String(hidden))->setVisible(false);
    layout->addWidget(&grid, 1);

    auto* totals = new QFormLayout;
    ui.NumEditExpSubTotal = ui::makeTotalBox(page, "NumEditExpSubTotal");
    ui.NumEditCostPerHa = ui::makeTotalBox(page, "NumEditCostPerHa");
    for (ui::MoneyEdit* box : {ui.NumEditExpSubTotal, ui.NumEditCostPerHa})
        box->setMinimumWidth(140);
    totals->addRow(QStringLiteral("Total Expenses "), ui.NumEditExpSubTotal);
    totals->addRow(QStringLiteral("Total Cost/Ha"), ui.NumEditCostPerHa);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(totals);
    layout->addLayout(bottom);

    // Button clicks go through onClick and the category change through runGuarded, so an error
    // raised in a handler is caught there.
    ui::onClick(ui.BtnESubmit, this, [this] { BtnESubmitClick(); });
    ui::onClick(ui.BtnEDel, this, [this] { BtnEDelClick(); });
    ui::onClick(ui.BtnNewExp, this, [this] { BtnNewExpClick(); });
    ui::onClick(ui.BtnAllExp, this, [this] { BtnAllExpClick(); });
    connect(ui.ComboBoxCatE, &ui::IdComboBox::userChanged, this,
            [this] { ui::runGuarded([this] { ComboBoxCatEChange(); }); });
    // The grid runs its events guarded itself.
    grid.colEnter = [this] { DBGridExpColEnter(); };
    grid.enter = [this] { DBGridExpEnter(); };
    grid.colExit = [this] { DBGridExpColExit(); };
    grid.cellClick = [this](ui::DbGridColumn& column) { DBGridExpCellClick(column); };
    grid.keyDown = [this](int& key, Qt::KeyboardModifiers shift) { DBGridExpKeyDown(key, shift); };

    // A selection reset empties the tab at its start, so lines of the old crop are never shown
    // under the new one.
    connect(&context.selection, &selection::Selection::resetStarted, this,
            &ExpensesTab::clearForNewContext);
}

// Routes the shared expense dataset's events to this tab's handlers and then attaches the grid to
// its data source.
void ExpensesTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& lines = *dm.ADODataSetCDExp;
    lines.onNewRecord = [this](db::Dataset& d) { ADODataSetCDExpNewRecord(d); };
    lines.onCalcFields = [this](db::Dataset& d) { ADODataSetCDExpCalcFields(d); };
    lines.beforeEdit = [this](db::Dataset& d) { ADODataSetCDExpBeforeEdit(d); };
    lines.beforePost = [this](db::Dataset& d) { ADODataSetCDExpBeforePost(d); };
    lines.beforeDelete = [this](db::Dataset& d) { ADODataSetCDExpBeforeDelete(d); };
    lines.afterPost = [this](db::Dataset& d) { ADODataSetCDExpAfterPost(d); };
    lines.afterDelete = [this](db::Dataset& d) { ADODataSetCDExpAfterDelete(d); };
    ui.DBGridExp->setDataSource(dm.DataSourceCDExp);
}

void ExpensesTab::unbind()
{
    db::Dataset& lines = *data::MainDataModule->ADODataSetCDExp;
    lines.clearRules();
}

// Clears and refills the list from the expense categories, adding All Expenses at the end.
void ExpensesTab::PopulateExpenseCategories()
{
    ui.ComboBoxCatE->clearItems();
    // The same categories as the price list's, in the same order.
    for (const data::Category& category : data::expenseCategories(*data::MainDataModule, false))
        ui.ComboBoxCatE->addItemWithId(category.name, category.id);
    ui.ComboBoxCatE->addItemWithId(AllExpenses, 0);
    // The box keeps its text; after a reconnect the category it names is the chosen one again.
    ui.ComboBoxCatE->selectByText();
}

// The tab's state ----------------------------------------------------------------------------

ExpensesTab::Mode ExpensesTab::mode() const
{
    // The text decides the mode in this order: All Expenses, then the placeholder or a text that
    // matches no item, then one category.
    const QString text = ui.ComboBoxCatE->currentText();
    if (text == AllExpenses)
        return Mode::AllCategories;
    // A text that names no item chooses nothing: no id is read from it.
    if (text == NoCategory || !ui.ComboBoxCatE->hasSelectedItem())
        return Mode::NoCategory;
    return Mode::OneCategory;
}

std::optional<int> ExpensesTab::categoryId() const
{
    if (mode() != Mode::OneCategory)
        return std::nullopt;
    // Empty in both the all-categories and the no-category modes; loadLines reads an empty id as
    // all categories.
    return ui.ComboBoxCatE->selectedId();
}

std::optional<ExpensesTab::Crop> ExpensesTab::chosenCrop() const
{
    const selection::Selection& chosen = m_context.selection;
    const std::optional<int> yearId = chosen.id(Level::Season);
    const std::optional<int> busId = chosen.id(Level::Business);
    const std::optional<int> farmId = chosen.id(Level::Farm);
    const std::optional<int> padId = chosen.id(Level::Field);
    const std::optional<int> cropId = chosen.id(Level::Crop);
    // Business and farm ids are not kept in Crop, but a missing one still means no crop is chosen,
    // like any other missing level.
    if (!yearId || !busId || !farmId || !padId || !cropId)
        return std::nullopt;
    return Crop{*yearId, *padId, *cropId};
}

void ExpensesTab::clearForNewContext()
{
    // Closing the lines and dropping m_shown makes the later total refreshes return early until
    // something is loaded again.
    data::MainDataModule->ADODataSetCDExp->close();
    m_shown.reset();
    ui.BtnNewExp->setEnabled(false);
    zeroTotals();
}

// Loading and totals -------------------------------------------------------------------------

void ExpensesTab::TabExpensesShow()
{
    m_context.noteShown("TabExpensesShow");
    const std::optional<Crop> crop = chosenCrop();
    const Mode shown = mode();
    // Without a crop or a chosen category nothing is loaded and New Expense stays off.
    if (!crop || shown == Mode::NoCategory) {
        ui.BtnNewExp->setEnabled(false);
        return;
    }
    // New lines are allowed only when a single category is shown; All Expenses only lists them.
    ui.BtnNewExp->setEnabled(shown == Mode::OneCategory);
    loadLines(*crop, categoryId());
}

void ExpensesTab::ComboBoxCatEChange()
{
    const std::optional<Crop> crop = chosenCrop();
    if (!crop) {
        ui::Dialogs::current().message(SelectACrop);
        return;
    }
    const Mode chosen = mode();
    // The placeholder changes nothing: the grid, its lines and the button stay as they were.
    if (chosen == Mode::NoCategory)
        return;
    const bool one = chosen == Mode::OneCategory;
    ui.BtnNewExp->setEnabled(one);
    // Outside a single category the grid is made read-only, so the lines it lists cannot be edited
    // there.
    ui.DBGridExp->setReadOnly(!one);
    loadLines(*crop, categoryId());
}

void ExpensesTab::BtnAllExpClick()
{
    // Sets the text and selects the matching item without the box's change signal, then runs the
    // change handler itself.
    ui.ComboBoxCatE->setTextSilently(AllExpenses);
    ui.ComboBoxCatE->selectByText();
    ComboBoxCatEChange();
}

void ExpensesTab::loadLines(const Crop& crop, std::optional<int> catId)
{
    data::TMainDataModule& dm = *data::MainDataModule;
    // The flag is 0 when a category is given and 1 for all; for example category 7 gives (year,
    // pad, 0, 7, crop) and All Expenses gives (year, pad, 1, 0, crop).
    dm.PopulateExpenses(crop.yearId, crop.padId, catId ? 0 : 1, catId.value_or(0), crop.cropId);
    // Remembers what was loaded, so totals refreshed after a post or a delete use this crop and
    // category even if the selection moves meanwhile.
    m_shown = Shown{crop.yearId, crop.padId, crop.cropId, catId};
    // Without lines the sums are nothing: no need to ask the server.
    if (dm.ADODataSetCDExp->isEmpty()) {
        zeroTotals();
        return;
    }
    if (catId)
        ShowExpenseTotals();
    else
        showCropTotals([this] { return m_context.selection.cropArea(); });
}

// Does nothing before anything is loaded; with all categories loaded it shows the crop's totals
// instead of a category's.
void ExpensesTab::ShowExpenseTotals()
{
    if (!m_shown)
        return;
    if (!m_shown->catId) {
        showCropTotals([this] { return m_context.selection.cropArea(); });
        return;
    }
    data::TMainDataModule& dm = *data::MainDataModule;
    const Shown& s = *m_shown;
    // Shows the category's subtotal for the loaded crop, then asks for the same subtotal again to
    // pass it, with the selection's crop area, to showPerHectare for the Cost/Ha box.
    ui.NumEditExpSubTotal->setValue(dm.GetExpenseSubTotal(s.yearId, s.padId, s.cropId, *s.catId));
    const Money again = dm.GetExpenseSubTotal(s.yearId, s.padId, s.cropId, *s.catId);
    showPerHectare(*ui.NumEditCostPerHa, again, m_context.selection.cropArea());
}

// Takes the crop area as a callable so the after-delete path can use the crop's stored size; it
// dereferences m_shown, so callers check it first.
void ExpensesTab::showCropTotals(const std::function<std::optional<double>()>& cropArea)
{
    data::TMainDataModule& dm = *data::MainDataModule;
    const Shown& s = *m_shown;
    ui.NumEditExpSubTotal->setValue(dm.GetExpenseTotal(s.yearId, s.padId, s.cropId));
    const Money again = dm.GetExpenseTotal(s.yearId, s.padId, s.cropId);
    showPerHectare(*ui.NumEditCostPerHa, again, cropArea());
}

// Zeroes both boxes and clears the Cost/Ha tooltip as well.
void ExpensesTab::zeroTotals()
{
    ui.NumEditExpSubTotal->setValue(Money());
    ui.NumEditCostPerHa->setValue(Money());
    ui.NumEditCostPerHa->setToolTip(QString());
}

// Buttons and keys ---------------------------------------------------------------------------

void ExpensesTab::BtnNewExpClick()
{
    db::Dataset& lines = *data::MainDataModule->ADODataSetCDExp;
    // The button is off whenever nothing is loaded; a new line would belong nowhere.
    if (!lines.isActive())
        return;
    // Sets the global short date format to day/month/year before the new line is appended and its
    // date shown.
    ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    // Appending runs the new-record handler, which fills the date and the crop area.
    lines.append();
}

void ExpensesTab::BtnESubmitClick()
{
    // The message is for the case where there is no edited row to post.
    ui::postEditedRow(*data::MainDataModule->ADODataSetCDExp,
                      QStringLiteral("Please enter an expense before pressing this button."));
}

void ExpensesTab::DBGridExpKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    db::Dataset& lines = *data::MainDataModule->ADODataSetCDExp;
    // Both Enter keys, as the keyboard driver reports them alike.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && lines.isEditing())
        lines.post();
    // Said before the grid's own question, whose answer could only be refused.
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier) && !ui.DBGridExp->isReadOnly() &&
        refusedAsDiaryLine("delete"))
        key = 0;
}

void ExpensesTab::BtnEDelClick()
{
    if (refusedAsDiaryLine("delete"))
        return;
    ui::deleteRowAfterAsking(*data::MainDataModule->ADODataSetCDExp);
}

// Returns whether the current line is kept by a diary, saying so first, e.g. "This line belongs to
// the Spray Diary; delete it there."; the tab's own lines pass.
bool ExpensesTab::refusedAsDiaryLine(const char* action) const
{
    const QString diary = diaryOf(*data::MainDataModule->ADODataSetCDExp);
    if (diary.isEmpty())
        return false;
    ui::Dialogs::current().message(QStringLiteral("This line belongs to the %1; %2 it there.")
                                       .arg(diary, QLatin1String(action)));
    return true;
}

// The grid's events --------------------------------------------------------------------------

bool ExpensesTab::refusedOutsideOneCategory() const
{
    // Editing and picking stored costs are allowed only while one category is shown; otherwise the
    // message is shown and the event stops.
    if (mode() == Mode::OneCategory)
        return false;
    ui::Dialogs::current().message(OneCategoryOnly);
    return true;
}

// On entering the Name column, loads the business's stored names of the chosen category as the
// column's pick list; with none stored it says so instead.
void ExpensesTab::DBGridExpColEnter()
{
    if (refusedOutsideOneCategory())
        return;
    if (ui.DBGridExp->selectedFieldName().compare(NameField, Qt::CaseInsensitive) != 0)
        return;
    const std::optional<int> catId = categoryId();
    const std::optional<int> busId = m_context.selection.id(Level::Business);
    if (!catId || !busId)
        return;
    const QStringList names = data::MainDataModule->GetStoredNames(*catId, *busId);
    if (names.isEmpty()) {
        ui::Dialogs::current().message(QStringLiteral("No stored costs for ") +
                                       ui.ComboBoxCatE->currentText());
        return;
    }
    ui::DbGridColumn* column = ui.DBGridExp->column(NameField);
    column->setButtonStyle(ui::DbGridColumn::ButtonStyle::Auto);
    column->setDropDownRows(NameDropDownRows);
    column->setPickList(names);
}

// Entering the grid counts as entering its current column, so a grid entered on Name also gets the
// names.
void ExpensesTab::DBGridExpEnter()
{
    DBGridExpColEnter();
}

// On leaving the Name column while a line is edited, fills the unit cost from the name's stored
// price; a name with no stored price empties the unit cost.
void ExpensesTab::DBGridExpColExit()
{
    if (ui.DBGridExp->selectedFieldName().compare(NameField, Qt::CaseInsensitive) != 0)
        return;
    db::Dataset& lines = *data::MainDataModule->ADODataSetCDExp;
    if (!lines.isEditing())
        return;
    const QString name = field(lines, "ExpName")->asString();
    const std::optional<int> catId = categoryId();
    const std::optional<int> busId = m_context.selection.id(Level::Business);
    if (name.isEmpty() || !catId || !busId)
        return;
    // The first stored price of the name, as a number: no text in between to misread.
    const std::optional<Money> price = data::MainDataModule->StoredUnitCost(*catId, name, *busId);
    field(lines, "UnitCost")->setValue(price ? QVariant::fromValue(*price) : QVariant());
}

// A click on a filled Unit Cost cell offers the stored costs of the line's name as a pick list;
// with no name the unit-cost query is closed and nothing is offered.
void ExpensesTab::DBGridExpCellClick(ui::DbGridColumn& column)
{
    if (refusedOutsideOneCategory())
        return;
    if (column.fieldName().compare(UnitCostField, Qt::CaseInsensitive) != 0)
        return;
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& lines = *dm.ADODataSetCDExp;
    if (!lines.isActive() || field(lines, "UnitCost")->isNull())
        return;
    const db::Field* name = field(lines, "ExpName");
    if (name->isNull()) {
        dm.ADODataSetGetUnitCost->close();
        return;
    }
    const std::optional<int> catId = categoryId();
    const std::optional<int> busId = m_context.selection.id(Level::Business);
    if (!catId || !busId)
        return;
    column.setButtonStyle(ui::DbGridColumn::ButtonStyle::Auto);
    column.setPickList(dm.GetStoredUnitCosts(*catId, name->asString(), *busId));
}

// The lines' rules ---------------------------------------------------------------------------

void ExpensesTab::ADODataSetCDExpNewRecord(db::Dataset& lines)
{
    // A new line is dated today at midnight and takes the selection's crop area when one is known;
    // otherwise the area stays empty.
    field(lines, "ExpDate")->setAsDateTime(Clock::today().startOfDay());
    if (const std::optional<double> area = m_context.selection.cropArea())
        field(lines, "ExpPadSize")->setAsFloat(*area);
}

// Computed for each record: the diary name, then cost per hectare from unit cost and quantity and
// the line total from that cost and the area; any missing input leaves both amounts empty.
void ExpensesTab::ADODataSetCDExpCalcFields(db::Dataset& lines)
{
    const QString diary =
        diaryKeeping(field(lines, "SprayId")->value(), field(lines, "FertId")->value());
    if (!diary.isEmpty())
        field(lines, "Diary")->setAsString(diary);
    const db::Field* unitCost = field(lines, "UnitCost");
    const db::Field* quantity = field(lines, "ExpQuantity");
    const db::Field* area = field(lines, "ExpPadSize");
    if (unitCost->isNull() || quantity->isNull() || area->isNull())
        return;
    try {
        // For example a unit cost of 10 and a quantity of 3 go to costPerHectare, and its result
        // with an area of 5 goes to lineTotal.
        const Money cost = fb::lines::costPerHectare(unitCost->asMoney(), quantity->asFloat());
        field(lines, "Cost")->setAsMoney(cost);
        field(lines, "Exp")->setAsMoney(fb::lines::lineTotal(cost, area->asFloat()));
    } catch (const MoneyOverflow&) {
        // Left empty; saving the line says what is wrong.
    }
}

void ExpensesTab::ADODataSetCDExpBeforePost(db::Dataset& lines)
{
    // The crop level showing its placeholder is refused first, before the chosen ids are read.
    if (m_context.selection.showsPlaceholder(Level::Crop))
        refuse(SelectACrop);
    const std::optional<Crop> crop = chosenCrop();
    if (!crop)
        refuse(SelectACrop);
    const std::optional<int> catId = categoryId();
    if (!catId)
        refuse(OneCategoryOnly);
    // The line's keys come from the current selection and category box, not from what m_shown says
    // was loaded.
    field(lines, "YearId")->setAsInteger(crop->yearId);
    field(lines, "PaddockID")->setAsInteger(crop->padId);
    field(lines, "CropId")->setAsInteger(crop->cropId);
    field(lines, "ExpCatID")->setAsInteger(*catId);
    const db::Field* unitCost = field(lines, "UnitCost");
    // A line without a unit cost is never stored; quantity and area may be empty.
    if (unitCost->isNull())
        refuse(QStringLiteral("Please enter the unit cost."));
    const db::Field* cost = field(lines, "Cost");
    const db::Field* total = field(lines, "Exp");
    // Describes the line for refuseUnlessStorable: its unit cost always, its per-hectare cost and
    // total only when quantity and area are both given.
    StorableLine line{QStringLiteral("expense line"),
                      describeLine(lines, "ExpName", "ExpDate"),
                      {{QStringLiteral("its unit cost"), unitCost->asMoney()}},
                      QStringLiteral("the crop's total expenses with it"),
                      {},
                      QStringLiteral("Please check the quantity, crop area and unit cost.")};
    // Without a quantity or an area the line is stored without figures, as it always was.
    if (!field(lines, "ExpQuantity")->isNull() && !field(lines, "ExpPadSize")->isNull()) {
        const auto money = [](const db::Field* f) {
            return f->isNull() ? std::nullopt : std::optional<Money>(f->asMoney());
        };
        line.amounts.push_back({QStringLiteral("its cost per ha"), money(cost)});
        line.amounts.push_back({QStringLiteral("its total"), money(total)});
    }
    // An empty calculated total counts as zero in the crop's new total.
    const Money lineTotal = total->isNull() ? Money() : total->asMoney();
    // The crop and category are copied into the callable, while the dataset and lineTotal are
    // captured by reference, so it must run before this function returns.
    line.total = [&, c = *crop, id = *catId] { return cropTotalWith(lines, c, id, lineTotal); };
    refuseUnlessStorable(*data::MainDataModule->FurrowbookConnection, line);
    // The stored cost and expense columns are copied from the calculated ones only after the
    // check, since a refusal throws before reaching here.
    field(lines, "ExpCost")->setValue(cost->value());
    field(lines, "Expenses")->setValue(total->value());
}

// Other categories are the crop's stored total minus this category's stored subtotal; e.g. 1000
// minus 300 gives 700, which totalWithLine combines with the grid's Expenses values and the line's
// total.
std::optional<Money> ExpensesTab::cropTotalWith(const db::Dataset& lines, const Crop& crop,
                                                int catId, Money lineTotal) const
{
    // The grid holds the category's lines; the crop's other categories are summed where stored.
    data::TMainDataModule& dm = *data::MainDataModule;
    try {
        const Money otherCategories =
            dm.GetExpenseTotal(crop.yearId, crop.padId, crop.cropId) -
            dm.GetExpenseSubTotal(crop.yearId, crop.padId, crop.cropId, catId);
        return totalWithLine(lines, "Expenses", lineTotal, otherCategories);
    } catch (const MoneyOverflow&) {
        // An overflow while summing gives no total, so no new crop total can be named.
        return std::nullopt;
    }
}

// A diary line cannot be edited here: the refusal is shown, focus goes back to the grid and the
// edit is aborted.
void ExpensesTab::ADODataSetCDExpBeforeEdit(db::Dataset&)
{
    if (!refusedAsDiaryLine("change"))
        return;
    // The refused cell's editor goes: the keys stay with the grid, not with the next control.
    ui.DBGridExp->setFocus();
    throw db::Abort();
}

void ExpensesTab::ADODataSetCDExpBeforeDelete(db::Dataset&)
{
    if (refusedAsDiaryLine("delete"))
        throw db::Abort();
}

// After a post the totals of what was loaded are refreshed.
void ExpensesTab::ADODataSetCDExpAfterPost(db::Dataset&)
{
    ShowExpenseTotals();
}

// After a delete a single category's totals refresh as usual; with all categories the area comes
// from the loaded crop's stored size rather than from the selection.
void ExpensesTab::ADODataSetCDExpAfterDelete(db::Dataset&)
{
    if (!m_shown)
        return;
    if (m_shown->catId) {
        ShowExpenseTotals();
        return;
    }
    // All categories: the area comes from the crop's own row.
    const int cropId = m_shown->cropId;
    showCropTotals(
        [cropId]() -> std::optional<double> { return data::MainDataModule->GetCropSize(cropId); });
}

} // namespace fb::finance
