#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/IdComboBox.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

using fb::test::MainWindowFixture;
using Kind = fb::test::ScriptedDialogs::Kind;

namespace {

/** The driver reporting the link gone at the nth command from its installation. */
class LoseLinkAtCommand : public fb::db::CommandObserver
{
public:
    explicit LoseLinkAtCommand(int n)
        : m_countdown(n)
    {}
    void commandLogged(const fb::db::LoggedStatement&) override
    {
        if (m_countdown > 0 && --m_countdown == 0)
            throw fb::db::DatabaseError(QStringLiteral("Communication link failure"),
                                        fb::db::DatabaseError::Kind::ConnectionLost);
    }

private:
    int m_countdown;
};

} // namespace

/**
 * File > Reconnect failing at each of its statements in turn: nothing is written, the failure is
 * said in words, no list offers what is not stored, and Reconnect once more brings back the
 * selection and its lists.
 */
class ReconnectFaultsHalfWayTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startAsTrial();
        form().show();
        QApplication::setActiveWindow(&form());
    }

    fb::shell::TMainForm2& f() const { return form(); }

    void selectWheatOnTopPaddock()
    {
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        userPicks(f().CBSelectFarm, QStringLiteral("Home Block"));
        userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
        ASSERT_EQ(f().CBSelectCrop->currentText(), QStringLiteral("Wheat"));
    }

    /** The choices, their lists and the crop's area, as the user sees them. */
    QStringList shown() const
    {
        QStringList out;
        for (const QComboBox* list : {f().CBSelectSeason, f().CBSelectBus, f().CBSelectFarm,
                                      f().CBSelectPaddock, f().CBSelectCrop})
            out << list->currentText() << itemsOf(list).join(u',');
        out << f().LabelCropSizeExp->text();
        return out;
    }

    /** How many rows each table holds: Reconnect only reads. */
    QStringList stored() const
    {
        return rawQuery(QStringLiteral(
            "select (select count(*) from Business) || ' ' || (select count(*) from Users) || ' ' "
            "|| (select count(*) from Farm) || ' ' || (select count(*) from Paddock) || ' ' || "
            "(select count(*) from Crop) || ' ' || (select count(*) from Expenses) || ' ' || "
            "(select count(*) from Revenue) || ' ' || (select count(*) from Spray) || ' ' || "
            "(select count(*) from Fertilizer) || ' ' || (select count(*) from StoredCosts)"));
    }

    /** Every list holds only items the full lists hold: a failed read may leave one short. */
    static bool offersOnlyStored(const QStringList& now, const QStringList& full)
    {
        for (qsizetype i = 1; i < 10; i += 2)
            for (const QString& item : now[i].split(u',', Qt::SkipEmptyParts))
                if (!full[i].split(u',').contains(item))
                    return false;
        return true;
    }

    bool saidInWords(const QString& error = QStringLiteral("Injected failure")) const
    {
        return dialogs.texts(Kind::Error) == QStringList{error} ||
               dialogs.texts(Kind::Message)
                   .contains(QStringLiteral("Lost connection, please check internet and click "
                                            "menu File - Reconnect"));
    }

    /** Where a failing run stopped, for the failure messages. */
    std::string where(const char* run, int n) const
    {
        return QStringLiteral("%1 at %2: %3")
            .arg(QLatin1String(run))
            .arg(n)
            .arg(sent().value(n - 1).left(80))
            .toStdString();
    }

    /** Once the fault is over: no message, and the screen and the file as they were. */
    void expectAsBefore(const std::string& where, const QStringList& before,
                        const QStringList& shownBefore) const
    {
        EXPECT_EQ(dialogs.count(Kind::Error), 0) << where;
        EXPECT_EQ(dialogs.count(Kind::Message), 0) << where;
        EXPECT_EQ(shown(), shownBefore) << where;
        EXPECT_EQ(stored(), before) << where;
    }
};

TEST_F(ReconnectFaultsHalfWayTest, FailingAtEachStatementSaysSoAndReconnectingAgainWorks)
{
    selectWheatOnTopPaddock();
    f().PageControlMain->setCurrentWidget(f().TabExpenses);
    const QStringList before = stored();
    const QStringList shownBefore = shown();
    clearLog();
    dialogs.clearShown();
    f().Reconnect1->trigger();
    ASSERT_EQ(dialogs.count(Kind::Error), 0);
    ASSERT_EQ(shown(), shownBefore);
    const qsizetype statements = sent().size();
    RecordProperty("statements", int(statements));
    ASSERT_GT(statements, 1);

    for (int n = 1; n <= statements; ++n) {
        clearLog();
        dialogs.clearShown();
        fb::test::failAtCommand(*dm().FurrowbookConnection, n);
        f().Reconnect1->trigger();
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const std::string where = this->where("Reconnect failing", n);
        EXPECT_TRUE(saidInWords()) << where;
        EXPECT_EQ(stored(), before) << where;
        EXPECT_TRUE(offersOnlyStored(shown(), shownBefore)) << where;
        EXPECT_FALSE(dm().FurrowbookConnection->inTransaction()) << where;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;

        clearLog();
        dialogs.clearShown();
        f().Reconnect1->trigger();
        expectAsBefore(where, before, shownBefore);
        EXPECT_FALSE(f().ProgressBarReconnect->isVisible()) << where;
    }
}

TEST_F(ReconnectFaultsHalfWayTest, TheLinkLostAtEachStatementOfRefreshDataIsSaidAndReconnectWorks)
{
    selectWheatOnTopPaddock();
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    const QStringList before = stored();
    const QStringList shownBefore = shown();
    clearLog();
    dialogs.clearShown();
    f().RefreshDB->trigger();
    ASSERT_EQ(dialogs.count(Kind::Error), 0);
    ASSERT_EQ(shown(), shownBefore);
    const qsizetype statements = sent().size();
    RecordProperty("statements", int(statements));
    ASSERT_GT(statements, 0);

    for (int n = 1; n <= statements; ++n) {
        clearLog();
        dialogs.clearShown();
        dm().FurrowbookConnection->setCommandObserver(std::make_shared<LoseLinkAtCommand>(n));
        f().RefreshDB->trigger();
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const std::string where = this->where("Refresh Data losing the link", n);
        EXPECT_TRUE(saidInWords(QStringLiteral("Communication link failure")))
            << where << " " << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(stored(), before) << where;
        EXPECT_TRUE(offersOnlyStored(shown(), shownBefore)) << where;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;

        clearLog();
        dialogs.clearShown();
        f().Reconnect1->trigger();
        f().RefreshDB->trigger();
        expectAsBefore(where, before, shownBefore);
    }
}

TEST_F(ReconnectFaultsHalfWayTest, TheLinkLostAtEachStatementOfPickingACropIsSaidAndReconnectWorks)
{
    selectWheatOnTopPaddock();
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    const QStringList before = stored();
    const QStringList shownBefore = shown();
    const auto pickTheField = [this] {
        userPicks(f().CBSelectFarm, QStringLiteral("Home Block"));
        clearLog();
        dialogs.clearShown();
    };
    pickTheField();
    userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
    ASSERT_EQ(dialogs.count(Kind::Error), 0);
    ASSERT_EQ(shown(), shownBefore);
    const qsizetype statements = sent().size();
    RecordProperty("statements", int(statements));
    ASSERT_GT(statements, 1);

    for (int n = 1; n <= statements; ++n) {
        pickTheField();
        dm().FurrowbookConnection->setCommandObserver(std::make_shared<LoseLinkAtCommand>(n));
        userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const std::string where = this->where("Picking a crop losing the link", n);
        EXPECT_TRUE(saidInWords(QStringLiteral("Communication link failure")))
            << where << " " << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(stored(), before) << where;
        EXPECT_TRUE(offersOnlyStored(shown(), shownBefore)) << where;

        dialogs.clearShown();
        f().Reconnect1->trigger();
        if (f().CBSelectCrop->currentText() != QStringLiteral("Wheat"))
            userPicks(f().CBSelectPaddock, QStringLiteral("Top Paddock"));
        expectAsBefore(where, before, shownBefore);
    }
}
