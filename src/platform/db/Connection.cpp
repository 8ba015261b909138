/*
 * Owns the single driver and routes every command through it. Before a command runs, the
 * will-execute handler, the statement log and the observer see it, in that order. Opening gets the
 * credentials from the prompt or the connection string, then asks the factory for a driver. The
 * table-info cache and the transaction flag are reset on each open and close. Datasets attach
 * themselves, so close() can close them and the destructor can cut them loose. TransactionGuard
 * pairs beginTransaction with a rollback unless commit() succeeded.
 */
#include "platform/db/Connection.h"

#include "platform/db/Dataset.h"

namespace fb::db {

Connection::Connection(QObject* parent)
    : QObject(parent)
{}

Connection::~Connection()
{
    // Datasets may outlive the connection (or die with it as its children): either way they
    // must not reach back into a connection that is going.
    close();
    // The loop runs over a copy, so it is unaffected by any change to m_datasets during the calls.
    const QList<QPointer<Dataset>> datasets = m_datasets;
    m_datasets.clear();
    for (const QPointer<Dataset>& ds : datasets) {
        if (ds)
            ds->releaseConnection();
    }
}

void Connection::setDriverFactory(DriverFactory factory)
{
    m_factory = std::move(factory);
}

void Connection::setConnectionString(const QString& text)
{
    m_connectionString = text;
}

void Connection::open()
{
    if (isOpen())
        return;
    const ConnectionString settings = ConnectionString::parse(m_connectionString);
    Credentials credentials;
    // With the prompt on, a missing prompt is treated like Cancel. Cancel still runs the login
    // handler with empty texts and then fails as LoginFailed.
    if (m_loginPrompt) {
        const std::optional<Credentials> typed = m_prompt ? m_prompt() : std::nullopt;
        if (!typed) {
            if (m_onLogin)
                m_onLogin(QString(), QString());
            throw DatabaseError(QStringLiteral("Login cancelled."),
                                DatabaseError::Kind::LoginFailed);
        }
        credentials = *typed;
        if (m_onLogin)
            m_onLogin(credentials.userName, credentials.password);
    } else {
        // The credentials travel inside the connection string; the login event sees none.
        if (m_onLogin)
            m_onLogin(QString(), QString());
        credentials.userName = settings.value(QStringLiteral("User ID"));
        credentials.password = settings.value(QStringLiteral("Password"));
    }
    if (!m_factory)
        throw DatabaseError(QStringLiteral("No database driver is configured."),
                            DatabaseError::Kind::Usage);
    // The factory is consulted on every open, so a changed connection string can pick a different
    // driver.
    std::unique_ptr<Driver> driver = m_factory(settings);
    if (!driver)
        throw DatabaseError(QStringLiteral("No database driver fits the connection string."),
                            DatabaseError::Kind::Usage);
    driver->setRoundTripObserver(m_roundTrips);
    m_tableInfos.clear();
    // The driver is kept only after its open succeeds. If open throws, m_driver still holds the
    // previous driver or none.
    driver->open(settings, credentials);
    m_driver = std::move(driver);
    m_inTransaction = false;
    Q_EMIT opened();
}

void Connection::close()
{
    // Datasets are closed before the driver, while they can still reach it. The closed signal
    // fires only when the connection was actually open.
    const QList<QPointer<Dataset>> datasets = m_datasets;
    for (const QPointer<Dataset>& ds : datasets) {
        if (ds)
            ds->close();
    }
    const bool wasOpen = isOpen();
    if (m_driver)
        m_driver->close();
    m_driver.reset();
    m_tableInfos.clear();
    m_inTransaction = false;
    if (wasOpen)
        Q_EMIT closed();
}

bool Connection::isOpen() const
{
    // A driver that exists but has closed itself counts as closed.
    return m_driver && m_driver->isOpen();
}

Driver& Connection::requireOpen()
{
    if (!isOpen())
        throw DatabaseError(
            QStringLiteral("Operation is not allowed when the connection is closed."),
            DatabaseError::Kind::ConnectionLost);
    return *m_driver;
}

void Connection::beforeCommand(const QString& loggedText, const QVariantList& params)
{
    if (m_willExecute)
        m_willExecute(loggedText);
    m_log.append({loggedText, params});
    if (m_observer)
        m_observer->commandLogged(m_log.last());
}

ResultSet Connection::run(const QString& text, const QVariantList& params, int timeoutSeconds)
{
    return run(text, text, params, timeoutSeconds);
}

ResultSet Connection::run(const QString& loggedText, const QString& text,
                          const QVariantList& params, int timeoutSeconds)
{
    // Logging comes before the open check. So the will-execute handler, the log and the observer
    // see a command even when the connection is closed and the command then fails.
    beforeCommand(loggedText, params);
    // A negative timeout means the connection's own command timeout. Zero or more is passed as
    // given.
    return requireOpen().run(text, params, timeoutSeconds < 0 ? m_commandTimeout : timeoutSeconds);
}

void Connection::execute(const QString& text, int timeoutSeconds)
{
    run(text, {}, timeoutSeconds);
}

qint64 Connection::insert(const QString& text, const QVariantList& params, int timeoutSeconds)
{
    beforeCommand(text, params);
    return requireOpen().insert(text, params,
                                timeoutSeconds < 0 ? m_commandTimeout : timeoutSeconds);
}

TableInfo Connection::tableInfo(const QString& table)
{
    // A table's columns do not change while the client runs: one look-up per opening, not one
    // per dataset and command text (each is a round trip to the server).
    const QString key = table.trimmed().toLower();
    auto known = m_tableInfos.constFind(key);
    if (known == m_tableInfos.constEnd())
        known = m_tableInfos.insert(key, requireOpen().tableInfo(table));
    TableInfo info = *known;
    info.name = table;
    return info;
}

void Connection::setRoundTripObserver(std::shared_ptr<RoundTripObserver> observer)
{
    m_roundTrips = std::move(observer);
    if (m_driver)
        m_driver->setRoundTripObserver(m_roundTrips);
}

bool Connection::holdsMoneyExactly(const fb::Money& amount) const
{
    // With no driver every amount is accepted, so the storability check refuses nothing while
    // closed.
    return !m_driver || m_driver->holdsMoneyExactly(amount);
}

void Connection::beginTransaction()
{
    // Nested transactions are refused. The flag is set only once the driver has actually begun.
    if (m_inTransaction)
        throw DatabaseError(QStringLiteral("A transaction is already in progress."),
                            DatabaseError::Kind::Usage);
    requireOpen().beginTransaction();
    m_inTransaction = true;
}

void Connection::commit()
{
    if (!m_inTransaction)
        throw DatabaseError(QStringLiteral("No transaction is in progress."),
                            DatabaseError::Kind::Usage);
    // If the driver's commit throws, the flag stays set, so a guard can still roll back.
    requireOpen().commit();
    m_inTransaction = false;
}

void Connection::rollback()
{
    // Rolling back with no transaction does nothing. The flag is cleared before the driver call,
    // so a failing rollback still leaves no transaction marked.
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (isOpen())
        m_driver->rollback();
}

QStringList Connection::loggedTexts() const
{
    QStringList texts;
    texts.reserve(m_log.size());
    for (const LoggedStatement& s : m_log)
        texts.append(s.text);
    return texts;
}

void Connection::attach(Dataset* dataset)
{
    // Entries for destroyed datasets become null and are pruned here. An already attached dataset
    // is not added twice.
    m_datasets.removeAll(QPointer<Dataset>());
    if (!m_datasets.contains(dataset))
        m_datasets.append(dataset);
}

void Connection::detach(Dataset* dataset)
{
    m_datasets.removeAll(QPointer<Dataset>(dataset));
    m_datasets.removeAll(QPointer<Dataset>());
}

TransactionGuard::TransactionGuard(Connection& connection)
    : m_connection(connection)
{
    m_connection.beginTransaction();
}

TransactionGuard::~TransactionGuard()
{
    // Errors are swallowed because a destructor must not throw, possibly during unwinding from the
    // failure that skipped commit.
    if (!m_done) {
        try {
            m_connection.rollback();
        } catch (...) {
            // A rollback that fails leaves the server to abandon the transaction.
        }
    }
}

void TransactionGuard::commit()
{
    m_connection.commit();
    // Set only after commit returns, so a commit that throws still rolls back when the guard is
    // destroyed.
    m_done = true;
}

} // namespace fb::db
