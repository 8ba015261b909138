/*
 * Builds the text of the price list's insert and update statements and the filter strings for its
 * rows. Every value goes through the sql writers, so an invalid date throws DatabaseError before
 * any text is returned.
 */
#include "data/StoredCostStatements.h"

#include "data/SqlText.h"

namespace fb::data::storedcosts {

QString insertText(const QString& name, int catId, int busId, Money unitCost, QDate date)
{
    // The two blanks before [ExpCatId] are part of the statement as the server has always had it.
    return QStringLiteral("INSERT agr.[StoredCosts] ([ExpName], [StoredCostsDate], [UnitCost],  "
                          "[ExpCatId], [BusId]) VALUES (") +
           sql::quoted(name) + u',' + sql::dateYmd(date) + u',' + sql::money(unitCost) + u',' +
           sql::id(catId) + u',' + sql::id(busId) + u')';
}

QString updateText(int storedCostsId, const QString& name, Money unitCost, QDate date)
{
    // Only the row whose StoredCostsID matches changes; an id that matches no row changes nothing.
    return QStringLiteral("UPDATE agr.[StoredCosts] SET [ExpName] = ") + sql::quoted(name) +
           QStringLiteral(", [StoredCostsDate] = ") + sql::dateYmd(date) +
           QStringLiteral(", [UnitCost] = ") + sql::money(unitCost) +
           QStringLiteral(" WHERE StoredCostsID = ") + sql::id(storedCostsId);
}

QString filterOfCategory(int catId, int busId)
{
    // Unquoted ids joined by a lower-case and, e.g. ExpCatId = 3 and BusId = 1.
    return QStringLiteral("ExpCatId = ") + sql::id(catId) + QStringLiteral(" and BusId = ") +
           sql::id(busId);
}

QString filterOfBusiness(int busId)
{
    return QStringLiteral("BusId = ") + sql::id(busId);
}

} // namespace fb::data::storedcosts
