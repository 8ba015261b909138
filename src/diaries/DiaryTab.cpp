// A diary tab: its page, its buttons, keys and grid events.

#include "diaries/DiaryTab.h"

#include "data/MainDataModule.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateText.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageParts.h"
#include "platform/ui/RowButtons.h"
#include "selection/CropAreaLabel.h"
#include "selection/Selection.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace fb::diaries {

namespace {

using Level = selection::Selection::Level;

// refusedWithoutCrop shows this whenever the rows are closed or the selection gives no crop area,
// so New Entry and the Down key stop there.
const QString SelectEverything = QStringLiteral("Please select a year, farm, paddock and crop.");
// The pale info-tip colour of the columns a user fills in most.
const QColor InfoTip(0xFF, 0xFF, 0xE1);
// The earliest date the report footers offer, and their first choice.
const QDate FirstRecords(2007, 1, 1);

// prepareColumn offers this as the weather column's pick list and sets the drop-down to the list's
// size, so all ten choices show without scrolling.
const QStringList WeatherList = {
    QStringLiteral("Calm, Sunny"),           QStringLiteral("Calm, Cloudy"),
    QStringLiteral("Light NE wind, Sunny"),  QStringLiteral("Light NE wind, Cloudy"),
    QStringLiteral("Variable Wind, Sunny"),  QStringLiteral("Variable Wind, Cloudy"),
    QStringLiteral("Strong NW Wind"),        QStringLiteral("Light NW Wind"),
    QStringLiteral("Strong Southerly wind"), QStringLiteral("Light Southerly wind"),
};

// Without setAutoFillBackground the frame would not paint its palette's Window colour, and the
// header and footer would show the page's colour instead.
QFrame* makePanel(QWidget* parent, const QColor& colour)
{
    auto* panel = new QFrame(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

// setAutoDefault(false) keeps the button from becoming a default button that Return would press;
// the object name comes from the diary description, and the width is a floor only.
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(90);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// build runs first because every handler below attaches to a widget it creates. The dataset rules
// are not attached here: bind installs them on the shared dataset and unbind removes them. The
// QObject itself has no parent; only the page is parented to the given widget.
DiaryTab::DiaryTab(const shell::TabContext& context, const DiaryDescription& diary, QWidget* parent)
    : QObject()
    , m_context(context)
    , m_diary(diary)
{
    build(parent);
    ui::onClick(m_w.enter, this, [this] { enterClick(); });
    ui::onClick(m_w.remove, this, [this] { deleteClick(); });
    ui::onClick(m_w.newEntry, this, [this] { newEntryClick(); });
    // The grid runs its events guarded itself.
    ui::DbGrid& grid = *m_w.grid;
    // These are plain function members of the grid, not signals, so each assignment replaces the
    // grid's previous handler.
    grid.colEnter = [this] { gridColEnter(); };
    grid.colExit = [this] { gridColExit(); };
    grid.cellClick = [this](ui::DbGridColumn& column) { gridCellClick(column); };
    // The modifiers are dropped because the handlers only look at the key.
    grid.keyDown = [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); };
    grid.keyUp = [this](int& key, Qt::KeyboardModifiers) { gridKeyUp(key); };

    // A change of context: the old crop's rows go.
    connect(&context.selection, &selection::Selection::resetStarted, this,
            [this] { rows().close(); });
}

// Lays out three bands from top to bottom: a coloured header with the title, crop area and the
// three row buttons, the grid taking all spare height (stretch 1), and a footer with the sort box,
// the Records From date and the report button. Every object name and caption comes from the diary
// description.
void DiaryTab::build(QWidget* parent)
{
    m_w.page = new QWidget(parent);
    m_w.page->setObjectName(QLatin1String(m_diary.pageName));
    auto* layout = new QVBoxLayout(m_w.page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QFrame* header = makePanel(m_w.page, m_diary.panelColour);
    auto* top = new QHBoxLayout(header);
    top->setContentsMargins(10, 6, 10, 6);
    top->addWidget(ui::makeTabTitle(header, m_diary.title));
    top->addSpacing(24);
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), header));
    top->addWidget(new QLabel(QStringLiteral(":"), header));
    m_w.cropArea =
        selection::makeCropAreaLabel(m_context.selection, header, m_diary.cropAreaLabelName);
    top->addWidget(m_w.cropArea);
    top->addStretch(1);
    m_w.enter = makeButton(header, m_diary.enterButtonName, "Enter");
    m_w.remove = makeButton(header, m_diary.deleteButtonName, "Delete");
    m_w.newEntry = makeButton(header, m_diary.newEntryButtonName, "New Entry");
    for (QPushButton* button : {m_w.enter, m_w.remove, m_w.newEntry}) {
        // A click leaves the keyboard where it is: these act on the grid's row, which the click
        // itself must not leave (a new row nobody typed into would be dropped on the way).
        button->setFocusPolicy(Qt::TabFocus);
        top->addWidget(button);
    }
    layout->addWidget(header);

    m_w.grid = new ui::DbGrid(m_w.page);
    ui::DbGrid& grid = *m_w.grid;
    grid.setObjectName(QLatin1String(m_diary.gridName));
    // One grid column per described column, in description order; the flags are tested separately,
    // so a column can be hidden and read-only at once.
    for (const DiaryColumn& c : m_diary.columns) {
        ui::DbGridColumn* column =
            grid.addColumn(QLatin1String(c.field), QLatin1String(c.title), c.width);
        column->setVisible(!(c.flags & DiaryColumn::Hidden));
        column->setReadOnly(c.flags & DiaryColumn::ReadOnly);
        if (c.flags & DiaryColumn::Highlighted)
            column->setColor(InfoTip);
    }
    layout->addWidget(&grid, 1);

    QFrame* footer = makePanel(m_w.page, m_diary.panelColour);
    auto* bottom = new QHBoxLayout(footer);
    bottom->setContentsMargins(10, 6, 10, 6);
    m_w.sort = new QComboBox(footer);
    m_w.sort->setObjectName(QLatin1String(m_diary.sortBoxName));
    m_w.sort->setEditable(true);
    m_w.sort->setInsertPolicy(QComboBox::NoInsert);
    m_w.sort->addItems(m_diary.sortItems);
    // With no item chosen, the editable box shows the prompt instead of the first sort item;
    // launchFooterReport puts the prompt back the same way when the sort text is refused.
    m_w.sort->setCurrentIndex(-1);
    m_w.sort->setEditText(SortByPrompt);
    m_w.sort->setMinimumWidth(150);
    bottom->addWidget(m_w.sort);
    bottom->addSpacing(16);
    bottom->addWidget(new QLabel(QStringLiteral("Records From"), footer));
    // The picker starts on FirstRecords, and the same date is its minimum, so the footer never
    // offers an earlier start.
    m_w.recordsFrom = new ui::DatePicker(FirstRecords, footer);
    m_w.recordsFrom->setObjectName(QLatin1String(m_diary.datePickerName));
    m_w.recordsFrom->setMinimumDate(FirstRecords);
    m_w.recordsFrom->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_w.recordsFrom->setCalendarPopup(true);
    m_w.recordsFrom->setToolTip(QStringLiteral("Calendar"));
    bottom->addWidget(m_w.recordsFrom);
    bottom->addSpacing(16);
    m_w.report = makeButton(footer, m_diary.reportButtonName, m_diary.reportButtonCaption);
    bottom->addWidget(m_w.report);
    bottom->addStretch(1);
    layout->addWidget(footer);
}

// Copies each widget pointer out, so that a tab's own named members refer to the same widgets this
// class built; the widgets stay owned by their Qt parents.
void DiaryTab::lendControls(QWidget*& page, QLabel*& cropArea, QPushButton*& enter,
                            QPushButton*& remove, QPushButton*& newEntry, ui::DbGrid*& grid,
                            QComboBox*& sort, QDateEdit*& recordsFrom, QPushButton*& report) const
{
    page = m_w.page;
    cropArea = m_w.cropArea;
    enter = m_w.enter;
    remove = m_w.remove;
    newEntry = m_w.newEntry;
    grid = m_w.grid;
    sort = m_w.sort;
    recordsFrom = m_w.recordsFrom;
    report = m_w.report;
}

// The spray diary gets the main data module's spray dataset, and any other diary gets the
// fertiliser dataset. Every handler reaches its rows through here, so a tab always works on one of
// these two shared datasets.
db::Dataset& DiaryTab::rows() const
{
    data::TMainDataModule& dm = *data::MainDataModule;
    return m_diary.diary == data::diaryexpenses::Diary::Spray ? *dm.ADODataSetSpray
                                                              : *dm.ADODataSetFert;
}

// Looks the name up on the current dataset each time, so a field is found even after the dataset
// was reopened.
db::Field* DiaryTab::field(const QString& name) const
{
    return rows().fieldByName(name);
}

// The comparison ignores case, so the description's field names need not match the grid's case.
bool DiaryTab::selectedFieldIs(const QString& name) const
{
    return m_w.grid->selectedFieldName().compare(name, Qt::CaseInsensitive) == 0;
}

// Installs this tab's rules on the shared dataset and points the grid at the matching data source;
// each assignment replaces whatever rule the dataset held before.
void DiaryTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& diary = rows();
    diary.onCalcFields = [this](db::Dataset& d) { calcFields(d); };
    diary.beforePost = [this](db::Dataset& d) { beforePost(d); };
    diary.afterPost = [this](db::Dataset& d) { afterPost(d); };
    diary.afterPostCommit = [this](db::Dataset& d) { afterPostCommit(d); };
    diary.beforeDelete = [this](db::Dataset& d) { beforeDelete(d); };
    // A row and its expense line are stored together or not at all.
    diary.setWritesInTransaction(true);
    m_w.grid->setDataSource(m_diary.diary == data::diaryexpenses::Diary::Spray ? dm.DataSourceSpray
                                                                               : dm.DataSourceFert);
}

// Clears the rules and turns off transactional writes, leaving the dataset as bind found it for
// the next tab that binds it.
void DiaryTab::unbind()
{
    db::Dataset& diary = rows();
    diary.clearRules();
    diary.setWritesInTransaction(false);
}

// Opening and the buttons --------------------------------------------------------------------

void DiaryTab::showDiary()
{
    // The show is recorded under the description's handler name before the checks, so it is noted
    // even when nothing opens. The rows stay closed unless a season, a field and a crop are all
    // chosen.
    m_context.noteShown(m_diary.showHandler);
    const selection::Selection& chosen = m_context.selection;
    const std::optional<int> yearId = chosen.id(Level::Season);
    const std::optional<int> padId = chosen.id(Level::Field);
    const std::optional<int> cropId = chosen.id(Level::Crop);
    if (!yearId || !padId || !cropId)
        return;
    if (!readBesideRows())
        return;
    // PopulateSpray takes year, paddock, crop while PopulateFert takes paddock, year, crop; each
    // call gets the ids in its own order.
    data::TMainDataModule& dm = *data::MainDataModule;
    if (m_diary.diary == data::diaryexpenses::Diary::Spray)
        dm.PopulateSpray(*yearId, *padId, *cropId);
    else
        dm.PopulateFert(*padId, *yearId, *cropId);
    // rowsOpened runs only when populating actually left the dataset open.
    if (rows().isActive())
        rowsOpened();
}

void DiaryTab::enterClick()
{
    // Posting, and any message when no row is being edited, are left to ui::postEditedRow with
    // this diary's text.
    ui::postEditedRow(rows(), m_diary.nothingToEnter);
}

void DiaryTab::deleteClick()
{
    ui::deleteRowAfterAsking(rows());
}

// Only whether the crop area holds a value is tested, so a crop area of 0 still passes.
bool DiaryTab::refusedWithoutCrop() const
{
    // The crop's area is a number or nothing; the label's text is never read back.
    if (rows().isActive() && m_context.selection.cropArea())
        return false;
    ui::Dialogs::current().message(SelectEverything);
    return true;
}

void DiaryTab::newEntryClick()
{
    // What is typed next is the new row's name, not a second press of the button. Its list is
    // read on the way in; a price list without names is said when the user goes there.
    if (!appendEntry())
        return;
    // prepareColumn checks this flag and stays silent about an empty price list while it is set;
    // the rollback clears it again when this method returns.
    const QScopedValueRollback<bool> quiet(m_placingKeyboard, true);
    m_w.grid->focusField(m_diary.nameField);
}

// The area is read before the dataset moves, because appending must not start unless
// refusedWithoutCrop found one.
bool DiaryTab::appendEntry()
{
    if (refusedWithoutCrop())
        return false;
    const double area = *m_context.selection.cropArea();
    db::Dataset& diary = rows();
    diary.last(); // a refused post of the pending row ends New Entry here
    if (diary.isEditing())
        return false; // storing the pending row has already begun a fresh one
    // Copying needs a previous row, now the last one, with every copyWhenSet field set on it. In
    // the fertiliser diary, a last row with FertRate 120 gives the new row FertRate 120 and the
    // same operator; a last row with no rate gives a blank row.
    bool copying = !diary.isEmpty();
    for (const QString& name : m_diary.copyWhenSet)
        copying = copying && !field(name)->isNull();
    // The values are collected before append, because after it the fields refer to the new row.
    QVariantList copied;
    if (copying) {
        for (const QString& name : m_diary.copiedFields)
            copied << field(name)->value();
    }
    diary.append();
    if (copying) {
        for (int i = 0; i < m_diary.copiedFields.size(); ++i)
            field(m_diary.copiedFields[i])->setValue(copied[i]);
        ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    }
    // The date is stamped when copying, or on every new row unless the diary restricts dates to
    // copied rows; the fertiliser diary does restrict them, so its uncopied new rows stay undated.
    if (copying || !m_diary.datesOnlyCopiedRows)
        field(m_diary.newRowDateField)->setAsDateTime(Clock::today().startOfDay());
    // Every new row gets the selected crop's area, copied or not.
    field(m_diary.areaField)->setAsFloat(area);
    return true;
}

// The grid -----------------------------------------------------------------------------------

void DiaryTab::gridKeyDown(int& key)
{
    // Both Enter keys, as the keyboard driver reports them alike.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && rows().isEditing())
        rows().post();
}

// The result of appendEntry is not used: a refused or unneeded row simply leaves the grid where it
// is.
void DiaryTab::gridKeyUp(int& key)
{
    // The grid has the keyboard already, in the column the user is moving down.
    if (key == Qt::Key_Down)
        appendEntry();
}

// On entering the date column of a non-empty open dataset, an empty date is stamped with today
// without asking, and a set date is replaced only after the user confirms. prepareColumn runs in
// every case, including after a declined change.
void DiaryTab::gridColEnter()
{
    db::Dataset& diary = rows();
    if (selectedFieldIs(m_diary.dateField) && diary.isActive() && !diary.isEmpty()) {
        db::Field* date = field(m_diary.dateField);
        if (date->isNull() || ui::Dialogs::current().confirm(m_diary.changeDateQuestion)) {
            diary.edit();
            date->setAsDateTime(Clock::today().startOfDay());
        }
    }
    prepareColumn();
}

// Each column has its own setup: the name column gets the business's stored names, the weather
// column gets the fixed list, and the operator column copies the operator from the row above.
// Nothing happens while the dataset is closed.
void DiaryTab::prepareColumn()
{
    db::Dataset& diary = rows();
    if (!diary.isActive())
        return;
    if (selectedFieldIs(m_diary.nameField)) {
        const std::optional<int> busId = m_context.selection.id(Level::Business);
        if (!busId)
            return;
        const QStringList names = data::MainDataModule->GetStoredNames(m_diary.category, *busId);
        // An empty list leaves the column's previous pick list in place; the message is skipped
        // while New Entry is placing the keyboard.
        if (names.isEmpty()) {
            if (!m_placingKeyboard)
                ui::Dialogs::current().message(m_diary.noStoredCosts);
            return;
        }
        ui::DbGridColumn* column = m_w.grid->column(m_diary.nameField);
        column->setButtonStyle(ui::DbGridColumn::ButtonStyle::Auto);
        column->setPickList(names);
    } else if (selectedFieldIs(m_diary.weatherField)) {
        ui::DbGridColumn* column = m_w.grid->column(m_diary.weatherField);
        column->setButtonStyle(ui::DbGridColumn::ButtonStyle::Auto);
        column->setDropDownRows(int(WeatherList.size()));
        column->setPickList(WeatherList);
    } else if (selectedFieldIs(m_diary.operatorField) &&
               diary.state() == db::Dataset::State::Browse && diary.currentIndex() > 0) {
        db::Field* worker = field(m_diary.operatorField);
        const QVariant before = diary.valueAt(diary.currentIndex() - 1, worker->index());
        diary.edit();
        worker->setValue(before);
    }
}

// Acts only when leaving the name column of a row being edited. The unit cost is then refilled
// from the stored price for the typed name; a name with no stored price clears UnitCost to null.
void DiaryTab::gridColExit()
{
    db::Dataset& diary = rows();
    if (!selectedFieldIs(m_diary.nameField) || !diary.isEditing())
        return;
    const QString name = field(m_diary.nameField)->asString();
    const std::optional<int> busId = m_context.selection.id(Level::Business);
    if (name.isEmpty() || !busId)
        return;
    // The first stored price, as a number: no text in between to misread.
    const std::optional<Money> price =
        data::MainDataModule->StoredUnitCost(m_diary.category, name, *busId);
    field(QStringLiteral("UnitCost"))->setValue(price ? QVariant::fromValue(*price) : QVariant());
}

// Acts only on a click in the UnitCost column when that field already holds a value. With no name
// or no business it closes the unit-cost lookup dataset and stops; otherwise it offers every
// stored unit cost for the name as a pick list.
void DiaryTab::gridCellClick(ui::DbGridColumn& column)
{
    db::Dataset& diary = rows();
    if (column.fieldName().compare(QStringLiteral("UnitCost"), Qt::CaseInsensitive) != 0 ||
        !diary.isActive() || diary.isEmpty() || field(QStringLiteral("UnitCost"))->isNull())
        return;
    data::TMainDataModule& dm = *data::MainDataModule;
    const db::Field* name = field(m_diary.nameField);
    const std::optional<int> busId = m_context.selection.id(Level::Business);
    if (name->isNull() || !busId) {
        dm.ADODataSetGetUnitCost->close();
        return;
    }
    column.setButtonStyle(ui::DbGridColumn::ButtonStyle::Auto);
    column.setPickList(dm.GetStoredUnitCosts(m_diary.category, name->asString(), *busId));
}

} // namespace fb::diaries
