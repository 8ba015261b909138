/*
 * Builds the SELECT texts for the expense grid. Each text filters agr.Expenses by paddock, year
 * and crop, and optionally by category, then orders by ExpDate. The ids are written into the text
 * through sql::id rather than bound as parameters.
 */
#include "data/ExpenseStatements.h"

#include "data/SqlText.h"

namespace fb::data::expenses {

// For example, paddock 4, year 7, category 2 and crop 9 give "select * from agr.Expenses where
// PaddockID = 4 and ExpCatID = 2 and YearID = 7 and CropID = 9 order by ExpDate".
QString linesOfCategory(int yearId, int paddockId, int catId, int cropId)
{
    return QStringLiteral("select * from agr.Expenses where PaddockID = ") + sql::id(paddockId) +
           QStringLiteral(" and ExpCatID = ") + sql::id(catId) + QStringLiteral(" and YearID = ") +
           sql::id(yearId) + QStringLiteral(" and CropID = ") + sql::id(cropId) +
           QStringLiteral(" order by ExpDate");
}

QString linesOfCrop(int yearId, int paddockId, int cropId)
{
    return QStringLiteral("select * from agr.Expenses where PaddockID = ") + sql::id(paddockId) +
           QStringLiteral(" and YearID = ") + sql::id(yearId) + QStringLiteral(" and CropID = ") +
           sql::id(cropId) + QStringLiteral(" order by ExpDate");
}

} // namespace fb::data::expenses
