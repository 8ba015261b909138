// What a user action costs on a remote link: the requests the driver sends, counted by a slow
// link of no delay, against the client's own statements.

#include "finance/FinanceFixture.h"
#include "platform/db/SlowLink.h"
#include "support/ClientPoster.h"

#include <QAction>

#include <memory>

using fb::db::RoundTrip;
using fb::test::FinanceFixture;

class RoundTripsTest : public FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        dm().FurrowbookConnection->setRoundTripObserver(link);
        choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
    }

    void restart()
    {
        forget();
        link->reset();
    }
    /** Requests beyond the statements the client sent. */
    int extra() const { return link->count() - int(sent().size()); }

    std::shared_ptr<fb::db::SlowLink> link = std::make_shared<fb::db::SlowLink>();
};

TEST_F(RoundTripsTest, AFieldChangeSendsItsStatementsAndNoLookUpBeside)
{
    for (QWidget* tab : {f().TabExpenses, f().TabRevenue, f().TabFertDiary}) {
        showTab(tab);
        if (tab == f().TabExpenses)
            userPicks(f().ComboBoxCatE, QStringLiteral("Fertiliser"));
        for (const char* field : {"Top Paddock", "River Flat"}) {
            restart();
            userPicks(f().CBSelectPaddock, QLatin1String(field));
            EXPECT_FALSE(sent().isEmpty()) << field;
            EXPECT_EQ(link->count(RoundTrip::Statement), sent().size()) << field;
            EXPECT_EQ(extra(), 0) << tab->objectName().toStdString() << " " << field;
        }
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(RoundTripsTest, ATableIsLookedUpOncePerConnectionAndANewLineIsOneTrip)
{
    fb::test::ClientPoster poster(f());
    restart();
    poster.postExpenseLine(QStringLiteral("Fertiliser"), QStringLiteral("Urea A"));
    // The first line of the connection looks the table up once; its identity comes back with
    // the INSERT.
    EXPECT_EQ(link->count(RoundTrip::Metadata), 1);
    EXPECT_EQ(link->count(RoundTrip::Fetch), 0);

    restart();
    poster.postExpenseLine(QStringLiteral("Fertiliser"), QStringLiteral("Urea B"));
    ASSERT_FALSE(sentStarting(QStringLiteral("INSERT INTO agr.Expenses")).isEmpty());
    EXPECT_EQ(link->count(RoundTrip::Metadata), 0);
    EXPECT_EQ(extra(), 0);
    EXPECT_EQ(rawQuery(QStringLiteral("select count(*) from Expenses where ExpName like "
                                      "'Urea _' and CropId = 3")),
              QStringList{"2"});

    // A new connection knows nothing of the old one's tables, and is counted as well.
    f().Reconnect1->trigger();
    EXPECT_GT(link->count(RoundTrip::Login), 0);
    restart();
    poster.postExpenseLine(QStringLiteral("Fertiliser"), QStringLiteral("Urea C"));
    EXPECT_EQ(link->count(RoundTrip::Metadata), 1);
    EXPECT_EQ(extra(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
