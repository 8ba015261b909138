/*
 * Adapts the ODBC driver to SQL Server: it names the connection, builds the ODBC connection string
 * from the client's settings and the installed driver list, maps server type names to FieldType,
 * and turns parameter values into types the server converts. run and insert pass the caller's
 * T-SQL through OdbcDriver::withMoneyCasts and hand it to the OdbcStatements they are given.
 * insert adds a SCOPE_IDENTITY() query to the same batch. tableInfo reads sys.columns through that
 * same statements object and classifies each column with serverTypeOf.
 */
#include "platform/db/sqlserver/SqlServerDialect.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/sqlserver/OdbcDriver.h"
#include "platform/rtl/Money.h"

#include <QDateTime>

#include <limits>

namespace fb::db::sqlserver {

SqlServerDialect::SqlServerDialect(QString odbcinstPath, QString defaultOdbcDriver)
    : m_odbcinstPath(std::move(odbcinstPath))
    , m_defaultOdbcDriver(std::move(defaultOdbcDriver))
{}

QString SqlServerDialect::name(const QString& odbcDriverName) const
{
    if (odbcDriverName.isEmpty())
        return QStringLiteral("SQL Server through ODBC");
    return QStringLiteral("SQL Server through ODBC (%1)").arg(odbcDriverName);
}

OdbcTarget SqlServerDialect::target(const ConnectionString& settings,
                                    const Credentials& credentials) const
{
    // An empty configured path falls back to the system odbcinst.ini, and the installed driver
    // list is fetched anew on each call to target.
    const QString path =
        m_odbcinstPath.isEmpty() ? OdbcConnectionString::systemOdbcinstPath() : m_odbcinstPath;
    return OdbcConnectionString::build(settings, credentials,
                                       OdbcConnectionString::readInstalledDrivers(path),
                                       m_defaultOdbcDriver);
}

QString SqlServerDialect::baseTypeName(const QString& typeName)
{
    // The name is lowercased and cut at the first "(" before the words are removed. So "int
    // identity(1,1)" becomes "int identity", then "int ", and simplified() leaves "int".
    QString t = typeName.trimmed().toLower();
    const qsizetype paren = t.indexOf(u'(');
    if (paren >= 0)
        t = t.left(paren);
    t.remove(QStringLiteral("identity"));
    t.remove(QStringLiteral("unsigned"));
    return t.simplified();
}

FieldType SqlServerDialect::serverTypeOf(const QString& typeName, int scale)
{
    const QString t = baseTypeName(typeName);
    // An empty or all-blank name is Unknown.
    if (t.isEmpty())
        return FieldType::Unknown;
    if (t == u"int" || t == u"integer" || t == u"smallint" || t == u"tinyint" || t == u"bigint" ||
        t == u"mediumint")
        return FieldType::Integer;
    if (t == u"money" || t == u"smallmoney")
        return FieldType::Money;
    // Only scale 4 counts as Money, so decimal(19,4) maps to Money and decimal(10,2) maps to
    // Float.
    if (t == u"decimal" || t == u"numeric")
        return scale == 4 ? FieldType::Money : FieldType::Float;
    if (t == u"float" || t == u"real" || t == u"double" || t == u"double precision")
        return FieldType::Float;
    if (t == u"datetime" || t == u"datetime2" || t == u"smalldatetime" || t == u"date")
        return FieldType::DateTime;
    if (t == u"bit" || t == u"boolean" || t == u"bool")
        return FieldType::Boolean;
    // The substring test covers char, varchar, nchar, nvarchar, text and ntext; it comes after the
    // exact names above.
    if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) ||
        t == u"uniqueidentifier" || t == u"sysname" || t == u"xml")
        return FieldType::Text;
    return FieldType::Unknown;
}

FieldType SqlServerDialect::typeOfName(const QString& typeName, int scale) const
{
    return serverTypeOf(typeName, scale);
}

QVariant SqlServerDialect::serverValue(const QVariant& value)
{
    // A null of unknown type would go out as varbinary, which the server will not convert
    // to money or datetime; a null text converts to anything.
    const QVariant nullText{QMetaType::fromType<QString>()};
    // An invalid QVariant and a typed null both go out as a null QString.
    if (!value.isValid() || value.isNull())
        return nullText;
    // Money is tested before the switch because its type id is not one of the cases. Its decimal
    // text is what CAST(? AS money) converts.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toGeneralString();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::Bool:
        return value;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // Narrow integer types are widened to int.
        return value.toInt();
    case QMetaType::UInt:
        // An unsigned int can exceed the int range, so it is widened to 64 bits.
        return value.toLongLong();
    case QMetaType::ULongLong:
        // A value above the qint64 maximum, such as 2^63, leaves the switch and is refused below;
        // 2^63-1 passes.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            break;
        return value.toLongLong();
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDateTime:
        // An invalid date-time is sent as a null rather than refused.
        if (!value.toDateTime().isValid())
            return nullText;
        return value;
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return nullText;
        // A date is sent as a date-time at midnight.
        return QDateTime(d, QTime(0, 0));
    }
    default:
        break;
    }
    // Reached for any type not listed above and for an unsigned 64-bit value too large for qint64.
    throw DatabaseError(QStringLiteral("A parameter of type %1 cannot be sent to the database.")
                            .arg(QLatin1String(value.typeName())),
                        DatabaseError::Kind::Usage);
}

QVariant SqlServerDialect::toBound(const QVariant& value) const
{
    return serverValue(value);
}

ResultSet SqlServerDialect::run(const QString& sql, const QVariantList& params,
                                OdbcStatements& statements)
{
    return statements.execute(OdbcDriver::withMoneyCasts(sql, params), params);
}

ResultSet SqlServerDialect::insert(const QString& sql, const QVariantList& params,
                                   OdbcStatements& statements)
{
    // Trailing ";" and blanks are stripped so the text can be followed by "; SELECT ..." without
    // an empty statement. For example, "INSERT ... ;; " becomes "INSERT ...".
    QString body = sql.trimmed();
    while (body.endsWith(u';'))
        body = body.chopped(1).trimmed();
    // SCOPE_IDENTITY() sees only this batch's INSERT, not one a trigger made.
    const QString batch =
        QStringLiteral("SET NOCOUNT ON; %1; SELECT CAST(SCOPE_IDENTITY() AS bigint)")
            .arg(OdbcDriver::withMoneyCasts(body, params));
    // The last result is one bigint row, which is NULL when the batch inserted no identity value.
    return statements.execute(batch, params);
}

TableInfo SqlServerDialect::tableInfo(const QString& table, OdbcStatements& statements)
{
    const QString sql = QStringLiteral(
        "SELECT c.name, TYPE_NAME(c.system_type_id), c.max_length, c.scale, c.is_identity "
        "FROM sys.columns c WHERE c.object_id = OBJECT_ID(?) ORDER BY c.column_id");
    // OBJECT_ID(?) gives NULL for an unknown name, which yields no rows and the error below.
    const ResultSet rows = statements.execute(sql, {table});
    if (rows.rows.isEmpty())
        throw DatabaseError(QStringLiteral("Invalid object name '%1'.").arg(table));
    TableInfo info;
    info.name = table;
    for (const QVariantList& row : rows.rows) {
        ColumnInfo column;
        column.name = row.value(0).toString();
        const QString typeName = row.value(1).toString();
        // The scale (column 3) decides between Money and Float for decimal columns.
        column.type = serverTypeOf(typeName, row.value(3).toInt());
        if (column.type == FieldType::Text) {
            const int bytes = row.value(2).toInt();
            const bool wide = typeName.startsWith(u'n', Qt::CaseInsensitive);
            // max_length is in bytes, and n-types use two bytes per character, so nvarchar(50)
            // reports 100 and gets size 50. (max) types report -1 and get size 0.
            column.size = bytes > 0 ? (wide ? bytes / 2 : bytes) : 0;
        }
        // An identity replaces the mapped type. If several rows were flagged, identityColumn would
        // keep the last.
        if (row.value(4).toBool()) {
            column.type = FieldType::AutoInc;
            info.identityColumn = column.name;
        }
        info.columns.append(column);
    }
    return info;
}

} // namespace fb::db::sqlserver
