#pragma once

#include "data/EmbeddedStore.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>
#include <stdexcept>

namespace fb::test {

/** Iterations for test logins: slow hashes would only slow the tests down. */
inline constexpr int QuickIterations = 1000;

/**
 * A connection of the test's own that sees the file as the client does: a private in-memory
 * main database with the file attached as schema agr.
 */
class AttachedFile
{
public:
    explicit AttachedFile(const QString& path)
        : m_name(QStringLiteral("schema-test-") +
                 QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        if (!m_db.open())
            throw std::runtime_error(m_db.lastError().text().toStdString());
        exec(QStringLiteral("ATTACH DATABASE ? AS agr"), {path});
    }

    ~AttachedFile()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    AttachedFile(const AttachedFile&) = delete;
    AttachedFile& operator=(const AttachedFile&) = delete;

    void exec(const QString& sql, const QVariantList& params = {}) const { run(sql, params); }

    /** Every row, each as its columns by name. */
    QList<QVariantMap> records(const QString& sql, const QVariantList& params = {}) const
    {
        QSqlQuery q = run(sql, params);
        QList<QVariantMap> out;
        while (q.next()) {
            const QSqlRecord rec = q.record();
            QVariantMap row;
            for (int i = 0; i < rec.count(); ++i)
                row.insert(rec.fieldName(i), rec.value(i));
            out.append(row);
        }
        return out;
    }

    /** Every row, each as its columns in order. */
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const
    {
        QSqlQuery q = run(sql, params);
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row.append(q.value(i));
            out.append(row);
        }
        return out;
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) const
    {
        QSqlQuery q = run(sql, params);
        return q.next() ? q.value(0) : QVariant();
    }

    /** The column names a query returns, in order. */
    QStringList columns(const QString& sql) const
    {
        QSqlQuery q = run(sql, {});
        QStringList names;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        return names;
    }

private:
    QSqlQuery run(const QString& sql, const QVariantList& params) const
    {
        QSqlQuery q(m_db);
        bool ok = false;
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else if (q.prepare(sql)) {
            for (const QVariant& p : params)
                q.addBindValue(p);
            ok = q.exec();
        }
        if (!ok)
            throw std::runtime_error(
                (q.lastError().text() + QStringLiteral(" in: ") + sql).toStdString());
        return q;
    }

    QString m_name;
    QSqlDatabase m_db;
};

/** A fresh embedded file in the test's own folder. */
class StoreFile
{
public:
    explicit StoreFile(bool withDemonstration)
        : m_path(m_dir.file(QStringLiteral("furrowbook.db")))
    {
        data::EmbeddedStore::create(m_path, withDemonstration, QuickIterations);
    }

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

private:
    TempDir m_dir;
    QString m_path;
};

} // namespace fb::test
