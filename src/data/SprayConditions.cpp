/*
 * Checks, writes and reads the extra conditions of a spray, kept in agr.SprayConditions with one
 * row per SprayId. conditionsProblem vets a SprayConditions before it is stored.
 * storeSprayConditions then submits a delete of the spray's row and, when the conditions are not
 * wholly empty, an insert, so saving replaces the row rather than updating it. insertText and
 * cropQuery both follow the Columns list, and conditionsFromRow reads by position in that same
 * order, so a column added to Columns must go into insertText's values and conditionsFromRow's
 * indices at the same place. readSprayConditions runs cropQuery and passes each row, past its
 * leading SprayId, to conditionsFromRow.
 */
#include "data/SprayConditions.h"

#include "data/MainDataModule.h"
#include "data/SqlText.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace fb::data {

namespace {

// The columns in the order the statements name them.
const QString Columns = QStringLiteral(
    "StartTime, FinishTime, WindSpeed, WindDirection, Temperature, Humidity, Rain, Equipment, "
    "PaddockOrder, ApplicatorAddress, ApplicatorPhone");

// Empty text is written as NULL rather than '', and a NULL reads back as empty text, so the two
// round-trip alike.
QString textOrNull(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("NULL") : sql::quoted(text);
}

// An unset value becomes NULL; a set one is written unquoted in sql::number's general form, e.g.
// 12.5 as 12.5.
QString numberOrNull(std::optional<double> value)
{
    return value ? sql::number(*value) : QStringLiteral("NULL");
}

// Set times go through sql::dateTimeYmd, which keeps the minute and throws DatabaseError when the
// date is invalid; unset times become NULL.
QString timeOrNull(const std::optional<QDateTime>& at)
{
    return at ? sql::dateTimeYmd(*at) : QStringLiteral("NULL");
}

// Tries the variant's own datetime conversion first and ISO 8601 text second; a value neither can
// read becomes no time rather than an invalid QDateTime.
std::optional<QDateTime> timeFrom(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    QDateTime at = v.toDateTime();
    if (!at.isValid())
        at = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

std::optional<double> numberFrom(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // isNull is tested as well as ok, so a null value is never taken as a number even where the
    // conversion succeeds.
    return v.isNull() || !ok ? std::nullopt : std::optional<double>(d);
}

// Empty when the text fits; length is counted in QString units, e.g. 51 characters of equipment
// against 50 gives the message naming 50.
QString limitProblem(const QString& text, qsizetype width, const QString& what)
{
    if (text.size() <= width)
        return {};
    return QStringLiteral("The %1 can hold %2 characters; please shorten it.").arg(what).arg(width);
}

} // namespace

bool SprayConditions::isEmpty() const
{
    // Equal to a default-constructed value only when every optional is unset and every string is
    // empty; text of blanks alone counts as not empty.
    return *this == SprayConditions{};
}

const QStringList& compassPoints()
{
    // Built once on first call; the validator only tests membership, so the match is exact and
    // case-sensitive: "n" is refused.
    static const QStringList points = {
        QStringLiteral("N"), QStringLiteral("NNE"), QStringLiteral("NE"), QStringLiteral("ENE"),
        QStringLiteral("E"), QStringLiteral("ESE"), QStringLiteral("SE"), QStringLiteral("SSE"),
        QStringLiteral("S"), QStringLiteral("SSW"), QStringLiteral("SW"), QStringLiteral("WSW"),
        QStringLiteral("W"), QStringLiteral("WNW"), QStringLiteral("NW"), QStringLiteral("NNW"),
    };
    return points;
}

const QStringList& rainLevels()
{
    static const QStringList levels = {QStringLiteral("None"), QStringLiteral("Light"),
                                       QStringLiteral("Heavy")};
    return levels;
}

QString conditionsProblem(const SprayConditions& c)
{
    // Returns only the first problem found, in this fixed order; unset optionals and empty strings
    // pass every check. Bounds are inclusive: wind speed 150 and humidity 0 are accepted.
    if (c.windSpeed && (*c.windSpeed < 0 || *c.windSpeed > 150))
        return QStringLiteral("The wind speed must be between 0 and 150 km/h.");
    if (c.humidity && (*c.humidity < 0 || *c.humidity > 100))
        return QStringLiteral("The humidity must be between 0 and 100 %.");
    if (c.temperature && (*c.temperature < -50 || *c.temperature > 60))
        return QStringLiteral("The temperature must be between -50 and 60 \u00B0C.");
    if (c.start && c.finish && *c.finish < *c.start)
        return QStringLiteral("The spray cannot finish before it starts.");
    // A finish without a start is refused, while a start without a finish is allowed.
    if (c.finish && !c.start)
        return QStringLiteral("Please enter the start time as well as the finish.");
    if (!c.windDirection.isEmpty() && !compassPoints().contains(c.windDirection))
        return QStringLiteral("The wind direction must be one of the 16 compass points, N to NNW.");
    if (!c.rain.isEmpty() && !rainLevels().contains(c.rain))
        return QStringLiteral("The rain must be None, Light or Heavy.");
    if (c.paddockOrder && *c.paddockOrder < 1)
        return QStringLiteral("The order of the field in the day must be 1 or more.");
    // All three messages are built before any is tested, and the first non-empty one in list order
    // wins. The address and phone widths, 100 and 30, match those declareSprayRecordFields gives
    // those fields.
    for (const QString& problem :
         {limitProblem(c.equipment, 50, QStringLiteral("equipment")),
          limitProblem(c.applicatorAddress, 100, QStringLiteral("applicator's address")),
          limitProblem(c.applicatorPhone, 30, QStringLiteral("applicator's phone"))}) {
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

namespace sprayconditions {

// Prefixes each name in Columns with the table, so the result has SprayId at column 0 and Columns
// from column 1 on, the layout conditionsFromRow(row, 1) reads. The join in the WHERE clause
// leaves out sprays with no conditions row.
QString cropQuery(int yearId, int padId, int cropId)
{
    QString columns;
    // Splitting on ", " relies on Columns separating its names with exactly that text.
    for (const QString& c : Columns.split(QStringLiteral(", ")))
        columns += QStringLiteral(", agr.SprayConditions.") + c;
    return QStringLiteral("SELECT agr.SprayConditions.SprayId") + columns +
           QStringLiteral(" FROM agr.SprayConditions, agr.Spray WHERE agr.SprayConditions.SprayId "
                          "= agr.Spray.SprayId AND agr.Spray.YearId = ") +
           sql::id(yearId) + QStringLiteral(" AND agr.Spray.PaddockId = ") + sql::id(padId) +
           QStringLiteral(" AND agr.Spray.CropId = ") + sql::id(cropId);
}

QString deleteText(int sprayId)
{
    return QStringLiteral("DELETE FROM agr.SprayConditions WHERE SprayId = ") + sql::id(sprayId);
}

QString insertText(int sprayId, const SprayConditions& c)
{
    // Values follow SprayId in Columns order; each empty or unset one becomes NULL, and text is
    // quoted with its inner quotes doubled.
    const QStringList values = {
        sql::id(sprayId),
        timeOrNull(c.start),
        timeOrNull(c.finish),
        numberOrNull(c.windSpeed),
        textOrNull(c.windDirection),
        numberOrNull(c.temperature),
        numberOrNull(c.humidity),
        textOrNull(c.rain),
        textOrNull(c.equipment),
        c.paddockOrder ? sql::id(*c.paddockOrder) : QStringLiteral("NULL"),
        textOrNull(c.applicatorAddress),
        textOrNull(c.applicatorPhone),
    };
    return QStringLiteral("INSERT INTO agr.SprayConditions (SprayId, ") + Columns +
           QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + u')';
}

} // namespace sprayconditions

SprayConditions conditionsFromRow(const QVariantList& row, int first)
{
    SprayConditions c;
    // row.value gives a null QVariant past the end of a short row, so columns missing from it read
    // as unset or empty. Indices 0 to 10 cover the eleven columns of Columns.
    const auto at = [&row, first](int i) { return row.value(first + i); };
    c.start = timeFrom(at(0));
    c.finish = timeFrom(at(1));
    c.windSpeed = numberFrom(at(2));
    c.windDirection = at(3).toString();
    c.temperature = numberFrom(at(4));
    c.humidity = numberFrom(at(5));
    c.rain = at(6).toString();
    c.equipment = at(7).toString();
    // A fractional order is cut toward zero by int(), e.g. 2.7 gives 2.
    if (const std::optional<double> order = numberFrom(at(8)))
        c.paddockOrder = int(*order);
    c.applicatorAddress = at(9).toString();
    c.applicatorPhone = at(10).toString();
    return c;
}

QHash<int, SprayConditions> readSprayConditions(TMainDataModule& dm, int yearId, int padId,
                                                int cropId)
{
    const db::ResultSet result =
        dm.FurrowbookConnection->run(sprayconditions::cropQuery(yearId, padId, cropId));
    QHash<int, SprayConditions> bySpray;
    // QHash::insert replaces, so a SprayId appearing in two rows keeps the later row.
    for (const QVariantList& row : result.rows)
        bySpray.insert(row.value(0).toInt(), conditionsFromRow(row, 1));
    return bySpray;
}

void storeSprayConditions(TMainDataModule& dm, int sprayId, const SprayConditions& conditions)
{
    // The delete runs even when an insert follows, so the spray's stored row is replaced rather
    // than added to; empty conditions leave it with none.
    dm.Submit(sprayconditions::deleteText(sprayId));
    if (!conditions.isEmpty())
        dm.Submit(sprayconditions::insertText(sprayId, conditions));
}

void removeSprayConditions(TMainDataModule& dm, int sprayId)
{
    dm.Submit(sprayconditions::deleteText(sprayId));
}

} // namespace fb::data
