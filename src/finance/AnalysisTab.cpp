// The Analysis tab: the gross margin per hectare over steps of price and yield.

#include "finance/AnalysisTab.h"

#include "data/MainDataModule.h"
#include "finance/SensitivityChart.h"
#include "finance/SensitivityTable.h"
#include "platform/preview/ChartView.h"
#include "platform/rtl/Money.h"
#include "platform/rtl/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/PageParts.h"
#include "selection/Selection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace fb::finance {

namespace {

using Level = selection::Selection::Level;

// While the name box shows this text, BuildSensitivityGrid treats no name as chosen.
const QString NamePlaceholder = QStringLiteral("Select a Revenue Name...");
// One header row and one header column, plus a 5 by 5 body of margins.
constexpr int GridSize = 6;

// Builds an editable list of percents from first to last in steps. For example, 5, 50 and 5 give
// 5, 10, … 50. NoInsert keeps typed values out of the list, and the initial text need not be an
// item.
QComboBox* makeStepBox(QWidget* page, const char* name, int first, int last, int step,
                       const char* initial)
{
    auto* box = new QComboBox(page);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int percent = first; percent <= last; percent += step)
        box->addItem(QString::number(percent));
    box->setEditText(QLatin1String(initial));
    // A percent below a hundred, so that two steps down never turn a price or yield negative.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}(\\.[0-9]{0,2})?")), box));
    return box;
}

/**
 * Runs its handler once for each action of the user on an editable list: a pick from the list
 * or Return in its text. The list reports a Return, and again the leaving of a text it knows,
 * as picks of their own: a pick of the text just handled, the text unchanged since (but for
 * letter case), is that same action. The handler runs guarded, as every handler does.
 */
class UserChangeTrigger : public QObject
{
public:
    // The trigger is parented to the box, so it is deleted with it. m_changedSince starts true, so
    // the first pick always runs.
    UserChangeTrigger(QComboBox* box, std::function<void()> handler)
        : QObject(box)
        , m_box(box)
        , m_handler(std::move(handler))
    {
        box->lineEdit()->installEventFilter(this);
        // Only a text that differs from the handled one, ignoring case, counts as a change.
        connect(box->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!sameText(text))
                m_changedSince = true;
        });
        // A pick is dropped when it repeats the handled text and nothing has changed since. This
        // is the echo of a Return already handled.
        connect(box, &QComboBox::textActivated, this, [this](const QString& text) {
            if (!m_changedSince && sameText(text))
                return;
            run(text);
        });
    }

protected:
    // Return or Enter runs the handler at once. The filter returns false, so the key still reaches
    // the box, and the pick the box then reports is dropped above. Typing "7" and pressing Return
    // therefore runs the handler once.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                run(m_box->currentText());
        }
        return false;
    }

private:
    bool sameText(const QString& text) const
    {
        return text.compare(m_handled, Qt::CaseInsensitive) == 0;
    }
    // The text is recorded before the handler runs, so any pick that follows is compared against
    // it.
    void run(const QString& text)
    {
        m_handled = text;
        m_changedSince = false;
        ui::runGuarded(m_handler);
    }

    QComboBox* m_box;
    std::function<void()> m_handler;
    QString m_handled;
    bool m_changedSince = true;
};

// Nothing keeps the trigger but its box.
void onUserChange(QComboBox* box, std::function<void()> handler)
{
    new UserChangeTrigger(box, std::move(handler));
}

} // namespace

// Builds the whole page in code and fills the controls struct with the widgets made.
AnalysisTab::AnalysisTab(const shell::TabContext& context, AnalysisControls& controls,
                         QWidget* parent)
    : QObject()
    , m_context(context)
    , ui(controls)
{
    ui.TabSheetAnalysis = new QWidget(parent);
    QWidget* page = ui.TabSheetAnalysis;
    page->setObjectName(QStringLiteral("TabSheetAnalysis"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(ui::makeTabTitle(page, "Gross Margin /ha Sensitivity "));
    top->addStretch(1);
    ui.ComboBoxRevName = new QComboBox(page);
    ui.ComboBoxRevName->setObjectName(QStringLiteral("ComboBoxRevName"));
    ui.ComboBoxRevName->setEditable(true);
    ui.ComboBoxRevName->setInsertPolicy(QComboBox::NoInsert);
    ui.ComboBoxRevName->setMinimumWidth(220);
    ui.ComboBoxRevName->setEditText(NamePlaceholder);
    top->addWidget(ui.ComboBoxRevName);
    layout->addLayout(top);

    // All 36 items are created here. The other methods call item() on them without checking.
    ui.StringGridSens = new QTableWidget(GridSize, GridSize, page);
    QTableWidget& grid = *ui.StringGridSens;
    grid.setObjectName(QStringLiteral("StringGridSens"));
    grid.horizontalHeader()->setVisible(false);
    grid.verticalHeader()->setVisible(false);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Row 0 and column 0 carry the header shading, and clearCells leaves it in place.
    const QBrush fixed = page->palette().button();
    for (int row = 0; row < GridSize; ++row) {
        for (int column = 0; column < GridSize; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row == 0 || column == 0)
                cell->setBackground(fixed);
            grid.setItem(row, column, cell);
        }
    }

    auto* table = new QGridLayout;
    auto* priceAxis = new QLabel(QStringLiteral("Price $/Tonne"), page);
    priceAxis->setAlignment(Qt::AlignCenter);
    table->addWidget(priceAxis, 0, 1);
    table->addWidget(new QLabel(QStringLiteral("Yield (T/Ha)"), page), 1, 0);
    table->addWidget(&grid, 1, 1);
    table->setColumnStretch(1, 1);
    // The table is as tall as its six rows, so the figures below it stay close.
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // verticalHeader()->length() is the sum of the six row heights, and the frame is added on both
    // sides.
    grid.setFixedHeight(grid.verticalHeader()->length() + 2 * grid.frameWidth());
    layout->addLayout(table);

    ui.LabelSensStatus = new QLabel(page);
    ui.LabelSensStatus->setObjectName(QStringLiteral("LabelSensStatus"));
    ui.LabelSensStatus->setWordWrap(true);
    layout->addWidget(ui.LabelSensStatus);
    ui.LabelSensMargin = new QLabel(page);
    ui.LabelSensMargin->setObjectName(QStringLiteral("LabelSensMargin"));
    layout->addWidget(ui.LabelSensMargin);
    ui.LabelSensBreakEvenYield = new QLabel(page);
    ui.LabelSensBreakEvenYield->setObjectName(QStringLiteral("LabelSensBreakEvenYield"));
    layout->addWidget(ui.LabelSensBreakEvenYield);
    ui.LabelSensBreakEvenPrice = new QLabel(page);
    ui.LabelSensBreakEvenPrice->setObjectName(QStringLiteral("LabelSensBreakEvenPrice"));
    layout->addWidget(ui.LabelSensBreakEvenPrice);

    auto* steps = new QHBoxLayout;
    // Price steps run 1 to 10 by 1 and start at 5. Yield steps run 5 to 50 by 5 and start at 20.
    ui.CBPercentUC = makeStepBox(page, "CBPercentUC", 1, 10, 1, "5");
    ui.CBPercentYield = makeStepBox(page, "CBPercentYield", 5, 50, 5, "20");
    steps->addWidget(new QLabel(QStringLiteral("Price $/Tonne Sensitivity %"), page));
    steps->addWidget(ui.CBPercentUC);
    steps->addSpacing(24);
    steps->addWidget(new QLabel(QStringLiteral("Yield Sensitivity %"), page));
    steps->addWidget(ui.CBPercentYield);
    steps->addStretch(1);
    layout->addLayout(steps);
    ui.ChartSens = new preview::ChartView(page);
    ui.ChartSens->setObjectName(QStringLiteral("ChartSens"));
    layout->addWidget(ui.ChartSens, 1);

    // A user action on any of the three boxes ends in RefreshSensitivity.
    onUserChange(ui.ComboBoxRevName, [this] { ComboBoxRevNameChange(); });
    onUserChange(ui.CBPercentUC, [this] { CBPercentUCChange(); });
    onUserChange(ui.CBPercentYield, [this] { CBPercentYieldChange(); });
    // When the selection resets, the figures and the names of the old field are cleared.
    connect(&context.selection, &selection::Selection::resetFinished, this,
            &AnalysisTab::clearTable);
}

// Only body backgrounds are reset, which keeps the header shading. The notes and the chart are
// cleared too.
void AnalysisTab::clearCells()
{
    QTableWidget& grid = *ui.StringGridSens;
    for (int row = 0; row < GridSize; ++row) {
        for (int column = 0; column < GridSize; ++column) {
            grid.item(row, column)->setText(QString());
            if (row > 0 && column > 0)
                grid.item(row, column)->setBackground(QBrush());
        }
    }
    showNotes({});
    ui.ChartSens->clearChart();
}

// The order is margin, then break-even yield, then break-even price.
void AnalysisTab::showNotes(const std::array<QString, 3>& notes)
{
    ui.LabelSensMargin->setText(notes[0]);
    ui.LabelSensBreakEvenYield->setText(notes[1]);
    ui.LabelSensBreakEvenPrice->setText(notes[2]);
}

// Unlike clearCells, this also clears the status line and the names, and puts the placeholder
// back.
void AnalysisTab::clearTable()
{
    clearCells();
    ui.LabelSensStatus->clear();
    ui.ComboBoxRevName->clear();
    ui.ComboBoxRevName->setEditText(NamePlaceholder);
}

// The reason shows both in the status line and in place of the chart.
void AnalysisTab::refuse(const QString& reason)
{
    clearCells();
    ui.LabelSensStatus->setText(reason);
    ui.ChartSens->clearChart(reason);
}

// The field is checked before the season, so with neither chosen the message asks for a paddock.
std::optional<AnalysisTab::FieldSeason> AnalysisTab::chosenFieldAndSeason() const
{
    const std::optional<int> field = m_context.selection.id(Level::Field);
    const std::optional<int> season = m_context.selection.id(Level::Season);
    if (!field) {
        ui::Dialogs::current().message(QStringLiteral("Select or Create a paddock"));
        return std::nullopt;
    }
    if (!season) {
        ui::Dialogs::current().message(QStringLiteral("Select a season"));
        return std::nullopt;
    }
    return FieldSeason{*field, *season};
}

// A field and season without revenue names clear the page without a message. Otherwise the names
// are reloaded before the grid is built.
void AnalysisTab::TabSheetAnalysisShow()
{
    m_context.noteShown("TabSheetAnalysisShow");
    const std::optional<FieldSeason> chosen = chosenFieldAndSeason();
    if (!chosen)
        return;
    if (data::MainDataModule->GetRevenueNames(chosen->season, chosen->field).isEmpty()) {
        clearTable();
        return;
    }
    PopulateRevenueNames();
    BuildSensitivityGrid();
}

// The ids fall back to 0 when missing; the callers here check them first. The shown text is read
// before clear() and put back afterwards.
void AnalysisTab::PopulateRevenueNames()
{
    const selection::Selection& selection = m_context.selection;
    const QString shown = ui.ComboBoxRevName->currentText();
    const QStringList names = data::MainDataModule->GetRevenueNames(
        selection.id(Level::Season).value_or(0), selection.id(Level::Field).value_or(0));
    ui.ComboBoxRevName->clear();
    ui.ComboBoxRevName->addItems(names);
    // The name chosen before stays shown, whether or not the new list holds it.
    ui.ComboBoxRevName->setEditText(shown);
}

// The checks run in order, each one refusing with its own reason. The steps are percents, so "5"
// becomes 0.05. Expenses are per hectare: 12000 over 40 ha gives 300.
void AnalysisTab::BuildSensitivityGrid()
{
    const QString name = ui.ComboBoxRevName->currentText();
    if (name == NamePlaceholder)
        return;

    const selection::Selection& selection = m_context.selection;
    const std::optional<int> season = selection.id(Level::Season);
    const std::optional<int> field = selection.id(Level::Field);
    const std::optional<int> crop = selection.id(Level::Crop);
    const std::optional<double> area = selection.cropArea();
    if (!season || !field) {
        refuse(QStringLiteral("Select a field to see its gross margin."));
        return;
    }
    if (!crop || !area) {
        refuse(QStringLiteral("Select a crop to see its gross margin per hectare."));
        return;
    }
    // A zero area is refused before the expenses are divided by it.
    if (*area == 0.0) {
        refuse(QStringLiteral("The crop's area is 0 ha, so there is no figure per hectare."));
        return;
    }
    // The price step is parsed as Money and the yield step as a float, so each follows its own
    // parser's rules.
    const std::optional<Money> priceStep = Money::parse(ui.CBPercentUC->currentText());
    if (!priceStep) {
        refuse(QStringLiteral("The price step is not a number."));
        return;
    }
    const std::optional<double> yieldStep = strToFloat(ui.CBPercentYield->currentText());
    if (!yieldStep) {
        refuse(QStringLiteral("The yield step is not a number."));
        return;
    }

    data::TMainDataModule& dm = *data::MainDataModule;
    try {
        const Money expenses = dm.GetExpenseTotal(*season, *field, *crop).dividedByExact(*area);
        const std::optional<Money> price = dm.GetRevenueUnitPrice(name, *field, *season);
        const std::optional<double> yield = dm.GetRevenueYield(name, *field, *season);
        if (!price || !yield) {
            refuse(QStringLiteral("\"%1\" has no revenue line with a price and yield in this "
                                  "field and season.")
                       .arg(name));
            return;
        }
        const SensitivityTable table =
            buildSensitivityTable(*price, *yield, *priceStep / 100.0, *yieldStep / 100.0, expenses);

        QTableWidget& grid = *ui.StringGridSens;
        grid.item(0, 0)->setText(QString());
        // The largest margin in either direction scales the shading. Margins of -150 and 90 give
        // 150.
        std::int64_t furthest = 0;
        for (const auto& row : table.body) {
            for (std::int64_t margin : row)
                furthest = std::max(furthest, margin < 0 ? -margin : margin);
        }
        // Row j holds yield step j, with its caption in column 0. Column i holds price i, with its
        // caption in row 0. The 5 is GridSize less its header.
        for (int j = 0; j < 5; ++j) {
            grid.item(j + 1, 0)->setText(table.yieldTexts[std::size_t(j)]);
            for (int i = 0; i < 5; ++i) {
                const std::int64_t margin = table.body[std::size_t(j)][std::size_t(i)];
                QTableWidgetItem* cell = grid.item(j + 1, i + 1);
                cell->setText(QString::number(margin));
                cell->setBackground(sensitivityShade(margin, furthest));
                // The shades are light, so dark text reads on them in any palette.
                cell->setForeground(QColor(Qt::black));
            }
        }
        for (int i = 0; i < 5; ++i)
            grid.item(0, i + 1)->setText(sensitivityPriceCaption(table.prices[std::size_t(i)]));
        // A successful build clears any reason left by an earlier refusal.
        ui.LabelSensStatus->clear();
        showNotes(sensitivityNotes(*price, *yield, expenses));
        ui.ChartSens->setChart(sensitivityChart(table, *price, expenses));
    } catch (const MoneyOverflow&) {
        refuse(QStringLiteral("The figures are too large to show."));
    }
}

// Unlike the show handler, this says when there are no revenue names, and it leaves the name list
// as it is.
void AnalysisTab::RefreshSensitivity()
{
    const std::optional<FieldSeason> chosen = chosenFieldAndSeason();
    if (!chosen)
        return;
    if (data::MainDataModule->GetRevenueNames(chosen->season, chosen->field).isEmpty()) {
        ui::Dialogs::current().message(QStringLiteral("Please select a crop with revenue data"));
        return;
    }
    BuildSensitivityGrid();
}

// All three boxes refresh the same way.
void AnalysisTab::ComboBoxRevNameChange()
{
    RefreshSensitivity();
}

void AnalysisTab::CBPercentUCChange()
{
    RefreshSensitivity();
}

void AnalysisTab::CBPercentYieldChange()
{
    RefreshSensitivity();
}

} // namespace fb::finance
