#pragma once

#include <QString>

namespace fb::db {

/** The column and field types the client holds. */
enum class FieldType
{
    Unknown,
    Integer,  ///< 32-bit signed integer
    AutoInc,  ///< an identity key the server generates; never written by the client
    Float,    ///< double precision
    Money,    ///< fixed point, four decimals (fb::Money)
    DateTime, ///< date and time (QDateTime, local, no time zone)
    Text,     ///< Unicode text
    Boolean,
};

QString fieldTypeName(FieldType type);

} // namespace fb::db
