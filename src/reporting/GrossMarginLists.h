#pragma once

#include "platform/rtl/Money.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace fb::db {
class Dataset;
}

namespace fb::reporting {

/** A major category of the gross-margin report: "Revenue" or "Expenses". */
struct MCatListObj
{
    QString Name;
};

/**
 * One revenue or expense line as the gross-margin report prints it. A value the row does not
 * have stays empty (a line saved with a price and no quantity) and prints as an empty cell.
 */
struct AListObj
{
    QDateTime LineDate; ///< null when the row has none
    QString LineName;
    std::optional<double> Area;
    std::optional<double> QuantityPerHa;
    std::optional<Money> UnitCost;
    std::optional<Money> CostPerHa;
    std::optional<Money> LineTotal;
    int CatId = 0; ///< the expense category; 0 for revenue
};

/** An expense category of agr.ExpCategory. */
struct ECatListObj
{
    QString Name;
    int Id = 0;
};

/** The four lists of one report run; they own their objects and go with it. */
struct GrossMarginLists
{
    std::vector<MCatListObj> MajorCats;
    std::vector<AListObj> RevenueLines;
    std::vector<AListObj> ExpenseLines;
    std::vector<ECatListObj> ExpenseCats;
};

/** The current row of the revenue lines (ADODataSetRev) as a report line. */
AListObj revenueLineOf(const db::Dataset& revenue);
/** The current row of the expense lines (ADODataSetCDExp) as a report line. */
AListObj expenseLineOf(const db::Dataset& expenses);

} // namespace fb::reporting
