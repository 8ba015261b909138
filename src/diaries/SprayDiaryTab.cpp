// The Spray Diary tab: the diary mechanism under the spray diary's names.

#include "diaries/SprayDiaryTab.h"

#include "platform/ui/PageParts.h"
#include "reporting/FarmDiaryReport.h"

namespace fb::diaries {

namespace {

using C = DiaryColumn;

const DiaryDescription& sprayDiary()
{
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
                      QStringLiteral("Field"), QStringLiteral("Displayed Crop")},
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
    ui::onClick(controls.BtnSprayDiary, this, [this] { BtnSprayDiaryClick(); });
}

void SprayDiaryTab::BtnSprayDiaryClick()
{
    // The record's checks begin with the farm and the season, as this button's do.
    if (footerSortText() == reporting::DisplayedCrop) {
        ShowSprayReport();
        return;
    }
    launchFooterReport(QStringLiteral("spray-diary"));
}

void SprayDiaryTab::ShowSprayReport()
{
    launchFooterReport(QStringLiteral("spray-record"));
}

} // namespace fb::diaries
