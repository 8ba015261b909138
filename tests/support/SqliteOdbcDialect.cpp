#include "support/SqliteOdbcDialect.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/sqlserver/SqlServerDialect.h"
#include "platform/rtl/Money.h"

#include <QDateTime>

namespace fb::test {

using db::ColumnInfo;
using db::DatabaseError;
using db::FieldType;
using db::ResultSet;
using db::TableInfo;
using db::sqlserver::OdbcStatements;
using db::sqlserver::SqlServerDialect;

namespace {

// Doubles any double quote and wraps the name in quotes, so a"b becomes "a""b", the form SQLite
// reads for the schema and table names in the queries below.
QString sqlIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

/** "agr.[Farm Summary]" → {"agr", "Farm Summary"}; brackets and double quotes removed. */
QStringList splitQualifiedName(const QString& name)
{
    // Walks the text once: inside brackets or quotes everything up to the matching close is kept,
    // dots included, and outside them each dot ends a part; an unclosed bracket takes the rest of
    // the text.
    QStringList parts;
    QString current;
    const QString text = name.trimmed();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? QChar(u']') : QChar(u'"');
            for (++i; i < text.size(); ++i) {
                if (text[i] == close) {
                    // A doubled closing character is an escaped one: [a]]b] gives the single part
                    // a]b.
                    if (i + 1 < text.size() && text[i + 1] == close) {
                        current += close;
                        ++i;
                        continue;
                    }
                    break;
                }
                current += text[i];
            }
        } else if (c == u'.') {
            parts.append(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part is appended even when empty, so the list always has at least one element,
    // which tableInfo() relies on when it takes last().
    parts.append(current.trimmed());
    return parts;
}

/** SQLite's own affinity rules for the declared types the server's names do not cover. */
FieldType affinityOf(const QString& baseType)
{
    // contains() is case-sensitive here and the first match wins, so a name holding both int and
    // time, such as inttime, is Integer; anything unmatched stays Unknown.
    if (baseType.contains(QLatin1String("money")))
        return FieldType::Money;
    if (baseType.contains(QLatin1String("int")))
        return FieldType::Integer;
    if (baseType.contains(QLatin1String("clob")))
        return FieldType::Text;
    if (baseType.contains(QLatin1String("real")) || baseType.contains(QLatin1String("floa")) ||
        baseType.contains(QLatin1String("doub")))
        return FieldType::Float;
    if (baseType.contains(QLatin1String("date")) || baseType.contains(QLatin1String("time")))
        return FieldType::DateTime;
    return FieldType::Unknown;
}

} // namespace

QString SqliteOdbcDialect::name(const QString&) const
{
    return QStringLiteral("SQLite through ODBC");
}

// The whole connection string goes to the driver unchanged and the credentials are not used; only
// the Driver key is also read out on its own.
db::sqlserver::OdbcTarget SqliteOdbcDialect::target(const db::ConnectionString& settings,
                                                    const db::Credentials&) const
{
    db::sqlserver::OdbcTarget target;
    target.driverName = settings.value(QStringLiteral("Driver"));
    target.connectionString = settings.toString();
    target.loginTimeoutSeconds = db::sqlserver::OdbcConnectionString::DefaultLoginTimeout;
    return target;
}

void SqliteOdbcDialect::connected(OdbcStatements& statements)
{
    db::tsql::SchemaFacts facts;
    const ResultSet databases = statements.execute(QStringLiteral("PRAGMA database_list"), {});
    for (const QVariantList& database : databases.rows) {
        const QString schema = database.value(1).toString();
        const ResultSet tables = statements.execute(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'")
                .arg(sqlIdentifier(schema)),
            {});
        for (const QVariantList& table : tables.rows) {
            const ResultSet columns = statements.execute(
                QStringLiteral("PRAGMA %1.table_info(%2)")
                    .arg(sqlIdentifier(schema), sqlIdentifier(table.value(0).toString())),
                {});
            for (const QVariantList& column : columns.rows) {
                // Names are kept lowercase and without their table, so the same name in two tables
                // is one entry.
                if (typeOfName(column.value(2).toString(), 0) == FieldType::DateTime)
                    facts.dateTimeColumns.insert(column.value(1).toString().toLower());
            }
        }
    }
    m_translator.emplace(std::move(facts));
}

void SqliteOdbcDialect::disconnected()
{
    m_translator.reset();
}

FieldType SqliteOdbcDialect::typeOfName(const QString& typeName, int scale) const
{
    // The timestamp check comes before serverTypeOf(), which would otherwise map the name its own
    // way; a name the server mapping leaves Unknown falls back to SQLite's affinity rules.
    const QString base = SqlServerDialect::baseTypeName(typeName);
    // Not the server's row version: SQLite keeps dates under this name too.
    if (base == u"timestamp")
        return FieldType::DateTime;
    const FieldType type = SqlServerDialect::serverTypeOf(typeName, scale);
    return type != FieldType::Unknown ? type : affinityOf(base);
}

QVariant SqliteOdbcDialect::toBound(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return SqlServerDialect::serverValue(value);
    // SQLite keeps money as REAL, truth as 0 or 1 and dates as ISO text.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toDouble();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return SqlServerDialect::serverValue(QVariant());
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return SqlServerDialect::serverValue(QVariant());
        // A date gets a midnight time so its text has the same shape as a bound date-time.
        return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    }
    default:
        return SqlServerDialect::serverValue(value);
    }
}

ResultSet SqliteOdbcDialect::run(const QString& sql, const QVariantList& params,
                                 OdbcStatements& statements)
{
    const QList<db::tsql::SqliteStatement> translated = m_translator->translate(sql);
    qsizetype needed = 0;
    for (const db::tsql::SqliteStatement& s : translated)
        needed += s.parameterCount;
    // Checked before anything runs, so a miscount executes none of the statements.
    if (needed != params.size())
        throw DatabaseError(QStringLiteral("The command has %1 parameter markers but %2 values "
                                           "were given.\n%3")
                                .arg(needed)
                                .arg(params.size())
                                .arg(sql),
                            DatabaseError::Kind::Usage);
    ResultSet last;
    qsizetype next = 0;
    for (const db::tsql::SqliteStatement& s : translated) {
        // Each statement takes the next slice of the values: with statements of 2 and 1 markers
        // and values a, b, c, the first gets a and b, the second c.
        ResultSet rows = statements.execute(s.text, params.mid(next, s.parameterCount));
        next += s.parameterCount;
        // The result is that of the last statement that returns rows or has columns; if none does,
        // an empty ResultSet comes back.
        if (s.returnsRows || !rows.columns.isEmpty())
            last = std::move(rows);
    }
    return last;
}

ResultSet SqliteOdbcDialect::insert(const QString& sql, const QVariantList& params,
                                    OdbcStatements& statements)
{
    // The CASE has no ELSE, so it yields NULL when the command added no row.
    run(sql, params, statements);
    // changes() tells an INSERT that added no row from one that did: last_insert_rowid()
    // would still name the row of an earlier INSERT.
    return statements.execute(
        QStringLiteral("SELECT CASE WHEN changes() > 0 THEN last_insert_rowid() END"), {});
}

TableInfo SqliteOdbcDialect::tableInfo(const QString& table, OdbcStatements& statements)
{
    const QStringList parts = splitQualifiedName(table);
    const QString name = parts.last();
    const QString pragma =
        parts.size() > 1 ? QStringLiteral("PRAGMA %1.table_info(%2)")
                               .arg(sqlIdentifier(parts[parts.size() - 2]), sqlIdentifier(name))
                         : QStringLiteral("PRAGMA table_info(%1)").arg(sqlIdentifier(name));
    const ResultSet rows = statements.execute(pragma, {});
    // table_info returns no rows for a missing table instead of failing, so the empty result is
    // turned into the error here.
    if (rows.rows.isEmpty())
        throw DatabaseError(QStringLiteral("no such table: %1").arg(table));

    TableInfo info;
    info.name = table;
    int keyColumns = 0;
    QString integerKey;
    for (const QVariantList& row : rows.rows) {
        ColumnInfo column;
        column.name = row.value(1).toString();
        const QString declared = row.value(2).toString();
        column.type = typeOfName(declared, 0);
        if (column.type == FieldType::Text) {
            // The size comes from the first parentheses: varchar(40) gives 40; without them the
            // default size stays, and a non-number gives 0.
            const qsizetype open = declared.indexOf(u'(');
            const qsizetype close = declared.indexOf(u')', open);
            if (open >= 0 && close > open)
                column.size = declared.mid(open + 1, close - open - 1).trimmed().toInt();
        }
        // Column 5 of table_info is the column's position in the primary key, 0 when it is not
        // part of it.
        if (row.value(5).toInt() > 0) {
            ++keyColumns;
            // Only the exact word INTEGER counts, in any case: an INT or BIGINT key is not taken
            // as the row id.
            if (declared.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0)
                integerKey = column.name;
        }
        info.columns.append(column);
    }
    // Only a lone INTEGER PRIMARY KEY is the row id, which SQLite numbers itself.
    if (keyColumns == 1 && !integerKey.isEmpty()) {
        // With id INTEGER PRIMARY KEY and name TEXT, id becomes the identity column and is retyped
        // AutoInc; a two-column key leaves every column as read.
        info.identityColumn = integerKey;
        for (ColumnInfo& column : info.columns) {
            if (column.name == integerKey)
                column.type = FieldType::AutoInc;
        }
    }
    return info;
}

} // namespace fb::test
