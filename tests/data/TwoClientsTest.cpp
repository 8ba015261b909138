#include "diaries/DiaryFixture.h"
#include "support/ClientPoster.h"
#include "support/SecondClient.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

using fb::test::DiaryFixture;
using State = fb::db::Dataset::State;

namespace {

/** Before a statement of the client runs, another client on the file writes, if it may at once. */
class OtherClientWritesFirst : public fb::db::CommandObserver
{
public:
    OtherClientWritesFirst(QString path, QString start)
        : m_path(std::move(path))
        , m_start(std::move(start))
    {}
    void commandLogged(const fb::db::LoggedStatement& statement) override
    {
        if (!statement.text.startsWith(m_start))
            return;
        seen = true;
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            db.open();
            QSqlQuery q(db);
            // A real change: SQLite stores nothing for a value set to itself.
            wrote = q.exec(QStringLiteral("UPDATE version SET VersionNo = VersionNo || '.1'"));
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    bool seen = false;
    bool wrote = false;

private:
    QString m_path;
    QString m_start;
};

} // namespace

/**
 * Two clients on one file: this test's window and a second client in a process of its own,
 * both on River Flat's oats, both through the client's own tabs and statements.
 */
class TwoClientsTest : public DiaryFixture
{
protected:
    void SetUp() override
    {
        DiaryFixture::SetUp();
        poster().choose(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
                        QStringLiteral("River Flat"));
        forget();
    }

    QStringList stored(const QString& table, const QString& column, const QString& like) const
    {
        return rawQuery(QStringLiteral("select %2 from %1 where %2 like '%3' order by %2")
                            .arg(table, column, like));
    }
    static QStringList names(const QString& stem, int count)
    {
        QStringList all;
        for (int i = 1; i <= count; ++i)
            all << QStringLiteral("%1 %2").arg(stem).arg(i);
        all.sort();
        return all;
    }
    int count(const QString& sql) const { return one(sql).toInt(); }

    fb::test::ClientPoster poster() const { return fb::test::ClientPoster(form()); }
};

TEST_F(TwoClientsTest, BothPostLinesAndDiaryRowsOnOneCropAndNothingIsLost)
{
    constexpr int Count = 8;
    const int linesBefore = count(QStringLiteral("select count(*) from Expenses"));
    fb::test::SecondClient other(
        {QStringLiteral("post"), databasePath(), QString::number(Count), QStringLiteral("B")});
    ASSERT_TRUE(other.waitForLine(QStringLiteral("ready"))) << other.errors().toStdString();
    for (int i = 1; i <= Count; ++i) {
        poster().postExpenseLine(QStringLiteral("Other"), QStringLiteral("A-line %1").arg(i));
        poster().postFertRow(QStringLiteral("A-fert %1").arg(i));
    }
    EXPECT_EQ(other.finish(), 0) << other.errors().toStdString();
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());

    for (const QString& client : {QStringLiteral("A"), QStringLiteral("B")}) {
        SCOPED_TRACE(client.toStdString());
        EXPECT_EQ(stored(QStringLiteral("Expenses"), QStringLiteral("ExpName"), client + "-line %"),
                  names(client + "-line", Count));
        EXPECT_EQ(
            stored(QStringLiteral("Fertilizer"), QStringLiteral("FertName"), client + "-fert %"),
            names(client + "-fert", Count));
        EXPECT_EQ(stored(QStringLiteral("Expenses"), QStringLiteral("ExpName"), client + "-fert %"),
                  names(client + "-fert", Count));
    }
    // Each client's lines, and one line for each diary row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Expenses")), linesBefore + 4 * Count);
    EXPECT_EQ(brokenLinks(), QStringList());
    EXPECT_EQ(rawQuery(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

TEST_F(TwoClientsTest, ADiaryRowWhoseUnitReadsFirstIsStoredWhileTheOtherClientWrites)
{
    poster().postFertRow(QStringLiteral("Mix"));
    ASSERT_EQ(dialogs.texts(Kind::Error), QStringList());
    // Typing the rate it has changes nothing of the row: the unit begins by reading whether
    // the row has its line, and only then writes the line. The other client writes between.
    auto other = std::make_shared<OtherClientWritesFirst>(databasePath(),
                                                          QStringLiteral("UPDATE agr.[Expenses]"));
    dm().FurrowbookConnection->setCommandObserver(other);
    type(f().DBGridFert, "FertRate", QStringLiteral("3"));
    poster().enterFertRow();
    dm().FurrowbookConnection->setCommandObserver(nullptr);
    EXPECT_TRUE(other->seen);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
    EXPECT_EQ(ferts().state(), State::Browse);
    // The other client waits for the unit instead, and writes once it is stored.
    EXPECT_FALSE(other->wrote);
    EXPECT_EQ(brokenLinks(), QStringList());
}

TEST_F(TwoClientsTest, AFileKeptBusyByTheOtherClientIsSaidInWordsAndReadsGoOn)
{
    const int rows = count(QStringLiteral("select count(*) from Fertilizer"));
    const int lines = count(QStringLiteral("select count(*) from Expenses"));
    fb::test::SecondClient other({QStringLiteral("hold"), databasePath()});
    ASSERT_TRUE(other.waitForLine(QStringLiteral("held"))) << other.errors().toStdString();

    // Reading does not wait for the other client's write.
    f().PageControlMain->setCurrentWidget(f().TabFertDiary);
    f().RefreshDBClick();
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
    poster().typeFertRow(QStringLiteral("Held"));
    poster().enterFertRow();
    const QStringList errors = dialogs.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(
        databasePath() + QStringLiteral(" is busy: another program has kept it locked for more "
                                        "than 5 seconds, so the command was not carried out.")))
        << errors[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Fertilizer")), rows);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Expenses")), lines);
    EXPECT_EQ(ferts().state(), State::Insert);
    EXPECT_EQ(shown(f().DBGridFert, "FertName"), QStringLiteral("Held"));

    // Once the other client lets go, the same row goes in with its line.
    EXPECT_EQ(other.finish(), 0) << other.errors().toStdString();
    dialogs.clearShown();
    poster().enterFertRow();
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Fertilizer")), rows + 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Expenses")), lines + 1);
    EXPECT_EQ(brokenLinks(), QStringList());
}
