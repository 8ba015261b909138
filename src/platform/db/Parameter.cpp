/*
 * Holds the named parameters of a command text, bound by position, and turns their values into
 * what a driver binds. rebuild makes the list from the names found in a command text and carries
 * over the type, size and value of names already present. operator[] and byName give access to
 * single items, and values converts each item through bindable in list order. A bad index or name
 * raises a DatabaseError of kind Usage, and an unusable integer value raises a ConversionError.
 */
#include "platform/db/Parameter.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/Money.h"

#include <QDateTime>

#include <limits>

namespace fb::db {

Parameter& Parameters::operator[](int index)
{
    // The const overload goes through this one, so both throw the same Usage error for an index
    // below 0 or at or past count().
    if (index < 0 || index >= count())
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index),
                            DatabaseError::Kind::Usage);
    return m_items[index];
}

const Parameter& Parameters::operator[](int index) const
{
    return const_cast<Parameters&>(*this)[index];
}

const Parameter* Parameters::find(const QString& name) const
{
    for (const Parameter& p : m_items) {
        // Matching ignores case, so "expid" finds a parameter named "ExpId"; when a name occurs
        // twice, the first one is returned.
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Parameter& Parameters::byName(const QString& name)
{
    const Parameter* p = find(name);
    if (!p)
        throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name),
                            DatabaseError::Kind::Usage);
    // The const_cast is sound because find returns a pointer into m_items, which this non-const
    // object owns.
    return const_cast<Parameter&>(*p);
}

void Parameters::rebuild(const QStringList& names)
{
    QList<Parameter> items;
    for (const QString& name : names) {
        Parameter p;
        p.name = name;
        // find still searches the old m_items, because the new list replaces it only at the end; a
        // name listed twice copies the same old settings into both places.
        if (const Parameter* old = find(name)) {
            p.type = old->type;
            p.size = old->size;
            p.value = old->value;
        }
        items.append(p);
    }
    m_items = items;
}

namespace {

QVariant bindable(const Parameter& p)
{
    // Null and invalid values bind as a null QVariant, whatever the declared type.
    if (p.value.isNull() || !p.value.isValid())
        return QVariant();
    switch (p.type) {
    case FieldType::Integer:
    case FieldType::AutoInc: {
        bool ok = false;
        const qlonglong v = p.value.toLongLong(&ok);
        // Values that do not convert, or that lie outside qint32, throw rather than wrap:
        // 3000000000 exceeds 2147483647 and is refused.
        if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            throw ConversionError(
                QStringLiteral("'%1' is not a valid integer value for parameter %2")
                    .arg(p.value.toString(), p.name));
        return QVariant(qint32(v));
    }
    case FieldType::Text: {
        QString s = p.value.toString();
        // A size of 0 means no limit; with size 5, "Fertiliser" is bound as "Ferti".
        if (p.size > 0 && s.size() > p.size)
            s.truncate(p.size);
        return s;
    }
    case FieldType::Float:
        return QVariant(p.value.toDouble());
    case FieldType::Money:
        // A value that already holds a Money passes through unchanged; anything else is read as a
        // double and made into Money by Money::fromDouble.
        if (p.value.canConvert<Money>() && p.value.metaType() == QMetaType::fromType<Money>())
            return p.value;
        return QVariant::fromValue(Money::fromDouble(p.value.toDouble()));
    case FieldType::DateTime:
        return QVariant(p.value.toDateTime());
    default:
        return p.value;
    }
}

} // namespace

QVariantList Parameters::values() const
{
    QVariantList out;
    out.reserve(m_items.size());
    for (const Parameter& p : m_items)
        out.append(bindable(p));
    return out;
}

} // namespace fb::db
