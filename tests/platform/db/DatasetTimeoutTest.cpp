/*
 * Checks that a dataset's own command time-out applies only to the statements that read its rows,
 * while its inserts, updates and deletes run with the connection's time-out. A driver wrapping the
 * embedded one records the first word of each statement sent through run or insert, together with
 * the time-out it carried. The fixture's connection is reopened through a factory that builds this
 * driver. The test then compares the recorded list after a full cycle of open, append, edit,
 * delete and requery.
 */
#include "DbFixture.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/embedded/EmbeddedDriver.h"

using namespace fb::db;
using fb::test::DbFixture;

namespace {

/** The embedded driver, noting the time-out each command was sent with. */
class TimeoutNotingDriver : public Driver
{
public:
    // Holds a reference to the caller's list, so the list must outlive every call this driver
    // records.
    explicit TimeoutNotingDriver(QStringList& noted)
        : m_inner(QStringLiteral(
              "SELECT Salt, Iterations, PasswordHash FROM agr.EmbeddedLogin WHERE LoginName = ?"))
        , m_noted(noted)
    {}

    QString name() const override { return m_inner.name(); }
    void open(const ConnectionString& settings, const Credentials& credentials) override
    {
        m_inner.open(settings, credentials);
    }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    // Only run and insert record an entry; schema reads, transactions, open and close pass
    // straight through and leave the list untouched.
    ResultSet run(const QString& sql, const QVariantList& params, int timeoutSeconds) override
    {
        note(sql, timeoutSeconds);
        return m_inner.run(sql, params, timeoutSeconds);
    }
    qint64 insert(const QString& sql, const QVariantList& params, int timeoutSeconds) override
    {
        note(sql, timeoutSeconds);
        return m_inner.insert(sql, params, timeoutSeconds);
    }
    TableInfo tableInfo(const QString& table) override { return m_inner.tableInfo(table); }
    void beginTransaction() override { m_inner.beginTransaction(); }
    void commit() override { m_inner.commit(); }
    void rollback() override { m_inner.rollback(); }

private:
    void note(const QString& sql, int timeoutSeconds)
    {
        // Keeps just the statement's first word, upper-cased, and the seconds: "select * from ..."
        // sent with 1 becomes "SELECT 1".
        m_noted << sql.section(u' ', 0, 0).toUpper() + u' ' + QString::number(timeoutSeconds);
    }

    embedded::EmbeddedDriver m_inner;
    QStringList& m_noted;
};

class DatasetTimeoutTest : public DbFixture
{
protected:
    DatasetTimeoutTest()
    {
        // The fixture has already opened with its default driver, so the connection is closed
        // first and the factory takes effect on the next open.
        connection.close();
        // The factory ignores the settings it is handed and always returns a recording driver that
        // writes into this fixture's list.
        connection.setDriverFactory([this](const ConnectionString&) {
            return std::make_unique<TimeoutNotingDriver>(noted);
        });
        connection.open();
    }
    QStringList noted;
};

TEST_F(DatasetTimeoutTest, ADatasetsTimeoutBoundsItsOpeningAndItsWritesTakeTheConnections)
{
    // A diary's short time-out is for reading its rows; storing one may take as long as any
    // other statement.
    Dataset* ds = farms();
    ds->setCommandTimeout(1);
    connection.setCommandTimeout(45);
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("New"));
    ds->post();
    ds->edit();
    ds->fieldByName(QStringLiteral("FarmName"))->setAsString(QStringLiteral("Renamed"));
    ds->post();
    ds->deleteRecord();
    ds->requery();
    // The open and the requery carry the dataset's 1 second; the insert, update and delete carry
    // the connection's 45.
    EXPECT_EQ(noted, (QStringList{"SELECT 1", "INSERT 45", "UPDATE 45", "DELETE 45", "SELECT 1"}));
    // Three farms are seeded, and the appended row is deleted again, so the count is back to
    // three.
    EXPECT_EQ(raw(QStringLiteral("select count(*) from Farm")), QStringLiteral("3"));
}

} // namespace
