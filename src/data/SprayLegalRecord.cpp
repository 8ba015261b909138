/*
 * Decides what a spray's legal record lacks and when it is overdue, and fills a read-only dataset
 * with a farm's record for a season. declareSprayRecordFields must run first, declaring one field
 * for each column of farmText plus the calculated Start, Finish, Quantity and Missing; farmText
 * aliases every column to its bare name so those field names match. openSprayRecord then installs
 * a per-row handler that rebuilds a SprayRecordEntry from the row's fields and writes the
 * calculated fields from it, Missing through missingFields, before opening the dataset on
 * farmText's statement.
 */
#include "data/SprayLegalRecord.h"

#include "data/SqlText.h"
#include "data/catalogue/CatalogueFields.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace fb::data {

namespace {

std::optional<double> numberOf(const db::Field& field)
{
    // A NULL stays unset rather than reading as 0, so a blank rate or area is reported as missing.
    return field.isNull() ? std::nullopt : std::optional<double>(field.asFloat());
}

std::optional<QDateTime> timeOf(const db::Field& field)
{
    return field.isNull() ? std::nullopt : std::optional<QDateTime>(field.asDateTime());
}

QString textOf(const db::Field& field)
{
    // Trimmed, so text of blanks alone reads as empty and counts as missing.
    return field.asString().trimmed();
}

} // namespace

QStringList missingFields(const SprayRecordEntry& e)
{
    const SprayConditions& c = e.conditions;
    QStringList missing;
    // Each call appends its name when the test fails, so the list keeps the call order: an entry
    // lacking only wind direction and phone gives Wind Direction, then Applicator Phone. Finish,
    // temperature, humidity, rain, equipment and the field's order in the day are not required.
    const auto need = [&missing](bool present, const char* name) {
        if (!present)
            missing << QLatin1String(name);
    };
    // In the order the record lists them: the product, the date and time, the crop, the rate
    // and area, the property, the weather at the start, and who applied it.
    need(e.date.isValid(), "Date");
    need(c.start.has_value(), "Start");
    need(!e.crop.trimmed().isEmpty(), "Crop");
    need(!e.product.trimmed().isEmpty(), "Product");
    need(e.rate.has_value(), "Rate");
    need(e.area.has_value(), "Area");
    need(!e.propertyAddress.trimmed().isEmpty(), "Property Address");
    need(c.windSpeed.has_value(), "Wind Speed");
    // Wind direction is not trimmed here; openSprayRecord reads it through textOf, which trims it.
    need(!c.windDirection.isEmpty(), "Wind Direction");
    need(!e.operatorName.trimmed().isEmpty(), "Operator");
    need(!c.applicatorAddress.trimmed().isEmpty(), "Applicator Address");
    need(!c.applicatorPhone.trimmed().isEmpty(), "Applicator Phone");
    return missing;
}

bool isOverdue(const SprayRecordEntry& entry, const QDateTime& now)
{
    // Measures time only and does not call missingFields, so whether the record is incomplete is
    // left to the caller. An undated entry is never overdue.
    if (!entry.date.isValid())
        return false;
    // With a start of 07:30 the entry is overdue once now is past 07:30 two days later; with no
    // start the limit is the midnight two days after the spray's day began. The comparison is
    // strict, so exactly 48 hours is not yet overdue.
    const QDateTime sprayed =
        onSprayDay(entry.date, entry.conditions.start).value_or(entry.date.startOfDay());
    return sprayed.addSecs(qint64(RecordWithinHours) * 3600) < now;
}

std::optional<QDateTime> onSprayDay(QDate date, const std::optional<QDateTime>& time)
{
    // Keeps only the hour and minute of time and sets them on date, so seconds and the time's own
    // date are dropped and a start stored against another day still lands on the spray's day.
    if (!date.isValid() || !time || !time->isValid())
        return std::nullopt;
    return QDateTime(date, QTime(time->time().hour(), time->time().minute()));
}

namespace sprayrecord {

// Joins each spray of the year on the farm's fields to its field and crop; the LEFT JOIN keeps
// sprays with no conditions row, whose conditions columns come back NULL. Only sprays dated
// strictly after from are listed, so an undated spray never appears.
QString farmText(int yearId, int farmId, QDate from)
{
    // Each column named as the record's fields are, whatever the server calls a qualified one.
    const QStringList columns = {
        QStringLiteral("agr.Spray.SprayId"),
        QStringLiteral("agr.Spray.SpraySprayedDate"),
        QStringLiteral("agr.SprayConditions.StartTime"),
        QStringLiteral("agr.SprayConditions.FinishTime"),
        QStringLiteral("agr.Paddock.PaddockName"),
        QStringLiteral("agr.Crop.CropName"),
        QStringLiteral("agr.Spray.SprayName"),
        QStringLiteral("agr.Spray.SprayRate"),
        QStringLiteral("agr.Spray.SprayArea"),
        QStringLiteral("agr.SprayConditions.WindSpeed"),
        QStringLiteral("agr.SprayConditions.WindDirection"),
        QStringLiteral("agr.SprayConditions.Temperature"),
        QStringLiteral("agr.SprayConditions.Humidity"),
        QStringLiteral("agr.SprayConditions.Rain"),
        QStringLiteral("agr.SprayConditions.Equipment"),
        QStringLiteral("agr.SprayConditions.PaddockOrder"),
        QStringLiteral("agr.Spray.SprayOperator"),
        QStringLiteral("agr.SprayConditions.ApplicatorAddress"),
        QStringLiteral("agr.SprayConditions.ApplicatorPhone"),
    };
    QStringList named;
    for (const QString& column : columns)
        named << column + QStringLiteral(" AS ") + column.section(u'.', -1);
    return QStringLiteral("SELECT ") + named.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM agr.Spray INNER JOIN agr.Paddock ON agr.Spray.PaddockId = "
               "agr.Paddock.PaddockId INNER JOIN agr.Crop ON agr.Spray.CropId = agr.Crop.CropId "
               "LEFT JOIN agr.SprayConditions ON agr.SprayConditions.SprayId = "
               "agr.Spray.SprayId WHERE agr.Spray.YearId = ") +
           sql::id(yearId) + QStringLiteral(" AND agr.Paddock.FarmId = ") + sql::id(farmId) +
           QStringLiteral(" AND agr.Spray.SpraySprayedDate > ") + sql::dateYmd(from) +
           QStringLiteral(" ORDER BY agr.Spray.SpraySprayedDate, agr.SprayConditions.StartTime, "
                          "agr.SprayConditions.PaddockOrder, agr.Paddock.PaddockName, "
                          "agr.Spray.SprayId");
}

} // namespace sprayrecord

void declareSprayRecordFields(db::Dataset& rows)
{
    using namespace catalogue;
    db::Dataset* ds = &rows;
    // Names and order match farmText's 19 aliases, one data field each, with Start, Finish,
    // Quantity and Missing added as calculated fields that openSprayRecord's handler fills.
    intField(ds, QStringLiteral("SprayId"));
    dateField(ds, QStringLiteral("SpraySprayedDate"), DayFirst);
    dateField(ds, QStringLiteral("StartTime"));
    dateField(ds, QStringLiteral("FinishTime"));
    // The times of day alone: the date is the record's first column.
    calcText(ds, QStringLiteral("Start"));
    calcText(ds, QStringLiteral("Finish"));
    textField(ds, QStringLiteral("PaddockName"));
    textField(ds, QStringLiteral("CropName"));
    textField(ds, QStringLiteral("SprayName"));
    floatField(ds, QStringLiteral("SprayRate"), TwoDecimals);
    floatField(ds, QStringLiteral("SprayArea"), OneDecimal);
    calcFloat(ds, QStringLiteral("Quantity"), TwoDecimals);
    floatField(ds, QStringLiteral("WindSpeed"), OneDecimal);
    textField(ds, QStringLiteral("WindDirection"), 3);
    floatField(ds, QStringLiteral("Temperature"), OneDecimal);
    floatField(ds, QStringLiteral("Humidity"), QStringLiteral("0"));
    textField(ds, QStringLiteral("Rain"), 10);
    textField(ds, QStringLiteral("Equipment"));
    intField(ds, QStringLiteral("PaddockOrder"));
    textField(ds, QStringLiteral("SprayOperator"));
    textField(ds, QStringLiteral("ApplicatorAddress"), 100);
    textField(ds, QStringLiteral("ApplicatorPhone"), 30);
    calcText(ds, QStringLiteral("Missing"));
    // Read-only, so only the handler writes anything, and only to the calculated fields.
    rows.setReadOnly(true);
}

void openSprayRecord(db::Dataset& rows, int yearId, int farmId, QDate from,
                     const QString& propertyAddress)
{
    // Closed first so the handler and command can be replaced before reopening; propertyAddress is
    // captured by value, so every row uses the address given at this call.
    rows.close();
    // Runs for each row: rebuilds only the parts of an entry that missingFields checks, then
    // writes the calculated fields from it.
    rows.onCalcFields = [propertyAddress](db::Dataset& d) {
        const auto f = [&d](const char* name) { return d.fieldByName(QLatin1String(name)); };
        SprayRecordEntry entry;
        entry.date = f("SpraySprayedDate")->asDateTime().date();
        entry.product = textOf(*f("SprayName"));
        entry.crop = textOf(*f("CropName"));
        entry.rate = numberOf(*f("SprayRate"));
        entry.area = numberOf(*f("SprayArea"));
        entry.operatorName = textOf(*f("SprayOperator"));
        entry.propertyAddress = propertyAddress;
        SprayConditions& c = entry.conditions;
        c.start = timeOf(*f("StartTime"));
        c.windSpeed = numberOf(*f("WindSpeed"));
        c.windDirection = textOf(*f("WindDirection"));
        c.applicatorAddress = textOf(*f("ApplicatorAddress"));
        c.applicatorPhone = textOf(*f("ApplicatorPhone"));
        // The name's first letter picks Start for StartTime and Finish for FinishTime; a NULL time
        // leaves the calculated field unset.
        for (const char* name : {"StartTime", "FinishTime"}) {
            if (const std::optional<QDateTime> at = timeOf(*f(name)))
                f(name[0] == 'S' ? "Start" : "Finish")
                    ->setAsString(at->time().toString(QStringLiteral("HH:mm")));
        }
        // Rate times area, e.g. rate 2.5 over area 40 gives 100; with either NULL Quantity is left
        // unset.
        if (entry.rate && entry.area)
            f("Quantity")->setAsFloat(*entry.rate * *entry.area);
        // Names joined by "; ", e.g. "Start; Wind Speed"; empty when the record is complete.
        f("Missing")->setAsString(missingFields(entry).join(QStringLiteral("; ")));
    };
    rows.setCommandText(sprayrecord::farmText(yearId, farmId, from));
    rows.open();
}

} // namespace fb::data
