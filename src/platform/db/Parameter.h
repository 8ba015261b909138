#pragma once

#include "platform/db/FieldType.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace fb::db {

/** One positional parameter of a command text, named for readability. */
struct Parameter
{
    QString name;
    FieldType type = FieldType::Unknown; ///< Unknown: untyped, bound as given
    int size = 0;
    QVariant value;
};

/** The parameters of a command text, bound by position. */
class Parameters
{
public:
    int count() const { return int(m_items.size()); }
    Parameter& operator[](int index);
    const Parameter& operator[](int index) const;
    /** The first parameter of this name (ignoring case); DatabaseError when there is none. */
    Parameter& byName(const QString& name);
    const Parameter* find(const QString& name) const;

    /** Replaces the list from the names of a command text; values and types of kept names stay. */
    void rebuild(const QStringList& names);
    /** The values in order, each converted to its declared type. */
    QVariantList values() const;

private:
    QList<Parameter> m_items;
};

} // namespace fb::db
