#include "platform/db/sqlserver/OdbcDriver.h"

#include "platform/db/sqlserver/OdbcApi.h"
#include "platform/rtl/Money.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

namespace fb::db::sqlserver {

namespace {

QAtomicInt connectionCounter;

// Metadata queries of our own are short; they get the dataset time-out.
constexpr int MetadataTimeout = 30;

QString defaultDriverOfBuild()
{
#ifdef FURROWBOOK_ODBC_DRIVER
    return QStringLiteral(FURROWBOOK_ODBC_DRIVER);
#else
    return {};
#endif
}

QString withStatement(const QString& message, const QString& statement)
{
    return statement.isEmpty() ? message : message + u'\n' + statement;
}

QString sqlIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

/** "agr.[Farm Summary]" → {"agr", "Farm Summary"}; brackets and double quotes removed. */
QStringList splitQualifiedName(const QString& name)
{
    QStringList parts;
    QString current;
    const QString text = name.trimmed();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? QChar(u']') : QChar(u'"');
            for (++i; i < text.size(); ++i) {
                if (text[i] == close) {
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
    parts.append(current.trimmed());
    return parts;
}

/** The base of a type name: "nvarchar(50)" → "nvarchar", "int identity" → "int". */
QString baseTypeName(const QString& typeName)
{
    QString t = typeName.trimmed().toLower();
    const qsizetype paren = t.indexOf(u'(');
    if (paren >= 0)
        t = t.left(paren);
    t.remove(QStringLiteral("identity"));
    t.remove(QStringLiteral("unsigned"));
    return t.simplified();
}

FieldType typeOfName(const QString& typeName, int scale, bool sqlite)
{
    const QString t = baseTypeName(typeName);
    if (t.isEmpty())
        return FieldType::Unknown;
    if (t == u"int" || t == u"integer" || t == u"smallint" || t == u"tinyint" || t == u"bigint" ||
        t == u"mediumint")
        return FieldType::Integer;
    if (t == u"money" || t == u"smallmoney")
        return FieldType::Money;
    if (t == u"decimal" || t == u"numeric")
        return scale == 4 ? FieldType::Money : FieldType::Float;
    if (t == u"float" || t == u"real" || t == u"double" || t == u"double precision")
        return FieldType::Float;
    if (t == u"datetime" || t == u"datetime2" || t == u"smalldatetime" || t == u"date")
        return FieldType::DateTime;
    // On SQL Server "timestamp" is a row version, not a date.
    if (t == u"timestamp")
        return sqlite ? FieldType::DateTime : FieldType::Unknown;
    if (t == u"bit" || t == u"boolean" || t == u"bool")
        return FieldType::Boolean;
    if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) ||
        t == u"uniqueidentifier" || t == u"sysname" || t == u"xml")
        return FieldType::Text;
    if (sqlite) {
        // SQLite's own affinity rules for the declared types it does not name exactly.
        if (t.contains(QLatin1String("money")))
            return FieldType::Money;
        if (t.contains(QLatin1String("int")))
            return FieldType::Integer;
        if (t.contains(QLatin1String("clob")))
            return FieldType::Text;
        if (t.contains(QLatin1String("real")) || t.contains(QLatin1String("floa")) ||
            t.contains(QLatin1String("doub")))
            return FieldType::Float;
        if (t.contains(QLatin1String("date")) || t.contains(QLatin1String("time")))
            return FieldType::DateTime;
    }
    return FieldType::Unknown;
}

FieldType typeOfMetaType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::DateTime;
    case QMetaType::QString:
        return FieldType::Text;
    case QMetaType::Bool:
        return FieldType::Boolean;
    default:
        return FieldType::Unknown;
    }
}

DatabaseError unreadable(const QString& column, const QVariant& raw, const char* what)
{
    return DatabaseError(QStringLiteral("The value \"%1\" of column \"%2\" is not %3.")
                             .arg(raw.toString(), column, QLatin1String(what)));
}

QVariant integerValue(qlonglong v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
    return v;
}

QVariant converted(const QVariant& raw, FieldType type, QMetaType fieldType, const QString& column)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc: {
        bool ok = false;
        const qlonglong v = raw.toLongLong(&ok);
        if (!ok)
            throw unreadable(column, raw, "an integer");
        if (fieldType.id() == QMetaType::LongLong || fieldType.id() == QMetaType::ULongLong)
            return v;
        return integerValue(v);
    }
    case FieldType::Float: {
        if (raw.typeId() == QMetaType::Double)
            return raw;
        bool ok = false;
        const double v = raw.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw unreadable(column, raw, "a number");
        return v;
    }
    case FieldType::Money: {
        if (raw.metaType() == QMetaType::fromType<Money>())
            return raw;
        // A decimal(38,4) or a REAL of the test dialect can hold more than money can; that is
        // a failure of the command like any other, not an exception of the money type.
        try {
            switch (raw.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                return QVariant::fromValue(Money::fromInt(raw.toLongLong()));
            case QMetaType::Double:
                // Only a driver that ignores the high-precision policy gets here.
                return QVariant::fromValue(Money::fromDouble(raw.toDouble()));
            default: {
                const std::optional<Money> m = Money::parse(raw.toString());
                if (!m)
                    throw unreadable(column, raw, "a money amount");
                return QVariant::fromValue(*m);
            }
            }
        } catch (const MoneyOverflow&) {
            throw unreadable(column, raw, "within the range of money");
        }
    }
    case FieldType::DateTime: {
        if (raw.typeId() == QMetaType::QDateTime) {
            if (!raw.toDateTime().isValid())
                return QVariant();
            return raw;
        }
        if (raw.typeId() == QMetaType::QDate)
            return QDateTime(raw.toDate(), QTime(0, 0));
        const QString text = raw.toString().trimmed();
        QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (!dt.isValid())
            dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        if (!dt.isValid())
            throw unreadable(column, raw, "a date");
        return dt;
    }
    case FieldType::Boolean:
        if (raw.typeId() == QMetaType::QString)
            return raw.toString().trimmed() != u"0" && !raw.toString().trimmed().isEmpty();
        return raw.toBool();
    case FieldType::Text:
        return raw.toString();
    case FieldType::Unknown:
        break;
    }
    return raw;
}

} // namespace

/**
 * The deadline of one command. A watchdog thread waits for it; once it passes, the thread
 * cancels whichever statement is armed, and again every 200 ms, since a cancel that lands
 * between two ODBC calls does nothing. The mutex keeps a statement from being freed while the
 * watchdog cancels it.
 */
class OdbcDriver::Deadline
{
public:
    explicit Deadline(int seconds)
    {
        if (seconds > 0)
            m_thread = std::thread([this, seconds] { watch(seconds); });
    }
    ~Deadline()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_statement = nullptr;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    void arm(void* statement)
    {
        std::lock_guard lock(m_mutex);
        m_statement = statement;
    }
    void disarm()
    {
        std::lock_guard lock(m_mutex);
        m_statement = nullptr;
    }
    bool expired() const
    {
        std::lock_guard lock(m_mutex);
        return m_expired;
    }

private:
    void watch(int seconds)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_stop; }))
            return;
        m_expired = true;
        while (!m_stop) {
            if (m_statement)
                OdbcApi::instance().cancel(m_statement);
            m_wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_stop; });
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    void* m_statement = nullptr;
    bool m_stop = false;
    bool m_expired = false;
};

namespace {

/** Arms a deadline for one statement and disarms it before the statement can be freed. */
class Armed
{
public:
    template <typename D>
    Armed(D& deadline, void* statement)
        : m_disarm([&deadline] { deadline.disarm(); })
    {
        deadline.arm(statement);
    }
    ~Armed() { m_disarm(); }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;

private:
    std::function<void()> m_disarm;
};

} // namespace

OdbcDriver::OdbcDriver(OdbcDriverOptions options)
    : m_options(std::move(options))
    , m_connectionName(
          QStringLiteral("furrowbook-odbc-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{}

OdbcDriver::~OdbcDriver()
{
    close();
}

QString OdbcDriver::name() const
{
    if (m_options.dialect == OdbcDialect::SqliteForTests)
        return QStringLiteral("SQLite through ODBC");
    if (m_odbcDriverName.isEmpty())
        return QStringLiteral("SQL Server through ODBC");
    return QStringLiteral("SQL Server through ODBC (%1)").arg(m_odbcDriverName);
}

DatabaseError::Kind OdbcDriver::kindOfSqlState(const QString& sqlState)
{
    const QString state = sqlState.trimmed().toUpper();
    if (state.startsWith(QLatin1String("08")) || state == u"HYT01")
        return DatabaseError::Kind::ConnectionLost;
    if (state == u"HYT00" || state == u"S1T00")
        return DatabaseError::Kind::Timeout;
    return DatabaseError::Kind::Statement;
}

QString OdbcDriver::timeoutMessage(int seconds)
{
    return seconds == 1
               ? QStringLiteral("The command timed out after 1 second and was cancelled.")
               : QStringLiteral("The command timed out after %1 seconds and was cancelled.")
                     .arg(seconds);
}

void OdbcDriver::open(const ConnectionString& settings, const Credentials& credentials)
{
    close();
    if (!OdbcApi::instance().available())
        throw DatabaseError(QStringLiteral("The ODBC driver manager could not be loaded: %1")
                                .arg(OdbcApi::instance().loadError()),
                            DatabaseError::Kind::Usage);

    if (m_options.dialect == OdbcDialect::SqlServer) {
        const QString path = m_options.odbcinstPath.isEmpty()
                                 ? OdbcConnectionString::systemOdbcinstPath()
                                 : m_options.odbcinstPath;
        const OdbcTarget target = OdbcConnectionString::build(
            settings, credentials, OdbcConnectionString::readInstalledDrivers(path),
            m_options.defaultOdbcDriver.value_or(defaultDriverOfBuild()));
        m_odbcDriverName = target.driverName;
        openConnection(target.connectionString, target.loginTimeoutSeconds);
    } else {
        m_odbcDriverName = settings.value(QStringLiteral("Driver"));
        openConnection(settings.toString(), OdbcConnectionString::DefaultLoginTimeout);
    }

    try {
        for (const QString& statement : m_options.startupStatements) {
            Deadline none(0);
            execute(statement, {}, none, 0, statement);
        }
        if (m_options.dialect == OdbcDialect::SqliteForTests)
            refreshSchema();
    } catch (const DatabaseError& e) {
        close();
        throw DatabaseError(e.message(), DatabaseError::Kind::LoginFailed);
    }
}

void OdbcDriver::openConnection(const QString& odbcConnectionString, int loginTimeoutSeconds)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    if (!m_db.isValid()) {
        close();
        throw DatabaseError(QStringLiteral("Qt's ODBC driver (QODBC) is not installed."),
                            DatabaseError::Kind::Usage);
    }
    // Qt passes a text holding "DRIVER=" to SQLDriverConnect as it stands; user name and
    // password are inside it, quoted, never given to setUserName/setPassword (which Qt would
    // append unquoted). Pooling is left off: the driver manager pools only when told to.
    m_db.setDatabaseName(odbcConnectionString);
    m_db.setConnectOptions(QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;"
                                          "SQL_ATTR_LOGIN_TIMEOUT=%1;"
                                          "SQL_ATTR_CONNECTION_TIMEOUT=%1")
                               .arg(loginTimeoutSeconds));
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        close();
        QStringList parts;
        for (const QString& part : text.split(QStringLiteral(" ["))) {
            const QString clean = OdbcApi::withoutVendorTags(
                part.startsWith(u'[') || parts.isEmpty() ? part : u'[' + part);
            if (!clean.isEmpty() && !parts.contains(clean))
                parts.append(clean);
        }
        throw DatabaseError(parts.isEmpty() ? QStringLiteral("The connection could not be opened.")
                                            : parts.join(u'\n'),
                            DatabaseError::Kind::LoginFailed);
    }
    m_lost = false;
}

void OdbcDriver::close()
{
    m_translator.reset();
    m_lost = false;
    if (!m_db.isValid() && !QSqlDatabase::contains(m_connectionName))
        return;
    if (m_db.isOpen())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool OdbcDriver::isOpen() const
{
    return m_db.isValid() && m_db.isOpen() && !m_lost;
}

void OdbcDriver::requireOpen() const
{
    if (!isOpen())
        throw DatabaseError(m_lost ? QStringLiteral("The connection to the database was lost.")
                                   : QStringLiteral("The connection to the database is closed."),
                            DatabaseError::Kind::ConnectionLost);
}

void OdbcDriver::refreshSchema()
{
    if (m_options.dialect != OdbcDialect::SqliteForTests)
        return;
    requireOpen();
    tsql::SchemaFacts facts;
    Deadline none(0);
    const ResultSet databases = execute(QStringLiteral("PRAGMA database_list"), {}, none, 0, {});
    for (const QVariantList& db : databases.rows) {
        const QString schema = db.value(1).toString();
        const ResultSet tables =
            execute(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'")
                        .arg(sqlIdentifier(schema)),
                    {}, none, 0, {});
        for (const QVariantList& table : tables.rows) {
            const ResultSet columns =
                execute(QStringLiteral("PRAGMA %1.table_info(%2)")
                            .arg(sqlIdentifier(schema), sqlIdentifier(table.value(0).toString())),
                        {}, none, 0, {});
            for (const QVariantList& column : columns.rows) {
                if (typeOfName(column.value(2).toString(), 0, true) == FieldType::DateTime)
                    facts.dateTimeColumns.insert(column.value(1).toString().toLower());
            }
        }
    }
    // The session's date order outlives a schema change, as SET DATEFORMAT does on a server.
    const tsql::DateOrder order =
        m_translator ? m_translator->dateOrder() : tsql::DateOrder::MonthDayYear;
    m_translator.emplace(std::move(facts));
    m_translator->setDateOrder(order);
}

QList<qsizetype> OdbcDriver::placeholderOffsets(const QString& tsql)
{
    QList<qsizetype> offsets;
    const qsizetype n = tsql.size();
    auto skipQuoted = [&](qsizetype i, QChar close) {
        for (++i; i < n; ++i) {
            if (tsql[i] == close) {
                if (i + 1 < n && tsql[i + 1] == close) {
                    ++i;
                    continue;
                }
                return i + 1;
            }
        }
        return n;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = tsql[i];
        const QChar next = i + 1 < n ? tsql[i + 1] : QChar();
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(i, c);
        } else if (c == u'[') {
            i = skipQuoted(i, u']');
        } else if (c == u'-' && next == u'-') {
            while (i < n && tsql[i] != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            // T-SQL block comments nest.
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (tsql[i] == u'/' && i + 1 < n && tsql[i + 1] == u'*') {
                    ++depth;
                    i += 2;
                } else if (tsql[i] == u'*' && i + 1 < n && tsql[i + 1] == u'/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else {
            if (c == u'?')
                offsets.append(i);
            ++i;
        }
    }
    return offsets;
}

QString OdbcDriver::withMoneyCasts(const QString& sql, const QVariantList& params)
{
    const QList<qsizetype> offsets = placeholderOffsets(sql);
    if (offsets.size() != params.size())
        throw DatabaseError(QStringLiteral("The command has %1 parameter markers but %2 values "
                                           "were given.\n%3")
                                .arg(offsets.size())
                                .arg(params.size())
                                .arg(sql),
                            DatabaseError::Kind::Usage);
    QString text = sql;
    for (qsizetype k = offsets.size() - 1; k >= 0; --k) {
        if (params[k].metaType() == QMetaType::fromType<Money>())
            text.replace(offsets[k], 1, QStringLiteral("CAST(? AS money)"));
    }
    return text;
}

QVariant OdbcDriver::toBound(const QVariant& value) const
{
    const bool sqlite = m_options.dialect == OdbcDialect::SqliteForTests;
    // A null of unknown type would go out as varbinary, which the server will not convert
    // to money or datetime; a null text converts to anything.
    const QVariant nullText{QMetaType::fromType<QString>()};
    if (!value.isValid() || value.isNull())
        return nullText;
    if (value.metaType() == QMetaType::fromType<Money>()) {
        const Money m = value.value<Money>();
        return sqlite ? QVariant(m.toDouble()) : QVariant(m.toGeneralString());
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return value;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toInt();
    case QMetaType::UInt:
        return value.toLongLong();
    case QMetaType::ULongLong:
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            break;
        return value.toLongLong();
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::Bool:
        return sqlite ? QVariant(value.toBool() ? 1 : 0) : value;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return nullText;
        if (sqlite)
            return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt;
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return nullText;
        if (sqlite)
            return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        return QDateTime(d, QTime(0, 0));
    }
    default:
        break;
    }
    throw DatabaseError(QStringLiteral("A parameter of type %1 cannot be sent to the database.")
                            .arg(QLatin1String(value.typeName())),
                        DatabaseError::Kind::Usage);
}

QVariantList OdbcDriver::toBound(const QVariantList& values) const
{
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant& v : values)
        bound.append(toBound(v));
    return bound;
}

FieldType OdbcDriver::columnType(const QString& typeName, const QSqlField& field) const
{
    const bool sqlite = m_options.dialect == OdbcDialect::SqliteForTests;
    FieldType type = typeOfName(typeName, field.precision(), sqlite);
    if (type == FieldType::Unknown)
        type = typeOfMetaType(field.metaType());
    const bool identity =
        typeName.contains(QLatin1String("identity"), Qt::CaseInsensitive) || field.isAutoValue();
    if (identity && type == FieldType::Integer)
        return FieldType::AutoInc;
    return type;
}

DatabaseError OdbcDriver::statementFailure(const QSqlQuery& query, void* statement,
                                           Deadline& deadline, int timeoutSeconds,
                                           const QString& original)
{
    deadline.disarm();
    if (deadline.expired())
        return DatabaseError(withStatement(timeoutMessage(timeoutSeconds), original),
                             DatabaseError::Kind::Timeout);

    QStringList messages;
    DatabaseError::Kind kind = DatabaseError::Kind::Statement;
    for (const OdbcDiagnostic& d :
         OdbcApi::instance().diagnostics(OdbcApi::HandleKind::Statement, statement)) {
        const DatabaseError::Kind k = kindOfSqlState(d.sqlState);
        if (k == DatabaseError::Kind::ConnectionLost ||
            (k == DatabaseError::Kind::Timeout && kind == DatabaseError::Kind::Statement))
            kind = k;
        const QString message = OdbcApi::withoutVendorTags(d.message);
        if (!message.isEmpty() && !messages.contains(message))
            messages.append(message);
    }
    if (messages.isEmpty()) {
        const QSqlError error = query.lastError();
        messages.append(OdbcApi::withoutVendorTags(
            error.databaseText().isEmpty() ? error.text() : error.databaseText()));
    }
    if (kind == DatabaseError::Kind::ConnectionLost)
        m_lost = true;
    if (kind == DatabaseError::Kind::Timeout)
        return DatabaseError(withStatement(timeoutMessage(timeoutSeconds), original), kind);
    return DatabaseError(withStatement(messages.join(u'\n'), original), kind);
}

DatabaseError OdbcDriver::connectionFailure(const QString& what)
{
    QStringList messages;
    DatabaseError::Kind kind = DatabaseError::Kind::Statement;
    for (const OdbcDiagnostic& d : OdbcApi::instance().diagnostics(
             OdbcApi::HandleKind::Connection, OdbcApi::connectionHandle(m_db))) {
        if (kindOfSqlState(d.sqlState) == DatabaseError::Kind::ConnectionLost)
            kind = DatabaseError::Kind::ConnectionLost;
        const QString message = OdbcApi::withoutVendorTags(d.message);
        if (!message.isEmpty() && !messages.contains(message))
            messages.append(message);
    }
    if (messages.isEmpty()) {
        const QSqlError error = m_db.lastError();
        messages.append(OdbcApi::withoutVendorTags(
            error.databaseText().isEmpty() ? error.text() : error.databaseText()));
    }
    if (kind == DatabaseError::Kind::ConnectionLost)
        m_lost = true;
    return DatabaseError(QStringLiteral("%1: %2").arg(what, messages.join(u'\n')), kind);
}

ResultSet OdbcDriver::execute(const QString& text, const QVariantList& values, Deadline& deadline,
                              int timeoutSeconds, const QString& original)
{
    if (deadline.expired())
        throw DatabaseError(withStatement(timeoutMessage(timeoutSeconds), original),
                            DatabaseError::Kind::Timeout);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.prepare(text))
        throw statementFailure(query, OdbcApi::statementHandle(query), deadline, timeoutSeconds,
                               original);
    void* statement = OdbcApi::statementHandle(query);
    if (timeoutSeconds > 0)
        OdbcApi::instance().setQueryTimeout(statement, timeoutSeconds);
    for (const QVariant& v : values)
        query.addBindValue(v);

    // Declared after the query, so it disarms before the query frees its statement.
    const Armed armed(deadline, statement);
    if (!query.exec())
        throw statementFailure(query, statement, deadline, timeoutSeconds, original);

    ResultSet result;
    for (;;) {
        if (query.isSelect()) {
            result = readRows(query, statement, deadline);
            if (deadline.expired() || query.lastError().type() != QSqlError::NoError)
                throw statementFailure(query, statement, deadline, timeoutSeconds, original);
        }
        if (!query.nextResult())
            break;
    }
    if (deadline.expired() || query.lastError().type() != QSqlError::NoError)
        throw statementFailure(query, statement, deadline, timeoutSeconds, original);
    return result;
}

ResultSet OdbcDriver::readRows(QSqlQuery& query, void* statement, Deadline& deadline)
{
    ResultSet result;
    const QSqlRecord record = query.record();
    QList<QMetaType> fieldTypes;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        ColumnInfo column;
        column.name = field.name();
        column.type = columnType(OdbcApi::instance().columnTypeName(statement, i), field);
        if (column.type == FieldType::Text && field.length() > 0 && field.length() <= 8000)
            column.size = field.length();
        result.columns.append(column);
        fieldTypes.append(field.metaType());
    }
    while (query.next()) {
        if (deadline.expired())
            break;
        QVariantList row;
        row.reserve(result.columns.size());
        for (int i = 0; i < result.columns.size(); ++i) {
            if (query.isNull(i)) {
                row.append(QVariant());
                continue;
            }
            row.append(converted(query.value(i), result.columns[i].type, fieldTypes[i],
                                 result.columns[i].name));
        }
        result.rows.append(row);
    }
    return result;
}

ResultSet OdbcDriver::runSqlite(const QString& sql, const QVariantList& params, Deadline& deadline,
                                int timeoutSeconds)
{
    const QList<tsql::SqliteStatement> statements = m_translator->translate(sql);
    qsizetype needed = 0;
    for (const tsql::SqliteStatement& s : statements)
        needed += s.parameterCount;
    if (needed != params.size())
        throw DatabaseError(QStringLiteral("The command has %1 parameter markers but %2 values "
                                           "were given.\n%3")
                                .arg(needed)
                                .arg(params.size())
                                .arg(sql),
                            DatabaseError::Kind::Usage);
    ResultSet last;
    qsizetype next = 0;
    for (const tsql::SqliteStatement& s : statements) {
        const QVariantList values = toBound(params.mid(next, s.parameterCount));
        next += s.parameterCount;
        ResultSet rows = execute(s.text, values, deadline, timeoutSeconds, sql);
        if (s.returnsRows || !rows.columns.isEmpty())
            last = std::move(rows);
    }
    return last;
}

ResultSet OdbcDriver::run(const QString& sql, const QVariantList& params, int timeoutSeconds)
{
    requireOpen();
    Deadline deadline(timeoutSeconds);
    if (m_options.dialect == OdbcDialect::SqliteForTests)
        return runSqlite(sql, params, deadline, timeoutSeconds);
    return execute(withMoneyCasts(sql, params), toBound(params), deadline, timeoutSeconds, sql);
}

qint64 OdbcDriver::insert(const QString& sql, const QVariantList& params, int timeoutSeconds)
{
    requireOpen();
    Deadline deadline(timeoutSeconds);
    ResultSet identity;
    if (m_options.dialect == OdbcDialect::SqliteForTests) {
        runSqlite(sql, params, deadline, timeoutSeconds);
        // changes() tells an INSERT that added no row from one that did: last_insert_rowid()
        // would still name the row of an earlier INSERT.
        identity = execute(QStringLiteral("SELECT CASE WHEN changes() > 0 THEN "
                                          "last_insert_rowid() END"),
                           {}, deadline, timeoutSeconds, sql);
    } else {
        QString body = sql.trimmed();
        while (body.endsWith(u';'))
            body = body.chopped(1).trimmed();
        // SCOPE_IDENTITY() sees only this batch's INSERT, not one a trigger made.
        const QString batch = QStringLiteral("SET NOCOUNT ON; %1; SELECT CAST(SCOPE_IDENTITY() "
                                             "AS bigint)")
                                  .arg(withMoneyCasts(body, params));
        identity = execute(batch, toBound(params), deadline, timeoutSeconds, sql);
    }
    if (identity.rows.isEmpty() || identity.rows.first().isEmpty() ||
        identity.rows.first().first().isNull())
        return 0;
    return identity.rows.first().first().toLongLong();
}

TableInfo OdbcDriver::tableInfo(const QString& table)
{
    requireOpen();
    return m_options.dialect == OdbcDialect::SqliteForTests ? sqliteTableInfo(table)
                                                            : sqlServerTableInfo(table);
}

TableInfo OdbcDriver::sqlServerTableInfo(const QString& table)
{
    Deadline deadline(MetadataTimeout);
    const QString sql = QStringLiteral(
        "SELECT c.name, TYPE_NAME(c.system_type_id), c.max_length, c.scale, c.is_identity "
        "FROM sys.columns c WHERE c.object_id = OBJECT_ID(?) ORDER BY c.column_id");
    const ResultSet rows = execute(sql, {table}, deadline, MetadataTimeout, sql);
    if (rows.rows.isEmpty())
        throw DatabaseError(QStringLiteral("Invalid object name '%1'.").arg(table));
    TableInfo info;
    info.name = table;
    for (const QVariantList& row : rows.rows) {
        ColumnInfo column;
        column.name = row.value(0).toString();
        const QString typeName = row.value(1).toString();
        column.type = typeOfName(typeName, row.value(3).toInt(), false);
        if (column.type == FieldType::Text) {
            const int bytes = row.value(2).toInt();
            const bool wide = typeName.startsWith(u'n', Qt::CaseInsensitive);
            column.size = bytes > 0 ? (wide ? bytes / 2 : bytes) : 0;
        }
        if (row.value(4).toBool()) {
            column.type = FieldType::AutoInc;
            info.identityColumn = column.name;
        }
        info.columns.append(column);
    }
    return info;
}

TableInfo OdbcDriver::sqliteTableInfo(const QString& table)
{
    const QStringList parts = splitQualifiedName(table);
    const QString name = parts.last();
    const QString pragma =
        parts.size() > 1 ? QStringLiteral("PRAGMA %1.table_info(%2)")
                               .arg(sqlIdentifier(parts[parts.size() - 2]), sqlIdentifier(name))
                         : QStringLiteral("PRAGMA table_info(%1)").arg(sqlIdentifier(name));
    Deadline deadline(MetadataTimeout);
    const ResultSet rows = execute(pragma, {}, deadline, MetadataTimeout, pragma);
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
        column.type = typeOfName(declared, 0, true);
        if (column.type == FieldType::Text) {
            const qsizetype open = declared.indexOf(u'(');
            const qsizetype close = declared.indexOf(u')', open);
            if (open >= 0 && close > open)
                column.size = declared.mid(open + 1, close - open - 1).trimmed().toInt();
        }
        if (row.value(5).toInt() > 0) {
            ++keyColumns;
            if (declared.trimmed().compare(u"INTEGER", Qt::CaseInsensitive) == 0)
                integerKey = column.name;
        }
        info.columns.append(column);
    }
    // Only a lone INTEGER PRIMARY KEY is the row id, which SQLite numbers itself.
    if (keyColumns == 1 && !integerKey.isEmpty()) {
        info.identityColumn = integerKey;
        for (ColumnInfo& column : info.columns) {
            if (column.name == integerKey)
                column.type = FieldType::AutoInc;
        }
    }
    return info;
}

void OdbcDriver::beginTransaction()
{
    requireOpen();
    if (!m_db.transaction())
        throw connectionFailure(QStringLiteral("The transaction could not be started"));
}

void OdbcDriver::commit()
{
    requireOpen();
    if (!m_db.commit())
        throw connectionFailure(QStringLiteral("The transaction could not be committed"));
}

void OdbcDriver::rollback()
{
    requireOpen();
    if (!m_db.rollback())
        throw connectionFailure(QStringLiteral("The transaction could not be rolled back"));
}

} // namespace fb::db::sqlserver
