#pragma once

#include "platform/db/tsql/TsqlTranslator.h"

#include <QString>

namespace fb::db::tsql {

enum class DateFault
{
    None,
    Malformed,  ///< the server's "Conversion failed ..."
    OutOfRange, ///< the server's "... resulted in an out-of-range value"
};

struct DateRead
{
    QString iso; ///< 'YYYY-MM-DD HH:MM:SS', with .mmm when there are milliseconds
    DateFault fault = DateFault::None;
};

/**
 * Reads a date-time literal as the server converts one to datetime: 'yyyymmdd' and 'yymmdd'
 * whatever the order; 'yyyy-mm-dd' and 'yyyy-mm-ddThh:mm:ss' year first; 'nn/nn/yyyy' (also
 * with "-" or ".") by the session's order; each with an optional time; blank text is
 * 1900-01-01.
 */
DateRead readDate(const QString& literal, DateOrder order);

} // namespace fb::db::tsql
