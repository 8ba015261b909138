#pragma once

#include "support/TempDir.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace fb::db {
class Connection;
}

namespace fb::test {

/** Runs SQLite SQL on a file directly, outside the client's layers; the first column of each row.
 */
QStringList rawQuery(const QString& path, const QString& sql);
void rawExec(const QString& path, const QString& sql);
/** Every row of every table of a file, as "Table: 'a'|1|NULL", table by table in rowid order. */
QStringList everyRow(const QString& path);

/**
 * A small SQLite file of the test's own making, with one login ("tester" / "secret"), opened
 * through the embedded driver as schema agr. The tables are plain SQLite DDL given by the test.
 */
class ScratchDatabase
{
public:
    static constexpr const char* UserName = "tester";
    static constexpr const char* Password = "secret";

    explicit ScratchDatabase(const QStringList& ddl);
    ~ScratchDatabase();

    QString path() const { return m_path; }
    /** A connection string for the embedded driver on this file, credentials included. */
    QString connectionString(const QString& user = UserName,
                             const QString& password = Password) const;
    /** Points a connection at this file (prompt off) without opening it. */
    void configure(db::Connection& connection) const;
    /** Runs SQLite SQL on the file directly, outside the client's layers; returns the first column
     * of each row. */
    QStringList rawQuery(const QString& sql) const;
    void rawExec(const QString& sql) const;

private:
    TempDir m_dir;
    QString m_path;
};

} // namespace fb::test
