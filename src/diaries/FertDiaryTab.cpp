// The Fertilizer Diary tab: the diary mechanism under the fertiliser diary's names.

#include "diaries/FertDiaryTab.h"

#include "platform/ui/PageParts.h"

namespace fb::diaries {

namespace {

using C = DiaryColumn;

// Built once on first call as a function-local static; DiaryTab keeps only a reference to its
// description, so the description must outlive every tab, and a static does. The category is
// handed unchanged to the stored-name and unit-cost lookups. Each column gives a field, a title, a
// width and optional flags; the hidden Cost and Exp columns carry calcFields' results, which
// beforePost copies into FertCost and FertExpense. Only a last row with a FertRate is copied, only
// copied rows are dated, and storing a new row does not chain into New Entry.
const DiaryDescription& fertDiary()
{
    static const DiaryDescription diary{
        .diary = data::diaryexpenses::Diary::Fertiliser,
        .category = 3,
        .pageName = "TabFertDiary",
        .title = "Fertilizer Diary",
        .panelColour = QColor(0xA6, 0xCA, 0xF0), // sky blue
        .cropAreaLabelName = "LabelCropSizeFert",
        .enterButtonName = "BtnFEnter",
        .deleteButtonName = "BtnFertDel",
        .newEntryButtonName = "BtnFertEntry",
        .gridName = "DBGridFert",
        .columns =
            {
                {"FertId", "", 0, C::Hidden},
                {"PaddockId", "", 0, C::Hidden},
                {"FertDate", "Date Applied", 78},
                {"FertOperator", "Operator", 75},
                {"FertName", "Name", 142},
                {"FertRate", "Rate", 62},
                {"FertArea", "Area", 61},
                {"UnitCost", "Unit Cost", 0},
                {"FertWeather", "Weather", 157},
                {"FertComments", "Comments", 338},
                {"FertExpense", "Expense", 64, C::ReadOnly},
                {"FertCost", "Cost/Ha", 75, C::ReadOnly},
                {"YearId", "", 0, C::Hidden},
                {"Cost", "", 0, C::Hidden},
                {"Exp", "", 0, C::Hidden},
                {"CropId", "", 0, C::Hidden},
            },
        .sortBoxName = "CBSortF",
        .sortItems = {QStringLiteral("Date Applied"), QStringLiteral("Field")},
        .datePickerName = "DatePickerFert",
        .reportButtonName = "BtnFertDiary",
        .reportButtonCaption = "Fert Diary",
        .showHandler = "TabFertDiaryShow",
        .idField = QStringLiteral("FertId"),
        .dateField = QStringLiteral("FertDate"),
        .operatorField = QStringLiteral("FertOperator"),
        .nameField = QStringLiteral("FertName"),
        .rateField = QStringLiteral("FertRate"),
        .areaField = QStringLiteral("FertArea"),
        .weatherField = QStringLiteral("FertWeather"),
        .storedCostField = QStringLiteral("FertCost"),
        .storedExpenseField = QStringLiteral("FertExpense"),
        // A copied row is dated today, which makes it an expense once stored.
        .copiedFields = {QStringLiteral("FertRate"), QStringLiteral("FertOperator")},
        .copyWhenSet = {QStringLiteral("FertRate")},
        .newRowDateField = QStringLiteral("FertDate"),
        .datesOnlyCopiedRows = true,
        .newEntryAfterNewRow = false,
        .nothingToEnter =
            QStringLiteral("Please enter fert information before pressing this button."),
        .noStoredCosts = QStringLiteral("No stored costs for fertiliziers"),
        .changeDateQuestion =
            QStringLiteral("Are you sure you want to change the date of spreading?"),
        .missingPriceRateArea = QStringLiteral("Please enter a unit price, fert rate and area."),
    };
    return diary;
}

} // namespace

// The base constructor builds the page from the fertiliser description, so the widgets exist
// before lendControls copies them into the caller's struct. The report button's click launches the
// fertiliser diary report.
FertDiaryTab::FertDiaryTab(const shell::TabContext& context, FertDiaryTabControls& controls,
                           QWidget* parent)
    : DiaryTab(context, fertDiary(), parent)
{
    lendControls(controls.TabFertDiary, controls.LabelCropSizeFert, controls.BtnFEnter,
                 controls.BtnFertDel, controls.BtnFertEntry, controls.DBGridFert, controls.CBSortF,
                 controls.DatePickerFert, controls.BtnFertDiary);
    ui::onClick(controls.BtnFertDiary, this, [this] { BtnFertDiaryClick(); });
}

void FertDiaryTab::BtnFertDiaryClick()
{
    launchFooterReport(QStringLiteral("fert-diary"));
}

} // namespace fb::diaries
