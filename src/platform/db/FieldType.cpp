/*
 * Gives each FieldType a lower-case name in words.
 */
#include "platform/db/FieldType.h"

namespace fb::db {

QString fieldTypeName(FieldType type)
{
    // Each enumerator has its own case. The return after the switch covers a value outside the
    // enum, such as one cast from an integer.
    switch (type) {
    case FieldType::Unknown:
        return QStringLiteral("unknown");
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::AutoInc:
        return QStringLiteral("auto-increment");
    case FieldType::Float:
        return QStringLiteral("float");
    case FieldType::Money:
        return QStringLiteral("money");
    case FieldType::DateTime:
        return QStringLiteral("date-time");
    case FieldType::Text:
        return QStringLiteral("text");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    }
    return QStringLiteral("unknown");
}

} // namespace fb::db
