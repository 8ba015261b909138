#include "reporting/GrossMarginLists.h"

#include "data/LineRules.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace fb::reporting {

namespace {

const db::Field& field(const db::Dataset& rows, const char* name)
{
    return *rows.fieldByName(QLatin1String(name));
}

std::optional<double> floatOf(const db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

std::optional<Money> moneyOf(const db::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<Money>(f.asMoney());
}

/**
 * The value per hectare by the line rule behind the tabs' calculated Cost field, so that the
 * report prints the same figure whether or not a tab's calculate rule is installed (the admin
 * tool installs none). Empty where a factor is missing or the product leaves money's range.
 */
std::optional<Money> perHectare(const std::optional<Money>& unitCost,
                                const std::optional<double>& quantityPerHa,
                                Money (*rule)(Money, double))
{
    if (!unitCost || !quantityPerHa)
        return std::nullopt;
    try {
        return rule(*unitCost, *quantityPerHa);
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
}

AListObj lineOf(const db::Dataset& rows, const char* date, const char* name, const char* area,
                const char* quantity, const char* total, Money (*rule)(Money, double))
{
    AListObj line;
    const db::Field& when = field(rows, date);
    if (!when.isNull())
        line.LineDate = when.asDateTime();
    line.LineName = field(rows, name).asString();
    line.Area = floatOf(field(rows, area));
    line.QuantityPerHa = floatOf(field(rows, quantity));
    line.UnitCost = moneyOf(field(rows, "UnitCost"));
    line.CostPerHa = perHectare(line.UnitCost, line.QuantityPerHa, rule);
    line.LineTotal = moneyOf(field(rows, total));
    return line;
}

} // namespace

AListObj revenueLineOf(const db::Dataset& revenue)
{
    return lineOf(revenue, "RevDate", "RevName", "RevPadSize", "RevYield", "Revenue",
                  &lines::revenuePerHectare);
}

AListObj expenseLineOf(const db::Dataset& expenses)
{
    AListObj line = lineOf(expenses, "ExpDate", "ExpName", "ExpPadSize", "ExpQuantity", "Expenses",
                           &lines::costPerHectare);
    line.CatId = field(expenses, "ExpCatID").asInteger();
    return line;
}

} // namespace fb::reporting
