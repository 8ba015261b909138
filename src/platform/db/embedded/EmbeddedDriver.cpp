/*
 * Runs T-SQL command texts against an SQLite file, which is attached as schema agr to a private
 * in-memory Qt SQL connection. attach checks the file before and after attaching it and switches
 * it to WAL. open also verifies the login against a salted hash read by the configured lookup
 * query. readSchemaFacts records, by lower-cased column name, which columns hold money,
 * date-times, floats and text of a given width. run translates each text into SQLite statements,
 * makes the daily copy before the day's first write, and passes each statement to runOne, which
 * binds the stored form of each value and converts the result columns back using those facts.
 * Command time-outs are enforced by a progress handler that reads the driver's deadline fields.
 */
#include "platform/db/embedded/EmbeddedDriver.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/embedded/EmbeddedBackup.h"
#include "platform/db/embedded/EmbeddedFileProblems.h"
#include "platform/db/embedded/PasswordHash.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Money.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <sqlite3.h>

namespace fb::db::embedded {

namespace {

// Gives each driver a distinct Qt connection name, because QSqlDatabase registers connections
// globally by name.
QAtomicInt connectionCounter;

// SQLite calls this every 1000 virtual machine instructions of a running statement; timedOut tells
// runOne that the failure came from the deadline.
int progressHandler(void* context)
{
    auto* driver = static_cast<EmbeddedDriver*>(context);
    if (driver->deadlineSet && std::chrono::steady_clock::now() >= driver->deadline) {
        driver->timedOut = true;
        return 1; // interrupts the statement
    }
    return 0;
}

QString plainTableName(const QString& table)
{
    QString name = table.trimmed();
    // Strips a leading "agr." and then one level of brackets or double quotes, so "agr.[Expenses]"
    // becomes "Expenses".
    if (name.startsWith(QLatin1String("agr."), Qt::CaseInsensitive))
        name = name.mid(4);
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    if (name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The first matching test wins: "SMALLMONEY" is Money, "DATETIME" is DateTime before INT is
// tested, "BIGINT" is Integer, and "NVARCHAR(50)" is Text.
FieldType typeOfDeclaration(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("MONEY")))
        return FieldType::Money;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return FieldType::DateTime;
    if (t.contains(QLatin1String("INT")))
        return FieldType::Integer;
    if (t.contains(QLatin1String("FLOAT")) || t.contains(QLatin1String("REAL")) ||
        t.contains(QLatin1String("DOUB")))
        return FieldType::Float;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")))
        return FieldType::Text;
    return FieldType::Unknown;
}

// Reads the number between the first '(' and the next ')': "VARCHAR(50)" gives 50, while
// "DECIMAL(10,2)" and a type with no parentheses give 0.
int widthOfDeclaration(const QString& declared)
{
    const qsizetype open = declared.indexOf(u'(');
    const qsizetype close = declared.indexOf(u')', open);
    if (open < 0 || close < 0)
        return 0;
    return declared.mid(open + 1, close - open - 1).trimmed().toInt();
}

// The native error code is read as an SQLite result code; if it is not a number, SQLITE_ERROR is
// used.
int resultCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : SQLITE_ERROR;
}

QString sqliteText(const QSqlError& error)
{
    // Uses the database's own message and falls back to QSqlError::text when that is empty.
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

} // namespace

EmbeddedDriver::EmbeddedDriver(QString loginLookup, EmbeddedFileFormat format)
    : m_loginLookup(std::move(loginLookup))
    , m_format(std::move(format))
    , m_connectionName(QStringLiteral("embedded-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{}

EmbeddedDriver::~EmbeddedDriver()
{
    // Closing here removes the named Qt connection together with the driver.
    close();
}

void EmbeddedDriver::openForAdministration(const QString& path)
{
    attach(path);
    // Uses the same attach and schema facts as open but skips the login check.
    readSchemaFacts();
}

void EmbeddedDriver::attach(const QString& path)
{
    // Any earlier connection is closed first, so a second attach replaces the first file.
    close();
    m_path = path;
    if (m_path.isEmpty() || !QFileInfo::exists(m_path))
        throw DatabaseError(
            QStringLiteral("Cannot open database \"%1\": the file does not exist.").arg(m_path),
            DatabaseError::Kind::LoginFailed);
    // The file is checked once before SQLite touches it, and again after attaching, in
    // checkAttachedFile.
    fileproblems::checkBeforeOpening(m_path, m_format);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (!db.open())
            throw DatabaseError(db.lastError().text(), DatabaseError::Kind::LoginFailed);
        QSqlQuery q(db);
        try {
            // Attaching counts as a login round trip; the reads in checkAttachedFile count as
            // metadata round trips.
            roundTrip(RoundTrip::Login);
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS agr"));
            q.addBindValue(m_path);
            if (!q.exec())
                throw fileproblems::openingFailed(m_path, resultCode(q.lastError()),
                                                  sqliteText(q.lastError()));
            checkAttachedFile(q);
        } catch (...) {
            // The query is released before db.close, so no active statement remains on the
            // connection as it closes.
            q = QSqlQuery();
            db.close();
            throw;
        }
        // Only now may the file change: a file of another program or format stays as it was.
        roundTrip(RoundTrip::Login);
        // WAL lets other connections go on reading while one connection writes.
        q.exec(QStringLiteral("PRAGMA agr.journal_mode=WAL"));
        m_open = true;
    }
    // Installed once the connection is open, because only then does the native handle exist.
    installProgressHandler();
}

void EmbeddedDriver::checkAttachedFile(QSqlQuery& q)
{
    // A failing query becomes an opening error for the file, and an empty result gives an invalid
    // QVariant.
    const auto read = [this, &q] {
        roundTrip(RoundTrip::Metadata);
        if (!q.exec())
            throw fileproblems::openingFailed(m_path, resultCode(q.lastError()),
                                              sqliteText(q.lastError()));
        return q.next() ? q.value(0) : QVariant();
    };
    bool hasMarker = true;
    // When no marker table is configured, the marker counts as present; otherwise the file must
    // hold a table of that name, compared ignoring case.
    if (!m_format.markerTable.isEmpty()) {
        q.prepare(QStringLiteral("SELECT 1 FROM agr.sqlite_master WHERE type = 'table' AND name "
                                 "= ? COLLATE NOCASE"));
        q.addBindValue(m_format.markerTable);
        hasMarker = read().isValid();
    }
    q.prepare(QStringLiteral("PRAGMA agr.user_version"));
    // A file whose user_version was never set reads as 0.
    const int version = read().toInt();
    fileproblems::checkOpened(m_path, m_format, hasMarker, version);
}

void EmbeddedDriver::open(const ConnectionString& settings, const Credentials& credentials)
{
    // The file's path comes from the "Data Source" key of the connection string.
    attach(settings.value(QStringLiteral("Data Source")));

    // The login: the file keeps a salted hash per login name.
    bool accepted = false;
    // With no lookup query configured, accepted stays false and every login is refused.
    if (!m_loginLookup.isEmpty()) {
        QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
        roundTrip(RoundTrip::Login);
        q.prepare(m_loginLookup);
        q.addBindValue(credentials.userName);
        // The lookup must return salt, iteration count and hash in columns 0 to 2 of its first
        // row; an unknown user or a failing query leaves the login refused.
        if (q.exec() && q.next()) {
            PasswordHash stored;
            stored.salt = q.value(0).toByteArray();
            stored.iterations = q.value(1).toInt();
            stored.hash = q.value(2).toByteArray();
            accepted = stored.verify(credentials.password);
        }
    }
    if (!accepted) {
        // The connection is closed before the error is thrown, so a failed login leaves the driver
        // closed.
        close();
        throw DatabaseError(QStringLiteral("Login failed for user '%1'.").arg(credentials.userName),
                            DatabaseError::Kind::LoginFailed);
    }
    readSchemaFacts();
}

void EmbeddedDriver::installProgressHandler()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const QVariant handle = db.driver()->handle();
    // The handle comes wrapped in a QVariant, so its type name is checked before it is read as
    // sqlite3*.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
        if (h)
            sqlite3_progress_handler(h, 1000, &progressHandler, this);
    }
}

void EmbeddedDriver::readSchemaFacts()
{
    m_moneyColumns.clear();
    m_dateTimeColumns.clear();
    m_floatColumns.clear();
    m_textWidths.clear();
    // Every column of every table and view in one request, not one per table.
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    roundTrip(RoundTrip::Metadata);
    q.exec(QStringLiteral("SELECT c.name, c.type FROM agr.sqlite_master AS m, "
                          "pragma_table_info(m.name, 'agr') AS c WHERE m.type IN ('table', "
                          "'view')"));
    // Facts are keyed only by column name, so a name declared MONEY in one table counts as Money
    // in every table. A name found in several sets resolves in columnType's order: money, then
    // date-time, then float.
    while (q.next()) {
        const QString column = q.value(0).toString().toLower();
        switch (typeOfDeclaration(q.value(1).toString())) {
        case FieldType::Money:
            m_moneyColumns.insert(column);
            break;
        case FieldType::DateTime:
            m_dateTimeColumns.insert(column);
            break;
        case FieldType::Float:
            m_floatColumns.insert(column);
            break;
        case FieldType::Text: {
            // By name, as the other facts: the widest declaration of the name wins.
            const int width = widthOfDeclaration(q.value(1).toString());
            // value() gives 0 for a missing name, so the first positive width is stored;
            // VARCHAR(30) and VARCHAR(50) under one name keep 50.
            if (width > m_textWidths.value(column))
                m_textWidths.insert(column, width);
            break;
        }
        default:
            break;
        }
    }
    tsql::SchemaFacts facts;
    facts.dateTimeColumns = m_dateTimeColumns;
    // The translator is given only the date-time columns, and it is rebuilt on each open so it
    // matches the attached file.
    m_translator = std::make_unique<tsql::TsqlTranslator>(facts);
}

void EmbeddedDriver::close()
{
    // The QSqlDatabase copy is released in the inner scope before removeDatabase, which otherwise
    // warns that the connection is still in use.
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_open = false;
}

bool EmbeddedDriver::isOpen() const
{
    return m_open;
}

// Converts values to the forms this driver stores and reads back: Money as a double, date-times as
// "yyyy-MM-dd HH:mm:ss" text, dates with 00:00:00 appended, and booleans as 1 or 0.
QVariant EmbeddedDriver::toStored(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().toDouble();
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

// Sends the amount through its stored double and back; the result is true only when the same Money
// returns, and false when conversion overflows.
bool EmbeddedDriver::holdsMoneyExactly(const Money& amount) const
{
    try {
        return Money::fromDouble(toStored(QVariant::fromValue(amount)).toDouble()) == amount;
    } catch (const MoneyOverflow&) {
        return false;
    }
}

FieldType EmbeddedDriver::columnType(const QString& column) const
{
    const QString key = column.toLower();
    if (m_moneyColumns.contains(key))
        return FieldType::Money;
    if (m_dateTimeColumns.contains(key))
        return FieldType::DateTime;
    if (m_floatColumns.contains(key))
        return FieldType::Float;
    return FieldType::Unknown;
}

ResultSet EmbeddedDriver::runOne(const QString& text, const QVariantList& params, bool returnsRows,
                                 int timeoutSeconds, const QString& original)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery q(db);
    // Rows are read once and in order, so the query need not keep earlier rows.
    q.setForwardOnly(true);
    if (!q.prepare(text))
        fail(q.lastError(), original);
    for (const QVariant& p : params)
        q.addBindValue(toStored(p));
    // The deadline is set just before exec, so the handler times only execution; a time-out of 0
    // or less sets no deadline.
    timedOut = false;
    deadlineSet = timeoutSeconds > 0;
    if (deadlineSet)
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    const bool ok = q.exec();
    ResultSet result;
    if (ok && returnsRows) {
        const QSqlRecord record = q.record();
        // Column types and widths are looked up by result column name in the schema facts, so an
        // alias such as "Total" gets Unknown and width 0 unless some table has a column of that
        // name.
        for (int i = 0; i < record.count(); ++i)
            result.columns.append({record.fieldName(i), columnType(record.fieldName(i)),
                                   m_textWidths.value(record.fieldName(i).toLower())});
        while (q.next()) {
            QVariantList row;
            row.reserve(record.count());
            for (int i = 0; i < record.count(); ++i) {
                QVariant v = q.value(i);
                if (!v.isNull()) {
                    switch (result.columns[i].type) {
                    case FieldType::Money:
                        try {
                            // Money columns arrive as doubles and are converted; a value outside
                            // Money's range aborts the whole result.
                            v = QVariant::fromValue(Money::fromDouble(v.toDouble()));
                        } catch (const MoneyOverflow&) {
                            throw DatabaseError(
                                QStringLiteral(
                                    "The value of column %1 is beyond the range of money.")
                                    .arg(result.columns[i].name),
                                DatabaseError::Kind::Statement);
                        }
                        break;
                    case FieldType::DateTime: {
                        // Tries the stored format first and then ISO 8601, such as
                        // "2020-01-02T03:04:05"; text that neither format reads is kept as text.
                        QDateTime dt = QDateTime::fromString(v.toString(),
                                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                        if (!dt.isValid())
                            dt = QDateTime::fromString(v.toString(), Qt::ISODate);
                        if (dt.isValid())
                            v = dt;
                        break;
                    }
                    case FieldType::Float:
                        v = v.toDouble();
                        break;
                    default:
                        break;
                    }
                }
                row.append(v);
            }
            result.rows.append(row);
        }
    }
    // The deadline is cleared before any throw, so later statements run outside runOne are not
    // interrupted by a stale deadline.
    deadlineSet = false;
    // The time-out is checked before the general error, since the interrupted exec also fails and
    // would otherwise be reported as a plain statement error.
    if (timedOut)
        throw DatabaseError(
            QStringLiteral("The command timed out after %1 seconds and was cancelled.\n%2")
                .arg(timeoutSeconds)
                .arg(original),
            DatabaseError::Kind::Timeout);
    if (!ok || q.lastError().isValid())
        fail(q.lastError(), original);
    return result;
}

ResultSet EmbeddedDriver::run(const QString& sql, const QVariantList& params, int timeoutSeconds)
{
    if (!m_open)
        throw DatabaseError(
            QStringLiteral("Operation is not allowed when the connection is closed."),
            DatabaseError::Kind::ConnectionLost);
    // One command text may translate into several SQLite statements, each of which takes its
    // parameterCount values in order.
    const QList<tsql::SqliteStatement> statements = m_translator->translate(sql);
    // One command text is one batch: on a server it travels, and its rows return, in one trip.
    roundTrip(RoundTrip::Statement);
    // Any statement that returns no rows counts as a write and triggers the daily copy check.
    if (!m_copiesFolder.isEmpty() &&
        std::any_of(statements.begin(), statements.end(),
                    [](const tsql::SqliteStatement& s) { return !s.returnsRows; }))
        copyBeforeFirstWriteOfDay();
    int used = 0;
    ResultSet last;
    for (const tsql::SqliteStatement& s : statements) {
        // For example, statements taking 2 and 1 parameters get params[0..1] and params[2]. If
        // only three values are given for 2 and 2, the first statement runs and the error is
        // raised before the second.
        if (used + s.parameterCount > params.size())
            throw DatabaseError(
                QStringLiteral("The statement expects more parameters than were given.\n%1")
                    .arg(sql),
                DatabaseError::Kind::Usage);
        ResultSet r =
            runOne(s.text, params.mid(used, s.parameterCount), s.returnsRows, timeoutSeconds, sql);
        used += s.parameterCount;
        // Only the rows of the last row-returning statement are returned; when no statement
        // returns rows, an empty ResultSet comes back.
        if (s.returnsRows)
            last = std::move(r);
    }
    return last;
}

void EmbeddedDriver::setDailyCopies(const QString& folder, int keep)
{
    m_copiesFolder = folder;
    m_copiesKept = keep;
}

void EmbeddedDriver::copyBeforeFirstWriteOfDay()
{
    const QDate today = Clock::today();
    // The day is recorded before the attempt, so a failed copy is not retried on every later write
    // that day.
    if (m_copiedOn == today || m_path.isEmpty())
        return;
    m_copiedOn = today;
    try {
        keepDailyCopy(m_path, m_copiesFolder, today, m_copiesKept);
    } catch (const DatabaseError& e) {
        // The grower's work goes on; yesterday's copy is still there.
        qWarning("The daily copy of the database was not made: %s", qPrintable(e.message()));
    }
}

qint64 EmbeddedDriver::insert(const QString& sql, const QVariantList& params, int timeoutSeconds)
{
    run(sql, params, timeoutSeconds);
    // The identity comes back with the INSERT, as SCOPE_IDENTITY() does in the same batch on
    // the server: no request of its own.
    const QVariant handle = QSqlDatabase::database(m_connectionName, false).driver()->handle();
    // The native handle is read the same way as in installProgressHandler;
    // sqlite3_last_insert_rowid gives the rowid of this connection's most recent insert.
    sqlite3* h = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                     ? *static_cast<sqlite3* const*>(handle.constData())
                     : nullptr;
    if (!h)
        throw DatabaseError(QStringLiteral("The new row's identity cannot be read."));
    return sqlite3_last_insert_rowid(h);
}

TableInfo EmbeddedDriver::tableInfo(const QString& table)
{
    if (!m_open)
        throw DatabaseError(
            QStringLiteral("Operation is not allowed when the connection is closed."),
            DatabaseError::Kind::ConnectionLost);
    TableInfo info;
    info.name = table;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    const QString plain = plainTableName(table);
    roundTrip(RoundTrip::Metadata);
    // Double quotes in the name are doubled so it stays a single quoted identifier.
    q.exec(QStringLiteral("PRAGMA agr.table_info(\"%1\")")
               .arg(QString(plain).replace(u'"', QStringLiteral("\"\""))));
    while (q.next()) {
        const QString declared = q.value(2).toString();
        info.columns.append(
            {q.value(1).toString(), typeOfDeclaration(declared), widthOfDeclaration(declared)});
        // Column 5 of table_info is the column's position in the primary key; a column declared
        // exactly INTEGER at position 1 is taken as the identity.
        if (q.value(5).toInt() == 1 &&
            declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            info.identityColumn = q.value(1).toString();
    }
    // A table or view that does not exist yields no columns and is reported as an invalid object
    // name.
    if (info.columns.isEmpty())
        throw DatabaseError(QStringLiteral("Invalid object name '%1'.").arg(table));
    return info;
}

void EmbeddedDriver::fail(const QSqlError& error, const QString& statement)
{
    // File-level problems recognised by fileproblems take precedence; otherwise the SQLite message
    // is followed by the command text on a line of its own, when one is given.
    if (std::optional<DatabaseError> problem = fileproblems::commandFailed(
            m_path, resultCode(error), sqliteText(error), statement, BusyTimeoutMs))
        throw *problem;
    throw DatabaseError(statement.isEmpty()
                            ? sqliteText(error)
                            : QStringLiteral("%1\n%2").arg(sqliteText(error), statement));
}

void EmbeddedDriver::runControl(const QString& statement)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    roundTrip(RoundTrip::Statement);
    // Each transaction statement counts as one statement round trip and fails with the SQLite
    // message alone, without a command text.
    if (!q.exec(statement))
        fail(q.lastError(), QString());
}

void EmbeddedDriver::beginTransaction()
{
    // The write lock is taken here, waiting out the busy time-out: a unit that reads before it
    // writes (a table's columns, a line's existence) would otherwise hold a snapshot that
    // another client's write makes stale, and be refused at its write without waiting.
    runControl(QStringLiteral("BEGIN IMMEDIATE"));
}

void EmbeddedDriver::commit()
{
    runControl(QStringLiteral("COMMIT"));
}

void EmbeddedDriver::rollback()
{
    runControl(QStringLiteral("ROLLBACK"));
}

} // namespace fb::db::embedded
