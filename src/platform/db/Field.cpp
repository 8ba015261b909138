/*
 * Converts values into a field's type and turns them into text and back. A Field holds no value of
 * its own: value() and the writes go through its Dataset to the current record. Every write except
 * clear() passes through convert(), which maps any QVariant to the field's type or raises
 * ConversionError with a message saying what the field wants. The as readers convert the stored
 * value the same way and fall back to zero or empty, except asMoney, which raises. displayText
 * applies the display format, while editText and setEditText use the edit format for dates.
 */
#include "platform/db/Field.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/rtl/DateText.h"
#include "platform/rtl/DisplayFormat.h"
#include "platform/rtl/NumberText.h"

#include <cmath>
#include <limits>

namespace fb::db {

namespace {

// Money is recognised by its exact meta type; the other checks below go by built-in type ids.
bool isMoney(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

QString shown(const QVariant& v)
{
    return isMoney(v) ? v.value<Money>().toGeneralString() : v.toString();
}

// Gives an integer only when nothing is lost. A Money with a fraction, a fractional, infinite or
// NaN double, or a number outside the qint32 range all give nullopt. Money is held in raw units of
// 1/Scale, so a raw value of 3 × Scale gives 3, and any remainder is refused.
std::optional<qint32> toInteger(const QVariant& v)
{
    if (isMoney(v)) {
        const Money m = v.value<Money>();
        if (m.raw() % Money::Scale != 0)
            return std::nullopt;
        return qint32(m.raw() / Money::Scale);
    }
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<qint32>::min() ||
            d > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(d);
    }
    case QMetaType::QString:
        return typedInteger(v.toString());
    // Other types go through toLongLong, whose ok flag rejects values with no integer reading. The
    // range check then refuses, for example, 3000000000, which is above 2147483647.
    default: {
        bool ok = false;
        const qlonglong l = v.toLongLong(&ok);
        if (!ok || l < std::numeric_limits<qint32>::min() || l > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(l);
    }
    }
}

std::optional<double> toFloat(const QVariant& v)
{
    // Money is never refused here. Text goes through typedFloat, and anything else counts as a
    // number when QVariant reports ok.
    if (isMoney(v))
        return v.value<Money>().toDouble();
    if (v.metaType().id() == QMetaType::QString)
        return typedFloat(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

/** Raises MoneyOverflow for a number beyond the money range. */
std::optional<Money> toMoney(const QVariant& v)
{
    if (isMoney(v))
        return v.value<Money>();
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return typedMoney(v.toString());
    // Integers go through fromInt rather than through a double, so a large whole amount is not
    // rounded on the way.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money::fromInt(v.toLongLong());
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Infinite or NaN doubles are refused here rather than passed to fromDouble.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return Money::fromDouble(d);
}

std::optional<QDateTime> toDateTime(const QVariant& v)
{
    // Only date-times, dates and text convert. A date becomes the start of that day in local time.
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QString: {
        const QString text = v.toString().trimmed();
        // Formats are tried in order and the first valid parse wins. "2008-03-25 14:30:00" matches
        // the first, "2008-03-25" matches only the last, and text that fits none of them is left
        // to strToDate.
        for (const QString& format :
             {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
              QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime dt = QDateTime::fromString(text, format);
            if (dt.isValid())
                return dt;
        }
        if (const std::optional<QDate> d = strToDate(text))
            return d->startOfDay();
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

Field::Field(Dataset* dataset, QString name, FieldType type, int size, bool calculated)
    : m_dataset(dataset)
    , m_name(std::move(name))
    , m_type(type)
    , m_size(size)
    , m_calculated(calculated)
{}

QVariant Field::value() const
{
    return m_dataset->fieldValue(*this);
}

// convert runs before the dataset sees the value, so a refused value leaves the record as it was.
void Field::setValue(const QVariant& value)
{
    m_dataset->setFieldValue(*this, convert(value));
}

bool Field::isNull() const
{
    return value().isNull();
}

// Clearing writes null straight to the dataset without convert, which would return null anyway.
void Field::clear()
{
    m_dataset->setFieldValue(*this, QVariant());
}

QVariant Field::convert(const QVariant& value) const
{
    return convert(value, displayLabel());
}

// Invalid and null input stays null for every type. Cases that break fall through to the
// ConversionError after the switch, while Boolean, Text and Unknown always return. For example, an
// Integer field given 12.5 gets nullopt from toInteger and raises "Qty must be a whole number, for
// example 12".
QVariant Field::convert(const QVariant& value, const QString& shownName) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (const std::optional<qint32> i = toInteger(value))
            return QVariant(*i);
        break;
    case FieldType::Float:
        if (const std::optional<double> d = toFloat(value))
            return QVariant(*d);
        break;
    case FieldType::Money:
        // A MoneyOverflow from toMoney becomes a ConversionError naming the field and the money
        // range, so callers have only ConversionError to catch.
        try {
            if (const std::optional<Money> m = toMoney(value))
                return QVariant::fromValue(*m);
        } catch (const MoneyOverflow&) {
            throw ConversionError(
                QStringLiteral("%1 must be an amount between -922,337,203,685,477.58 and "
                               "922,337,203,685,477.58")
                    .arg(shownName));
        }
        break;
    case FieldType::DateTime:
        if (const std::optional<QDateTime> dt = toDateTime(value))
            return QVariant(*dt);
        break;
    case FieldType::Boolean:
        return QVariant(value.toBool());
    case FieldType::Text: {
        // Any value is accepted as text. When a size is set, longer text is cut to m_size
        // characters, so size 4 turns "Paddock" into "Padd".
        QString s = shown(value);
        if (m_size > 0 && s.size() > m_size)
            s.truncate(m_size);
        return s;
    }
    // Unknown keeps the value as it was given, with no conversion.
    case FieldType::Unknown:
        return value;
    }
    throw ConversionError(wrongValueMessage(shownName));
}

QString Field::wrongValueMessage(const QString& shownName) const
{
    // Says what the cell wants, with a value of that kind as it would be typed.
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        return QStringLiteral("%1 must be a whole number, for example 12").arg(shownName);
    case FieldType::Float:
        return QStringLiteral("%1 must be a number, for example 40.5").arg(shownName);
    case FieldType::Money:
        return QStringLiteral("%1 must be an amount, for example 12.50").arg(shownName);
    case FieldType::DateTime: {
        // The example date is written in the edit format when one is set, so the message shows
        // what the user must type.
        const QDate example(2008, 3, 25);
        return QStringLiteral("%1 must be a date, for example %2")
            .arg(shownName,
                 m_editFormat.isEmpty() ? dateToStr(example) : formatDate(m_editFormat, example));
    }
    default:
        return QStringLiteral("%1 does not take this value").arg(shownName);
    }
}

qint32 Field::asInteger() const
{
    const QVariant v = value();
    // A value that does not convert also reads 0, so a 0 here does not prove that the stored value
    // was 0 or null.
    return v.isNull() ? 0 : toInteger(v).value_or(0);
}

double Field::asFloat() const
{
    const QVariant v = value();
    return v.isNull() ? 0.0 : toFloat(v).value_or(0.0);
}

Money Field::asMoney() const
{
    // Unlike the other readers, a stored value that is no amount raises ConversionError instead of
    // reading 0. MoneyOverflow is caught so that it takes the same path.
    const QVariant v = value();
    if (v.isNull())
        return Money();
    try {
        if (const std::optional<Money> m = toMoney(v))
            return *m;
    } catch (const MoneyOverflow&) {
        // more than money holds: refused as any other value that is no amount
    }
    throw ConversionError(QStringLiteral("'%1' is not a valid currency value").arg(shown(v)));
}

QString Field::asString() const
{
    // asString is the edit text, so dates ignore the display format and a midnight time is
    // dropped.
    return editText(value());
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return v.isNull() ? QDateTime() : toDateTime(v).value_or(QDateTime());
}

QString Field::displayText(const QVariant& v) const
{
    // Money, doubles and integers use the display format when one is set, and integers are
    // formatted as doubles under it. A date-time without a display format falls back to editText.
    if (v.isNull())
        return QString();
    if (isMoney(v))
        return m_displayFormat.isEmpty() ? v.value<Money>().toGeneralString()
                                         : formatMoney(m_displayFormat, v.value<Money>());
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return m_displayFormat.isEmpty() ? floatToStr(v.toDouble())
                                         : formatFloat(m_displayFormat, v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return m_displayFormat.isEmpty() ? v.toString()
                                         : formatFloat(m_displayFormat, v.toDouble());
    case QMetaType::QDateTime: {
        if (!m_displayFormat.isEmpty())
            return formatDateTime(m_displayFormat, v.toDateTime());
        return editText(v);
    }
    default:
        return v.toString();
    }
}

QString Field::editText(const QVariant& v) const
{
    if (v.isNull())
        return QString();
    if (isMoney(v))
        return v.value<Money>().toGeneralString();
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return floatToStr(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        QString text =
            m_editFormat.isEmpty() ? dateToStr(dt.date()) : formatDate(m_editFormat, dt.date());
        // The time is appended only when it is not midnight. A value at 14:30 shows the date
        // followed by "14:30:00", while one at 00:00 shows the date alone.
        if (dt.time() != QTime(0, 0))
            text += u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
        return text;
    }
    default:
        return v.toString();
    }
}

void Field::setEditText(const QString& text, const QString& shownName)
{
    // Blank or whitespace-only text clears the field instead of converting.
    const QString name = shownName.isEmpty() ? displayLabel() : shownName;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        clear();
        return;
    }
    // Dates are read with the edit format rather than by convert's fixed formats. Only the day is
    // kept, and the stored value is the start of that day.
    if (m_type == FieldType::DateTime) {
        const std::optional<QDate> d =
            m_editFormat.isEmpty() ? strToDate(trimmed) : strToDate(trimmed, m_editFormat);
        if (!d)
            throw ConversionError(wrongValueMessage(name));
        setValue(d->startOfDay());
        return;
    }
    // Other types convert the trimmed text, naming the value by name in any error.
    m_dataset->setFieldValue(*this, convert(trimmed, name));
}

} // namespace fb::db
