#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace fb::db::tsql {

/** The order in which the session reads day and month in 'nn/nn/yyyy' date literals. */
enum class DateOrder
{
    MonthDayYear, ///< mdy, the default of the server's logins
    DayMonthYear, ///< dmy
    YearMonthDay, ///< ymd
    YearDayMonth, ///< ydm
    MonthYearDay, ///< myd
    DayYearMonth, ///< dym
};

/** One SQLite statement of a translated batch. */
struct SqliteStatement
{
    QString text;
    int parameterCount = 0; ///< "?" placeholders it consumes, in order
    bool returnsRows = false;
};

/** What the translator needs to know of the schema. */
struct SchemaFacts
{
    /** Lower-case names of the columns that hold date-times, in any table. */
    QSet<QString> dateTimeColumns;
};

/**
 * Turns the T-SQL statement forms the client sends into SQLite. Works on tokens, never on raw
 * text: string literals, bracketed names, numbers glued to keywords ("12WHERE") are tokens.
 *
 * The session's date order lasts for the life of the translator (one per connection), as
 * SET DATEFORMAT lasts for a server session. A string literal that meets a date-time column is
 * read as yyyymmdd, ISO, or day or month first by the date order, and written as
 * 'YYYY-MM-DD HH:MM:SS'; one that is no valid date is an error, as on the server. A statement
 * the translator does not understand is an error naming it, never passed through.
 */
class TsqlTranslator
{
public:
    explicit TsqlTranslator(SchemaFacts facts = {});

    DateOrder dateOrder() const { return m_order; }
    void setDateOrder(DateOrder order) { m_order = order; }

    /** Translates one command text; throws fb::db::DatabaseError. */
    QList<SqliteStatement> translate(const QString& batch);

private:
    SchemaFacts m_facts;
    DateOrder m_order = DateOrder::MonthDayYear;
};

} // namespace fb::db::tsql
