// The Spray Diary tab: the diary mechanism under the spray diary's names.

#include "diaries/SprayDiaryTab.h"

#include "data/MainDataModule.h"
#include "diaries/SprayConditionsForm.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/PageParts.h"
#include "reporting/FarmDiaryReport.h"
#include "selection/Selection.h"

#include <QPointer>
#include <QVBoxLayout>

namespace fb::diaries {

namespace {

using C = DiaryColumn;

// Builds, on its first call only, the description that DiaryTab runs this tab from: grid columns,
// control names, field names, sort items and messages. Every later call and every SprayDiaryTab
// gets the same object back.
const DiaryDescription& sprayDiary()
{
    // A function-local static, so the description is built once and lives until the program ends.
    // The tab can therefore keep referring to it after the constructor returns.
    static const DiaryDescription diary{
        .diary = data::diaryexpenses::Diary::Spray,
        .category = 4,
        .pageName = "TabSprayDiary",
        .title = "Spray Diary",
        .panelColour = QColor(0xC0, 0xDC, 0xC0), // money green
        .cropAreaLabelName = "LabelCropSizeSpray",
        .enterButtonName = "BtnSEnter",
        .deleteButtonName = "BtnSDel",
        .newEntryButtonName = "BtnSEntry",
        .gridName = "DBGridSpray",
        .columns =
            {
                {"SprayId", "", 0, C::Hidden},
                {"PaddockId", "", 0, C::Hidden},
                {"SprayVisitDate", "Visit Date", 75, C::Highlighted},
                {"SprayConsultant", "Consultant", 70},
                {"SpraySprayedDate", "Spray Date", 75},
                {"SprayLoad", "Load", 0, C::Hidden},
                {"SprayOperator", "Operator", 60},
                {"SprayName", "Chemical", 109, C::Highlighted},
                {"SprayRate", "Rate", 48, C::Highlighted},
                {"SprayWaterRate", "Water", 47, C::Highlighted},
                {"SprayArea", "Area", 42},
                {"UnitCost", "Unit Price", 60},
                {"SprayWeather", "Weather", 130},
                {"SprayComments", "Comments", 258, C::Highlighted},
                {"SprayExpense", "Expense", 84, C::ReadOnly},
                {"SprayCost", "Cost/Ha", 0, C::ReadOnly},
                {"YearId", "", 0, C::Hidden},
                {"Cost", "", 0, C::Hidden},
                {"Exp", "", 0, C::Hidden},
                {"CropId", "", 0, C::Hidden},
            },
        .sortBoxName = "CBSort",
        .sortItems = {QStringLiteral("Date Sprayed"), QStringLiteral("Date Consulted"),
                      QStringLiteral("Field"), QStringLiteral("Displayed Crop"),
                      reporting::LegalSprayRecord},
        .datePickerName = "DatePickerSpray",
        .reportButtonName = "BtnSprayDiary",
        .reportButtonCaption = "Spray Diary",
        .showHandler = "TabSprayDiaryShow",
        .idField = QStringLiteral("SprayId"),
        .dateField = QStringLiteral("SpraySprayedDate"),
        .operatorField = QStringLiteral("SprayOperator"),
        .nameField = QStringLiteral("SprayName"),
        .rateField = QStringLiteral("SprayRate"),
        .areaField = QStringLiteral("SprayArea"),
        .weatherField = QStringLiteral("SprayWeather"),
        .storedCostField = QStringLiteral("SprayCost"),
        .storedExpenseField = QStringLiteral("SprayExpense"),
        .copiedFields = {QStringLiteral("SprayConsultant"), QStringLiteral("SprayWaterRate")},
        .copyWhenSet = {QStringLiteral("SprayConsultant"), QStringLiteral("SprayWaterRate")},
        .newRowDateField = QStringLiteral("SprayVisitDate"),
        .datesOnlyCopiedRows = false,
        .newEntryAfterNewRow = true,
        .nothingToEnter =
            QStringLiteral("Please enter spray information before pressing this button."),
        .noStoredCosts = QStringLiteral("No stored costs for Weed, Pest and Disease"),
        .changeDateQuestion = QStringLiteral("Are you sure you want to change date sprayed?"),
        .missingPriceRateArea = QStringLiteral("Please enter a unit price, spray rate and area."),
    };
    return diary;
}

} // namespace

SprayDiaryTab::SprayDiaryTab(const shell::TabContext& context, SprayDiaryTabControls& controls,
                             QWidget* parent)
    : DiaryTab(context, sprayDiary(), parent)
{
    lendControls(controls.TabSprayDiary, controls.LabelCropSizeSpray, controls.BtnSEnter,
                 controls.BtnSDel, controls.BtnSEntry, controls.DBGridSpray, controls.CBSort,
                 controls.DatePickerSpray, controls.BtnSprayDiary);
    // The report button is wired here, not by DiaryTab, because the choice of report depends on
    // the sort box.
    ui::onClick(controls.BtnSprayDiary, this, [this] { BtnSprayDiaryClick(); });

    // Under the grid, above the footer.
    m_form = new SprayConditionsForm(widgets().page);
    // The form stays disabled until followCurrentRow finds a current row.
    m_form->setEnabled(false);
    // The cast assumes the page's layout is a QVBoxLayout, and position 2 assumes it already holds
    // the items before the grid's footer.
    static_cast<QVBoxLayout*>(widgets().page->layout())->insertWidget(2, m_form);
    // Every change in a box reaches formEdited, which marks the current row as edited.
    connect(m_form, &SprayConditionsForm::edited, this, [this] { formEdited(); });
    ui::DbGrid& grid = *widgets().grid;
    // The grid may paint once more while the window goes, after this tab.
    grid.rowTextColor = [tab = QPointer<SprayDiaryTab>(this)](int row) {
        // Rows with an overdue note get red text. Other rows, and every row once the tab is gone,
        // get an invalid QColor.
        return !tab || tab->overdueNote(row).isEmpty() ? QColor() : QColor(0xC0, 0x00, 0x00);
    };
    grid.rowToolTip = [tab = QPointer<SprayDiaryTab>(this)](int row) {
        // The tooltip is the same note, so a red row says which fields it lacks.
        return tab ? tab->overdueNote(row) : QString();
    };
}

// The sort box picks the report. "Displayed Crop" gives "spray-record", the legal record item
// gives "spray-legal", and any other sort gives "spray-diary".
void SprayDiaryTab::BtnSprayDiaryClick()
{
    // The record's checks begin with the farm and the season, as this button's do.
    if (footerSortText() == reporting::DisplayedCrop) {
        ShowSprayReport();
        return;
    }
    if (footerSortText() == reporting::LegalSprayRecord) {
        launchFooterReport(QStringLiteral("spray-legal"));
        return;
    }
    launchFooterReport(QStringLiteral("spray-diary"));
}

void SprayDiaryTab::ShowSprayReport()
{
    launchFooterReport(QStringLiteral("spray-record"));
}

// The application conditions ------------------------------------------------------------

namespace {

using Level = selection::Selection::Level;

// Shown when the conditions or farm details cannot be read beside the rows.
const QString LostConnection =
    QStringLiteral("Lost connection, please check internet and click menu File - Reconnect");

// A null stays nullopt, so a missing rate or area is not mistaken for 0.
std::optional<double> numberAt(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// A null date gives an invalid QDate, which showCompleteness and overdueNote treat as an undated
// row and skip.
QDate dateOf(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDateTime().date();
}

} // namespace

// The base bind runs first so rows() is ready. Each connection is kept in m_rowSignals so that
// unbind can undo exactly these.
void SprayDiaryTab::bind()
{
    DiaryTab::bind();
    db::Dataset& diary = rows();
    // A move to another row, or a reset, may change which row the form shows, so the form follows
    // and the counts are redone.
    const auto follow = [this] {
        followCurrentRow();
        showCompleteness();
    };
    // A change within a row only refreshes the figures. The form is not reloaded, so conditions
    // being typed stay.
    const auto figures = [this] {
        showQuantity();
        showCompleteness();
    };
    m_rowSignals.append(connect(&diary, &db::Dataset::currentChanged, this, follow));
    m_rowSignals.append(connect(&diary, &db::Dataset::rowsReset, this, follow));
    m_rowSignals.append(connect(&diary, &db::Dataset::rowChanged, this, figures));
    // Leaving edit mode without a post puts the stored conditions back into the form.
    m_rowSignals.append(
        connect(&diary, &db::Dataset::stateChanged, this, [this] { stateChanged(); }));
    // Each field change recomputes the quantity, so a new rate or area shows at once.
    m_rowSignals.append(
        connect(&diary, &db::Dataset::fieldChanged, this, [this] { showQuantity(); }));
}

// The tab's own connections are dropped before the base unbind, so none of them fires while the
// rows are being unbound.
void SprayDiaryTab::unbind()
{
    for (const QMetaObject::Connection& c : std::as_const(m_rowSignals))
        disconnect(c);
    m_rowSignals.clear();
    DiaryTab::unbind();
}

// Reads every spray's stored conditions and the farm's details when the rows are read. On any
// exception it clears both, closes the rows and returns false, which keeps the diary shut.
bool SprayDiaryTab::readBesideRows()
{
    const selection::Selection& chosen = context().selection;
    data::TMainDataModule& dm = *data::MainDataModule;
    // What is stored beside the rows comes with them, or the diary does not open: typing into
    // conditions that were never read would store over the ones kept.
    try {
        // The season, field and crop ids are dereferenced unchecked, so all three must be chosen
        // before the diary opens.
        m_stored = data::readSprayConditions(dm, *chosen.id(Level::Season),
                                             *chosen.id(Level::Field), *chosen.id(Level::Crop));
        const std::optional<int> farmId = chosen.id(Level::Farm);
        // Without a farm, the details stay empty, and so does the address in each record.
        m_farm = farmId ? data::readFarmDetails(dm, *farmId) : data::FarmDetails{};
    } catch (const std::exception&) {
        m_stored.clear();
        m_farm = {};
        rows().close();
        ui::Dialogs::current().message(LostConnection);
        return false;
    }
    return true;
}

// "-" is neither empty, a numeric id nor "new N", so followCurrentRow always reloads the form
// after an open.
void SprayDiaryTab::rowsOpened()
{
    m_formRow = QStringLiteral("-");
    followCurrentRow();
    showCompleteness();
}

// Returns empty without an active, non-empty dataset or a current row. A stored row gives its id
// as text. An unsaved row gives its position, so a new row at index 3 gives "new 3".
QString SprayDiaryTab::currentRowKey() const
{
    const db::Dataset& diary = rows();
    if (!diary.isActive() || diary.isEmpty() || diary.currentIndex() < 0)
        return {};
    const db::Field* id = field(QStringLiteral("SprayId"));
    return id->isNull() ? QStringLiteral("new %1").arg(diary.currentIndex()) : id->asString();
}

// The form reloads only when the key changes, so repeated signals for the same row keep what was
// typed. An id key starts with a digit, so a leading 'n' marks an unsaved row, which gets empty
// conditions. A stored row with no entry in m_stored also gets the default from value().
void SprayDiaryTab::followCurrentRow()
{
    const QString key = currentRowKey();
    if (key != m_formRow) {
        m_formRow = key;
        m_formEdited = false;
        const bool stored = !key.isEmpty() && !key.startsWith(u'n');
        m_form->showConditions(stored ? m_stored.value(key.toInt()) : data::SprayConditions{});
        m_form->setEnabled(!key.isEmpty());
    }
    showQuantity();
}

// Puts the row into edit mode and sets the comments to their own value, so that the dataset counts
// the row as changed. m_formEdited then tells checkBesideRow to read the form rather than what is
// stored.
void SprayDiaryTab::formEdited()
{
    db::Dataset& diary = rows();
    if (!diary.isActive() || diary.isEmpty())
        return;
    ui::runGuarded([this, &diary] {
        if (!diary.isEditing())
            diary.edit();
        // The row counts as changed, so that moving off it stores the conditions too.
        db::Field* comments = field(QStringLiteral("SprayComments"));
        comments->setValue(comments->value());
        m_formEdited = true;
    });
}

// Entering edit mode clears m_posting, which covers a failed post. Leaving edit mode while posting
// is handled by besideRowStored. If the form was never edited, nothing needs restoring. Otherwise
// the edit was cancelled, and the "-" key forces the stored conditions back into the form.
void SprayDiaryTab::stateChanged()
{
    if (rows().isEditing()) {
        m_posting = false;
        return;
    }
    if (m_posting || !m_formEdited)
        return;
    m_formRow = QStringLiteral("-");
    followCurrentRow();
}

// Reads the current row only. A rate of 2.5 and an area of 40 give 100. If either is null the
// quantity is nullopt and shows as empty text.
void SprayDiaryTab::showQuantity()
{
    const db::Dataset& diary = rows();
    std::optional<double> quantity;
    if (diary.isActive() && !diary.isEmpty()) {
        const db::Field* rate = field(QStringLiteral("SprayRate"));
        const db::Field* area = field(QStringLiteral("SprayArea"));
        if (!rate->isNull() && !area->isNull())
            quantity = rate->asFloat() * area->asFloat();
    }
    m_form->showQuantity(quantity);
}

// Reads by row index through valueAt, not through the current row, so the grid can ask about any
// row it paints. The crop comes from the selection and the address from m_farm. A row with no id
// gets default conditions.
data::SprayRecordEntry SprayDiaryTab::recordAt(int row) const
{
    const db::Dataset& diary = rows();
    const auto value = [this, &diary, row](const char* name) {
        return diary.valueAt(row, field(QLatin1String(name))->index());
    };
    data::SprayRecordEntry entry;
    entry.date = dateOf(value("SpraySprayedDate"));
    entry.product = value("SprayName").toString();
    entry.crop = context().selection.text(Level::Crop);
    entry.rate = numberAt(value("SprayRate"));
    entry.area = numberAt(value("SprayArea"));
    entry.operatorName = value("SprayOperator").toString();
    entry.propertyAddress = m_farm.propertyAddress;
    const QVariant id = value("SprayId");
    if (!id.isNull())
        entry.conditions = m_stored.value(id.toInt());
    return entry;
}

// Returns empty for a row out of range, an undated row, a complete record, or one that isn't
// overdue at Clock::now(). Two missing names come back joined by "; " after the fixed text.
QString SprayDiaryTab::overdueNote(int row) const
{
    const db::Dataset& diary = rows();
    if (!diary.isActive() || row < 0 || row >= diary.recordCount())
        return {};
    const data::SprayRecordEntry entry = recordAt(row);
    if (!entry.date.isValid())
        return {};
    const QStringList missing = data::missingFields(entry);
    if (missing.isEmpty() || !data::isOverdue(entry, Clock::now()))
        return {};
    return QStringLiteral("Spray record incomplete after 48 hours. Missing: ") +
           missing.join(QStringLiteral("; "));
}

// Undated rows count in neither figure. A dated row counts as incomplete when missingFields finds
// anything. Each call walks every row through recordAt.
void SprayDiaryTab::showCompleteness()
{
    const db::Dataset& diary = rows();
    int dated = 0;
    int incomplete = 0;
    if (diary.isActive()) {
        for (int row = 0; row < diary.recordCount(); ++row) {
            const data::SprayRecordEntry entry = recordAt(row);
            if (!entry.date.isValid())
                continue;
            ++dated;
            if (!data::missingFields(entry).isEmpty())
                ++incomplete;
        }
    }
    m_form->showIncomplete(incomplete, dated);
}

// Runs before a row is posted. refuse shows its message and throws db::Abort, which stops the
// post. An edited form is parsed, and times without a spray date are refused. Otherwise any stored
// times are moved onto the row's current day. In both branches m_posting is set, so that
// stateChanged leaves the form alone during the commit.
void SprayDiaryTab::checkBesideRow()
{
    m_pending.reset();
    // A row with no spray date gives an invalid day, which the checks below test for.
    const QDate day = field(QStringLiteral("SpraySprayedDate"))->asDateTime().date();
    const auto refuse = [](const QString& message) {
        ui::Dialogs::current().message(message);
        throw db::Abort();
    };
    if (m_formEdited) {
        QString problem;
        const std::optional<data::SprayConditions> typed = m_form->conditions(day, problem);
        if (!typed)
            refuse(problem);
        if ((typed->start || typed->finish) && !day.isValid())
            refuse(QStringLiteral("Please enter the spray date before its start and finish "
                                  "times."));
        m_pending = *typed;
        m_posting = true;
        return;
    }
    // Times kept on the spray's own day when its date changes.
    const db::Field* id = field(QStringLiteral("SprayId"));
    // Nothing is pending for an unsaved row, an undated one, or one without stored conditions.
    if (id->isNull() || !day.isValid() || !m_stored.contains(id->asInteger()))
        return;
    data::SprayConditions kept = m_stored.value(id->asInteger());
    const data::SprayConditions before = kept;
    if (kept.start)
        kept.start = data::onSprayDay(day, kept.start);
    if (kept.finish)
        kept.finish = data::onSprayDay(day, kept.finish);
    // Only changed times become pending, so an unchanged date writes no conditions.
    if (!(kept == before))
        m_pending = kept;
    m_posting = true;
}

// Writes only when checkBesideRow left something pending. The id is the one the caller gives for
// the row being stored.
void SprayDiaryTab::storeBesideRow(int id)
{
    if (m_pending)
        data::storeSprayConditions(*data::MainDataModule, id, *m_pending);
}

// Brings the cache in line with what was written: empty conditions remove the id, and anything
// else replaces it. The key is taken after the commit, so a new row's "new N" becomes its id and
// followCurrentRow does not reload the form needlessly.
void SprayDiaryTab::besideRowStored()
{
    if (m_pending) {
        const int id = field(QStringLiteral("SprayId"))->asInteger();
        if (m_pending->isEmpty())
            m_stored.remove(id);
        else
            m_stored.insert(id, *m_pending);
        m_pending.reset();
    }
    m_formEdited = false;
    m_posting = false;
    m_formRow = currentRowKey();
    showCompleteness();
}

// m_stored holds every id read at open or stored since, so an id not in it has no conditions to
// remove.
void SprayDiaryTab::removeBesideRow(int id)
{
    // Only a spray with conditions sends more than its delete has always sent.
    if (m_stored.contains(id))
        data::removeSprayConditions(*data::MainDataModule, id);
}

} // namespace fb::diaries
