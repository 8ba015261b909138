#pragma once

#include "platform/rtl/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

/**
 * Values written into SQL text built at run time. Every statement the client builds from
 * values goes through these, so that quoting and number and date forms are the same
 * everywhere: a point as decimal separator, no grouping, text quoted with inner quotes
 * doubled.
 */
namespace fb::data::sql {

/** Plain decimal: 17, -3. */
QString id(qint64 value);
/** 'text' with every inner quote doubled: O'Brien's -> 'O''Brien''s'; empty -> ''. */
QString quoted(const QString& text);
/** General decimal form, up to four decimals, no grouping, unquoted: 12.5, 0.1234, -7.25. */
QString money(fb::Money value);
/** General form with up to 15 significant digits, unquoted: 12.25, 40. */
QString number(double value);

// Dates, quoted. A null or invalid date is a usage error (DatabaseError), never empty text.
/** '20080325': read as year, month, day by the server whatever its date order. */
QString dateYmd(QDate date);
/** '03/25/2008': month first, for statements that rely on the month-first date order. */
QString dateMdy(QDate date);
/** '25/03/2008': day first, for text run under SET DATEFORMAT dmy. */
QString dateDmy(QDate date);
/** '20080325 14:30': a date and time to the minute, read alike whatever the date order. */
QString dateTimeYmd(const QDateTime& at);
/** The date printed with the process-wide short date format, quoted. */
QString quotedShortDate(QDate date);

} // namespace fb::data::sql
