#pragma once

#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Driver.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace fb::db {

class Dataset;

/** One text the connection sent, as the client wrote it, with its parameter values. */
struct LoggedStatement
{
    QString text;
    QVariantList params;
};

/**
 * Sees every command once its text is in the statement log, just before the driver runs it.
 * Throwing DatabaseError there fails the command as the database would.
 */
class CommandObserver
{
public:
    virtual ~CommandObserver() = default;
    virtual void commandLogged(const LoggedStatement& statement) = 0;
};

/**
 * The client's one connection to its database. Every command goes through here: the
 * will-execute event runs first, then the text enters the statement log, then the driver runs
 * it. Opening runs the login event with the credentials of that opening.
 */
class Connection : public QObject
{
    Q_OBJECT

public:
    using LoginPrompt = std::function<std::optional<Credentials>()>;
    using LoginHandler = std::function<void(const QString& userName, const QString& password)>;
    using WillExecuteHandler = std::function<void(const QString& text)>;
    using DriverFactory = std::function<std::unique_ptr<Driver>(const ConnectionString&)>;

    static constexpr int DefaultCommandTimeout = 20;
    static constexpr int DefaultConnectionTimeout = 15;

    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    /** Chooses the driver for a connection string at each open. */
    void setDriverFactory(DriverFactory factory);
    void setConnectionString(const QString& text);
    QString connectionString() const { return m_connectionString; }

    void setLoginPromptEnabled(bool on) { m_loginPrompt = on; }
    bool loginPromptEnabled() const { return m_loginPrompt; }
    /** Asks for the credentials when the login prompt is on; nullopt means Cancel. */
    void setLoginPrompt(LoginPrompt prompt) { m_prompt = std::move(prompt); }
    void setLoginHandler(LoginHandler handler) { m_onLogin = std::move(handler); }
    void setWillExecuteHandler(WillExecuteHandler handler) { m_willExecute = std::move(handler); }

    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }

    void open();
    /** Closes every dataset on this connection first. */
    void close();
    bool isOpen() const;

    /** Runs a command text; rows of its last SELECT. Placeholders "?" take params in order. */
    ResultSet run(const QString& text, const QVariantList& params = {}, int timeoutSeconds = -1);
    /** As run, but the text logged is loggedText (the client's own form, ":Name" parameters). */
    ResultSet run(const QString& loggedText, const QString& text, const QVariantList& params,
                  int timeoutSeconds);
    void execute(const QString& text, int timeoutSeconds = -1);
    qint64 insert(const QString& text, const QVariantList& params, int timeoutSeconds = -1);
    /** A base table's columns, looked up once per opening and kept until the connection closes. */
    TableInfo tableInfo(const QString& table);
    /** Whether the database's money columns keep this amount exactly; true while closed. */
    bool holdsMoneyExactly(const fb::Money& amount) const;

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    const QList<LoggedStatement>& statementLog() const { return m_log; }
    QStringList loggedTexts() const;
    void clearStatementLog() { m_log.clear(); }

    /** Replaces the observer of the commands sent; null removes it. */
    void setCommandObserver(std::shared_ptr<CommandObserver> observer)
    {
        m_observer = std::move(observer);
    }

    /** Hands the observer to the driver of this and every later opening; null removes it. */
    void setRoundTripObserver(std::shared_ptr<RoundTripObserver> observer);

    Driver* driver() const { return m_driver.get(); }

    // Datasets register themselves so that closing the connection closes them.
    void attach(Dataset* dataset);
    void detach(Dataset* dataset);

Q_SIGNALS:
    void opened();
    void closed();

private:
    Driver& requireOpen();
    void beforeCommand(const QString& loggedText, const QVariantList& params);

    DriverFactory m_factory;
    std::unique_ptr<Driver> m_driver;
    QString m_connectionString;
    bool m_loginPrompt = true;
    LoginPrompt m_prompt;
    LoginHandler m_onLogin;
    WillExecuteHandler m_willExecute;
    int m_commandTimeout = DefaultCommandTimeout;
    bool m_inTransaction = false;
    QList<LoggedStatement> m_log;
    std::shared_ptr<CommandObserver> m_observer;
    std::shared_ptr<RoundTripObserver> m_roundTrips;
    QHash<QString, TableInfo> m_tableInfos; ///< by table name in lower case
    QList<QPointer<Dataset>> m_datasets;
};

/** Rolls back unless committed; for changes that take several statements. */
class TransactionGuard
{
public:
    explicit TransactionGuard(Connection& connection);
    ~TransactionGuard();
    void commit();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

private:
    Connection& m_connection;
    bool m_done = false;
};

} // namespace fb::db
