// The Revenue tab: its page, its buttons and grid keys, and the totals below the grid.

#include "finance/RevenueTab.h"

#include "data/MainDataModule.h"
#include "finance/PerHectare.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateText.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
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

// Each tab button gets a minimum width of 90 and has auto-default off, so none of them takes on
// the default-button role.
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(90);
    button->setAutoDefault(false);
    return button;
}

// The main data module and its revenue dataset are dereferenced without a check, so both must
// exist before any tab handler runs.
db::Dataset& revenueLines()
{
    return *data::MainDataModule->ADODataSetRev;
}

} // namespace

// buildPage runs first because the click and key hookups below read the control pointers that it
// fills in.
RevenueTab::RevenueTab(const shell::TabContext& context, RevenueControls& controls, QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    buildPage(parent);
    ui::onClick(ui.BtnRSubmit, this, [this] { BtnRSubmitClick(); });
    ui::onClick(ui.BtnRDel, this, [this] { BtnRDelClick(); });
    ui::onClick(ui.BtnNewRev, this, [this] { BtnNewRevClick(); });
    ui.DBGridRev->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridRevKeyDown(key, shift);
    };
    // A change of season, business, farm or field: the old crop's lines and totals go.
    connect(&context.selection, &selection::Selection::resetStarted, this,
            [] { revenueLines().close(); });
}

// Creates the page and sets every pointer in the controls struct. The layout is a title row
// holding the crop-area label and the three buttons, then the grid taking all spare height, then
// the two total boxes pushed to the right.
void RevenueTab::buildPage(QWidget* parent)
{
    ui.TabRevenue = new QWidget(parent);
    QWidget* page = ui.TabRevenue;
    page->setObjectName(QStringLiteral("TabRevenue"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->addWidget(ui::makeTabTitle(page, "Revenue"));
    top->addSpacing(16);
    ui.LabelCropSizeRev =
        selection::makeCropAreaLabel(m_context.selection, page, "LabelCropSizeRev");
    top->addWidget(ui.LabelCropSizeRev);
    top->addWidget(new QLabel(QStringLiteral(":"), page));
    top->addWidget(new QLabel(QStringLiteral("Crop Area"), page));
    top->addStretch(1);
    ui.BtnRSubmit = makeButton(page, "BtnRSubmit", "Enter");
    ui.BtnRDel = makeButton(page, "BtnRDel", "Delete");
    ui.BtnNewRev = makeButton(page, "BtnNewRev", "New Revenue");
    top->addWidget(ui.BtnRSubmit);
    top->addWidget(ui.BtnRDel);
    top->addWidget(ui.BtnNewRev);
    layout->addLayout(top);

    ui.DBGridRev = new ui::DbGrid(page);
    ui.DBGridRev->setObjectName(QStringLiteral("DBGridRev"));
    // addColumns reads ui.DBGridRev, so the grid must be assigned before this call.
    addColumns();
    layout->addWidget(ui.DBGridRev, 1);

    auto* totals = new QFormLayout;
    totals->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.NumEditRevSubTotal = ui::makeTotalBox(page, "NumEditRevSubTotal");
    ui.NumEditRevPerHa = ui::makeTotalBox(page, "NumEditRevPerHa");
    totals->addRow(QStringLiteral("Total Revenue "), ui.NumEditRevSubTotal);
    totals->addRow(QStringLiteral("Total Revenue/Ha"), ui.NumEditRevPerHa);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addLayout(totals);
    layout->addLayout(bottom);

    // Keyboard focus moves through the three buttons in turn and then into the grid.
    QWidget::setTabOrder(ui.BtnRSubmit, ui.BtnRDel);
    QWidget::setTabOrder(ui.BtnRDel, ui.BtnNewRev);
    QWidget::setTabOrder(ui.BtnNewRev, ui.DBGridRev);
}

// Date, name, area, yield and unit price are the editable inputs; quantity, revenue and revenue
// per hectare are read-only. The grid shows the calculated QuantityCalc while the stored
// RevQuantity is hidden, and Rev, Cost and the key columns are hidden as well.
void RevenueTab::addColumns()
{
    ui::DbGrid& grid = *ui.DBGridRev;
    grid.addColumn(QStringLiteral("RevenueId"))->setVisible(false);
    grid.addColumn(QStringLiteral("RevDate"), QStringLiteral("Date"), 80);
    grid.addColumn(QStringLiteral("RevName"), QStringLiteral("Name"), 186);
    grid.addColumn(QStringLiteral("RevPadSize"), QStringLiteral("Crop Area"), 70);
    grid.addColumn(QStringLiteral("RevQuantity"), QStringLiteral("Quantity"))->setVisible(false);
    grid.addColumn(QStringLiteral("QuantityCalc"), QStringLiteral("Quantity"), 70)
        ->setReadOnly(true);
    grid.addColumn(QStringLiteral("RevYield"), QStringLiteral("Yield"), 60);
    grid.addColumn(QStringLiteral("UnitCost"), QStringLiteral("Unit Price"), 90);
    grid.addColumn(QStringLiteral("Revenue"), QStringLiteral("Revenue"), 110)->setReadOnly(true);
    grid.addColumn(QStringLiteral("RevCost"), QStringLiteral("Revenue/Ha"), 95)->setReadOnly(true);
    for (const char* hidden : {"Rev", "Cost", "PaddockID", "RevCatId", "YearId"})
        grid.addColumn(QLatin1String(hidden))->setVisible(false);
}

// Hooks this tab's rules onto the shared revenue dataset and sets its date edit format. unbind
// removes the rules, the format and this connection, so bind and unbind must be called in pairs.
void RevenueTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& lines = *dm.ADODataSetRev;
    lines.onNewRecord = [this](db::Dataset& d) { ADODataSetRevNewRecord(d); };
    lines.onCalcFields = [this](db::Dataset& d) { ADODataSetRevCalcFields(d); };
    lines.beforePost = [this](db::Dataset& d) { ADODataSetRevBeforePost(d); };
    lines.afterPost = [this](db::Dataset& d) { ADODataSetRevAfterPost(d); };
    lines.afterDelete = [this](db::Dataset& d) { ADODataSetRevAfterDelete(d); };
    // The date column reads day first whatever the short date format, and shows the whole year
    // (two digits could not show a year outside their window).
    lines.fieldByName(QStringLiteral("RevDate"))->setEditFormat(QStringLiteral("dd/mm/yyyy"));
    // Whoever closes the lines (a reset, a level delete, a reconnect), the totals go with them.
    connect(&lines, &db::Dataset::stateChanged, this, [this, &lines] {
        // Only a change to inactive clears the boxes; while the dataset stays active, the boxes
        // keep what the last show, post or delete wrote.
        if (!lines.isActive())
            zeroTotals();
    });
    ui.DBGridRev->setDataSource(dm.DataSourceRev);
}

void RevenueTab::unbind()
{
    db::Dataset& lines = revenueLines();
    lines.clearRules();
    // Writing an empty edit format back undoes the day-first format that bind set.
    lines.fieldByName(QStringLiteral("RevDate"))->setEditFormat(QString());
    disconnect(&lines, nullptr, this, nullptr);
}

// Loads the selected crop's lines and fills the totals. A season, field, business or crop list
// still on its placeholder, or without an id, makes this return before anything is loaded, leaving
// the grid and boxes unchanged.
void RevenueTab::TabRevenueShow()
{
    m_context.noteShown("TabRevenueShow");
    const selection::Selection& chosen = m_context.selection;
    // The farm list is not needed: the field already says which farm.
    for (Level level : {Level::Season, Level::Field, Level::Business, Level::Crop}) {
        if (chosen.showsPlaceholder(level))
            return;
    }
    const std::optional<int> yearId = chosen.id(Level::Season);
    const std::optional<int> padId = chosen.id(Level::Field);
    const std::optional<int> cropId = chosen.id(Level::Crop);
    // A typed text that names no item leaves nothing to load, like a placeholder.
    if (!yearId || !padId || !cropId)
        return;
    data::MainDataModule->PopulateRevenue(*yearId, *padId, *cropId);
    // An empty result shows zeros and skips the database read for the totals.
    if (!revenueLines().isEmpty())
        ShowRevenueTotals();
    else
        zeroTotals();
}

void RevenueTab::ShowRevenueTotals()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    // The crop whose lines are loaded: the selected one, unless a typed text has since left the
    // crop list without a choice.
    const db::Parameters& loaded = revenueLines().parameters();
    // Parameters 0, 1 and 2 are read as the season, field and crop ids, so the query must keep its
    // parameters in that order.
    const int yearId = loaded[0].value.toInt();
    const int padId = loaded[1].value.toInt();
    const int cropId = loaded[2].value.toInt();
    ui.NumEditRevSubTotal->setValue(dm.GetRevenueTotal(yearId, padId, cropId));

    // The per-hectare figure reads the total again, as it always has; not when it cannot divide.
    const std::optional<double> area = m_context.selection.cropArea();
    // With no area, or an area of 0 ha, the second database read is skipped and showPerHectare
    // gets a zero total. It then shows no value and a reason instead, so that zero never appears.
    const bool divisible = area && *area != 0;
    showPerHectare(*ui.NumEditRevPerHa,
                   divisible ? dm.GetRevenueTotal(yearId, padId, cropId) : Money(), area);
}

// Both boxes get a zero value here, not the no-value state that showPerHectare uses.
void RevenueTab::zeroTotals()
{
    ui.NumEditRevSubTotal->setValue(Money());
    ui.NumEditRevPerHa->setValue(Money());
}

// A closed dataset, either because no crop has been loaded or because a reset closed it, gets a
// message instead of a new row.
void RevenueTab::BtnNewRevClick()
{
    db::Dataset& lines = revenueLines();
    if (!lines.isActive()) {
        ui::Dialogs::current().message(
            QStringLiteral("Please select a year, farm, paddock and crop."));
        return;
    }
    // The global short date format is switched to day first before append runs the new-record
    // rule, which fills RevDate with today's date.
    ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
    lines.append();
}

// The message passed in is for the case where there is no edited row to post.
void RevenueTab::BtnRSubmitClick()
{
    ui::postEditedRow(
        revenueLines(),
        QStringLiteral("Please enter revenue information before pressing this button."));
}

// After a deletion, the dataset's afterDelete rule refreshes the totals, or zeroes them once no
// lines remain.
void RevenueTab::BtnRDelClick()
{
    ui::deleteRowAfterAsking(revenueLines());
}

void RevenueTab::DBGridRevKeyDown(int& key, Qt::KeyboardModifiers)
{
    // Both Enter keys, as the keyboard driver reports them alike.
    db::Dataset& lines = revenueLines();
    // Enter posts only a row that is being edited; in browse mode the key is passed on unchanged.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && lines.isEditing())
        lines.post();
}

} // namespace fb::finance
