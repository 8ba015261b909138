#include "diaries/DiaryFixture.h"

using fb::test::DiaryFixture;
using State = fb::db::Dataset::State;

/**
 * A diary row and its expense line are stored together or not at all: a failure at the
 * existence query, the line's statement or the row's own delete leaves the database as it was,
 * the error shown and the row as the user typed it.
 */
class DiaryTransactionTest : public DiaryFixture
{
protected:
    struct Diary
    {
        QWidget* tab;
        fb::ui::DbGrid* grid;
        QPushButton *enter, *remove, *newEntry;
        fb::db::Dataset* rows;
        const char *table, *id, *name, *rate;
    };
    Diary spray() const
    {
        return {f().TabSprayDiary, f().DBGridSpray, f().BtnSEnter, f().BtnSDel, f().BtnSEntry,
                &sprays(),         "Spray",         "SprayId",     "SprayName", "SprayRate"};
    }
    Diary fert() const
    {
        return {f().TabFertDiary, f().DBGridFert, f().BtnFEnter, f().BtnFertDel, f().BtnFertEntry,
                &ferts(),         "Fertilizer",   "FertId",      "FertName",     "FertRate"};
    }

    /** Rows and expense lines as stored, to compare before and after a failure. */
    QStringList stored(const Diary& d) const
    {
        return rawQuery(QStringLiteral("select count(*) || ' ' || ifnull(sum(%1), 0) from %2")
                            .arg(QLatin1String(d.rate), QLatin1String(d.table))) +
               rawQuery(QStringLiteral("select count(*) || ' ' || ifnull(sum(Expenses), 0) from "
                                       "Expenses"));
    }
    void failsAt(int command, QPushButton* button, const Diary& d, State state)
    {
        const QStringList before = stored(d);
        forget();
        fb::test::failAtCommand(*dm().FurrowbookConnection, command);
        click(button);
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{"Injected failure"}) << command;
        EXPECT_EQ(stored(d), before) << command;
        EXPECT_EQ(d.rows->state(), state) << command;
        EXPECT_FALSE(dm().FurrowbookConnection->inTransaction());
        EXPECT_EQ(brokenLinks(), QStringList()) << command;
    }

    void storeEditAndDeleteFailingHalfWay(const Diary& d)
    {
        choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
        showTab(d.tab);
        click(d.newEntry);
        fill(d.grid, {{d.name, QStringLiteral("Mix")},
                      {d.rate, QStringLiteral("3")},
                      {"UnitCost", QStringLiteral("2.5")}});
        // The copied fertiliser row is dated already; the spray is dated on entering its date.
        if (d.rows == &sprays())
            d.grid->setSelectedField(QStringLiteral("SpraySprayedDate"));
        const int rows = d.rows->recordCount();
        // A new dated row: its INSERT, the existence query, the date order, the line.
        for (const int at : {2, 4}) {
            failsAt(at, d.enter, d, State::Insert);
            EXPECT_EQ(cell(d.grid, d.rows->currentIndex(), d.name), QStringLiteral("Mix"));
            EXPECT_TRUE(d.rows->fieldByName(QLatin1String(d.id))->isNull());
            EXPECT_EQ(d.rows->recordCount(), rows);
        }
        click(d.enter);
        EXPECT_EQ(one(QStringLiteral("select count(*) from Expenses e join %1 d on e.%2 = d.%2 "
                                     "where d.%3 = 'Mix'")
                          .arg(QLatin1String(d.table), QLatin1String(d.id), QLatin1String(d.name))),
                  QStringLiteral("1"));
        if (d.rows->state() == State::Insert)
            QTest::keyClick(d.grid, Qt::Key_Escape); // the spray diary's fresh row

        // An edited row: the line's UPDATE fails; the typed rate stays on screen.
        type(d.grid, d.rate, QStringLiteral("4"));
        failsAt(4, d.enter, d, State::Edit);
        EXPECT_EQ(d.rows->fieldByName(QLatin1String(d.rate))->asFloat(), 4.0);
        d.rows->cancel();

        // Delete: the line's statement, then the row's own delete.
        for (const int at : {1, 2}) {
            dialogs.answerYes();
            failsAt(at, d.remove, d, State::Browse);
            EXPECT_EQ(cell(d.grid, d.rows->currentIndex(), d.name), QStringLiteral("Mix"));
        }
        dialogs.answerYes();
        click(d.remove);
        EXPECT_EQ(brokenLinks(), QStringList());
    }
};

TEST_F(DiaryTransactionTest, ASprayRowAndItsLineAreStoredAndDeletedTogether)
{
    storeEditAndDeleteFailingHalfWay(spray());
}

TEST_F(DiaryTransactionTest, AFertiliserRowAndItsLineAreStoredAndDeletedTogether)
{
    storeEditAndDeleteFailingHalfWay(fert());
}
