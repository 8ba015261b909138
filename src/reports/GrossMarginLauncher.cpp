/*
 * Runs the gross-margin report launch. The hooks supply the chosen crop, reload the revenue and
 * expense datasets and show messages. The rows of ADODataSetRev and ADODataSetCDExp are then
 * copied into lists that the report holds only for the length of its preview. The checks run in a
 * fixed order: the season before any load, the field and crop after the loads, then the business,
 * the farm and whether both datasets are open.
 */
#include "reports/GrossMarginLauncher.h"

#include "data/Categories.h"
#include "data/MainDataModule.h"
#include "platform/db/Dataset.h"
#include "platform/report/Label.h"
#include "reports/MyFurrowbookReport.h"

#include <QScopeGuard>

#include <stdexcept>

namespace fb::reports {

GrossMarginLauncher::GrossMarginLauncher(Hooks hooks)
    : m_hooks(std::move(hooks))
{}

// The global MyFurrowbook must exist; without it the launch throws std::logic_error instead of
// running with no report.
void GrossMarginLauncher::BitBtnReportClick()
{
    if (!MyFurrowbook)
        throw std::logic_error("the gross-margin report does not exist");
    launch(*MyFurrowbook);
}

void GrossMarginLauncher::launch(TMyFurrowbook& report)
{
    const GrossMarginChoice chosen = m_hooks.choice();
    // A crop counts as chosen only when both the field id and the crop id exist, and the year
    // check applies only to such a choice.
    const bool cropChosen = chosen.padId && chosen.cropId;
    // Without a season the revenue lines would not be reloaded and older ones would print.
    if (cropChosen && !chosen.yearId) {
        m_hooks.message(QStringLiteral("Please select a year"));
        return;
    }
    // Both loaders run even when no crop is chosen, because the loaders are what tell the user
    // which list is missing.
    m_hooks.loadRevenueLines();
    m_hooks.loadExpenseLines();
    if (!cropChosen)
        return;
    // A business or farm list naming no item: the loaders loaded nothing of this crop.
    const data::TMainDataModule& dm = *data::MainDataModule;
    if (!chosen.busId || !chosen.farmId || !dm.ADODataSetRev->isActive() ||
        !dm.ADODataSetCDExp->isActive())
        return;

    // Freed when the preview closes, or when an error ends the launch.
    const GrossMarginLists lists = listsOfLoadedLines();

    report.QRPadSize->setText(chosen.cropSize);
    report.QRPadName->setText(chosen.farm + u'/' + chosen.field + u'/' + chosen.crop);
    report.QRSeason->setText(chosen.season);
    report.SetLists(lists.MajorCats, lists.RevenueLines, lists.ExpenseLines, lists.ExpenseCats);
    // The guard is armed only after SetLists, so the early returns above never clear lists that
    // the report did not receive.
    const auto release = qScopeGuard([&report] { report.ClearLists(); });
    report.preview();
}

GrossMarginLists GrossMarginLauncher::listsOfLoadedLines()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    GrossMarginLists lists;
    // The major categories are always these two, Revenue then Expenses, whatever was loaded.
    lists.MajorCats = {MCatListObj{QStringLiteral("Revenue")},
                       MCatListObj{QStringLiteral("Expenses")}};

    db::Dataset& revenue = *dm.ADODataSetRev;
    // first() rewinds the dataset, so rows already stepped past by a loader or an earlier launch
    // are still copied.
    for (revenue.first(); !revenue.eof(); revenue.next())
        lists.RevenueLines.push_back(revenueLineOf(revenue));

    db::Dataset& expenses = *dm.ADODataSetCDExp;
    // Sorting by category id and then by date before the walk keeps each category's lines
    // together, oldest first.
    expenses.setSort(QStringLiteral("ExpCatId ASC, ExpDate ASC"));
    for (expenses.first(); !expenses.eof(); expenses.next())
        lists.ExpenseLines.push_back(expenseLineOf(expenses));

    // The categories are appended in the order expenseCategories returns them, with no re-sorting.
    for (const data::Category& category : data::expenseCategories(dm, true))
        lists.ExpenseCats.push_back(ECatListObj{category.name, category.id});
    return lists;
}

} // namespace fb::reports
