/*
 * Launches the crop gross-margin report for a context. The hooks reload the revenue and expense
 * datasets, and the rows are copied into lists that own them. The form is handed pointers to those
 * lists and previewed, then detached from them when the preview returns. dataModuleLoaders gives
 * hooks that call the data module directly, and BitBtnReportClick takes the context from its hooks
 * and passes any refusal's message back through them.
 */
#include "reporting/GrossMarginLauncher.h"

#include "data/Categories.h"
#include "data/MainDataModule.h"
#include "platform/db/Dataset.h"
#include "platform/report/Label.h"
#include "reporting/LaunchContext.h"
#include "reporting/MyFurrowbookReport.h"
#include "reporting/ReportLauncher.h"

#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace fb::reporting {

GrossMarginLauncher::Hooks GrossMarginLauncher::dataModuleLoaders()
{
    Hooks hooks;
    // Revenue is loaded only when season, field and crop all have ids; with any of them missing,
    // the dataset is left as it was.
    hooks.loadRevenueLines = [](const LaunchContext& context) {
        const auto yearId = context.id(Level::Season);
        const auto padId = context.id(Level::Field);
        const auto cropId = context.id(Level::Crop);
        if (yearId && padId && cropId)
            data::MainDataModule->PopulateRevenue(*yearId, *padId, *cropId);
    };
    hooks.loadExpenseLines = [](const LaunchContext& context) {
        // Expenses need season, business and farm before field and crop are even read; any missing
        // level ends the loader with nothing loaded.
        for (Level level : {Level::Season, Level::Business, Level::Farm}) {
            if (!context.id(level))
                return;
        }
        const auto padId = context.id(Level::Field);
        const auto cropId = context.id(Level::Crop);
        if (padId && cropId)
            data::MainDataModule->PopulateExpenses(*context.id(Level::Season), *padId, 1, 0,
                                                   *cropId);
    };
    return hooks;
}

GrossMarginLauncher::GrossMarginLauncher(Hooks hooks)
    : m_hooks(std::move(hooks))
{}

void GrossMarginLauncher::BitBtnReportClick()
{
    // The form is the global MyFurrowbook, set by the TMyFurrowbook constructor.
    if (!MyFurrowbook)
        throw std::logic_error("the gross-margin report's form has not been made");
    const LaunchResult result = launch(*MyFurrowbook, m_hooks.context());
    if (!result.message.isEmpty())
        m_hooks.message(result.message);
}

LaunchResult GrossMarginLauncher::launch(TMyFurrowbook& report, const LaunchContext& context)
{
    // The report on show keeps its lists; a second launch meanwhile changes nothing.
    if (report.isPreviewing())
        return LaunchResult{false, QStringLiteral("previewing"), QString()};
    // A crop counts as chosen only when both field and crop have ids, which both loaders also
    // require.
    const bool cropChosen = context.id(Level::Field) && context.id(Level::Crop);
    // Without a season the revenue lines would not be reloaded and older ones would print.
    if (cropChosen && !context.id(Level::Season))
        return LaunchResult{false, QStringLiteral("season"),
                            QStringLiteral("Please select a year")};
    m_hooks.loadRevenueLines(context);
    m_hooks.loadExpenseLines(context);
    // A business or farm list naming no item: the loaders loaded nothing of this crop.
    const data::TMainDataModule& dm = *data::MainDataModule;
    if (!cropChosen || !context.id(Level::Business) || !context.id(Level::Farm) ||
        !dm.ADODataSetRev->isActive() || !dm.ADODataSetCDExp->isActive())
        return LaunchResult{false, QStringLiteral("selection"), QString()};

    // Freed when the preview closes, or when an error ends the launch.
    const GrossMarginLists lists = listsOfLoadedLines();

    // The crop-area label's text less its last three characters (" HA").
    const QString area = context.cropAreaText();
    // Traced: "12.50 HA" gives "12.50"; a text of fewer than three characters gives an empty area
    // rather than a negative length.
    report.QRPadSize->setText(area.left(std::max<qsizetype>(0, area.size() - 3)));
    report.QRPadName->setText(context.text(Level::Farm) + u'/' + context.text(Level::Field) + u'/' +
                              context.text(Level::Crop));
    report.QRSeason->setText(context.text(Level::Season));
    report.SetLists(lists.MajorCats, lists.RevenueLines, lists.ExpenseLines, lists.ExpenseCats);
    // The guard is declared after lists, so it runs first as the scope ends. It detaches the form
    // from the lists before they are freed, whether preview returns or throws.
    const auto release = qScopeGuard([&report] { report.ClearLists(); });
    report.preview();
    return LaunchResult{true, QString(), QString()};
}

GrossMarginLists GrossMarginLauncher::listsOfLoadedLines()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    GrossMarginLists lists;
    lists.MajorCats = {MCatListObj{QStringLiteral("Revenue")},
                       MCatListObj{QStringLiteral("Expenses")}};

    db::Dataset& revenue = *dm.ADODataSetRev;
    for (revenue.first(); !revenue.eof(); revenue.next())
        lists.RevenueLines.push_back(revenueLineOf(revenue));

    db::Dataset& expenses = *dm.ADODataSetCDExp;
    // The sort is set before the rows are read, so the copied lines come grouped by category and
    // then by date, the order SetLists keeps within each heading.
    expenses.setSort(QStringLiteral("ExpCatId ASC, ExpDate ASC"));
    for (expenses.first(); !expenses.eof(); expenses.next())
        lists.ExpenseLines.push_back(expenseLineOf(expenses));

    for (const data::Category& category : data::expenseCategories(dm, true))
        lists.ExpenseCats.push_back(ECatListObj{category.name, category.id});
    return lists;
}

} // namespace fb::reporting
