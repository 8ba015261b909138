// The revenue lookups of the sensitivity analysis.

#include "data/MainDataModule.h"
#include "platform/db/Field.h"

namespace fb::data {

// Both parameters are set on every call, but only a closed query is opened. An open one keeps its
// rows and current row, so new ids take effect only after a close.
QString TMainDataModule::GetRevenueName(int YearId, int PaddockId)
{
    db::Dataset& names = *ADODataSetRevName;
    names.setParameter(QStringLiteral("YearId"), YearId);
    names.setParameter(QStringLiteral("PadId"), PaddockId);
    if (!names.isActive())
        names.open();
    const db::Field* name = names.fieldByName(QStringLiteral("RevName"));
    return name->isNull() ? QStringLiteral("Null") : name->asString();
}

QStringList TMainDataModule::GetRevenueNames(int YearId, int PaddockId)
{
    db::Dataset& names = *ADODataSetRevName;
    // Closed first, so the call below opens the query afresh with these ids rather than reading an
    // earlier result.
    names.close();
    // Called only to set the parameters and open the query; its returned name is dropped.
    GetRevenueName(YearId, PaddockId);
    QStringList out;
    // Emptiness by the rows, not by the text: a product may well be called "Null".
    if (!names.isEmpty()) {
        const db::Field* name = names.fieldByName(QStringLiteral("RevName"));
        // Walks every row from the first and skips null names. Duplicates are not removed here, so
        // the names are distinct only as far as the query makes them so.
        for (names.first(); !names.eof(); names.next()) {
            if (!name->isNull())
                out << name->asString();
        }
    }
    // Closed afterwards, so a later GetRevenueName runs the query again instead of reading past
    // its last row.
    names.close();
    return out;
}

std::optional<Money> TMainDataModule::GetRevenueUnitPrice(const QString& RevName, int PaddockId,
                                                          int YearId)
{
    db::Dataset& prices = *ADODataSetRevUC;
    // Reopened on every call, unlike the name query, so each lookup reads the rows for exactly
    // these three parameters.
    prices.close();
    prices.setParameter(QStringLiteral("PadID"), PaddockId);
    prices.setParameter(QStringLiteral("RName"), RevName);
    prices.setParameter(QStringLiteral("YearId"), YearId);
    prices.open();
    // With no line for that name, field and season, the result is no value rather than zero, so a
    // missing price differs from a price of 0.
    if (prices.isEmpty())
        return std::nullopt;
    // Only the first row counts when several lines share the name.
    prices.first();
    const db::Field* price = prices.fieldByName(QStringLiteral("UnitCost"));
    if (price->isNull())
        return std::nullopt;
    return price->asMoney();
}

std::optional<double> TMainDataModule::GetRevenueYield(const QString& RevName, int PaddockId,
                                                       int YearId)
{
    db::Dataset& yields = *ADODataSetGetYield;
    yields.close();
    yields.setParameter(QStringLiteral("RName"), RevName);
    yields.setParameter(QStringLiteral("PadId"), PaddockId);
    yields.setParameter(QStringLiteral("YearId"), YearId);
    yields.open();
    // The same rule as for the price: an empty result or a null yield gives no value, and the
    // first row wins.
    if (yields.isEmpty())
        return std::nullopt;
    yields.first();
    const db::Field* yield = yields.fieldByName(QStringLiteral("RevYield"));
    if (yield->isNull())
        return std::nullopt;
    return yield->asFloat();
}

} // namespace fb::data
