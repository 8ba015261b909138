/*
 * Builds small SQLite files for tests and reads or writes them outside the client's layers. Each
 * raw access opens its own uniquely named Qt SQL connection, runs its work and removes the
 * connection again, so nothing stays open between calls, and SQL failures become
 * std::runtime_error. The constructor creates the login table the embedded driver reads, runs the
 * test's DDL and stores one hashed login; configure() then points a db::Connection at the file
 * with a driver that checks logins through that table.
 */
#include "support/ScratchDatabase.h"

#include "data/EmbeddedConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/embedded/EmbeddedDriver.h"
#include "platform/db/embedded/PasswordHash.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

namespace fb::test {

namespace {

// Numbers the raw connections, giving names such as scratch-raw-0 and scratch-raw-1, atomically so
// overlapping calls never share a name.
QAtomicInt counter;

// The scratch file keeps its one login as the product's files do.
const char* const LoginLookup =
    "SELECT Salt, Iterations, PasswordHash FROM agr.EmbeddedLogin WHERE LoginName = ?";

template <typename F> void withRawConnection(const QString& path, F&& work)
{
    const QString name = QStringLiteral("scratch-raw-%1").arg(counter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void execOrThrow(QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql))
        throw std::runtime_error((q.lastError().text() + QStringLiteral(": ") + sql).toStdString());
}

} // namespace

ScratchDatabase::ScratchDatabase(const QStringList& ddl)
    : m_path(m_dir.file(QStringLiteral("scratch.db")))
{
    withRawConnection(m_path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // The lookup below names this table agr.EmbeddedLogin, as the driver opens the file under
        // schema agr; COLLATE NOCASE lets a login name match in any letter case.
        execOrThrow(q, QStringLiteral("CREATE TABLE EmbeddedLogin (LoginName TEXT PRIMARY KEY "
                                      "COLLATE NOCASE, Salt BLOB NOT NULL, Iterations INTEGER NOT "
                                      "NULL, PasswordHash BLOB NOT NULL)"));
        for (const QString& statement : ddl)
            execOrThrow(q, statement);
        // The salt and iteration count are stored beside the hash so the driver can verify the
        // password later.
        const auto hash = db::embedded::PasswordHash::make(QString::fromLatin1(Password), 1000);
        q.prepare(QStringLiteral("INSERT INTO EmbeddedLogin VALUES (?, ?, ?, ?)"));
        q.addBindValue(QString::fromLatin1(UserName));
        q.addBindValue(hash.salt);
        q.addBindValue(hash.iterations);
        q.addBindValue(hash.hash);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    });
}

ScratchDatabase::~ScratchDatabase() = default;

QString ScratchDatabase::connectionString(const QString& user, const QString& password) const
{
    db::ConnectionString cs;
    cs.set(QStringLiteral("Provider"), QString::fromLatin1(data::EmbeddedProvider));
    cs.set(QStringLiteral("Data Source"), m_path);
    cs.set(QStringLiteral("User ID"), user);
    cs.set(QStringLiteral("Password"), password);
    return cs.toString();
}

void ScratchDatabase::configure(db::Connection& connection) const
{
    connection.setDriverFactory([](const db::ConnectionString&) {
        // Each open gets a new EmbeddedDriver with the login lookup, whatever the connection
        // string holds.
        return std::make_unique<db::embedded::EmbeddedDriver>(QString::fromLatin1(LoginLookup));
    });
    connection.setConnectionString(connectionString());
    connection.setLoginPromptEnabled(false);
}

QStringList rawQuery(const QString& path, const QString& sql)
{
    QStringList out;
    withRawConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        execOrThrow(q, sql);
        // NULL becomes the text <null>, so a NULL and an empty string stay apart.
        while (q.next())
            out.append(q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    });
    return out;
}

void rawExec(const QString& path, const QString& sql)
{
    withRawConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        execOrThrow(q, sql);
    });
}

QStringList everyRow(const QString& path)
{
    QStringList out;
    // Tables come in name order and rows in rowid order, so two files holding the same rows
    // inserted in the same order give equal lists.
    for (const QString& table :
         rawQuery(path, QStringLiteral("select name from sqlite_master where type = 'table' "
                                       "order by name"))) {
        QStringList quoted;
        for (const QString& column :
             rawQuery(path, QStringLiteral("select name from pragma_table_info('%1')").arg(table)))
            quoted << QStringLiteral("quote(\"%1\")").arg(column);
        for (const QString& row :
             rawQuery(path, QStringLiteral("select %1 from \"%2\" order by rowid")
                                .arg(quoted.join(QStringLiteral("||'|'||")), table)))
            out << table + QStringLiteral(": ") + row;
    }
    return out;
}

QStringList ScratchDatabase::rawQuery(const QString& sql) const
{
    return fb::test::rawQuery(m_path, sql);
}

void ScratchDatabase::rawExec(const QString& sql) const
{
    fb::test::rawExec(m_path, sql);
}

} // namespace fb::test
