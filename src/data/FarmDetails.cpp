/*
 * Reads and writes the property address and occupier of farms in agr.FarmDetails. The statement
 * texts built here carry their values inline through sql::id and sql::quoted. Reads go through the
 * connection's run() and take either the first row or every row keyed by FarmId. A store goes
 * through the data module's Submit as a delete followed by an optional insert, so the farm is left
 * with one row or none. farmDetailsProblem is the length check to make before storing.
 */
#include "data/FarmDetails.h"

#include "data/MainDataModule.h"
#include "data/SqlText.h"
#include "platform/db/Connection.h"

namespace fb::data {

namespace {

// These are the largest lengths farmDetailsProblem accepts, counted by QString::size(), which
// counts UTF-16 code units.
constexpr qsizetype AddressWidth = 150;
constexpr qsizetype OccupierWidth = 50;

// An empty field is written as SQL NULL, not as an empty string literal.
QString textOrNull(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("NULL") : sql::quoted(text);
}

// The column at first holds the address and the next one the occupier. readFarmDetails passes 0;
// readBusinessFarmDetails passes 1 because FarmId comes first in its rows.
FarmDetails detailsFromRow(const QVariantList& row, int first)
{
    return FarmDetails{row.value(first).toString(), row.value(first + 1).toString()};
}

} // namespace

QString farmDetailsProblem(const FarmDetails& details)
{
    // The address is checked first, so when both fields are too long only the address is reported.
    // For example, a 151-character address is refused.
    if (details.propertyAddress.size() > AddressWidth)
        return QStringLiteral("The property address can hold %1 characters; please shorten it.")
            .arg(AddressWidth);
    if (details.occupier.size() > OccupierWidth)
        return QStringLiteral("The owner or occupier can hold %1 characters; please shorten it.")
            .arg(OccupierWidth);
    return {};
}

namespace farmdetails {

QString farmQuery(int farmId)
{
    return QStringLiteral("SELECT PropertyAddress, Occupier FROM agr.FarmDetails WHERE FarmId = ") +
           sql::id(farmId);
}

QString businessQuery(int busId)
{
    return QStringLiteral("SELECT agr.FarmDetails.FarmId, agr.FarmDetails.PropertyAddress, "
                          "agr.FarmDetails.Occupier FROM agr.FarmDetails, agr.Farm WHERE "
                          "agr.FarmDetails.FarmId = agr.Farm.FarmId AND agr.Farm.BusId = ") +
           sql::id(busId);
}

QString deleteText(int farmId)
{
    return QStringLiteral("DELETE FROM agr.FarmDetails WHERE FarmId = ") + sql::id(farmId);
}

QString insertText(int farmId, const FarmDetails& details)
{
    return QStringLiteral("INSERT INTO agr.FarmDetails (FarmId, PropertyAddress, Occupier) "
                          "VALUES (") +
           sql::id(farmId) + QStringLiteral(", ") + textOrNull(details.propertyAddress) +
           QStringLiteral(", ") + textOrNull(details.occupier) + u')';
}

} // namespace farmdetails

FarmDetails readFarmDetails(TMainDataModule& dm, int farmId)
{
    const db::ResultSet result = dm.FurrowbookConnection->run(farmdetails::farmQuery(farmId));
    // A farm with no row reads as empty details.
    return result.rows.isEmpty() ? FarmDetails{} : detailsFromRow(result.rows.first(), 0);
}

QHash<int, FarmDetails> readBusinessFarmDetails(TMainDataModule& dm, int busId)
{
    const db::ResultSet result = dm.FurrowbookConnection->run(farmdetails::businessQuery(busId));
    QHash<int, FarmDetails> byFarm;
    for (const QVariantList& row : result.rows)
        byFarm.insert(row.value(0).toInt(), detailsFromRow(row, 1));
    return byFarm;
}

void storeFarmDetails(TMainDataModule& dm, int farmId, const FarmDetails& details)
{
    // The delete always runs. The insert runs only when some detail is non-empty, so clearing both
    // fields removes the row.
    dm.Submit(farmdetails::deleteText(farmId));
    if (!details.isEmpty())
        dm.Submit(farmdetails::insertText(farmId, details));
}

} // namespace fb::data
