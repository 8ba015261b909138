/*
 * Runs client commands over Qt's QODBC driver and leaves what differs between databases to an
 * OdbcDialect, which is a SqlServerDialect unless another one is given. A public call checks the
 * connection, builds a CommandStatements that holds the command's Deadline and text, and hands it
 * to the dialect, which calls back into execute for each statement it sends. execute prepares and
 * binds the statement, arms the deadline with the raw ODBC handle, runs it, and reads each result
 * set through readRows and converted, keeping the rows of the last SELECT. Failures become
 * DatabaseErrors built from the handle's ODBC diagnostics. A lost connection sets m_lost, and
 * isOpen then reports false until the next open or close.
 */
#include "platform/db/sqlserver/OdbcDriver.h"

#include "platform/db/sqlserver/OdbcApi.h"
#include "platform/db/sqlserver/SqlServerDialect.h"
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
#include <optional>
#include <thread>

namespace fb::db::sqlserver {

namespace {

// Gives each driver its own Qt connection name (odbc-0, odbc-1, and so on), because Qt keys
// connections by name across the process. The atomic increment keeps the names distinct even when
// drivers are built on several threads.
QAtomicInt connectionCounter;

// Metadata queries of our own are short; they get the dataset time-out.
constexpr int MetadataTimeout = 30;

// An empty statement, as during set-up, leaves the message on its own.
QString withStatement(const QString& message, const QString& statement)
{
    return statement.isEmpty() ? message : message + u'\n' + statement;
}

// Used only when the dialect does not know the declared type name. Types not listed, such as
// QByteArray, come out Unknown, and converted then passes their values through unchanged.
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

// Example message: The value "abc" of column "Qty" is not an integer.
DatabaseError unreadable(const QString& column, const QVariant& raw, const char* what)
{
    return DatabaseError(QStringLiteral("The value \"%1\" of column \"%2\" is not %3.")
                             .arg(raw.toString(), column, QLatin1String(what)));
}

// 5 comes back as an int; 3000000000 stays a qlonglong.
QVariant integerValue(qlonglong v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return static_cast<int>(v);
    return v;
}

// Called only for non-null values. It maps what QODBC returned to the FieldType the column was
// given. fieldType is Qt's reported type and only decides whether an integer stays 64-bit.
QVariant converted(const QVariant& raw, FieldType type, QMetaType fieldType, const QString& column)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::AutoInc: {
        bool ok = false;
        const qlonglong v = raw.toLongLong(&ok);
        if (!ok)
            throw unreadable(column, raw, "an integer");
        // A bigint column keeps qlonglong even for small values, so every row of that column has
        // the same type.
        if (fieldType.id() == QMetaType::LongLong || fieldType.id() == QMetaType::ULongLong)
            return v;
        return integerValue(v);
    }
    case FieldType::Float: {
        if (raw.typeId() == QMetaType::Double)
            return raw;
        bool ok = false;
        // Any other form is parsed from its trimmed text.
        const double v = raw.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw unreadable(column, raw, "a number");
        return v;
    }
    case FieldType::Money: {
        if (raw.metaType() == QMetaType::fromType<Money>())
            return raw;
        // A decimal(38,4), or a REAL of another dialect, can hold more than money can; that is
        // a failure of the command like any other, not an exception of the money type.
        try {
            switch (raw.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                // Whole-number values go to Money::fromInt.
                return QVariant::fromValue(Money::fromInt(raw.toLongLong()));
            case QMetaType::Double:
                // Only a driver that ignores the high-precision policy gets here.
                return QVariant::fromValue(Money::fromDouble(raw.toDouble()));
            default: {
                // Text, such as a decimal string, is parsed; a result of nullopt is reported as
                // unreadable.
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
            // An invalid QDateTime from the driver becomes null rather than a failure.
            if (!raw.toDateTime().isValid())
                return QVariant();
            return raw;
        }
        // A date alone is taken at midnight.
        if (raw.typeId() == QMetaType::QDate)
            return QDateTime(raw.toDate(), QTime(0, 0));
        const QString text = raw.toString().trimmed();
        // Text is tried in four forms in turn: "yyyy-MM-dd HH:mm:ss", the same with milliseconds,
        // ISO 8601 with milliseconds, and then a bare date at midnight.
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
        // Text is true unless, once trimmed, it is "0" or empty: "1" and "yes" give true, while "
        // 0 " and "" give false.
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
    // A non-positive time-out starts no thread, so expired stays false and nothing is ever
    // cancelled.
    explicit Deadline(int seconds)
    {
        if (seconds > 0)
            m_thread = std::thread([this, seconds] { watch(seconds); });
    }
    // Clearing the statement under the lock and then joining means the watchdog neither cancels
    // after this point nor outlives the object its lambda captured.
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
    // The lock is held except while waiting, so the armed statement is read and cancelled under
    // the same mutex that arm and disarm take. If stop arrives before the time-out, wait_for
    // returns true and the thread leaves without marking expiry. Otherwise it marks expiry and
    // keeps cancelling until the destructor sets stop.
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
    // The callback holds deadline by reference, so the deadline must outlive this guard; in
    // execute it lives in the CommandStatements.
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

/** The statements of one command: its deadline, its time-out, the text the client sent. */
class OdbcDriver::CommandStatements : public OdbcStatements
{
public:
    // The deadline's clock starts here, so one deadline covers every statement the dialect sends
    // for the command, not each statement separately.
    CommandStatements(OdbcDriver& driver, int timeoutSeconds, std::optional<QString> original)
        : m_driver(driver)
        , m_deadline(timeoutSeconds)
        , m_timeoutSeconds(timeoutSeconds)
        , m_original(std::move(original))
    {}

    /** Without an original, a failure names the statement that failed. */
    ResultSet execute(const QString& text, const QVariantList& values) override
    {
        // Values go through the dialect's toBound before binding. A failure names the client's
        // whole command when one was given.
        return m_driver.execute(text, m_driver.toBound(values), m_deadline, m_timeoutSeconds,
                                m_original.value_or(text));
    }

private:
    OdbcDriver& m_driver;
    Deadline m_deadline;
    int m_timeoutSeconds;
    std::optional<QString> m_original;
};

OdbcDriver::OdbcDriver(OdbcDriverOptions options)
    : OdbcDriver(std::move(options), nullptr)
{}

// Without a dialect, a SqlServerDialect is built from the options' odbcinst path and default
// driver.
OdbcDriver::OdbcDriver(OdbcDriverOptions options, std::unique_ptr<OdbcDialect> dialect)
    : m_options(std::move(options))
    , m_dialect(dialect ? std::move(dialect)
                        : std::make_unique<SqlServerDialect>(m_options.odbcinstPath,
                                                             m_options.defaultOdbcDriver))
    , m_connectionName(QStringLiteral("odbc-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{}

OdbcDriver::~OdbcDriver()
{
    close();
}

// m_odbcDriverName is empty until an open has chosen a driver.
QString OdbcDriver::name() const
{
    return m_dialect->name(m_odbcDriverName);
}

// Any SQLSTATE of class 08, and HYT01, mean the connection is gone. HYT00 and S1T00 are time-outs.
// Anything else, such as 42S02, is a statement error. Case and surrounding spaces are ignored.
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

// Any earlier connection is closed first. The start-up statements run with time-out 0, so they
// have no deadline, and each one names itself on failure. A DatabaseError from them or from the
// dialect's connected hook closes the connection and is rethrown as LoginFailed, so the opening
// fails rather than leaving a half-set-up connection.
void OdbcDriver::open(const ConnectionString& settings, const Credentials& credentials)
{
    close();
    if (!OdbcApi::instance().available())
        throw DatabaseError(QStringLiteral("The ODBC driver manager could not be loaded: %1")
                                .arg(OdbcApi::instance().loadError()),
                            DatabaseError::Kind::Usage);

    const OdbcTarget target = m_dialect->target(settings, credentials);
    // Set before the login attempt, so name() reports the chosen driver even when the login fails.
    m_odbcDriverName = target.driverName;
    openConnection(target.connectionString, target.loginTimeoutSeconds);

    try {
        for (const QString& statement : m_options.startupStatements) {
            CommandStatements startup(*this, 0, statement);
            startup.execute(statement, {});
        }
        // Set-up failures name no statement.
        CommandStatements setup(*this, 0, QString());
        m_dialect->connected(setup);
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
    // One value serves as both the login and the connection time-out: 15 gives
    // SQL_ATTR_LOGIN_TIMEOUT=15 and SQL_ATTR_CONNECTION_TIMEOUT=15.
    m_db.setConnectOptions(QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;"
                                          "SQL_ATTR_LOGIN_TIMEOUT=%1;"
                                          "SQL_ATTR_CONNECTION_TIMEOUT=%1")
                               .arg(loginTimeoutSeconds));
    // converted expects money values under this policy as text or integers rather than doubles.
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        // Qt's text can chain several driver messages, each with vendor tags. It is split at " [",
        // the bracket is restored on each later part, tags are stripped and duplicates are
        // dropped. "[A][B]Login failed. [A][B]Login failed." therefore gives one line.
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        // Closing before the throw removes the connection name from Qt's registry.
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

// The dialect's disconnected hook runs on every call, even when nothing was open. m_db is reset
// before removeDatabase, because Qt warns when a connection is removed while a QSqlDatabase still
// refers to it.
void OdbcDriver::close()
{
    m_dialect->disconnected();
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

// Both messages carry the ConnectionLost kind; only the wording tells a lost connection from a
// closed one.
void OdbcDriver::requireOpen() const
{
    if (!isOpen())
        throw DatabaseError(m_lost ? QStringLiteral("The connection to the database was lost.")
                                   : QStringLiteral("The connection to the database is closed."),
                            DatabaseError::Kind::ConnectionLost);
}

QList<qsizetype> OdbcDriver::placeholderOffsets(const QString& tsql)
{
    QList<qsizetype> offsets;
    const qsizetype n = tsql.size();
    // Returns the index just past the closing character, or n if there is none.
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
            // The newline itself is left for the main loop.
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

// Each marker whose value is Money becomes CAST(? AS money). Working from the last offset back
// keeps the earlier offsets valid as the text grows. With an int and then a Money, "x = ? AND y =
// ?" becomes "x = ? AND y = CAST(? AS money)".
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

// Keeps the order of the values. The dialect may throw a Usage error for a type it cannot send.
QVariantList OdbcDriver::toBound(const QVariantList& values) const
{
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant& v : values)
        bound.append(m_dialect->toBound(v));
    return bound;
}

// The dialect's reading of the declared name comes first; Qt's reported type decides only when
// that reading is Unknown. An Integer column becomes AutoInc when its type name mentions identity,
// as in "int identity", or Qt flags it as an auto value. Other types are never promoted.
FieldType OdbcDriver::columnType(const QString& typeName, const QSqlField& field) const
{
    FieldType type = m_dialect->typeOfName(typeName, field.precision());
    if (type == FieldType::Unknown)
        type = typeOfMetaType(field.metaType());
    const bool identity =
        typeName.contains(QLatin1String("identity"), Qt::CaseInsensitive) || field.isAutoValue();
    if (identity && type == FieldType::Integer)
        return FieldType::AutoInc;
    return type;
}

// Disarms first so the watchdog stops cancelling. Once the deadline has expired, the error is a
// time-out whatever the diagnostics say.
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
    // The kinds are merged with ConnectionLost above Timeout above Statement: records HYT00 and
    // then 08S01 give ConnectionLost. A time-out the driver raises through setQueryTimeout gets
    // the same message as the watchdog's.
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
    // With no diagnostic text, Qt's own error text is used.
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

// Reads the connection handle, so the kind is only ConnectionLost or Statement. The message is
// prefixed, as in "The transaction could not be started: ...", and a lost connection sets m_lost.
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
    // Once one statement of a command has timed out, the rest are not started.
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
    // The driver's time-out is the full timeoutSeconds for each statement, while the watchdog
    // counts from the start of the command, so in a command of several statements the watchdog can
    // fire first.
    if (timeoutSeconds > 0)
        OdbcApi::instance().setQueryTimeout(statement, timeoutSeconds);
    for (const QVariant& v : values)
        query.addBindValue(v);

    // Declared after the query, so it disarms before the query frees its statement.
    const Armed armed(deadline, statement);
    if (!query.exec())
        throw statementFailure(query, statement, deadline, timeoutSeconds, original);

    ResultSet result;
    // Walks every result of the batch. Each SELECT replaces result, so the rows of the last one
    // are returned, and results without rows are passed over. An expiry or error while reading
    // throws at once.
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

// Columns are described once from the record. The type comes from the ODBC type name through
// columnType, and a size is kept only for Text columns with a length from 1 to 8000. An expired
// deadline stops the reading; execute then sees expired() and throws, so the partial rows are
// never returned. Nulls stay null without conversion.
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

// The client's SQL is the original, so a failure names it rather than any text the dialect
// rewrote.
ResultSet OdbcDriver::run(const QString& sql, const QVariantList& params, int timeoutSeconds)
{
    requireOpen();
    CommandStatements statements(*this, timeoutSeconds, sql);
    return m_dialect->run(sql, params, statements);
}

// A missing row, an empty row or a null first value all give 0, as for a table without identity.
qint64 OdbcDriver::insert(const QString& sql, const QVariantList& params, int timeoutSeconds)
{
    requireOpen();
    CommandStatements statements(*this, timeoutSeconds, sql);
    const ResultSet identity = m_dialect->insert(sql, params, statements);
    if (identity.rows.isEmpty() || identity.rows.first().isEmpty() ||
        identity.rows.first().first().isNull())
        return 0;
    return identity.rows.first().first().toLongLong();
}

// No original is given, so a failure names the metadata statement that failed; MetadataTimeout
// sets the deadline.
TableInfo OdbcDriver::tableInfo(const QString& table)
{
    requireOpen();
    CommandStatements statements(*this, MetadataTimeout, std::nullopt);
    return m_dialect->tableInfo(table, statements);
}

// A failure reads the connection's diagnostics, so a dropped link also marks the driver lost.
void OdbcDriver::beginTransaction()
{
    requireOpen();
    if (!m_db.transaction())
        throw connectionFailure(QStringLiteral("The transaction could not be started"));
}

// Fails like beginTransaction does, with its own message.
void OdbcDriver::commit()
{
    requireOpen();
    if (!m_db.commit())
        throw connectionFailure(QStringLiteral("The transaction could not be committed"));
}

// Fails like beginTransaction does, with its own message.
void OdbcDriver::rollback()
{
    requireOpen();
    if (!m_db.rollback())
        throw connectionFailure(QStringLiteral("The transaction could not be rolled back"));
}

} // namespace fb::db::sqlserver
