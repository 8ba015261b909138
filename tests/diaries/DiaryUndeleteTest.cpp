/*
 * These tests check that deleting a spray, revenue, expense or stored cost row records what was
 * deleted in a deletions list, and that putting each listed entry back restores the database. Each
 * test snapshots every row before deleting, with a Yes answer queued for the confirmation. It then
 * checks the listed entries, puts them back by index 0, and compares the database with the
 * snapshot. Where a test checks for record files, none may remain once everything is put back.
 */
#include "diaries/DiaryFixture.h"
#include "support/DeletedRecords.h"
#include "support/ScratchDatabase.h"

namespace {

using fb::test::DiaryFixture;

class RowUndeleteTest : public DiaryFixture
{
protected:
    // Only the DELETE statements among those sent since the last forget, in the order they were
    // sent.
    QStringList deletesSent() const
    {
        QStringList out;
        for (const QString& statement : sent())
            if (statement.startsWith(QLatin1String("DELETE")))
                out << statement;
        return out;
    }
};

TEST_F(RowUndeleteTest, ADeletedSprayComesBackWithItsExpenseLine)
{
    showSprays(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    ASSERT_TRUE(sprays().isActive());
    sprays().first();
    // Skips planned sprays so the row deleted has a spray date; the dated spray checked below has
    // one expense line.
    while (!sprays().eof() && sprays().fieldByName(QStringLiteral("SpraySprayedDate"))->isNull())
        sprays().next();
    ASSERT_FALSE(sprays().fieldByName(QStringLiteral("SpraySprayedDate"))->isNull());
    const int id = sprays().fieldByName(QStringLiteral("SprayId"))->asInteger();
    const QString name = sprays().fieldByName(QStringLiteral("SprayName"))->asString();
    const QString lines =
        QStringLiteral("select count(*) from Expenses where SprayId = ") + QString::number(id);
    ASSERT_EQ(rawQuery(lines), QStringList{"1"});
    const QStringList original = fb::test::everyRow(databasePath());
    const QStringList brokenBefore = brokenLinks();

    forget();
    // The Yes answer is queued before the click, because deleting asks for confirmation.
    dialogs.answerYes();
    click(f().BtnSDel);
    // The deletes are sent as always; the rows were read and kept before them.
    EXPECT_EQ(deletesSent(),
              (QStringList{QStringLiteral("DELETE FROM agr.[Expenses] WHERE PaddockId = 2And "
                                          "YearId = 8And SprayId = ") +
                               QString::number(id),
                           QStringLiteral("DELETE FROM agr.Spray WHERE SprayId = ?")}));
    EXPECT_EQ(rawQuery(lines), QStringList{"0"});
    // The listed entry ends in "/trial/2"; the test with conditions below ends in "/trial/3" for
    // its three rows.
    EXPECT_EQ(fb::test::listedDeletions(f()),
              QStringList{QStringLiteral("Spray: ") + name + QStringLiteral("/trial/2")});

    forget();
    // Index 0 is the newest listed entry.
    fb::test::putBackLine(f(), 0);
    EXPECT_EQ(dialogs.count(Kind::Error), 0)
        << dialogs.texts(Kind::Error).join(u'\n').toStdString();
    EXPECT_EQ(fb::test::everyRow(databasePath()), original);
    EXPECT_EQ(brokenLinks(), brokenBefore);
    // The refreshed diary shows the row again.
    EXPECT_TRUE(sprays().locate(QStringLiteral("SprayId"), id));
    // Once put back, the entry's record file is gone.
    EXPECT_TRUE(fb::test::deletionRecordFiles().isEmpty());
}

TEST_F(RowUndeleteTest, ASprayComesBackWithItsConditions)
{
    // Gives the first dated spray of Top Paddock a conditions row, so the deletion covers three
    // rows.
    rawExec(QStringLiteral(
        "insert into SprayConditions (SprayId, WindSpeed, WindDirection, Equipment) "
        "select SprayId, 12.5, 'NNW', 'Boom ''A''' from Spray where SpraySprayedDate is not null "
        "and PaddockId = (select PaddockId from Paddock where PaddockName = 'Top Paddock') "
        "order by SprayId limit 1"));
    const QString conditions = QStringLiteral("select count(*) from SprayConditions");
    ASSERT_EQ(rawQuery(conditions), QStringList{"1"});
    showSprays(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    const int id = rawQuery(QStringLiteral("select SprayId from SprayConditions")).value(0).toInt();
    ASSERT_TRUE(sprays().locate(QStringLiteral("SprayId"), id));
    const QStringList original = fb::test::everyRow(databasePath());

    forget();
    dialogs.answerYes();
    click(f().BtnSDel);
    EXPECT_EQ(rawQuery(conditions), QStringList{"0"});
    // The spray, its expense line and its conditions: one record of three rows.
    const QStringList listed = fb::test::listedDeletions(f());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed.value(0).endsWith(QLatin1String("/trial/3")))
        << listed.join(u' ').toStdString();

    fb::test::putBackLine(f(), 0);
    EXPECT_EQ(dialogs.count(Kind::Error), 0)
        << dialogs.texts(Kind::Error).join(u'\n').toStdString();
    EXPECT_EQ(fb::test::everyRow(databasePath()), original);
}

TEST_F(RowUndeleteTest, TheLinesAndThePriceListArePutBackToo)
{
    choose(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    const QStringList original = fb::test::everyRow(databasePath());

    showTab(f().TabRevenue);
    ASSERT_GT(dm().ADODataSetRev->recordCount(), 0);
    dialogs.answerYes();
    click(f().BtnRDel);
    showTab(f().TabExpenses);
    userPicks(f().ComboBoxCatE, QStringLiteral("Seed"));
    ASSERT_GT(dm().ADODataSetCDExp->recordCount(), 0);
    dialogs.answerYes();
    click(f().BtnEDel);
    showTab(f().TabStoredCosts);
    userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
    ASSERT_GT(dm().ADOTableStoredCosts->recordCount(), 0);
    clickCell(f().DBGridStoredCosts, 0, "ExpName");
    dialogs.answerYes();
    click(f().BtnSCDel);
    EXPECT_EQ(dialogs.count(Kind::Error), 0)
        << dialogs.texts(Kind::Error).join(u'\n').toStdString();

    // Newest first, one row each.
    const QStringList listed = fb::test::listedDeletions(f());
    ASSERT_EQ(listed.size(), 3) << listed.join(u'\n').toStdString();
    EXPECT_TRUE(listed[0].startsWith(QLatin1String("Stored cost: "))) << listed[0].toStdString();
    EXPECT_TRUE(listed[1].startsWith(QLatin1String("Expense: "))) << listed[1].toStdString();
    EXPECT_TRUE(listed[2].startsWith(QLatin1String("Revenue: "))) << listed[2].toStdString();
    for (const QString& line : listed)
        EXPECT_TRUE(line.endsWith(QLatin1String("/trial/1"))) << line.toStdString();
    ASSERT_NE(fb::test::everyRow(databasePath()), original);

    // Each put-back removes its entry, so index 0 three times restores all three, newest first.
    for (int i = 0; i < 3; ++i)
        fb::test::putBackLine(f(), 0);
    EXPECT_EQ(fb::test::everyRow(databasePath()), original);
    EXPECT_TRUE(fb::test::deletionRecordFiles().isEmpty());
}

} // namespace
