#include "data/EmbeddedStore.h"

#include "data/EmbeddedConnection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/embedded/EmbeddedDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <sqlite3.h>
#include <vector>

namespace fb::data {

using db::DatabaseError;
using db::embedded::PasswordHash;

namespace {

const QString DemoLogin = QStringLiteral("trial");

[[noreturn]] void fail(const QString& path, const QString& what,
                       DatabaseError::Kind kind = DatabaseError::Kind::Statement)
{
    throw DatabaseError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), what), kind);
}

/** True when the text holds nothing but blanks, comments and semicolons. */
bool isBlankSql(const QByteArray& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == ';') {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            if (end < 0)
                return true; // an unterminated comment holds no statement either
            i = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

/**
 * Splits a script into statements. SQLite's own lexer decides where a statement ends, so a
 * semicolon inside a string literal, a quoted name, a comment or a trigger body does not.
 */
QStringList splitStatements(const QString& path, const QString& scriptName, const QString& text)
{
    QStringList statements;
    const QByteArray script = text.toUtf8();
    qsizetype start = 0;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i] != ';')
            continue;
        const QByteArray candidate = script.mid(start, i - start + 1);
        if (sqlite3_complete(candidate.constData()) == 0)
            continue;
        if (!isBlankSql(candidate))
            statements << QString::fromUtf8(candidate).trimmed();
        start = i + 1;
    }
    if (!isBlankSql(script.mid(start)))
        fail(path, QStringLiteral("the script %1 ends inside a statement").arg(scriptName),
             DatabaseError::Kind::Usage);
    return statements;
}

QString readScript(const QString& path, const QString& name)
{
    QFile file(QStringLiteral(":/db/embedded/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("the built-in script %1 is missing").arg(name),
             DatabaseError::Kind::Usage);
    return QString::fromUtf8(file.readAll());
}

/** The tables beside the given ones, each created where it is missing. */
constexpr const char* AddedTables = "05-added-tables";

/** A QSQLITE connection of its own on the file, removed from Qt's registry when it goes. */
class FileConnection
{
public:
    explicit FileConnection(const QString& path)
        : m_path(path)
        , m_name(QStringLiteral("furrowbook-store-") +
                 QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }

    ~FileConnection()
    {
        if (m_db.isOpen() && m_inTransaction)
            m_db.rollback();
        m_db.close();
        m_db = QSqlDatabase(); // the last handle must be gone before the name is removed
        QSqlDatabase::removeDatabase(m_name);
    }

    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;

    void open()
    {
        if (!m_db.open())
            fail(m_path,
                 QStringLiteral("cannot open the database: %1").arg(m_db.lastError().text()),
                 DatabaseError::Kind::ConnectionLost);
    }

    void begin()
    {
        if (!m_db.transaction())
            fail(m_path,
                 QStringLiteral("cannot begin a transaction: %1").arg(m_db.lastError().text()));
        m_inTransaction = true;
    }

    void commit()
    {
        if (!m_db.commit())
            fail(m_path, QStringLiteral("cannot commit: %1").arg(m_db.lastError().text()));
        m_inTransaction = false;
    }

    /** Runs one statement; the first column of its first row, or an invalid value. */
    QVariant exec(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery query(m_db);
        bool ok = false;
        if (params.isEmpty()) {
            ok = query.exec(sql);
        } else if (query.prepare(sql)) {
            for (const QVariant& p : params)
                query.addBindValue(p);
            ok = query.exec();
        }
        if (!ok) {
            QString excerpt = sql.simplified();
            if (excerpt.size() > 120)
                excerpt = excerpt.left(117) + QStringLiteral("...");
            fail(m_path, QStringLiteral("%1 (in: %2)").arg(query.lastError().text(), excerpt));
        }
        if (query.isSelect() && query.next())
            return query.value(0);
        return {};
    }

    void runScript(const QString& name)
    {
        for (const QString& statement : splitStatements(m_path, name, readScript(m_path, name)))
            exec(statement);
    }

private:
    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
};

void insertLogin(FileConnection& db, const QString& name, const QString& password, int iterations)
{
    const PasswordHash hash = PasswordHash::make(password, iterations);
    db.exec(QStringLiteral("INSERT INTO EmbeddedLogin (LoginName, Salt, Iterations, PasswordHash) "
                           "VALUES (?, ?, ?, ?)"),
            {name, hash.salt, hash.iterations, hash.hash});
}

/** A view of the views script: its name and its statement as SQLite keeps it. */
struct ViewDefinition
{
    QString name;
    QString statement;
};

/** The statement from its CREATE on, without the comments before it and the closing ';'. */
QString definitionText(const QString& statement)
{
    QString text = statement;
    for (;;) {
        text = text.trimmed();
        if (!text.startsWith(QLatin1String("--")))
            break;
        const qsizetype lineEnd = text.indexOf(u'\n');
        text = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
    }
    while (text.endsWith(u';'))
        text.chop(1);
    return text.trimmed();
}

std::vector<ViewDefinition> programViews(const QString& path)
{
    static const QRegularExpression createView(QStringLiteral("^CREATE\\s+VIEW\\s+\"([^\"]+)\""),
                                               QRegularExpression::CaseInsensitiveOption);
    std::vector<ViewDefinition> views;
    for (const QString& statement : splitStatements(path, QStringLiteral("02-views"),
                                                    readScript(path, QStringLiteral("02-views")))) {
        const QString text = definitionText(statement);
        const QRegularExpressionMatch match = createView.match(text);
        if (!match.hasMatch())
            fail(path, QStringLiteral("the built-in script 02-views holds more than views"),
                 DatabaseError::Kind::Usage);
        views.push_back(ViewDefinition{match.captured(1), text});
    }
    return views;
}

void removeDatabaseFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

void checkIterations(const QString& path, int iterations)
{
    if (iterations < 1)
        fail(path, QStringLiteral("the password hash needs at least one iteration"),
             DatabaseError::Kind::Usage);
}

} // namespace

void EmbeddedStore::create(const QString& path, bool withDemonstration, int passwordIterations)
{
    checkIterations(path, passwordIterations);
    const QFileInfo info(path);
    if (info.exists())
        fail(path, QStringLiteral("the file exists already; it is not overwritten"),
             DatabaseError::Kind::Usage);
    if (!QDir().mkpath(info.absolutePath()))
        fail(path,
             QStringLiteral("cannot create the folder %1")
                 .arg(QDir::toNativeSeparators(info.absolutePath())),
             DatabaseError::Kind::Usage);

    // Claim the name first: NewOnly fails if someone else made the file meanwhile, so the
    // clean-up below can only ever remove a file this call created.
    {
        QFile claim(path);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            fail(path, QStringLiteral("cannot create the file: %1").arg(claim.errorString()),
                 DatabaseError::Kind::Usage);
    }

    try {
        FileConnection db(path);
        db.open();
        // WAL lets two clients on one machine share the file; the mode stays with the file.
        const QString mode = db.exec(QStringLiteral("PRAGMA journal_mode=WAL")).toString();
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            fail(path, QStringLiteral("the file system does not allow WAL journal mode (got %1)")
                           .arg(mode.isEmpty() ? QStringLiteral("nothing") : mode));
        db.begin();
        for (const char* script : {"01-schema", AddedTables, "02-views", "03-seed"})
            db.runScript(QLatin1String(script));
        if (withDemonstration) {
            db.runScript(QStringLiteral("04-demo"));
            insertLogin(db, DemoLogin, demoPassword(), passwordIterations);
        }
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(FormatVersion));
        db.commit();
    } catch (...) {
        removeDatabaseFiles(path);
        throw;
    }
}

void EmbeddedStore::addLogin(const QString& path, const QString& name, const QString& password,
                             const QString& accountType, int iterations)
{
    using Kind = DatabaseError::Kind;
    checkIterations(path, iterations);
    if (name.isEmpty() || name.trimmed() != name)
        fail(path, QStringLiteral("a login name must not be empty or begin or end with a blank"),
             Kind::Usage);
    if (name.compare(QLatin1String("sa"), Qt::CaseInsensitive) == 0)
        fail(path, QStringLiteral("the login sa is reserved"), Kind::Usage);
    if (password.isEmpty())
        fail(path, QStringLiteral("the password of %1 must not be empty").arg(name), Kind::Usage);
    // The client tests the account type exactly, so "Consultant" would silently not restrict.
    if (accountType != QLatin1String("grower") && accountType != QLatin1String("consultant"))
        fail(path,
             QStringLiteral("the account type must be grower or consultant, not \"%1\"")
                 .arg(accountType),
             Kind::Usage);
    // Opening a missing file would create an empty database.
    if (!QFileInfo(path).isFile())
        fail(path, QStringLiteral("no such database file"), Kind::Usage);
    // Said as the client would say it, before anything is written.
    makeAdministrationDriver()->openForAdministration(path);

    FileConnection db(path);
    db.open();
    const QVariant hasLogins = db.exec(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                       "('EmbeddedLogin', 'UserType')"));
    if (hasLogins.toInt() != 2)
        fail(path, QStringLiteral("not a Furrowbook database"), Kind::Usage);

    db.begin();
    const QVariant taken =
        db.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM EmbeddedLogin WHERE LoginName = ?) + "
                               "(SELECT COUNT(*) FROM UserType WHERE UserName = ?)"),
                {name, name});
    if (taken.toInt() != 0)
        fail(path, QStringLiteral("the login %1 exists already").arg(name), Kind::Usage);
    insertLogin(db, name, password, iterations);
    db.exec(QStringLiteral("INSERT INTO UserType (UserName, UserTypeId, UserType) "
                           "SELECT ?, COALESCE(MAX(UserTypeId), 0) + 1, ? FROM UserType"),
            {name, accountType});
    db.commit();
}

bool EmbeddedStore::upgrade(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    const std::vector<ViewDefinition> views = programViews(path);
    FileConnection db(path);
    std::vector<const ViewDefinition*> stale;
    bool tablesMissing = false;
    try {
        db.open();
        tablesMissing = db.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                               "'table' AND name IN ('SprayConditions', "
                                               "'FarmDetails')"))
                            .toInt() != 2;
        for (const ViewDefinition& view : views) {
            const QVariant stored = db.exec(
                QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"),
                {view.name});
            // SQLite keeps the statement as it was given; only the blanks may differ.
            if (stored.isValid() && stored.toString().simplified() != view.statement.simplified())
                stale.push_back(&view);
        }
    } catch (const DatabaseError&) {
        return false; // not a database this program can read: the opening says so
    }
    if (stale.empty() && !tablesMissing)
        return false;
    db.begin();
    // The added tables are the same in every format: no new format mark, and a file made
    // before them opens in an older client too.
    if (tablesMissing)
        db.runScript(QLatin1String(AddedTables));
    for (const ViewDefinition* view : stale) {
        db.exec(QStringLiteral("DROP VIEW \"%1\"").arg(view->name));
        db.exec(view->statement);
    }
    db.commit();
    return tablesMissing;
}

QString EmbeddedStore::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder + QStringLiteral("/furrowbook.db");
}

QString EmbeddedStore::demoPassword()
{
    return QStringLiteral("harvest");
}

} // namespace fb::data
