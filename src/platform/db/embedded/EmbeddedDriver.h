#pragma once

#include "platform/db/Driver.h"
#include "platform/db/embedded/EmbeddedFileFormat.h"
#include "platform/db/tsql/TsqlTranslator.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>

class QSqlError;
class QSqlQuery;

namespace fb::db::embedded {

/**
 * The embedded database: a SQLite file attached as schema "agr" to a private in-memory main
 * database, so that every "agr." name the client writes resolves. The client's T-SQL goes
 * through the translator; logins are checked against the file's own salted hashes. WAL and a
 * busy time-out let two clients on one computer share a file. A file that is not of the given
 * format, is damaged, read-only or newer is refused in words (DatabaseError::Kind::Unusable)
 * before anything is written to it.
 */
class EmbeddedDriver : public Driver
{
public:
    static constexpr int BusyTimeoutMs = 5000;

    /**
     * loginLookup finds a login's stored hash: its one "?" takes the login name, its row gives
     * the salt, the iteration count and the hash, in that order. Where the file keeps its
     * logins is the application's business; without a lookup no login is accepted.
     */
    explicit EmbeddedDriver(QString loginLookup = {}, EmbeddedFileFormat format = {});
    ~EmbeddedDriver() override;

    QString name() const override { return QStringLiteral("embedded"); }
    void open(const ConnectionString& settings, const Credentials& credentials) override;
    /** Opens a file without a login, for the administration tool on the same computer. */
    void openForAdministration(const QString& path);
    void close() override;
    bool isOpen() const override;

    ResultSet run(const QString& sql, const QVariantList& params, int timeoutSeconds) override;
    qint64 insert(const QString& sql, const QVariantList& params, int timeoutSeconds) override;
    TableInfo tableInfo(const QString& table) override;
    /** Money is stored as a REAL: exact while the amount reads back as itself. */
    bool holdsMoneyExactly(const fb::Money& amount) const override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;

    /**
     * Before the first write of each day, a copy of the file as it was goes into folder
     * (keepDailyCopy), the newest `keep` kept. A copy that fails does not stop the write.
     */
    void setDailyCopies(const QString& folder, int keep);

    tsql::TsqlTranslator& translator() { return *m_translator; }
    QString filePath() const { return m_path; }

    /** Turns a value into what SQLite stores: money as REAL, dates as ISO text. */
    static QVariant toStored(const QVariant& value);

protected:
    /**
     * Reads what the translator and the reads need to know of the file's columns; again after
     * tables were added to a file that is open.
     */
    void readSchemaFacts();

private:
    void attach(const QString& path);
    void checkAttachedFile(QSqlQuery& query);
    /** Runs a transaction's own statement; a failure is said in the file's words. */
    void runControl(const QString& statement);
    [[noreturn]] void fail(const QSqlError& error, const QString& statement);
    ResultSet runOne(const QString& text, const QVariantList& params, bool returnsRows,
                     int timeoutSeconds, const QString& original);
    void installProgressHandler();
    FieldType columnType(const QString& column) const;
    void copyBeforeFirstWriteOfDay();

    QString m_loginLookup;
    EmbeddedFileFormat m_format;
    QString m_connectionName;
    QString m_path;
    bool m_open = false;
    std::unique_ptr<tsql::TsqlTranslator> m_translator;
    QSet<QString> m_moneyColumns;
    QSet<QString> m_dateTimeColumns;
    QSet<QString> m_floatColumns;
    /** Characters a text column holds, so that a cell stops where the column does. */
    QHash<QString, int> m_textWidths;
    QString m_copiesFolder;
    int m_copiesKept = 0;
    QDate m_copiedOn;

public:
    // Read by the SQLite progress handler, which cancels a command past its deadline.
    std::chrono::steady_clock::time_point deadline{};
    bool deadlineSet = false;
    bool timedOut = false;
};

} // namespace fb::db::embedded
