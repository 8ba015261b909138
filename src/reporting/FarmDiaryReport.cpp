/*
 * Builds a farm diary report's ReportDefinition from a FarmDiary description. The diary's own
 * checks run first, then a sort check over its sort items, then the first-date check. The fill
 * opens the diary's data for the chosen season, farm, first date and sort, and sets the context
 * label.
 */
#include "reporting/FarmDiaryReport.h"

#include "data/DiaryReportStatements.h"
#include "data/MainDataModule.h"
#include "platform/report/Label.h"
#include "reporting/StandardReport.h"

namespace fb::reporting {

QDate firstRecordsDate()
{
    return QDate(2007, 1, 1);
}

std::optional<QDate> farmDiaryFrom(const LaunchContext& context)
{
    const QString text = context.option(FromOption);
    if (text.isEmpty())
        return firstRecordsDate();
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

LaunchCheck needsSeason()
{
    return needsSelection({Level::Season}, QStringLiteral("Please select a year"));
}

LaunchCheck needsFarm()
{
    return needsSelection({Level::Farm}, QStringLiteral("Please select a farm"));
}

LaunchCheck needsFirstDate()
{
    // Only a typed option can be no date: the pickers always hold one.
    return LaunchCheck{FromOption, [](const LaunchContext& context, data::TMainDataModule&) {
                           if (farmDiaryFrom(context))
                               return std::optional<QString>();
                           return std::optional<QString>(
                               QStringLiteral("The first date must be written DD/MM/YYYY."));
                       }};
}

ReportDefinition farmDiaryReport(FarmDiary diary)
{
    ReportDefinition report;
    report.name = diary.name;
    report.formClass = diary.formClass;
    report.makeForm = [make = diary.makeForm]() -> std::unique_ptr<report::ReportForm> {
        return make();
    };
    QStringList items;
    // The sort items, in their order, are the only values the sort check accepts.
    for (const data::FarmDiarySort& sort : diary.sorts)
        items << sort.item;
    // The diary's own checks are moved in first, so they run before the sort and first-date
    // checks.
    report.checks = std::move(diary.checks);
    report.checks.push_back(needsOneOf(
        SortOption, items, QStringLiteral("Please select an item from the drop down box")));
    report.checks.push_back(needsFirstDate());
    report.options = {SortOption, FromOption};
    // The lambda copies sorts, the open function and the dataset member pointer, so it does not
    // depend on diary after this returns.
    report.fill = [sorts = diary.sorts, open = diary.open,
                   dataset = diary.dataset](report::ReportForm& form, data::TMainDataModule& dm,
                                            const LaunchContext& context) {
        // Each dereference expects the checks to have passed: season and farm chosen, a valid
        // first date, and a sort text that farmDiarySort finds.
        open(dm, *context.id(Level::Season), *context.id(Level::Farm), *farmDiaryFrom(context),
             *data::farmDiarySort(sorts, context.option(SortOption)));
        form.setDataset(dm.*dataset);
        // The context label reads the farm text, a blank, then the season text.
        dynamic_cast<StandardReport&>(form).QRDatabase->setText(context.text(Level::Farm) + u' ' +
                                                                context.text(Level::Season));
    };
    return report;
}

} // namespace fb::reporting
