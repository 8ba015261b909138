#include "diaries/DiaryFixture.h"

#include <QFile>

using fb::test::DiaryFixture;

namespace {

enum class DiaryAction
{
    NewSprayRow,
    NewFertRow,
    SprayDelete,
    FertDelete,
    SprayEdit,
    FertEdit
};
const char* const actionNames[] = {"NewSprayRow", "NewFertRow", "SprayDelete",
                                   "FertDelete",  "SprayEdit",  "FertEdit"};

} // namespace

/**
 * A diary row with its expense line (new or edited), and a diary delete, failing at each of their
 * statements in turn: the diary and its lines are stored exactly as before or exactly as after,
 * the grid shows the stored rows, the error is said, and the same action then goes through.
 */
class DiaryFaultsHalfWayTest : public DiaryFixture, public ::testing::WithParamInterface<int>
{
protected:
    DiaryAction action() const { return DiaryAction(GetParam()); }
    const char* name() const { return actionNames[GetParam()]; }
    bool spray() const
    {
        return action() == DiaryAction::NewSprayRow || action() == DiaryAction::SprayDelete ||
               action() == DiaryAction::SprayEdit;
    }
    bool deletes() const
    {
        return action() == DiaryAction::SprayDelete || action() == DiaryAction::FertDelete;
    }
    fb::ui::DbGrid* grid() const { return spray() ? f().DBGridSpray : f().DBGridFert; }
    fb::db::Dataset& rows() const { return spray() ? sprays() : ferts(); }

    bool edits() const
    {
        return action() == DiaryAction::SprayEdit || action() == DiaryAction::FertEdit;
    }

    void prepare()
    {
        if (edits()) {
            choose(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
            showTab(spray() ? f().TabSprayDiary : f().TabFertDiary);
            type(grid(), spray() ? "SprayRate" : "FertRate", QStringLiteral("4"));
            grid()->setSelectedField(QStringLiteral("UnitCost"));
            return;
        }
        if (deletes()) {
            choose(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
            showTab(spray() ? f().TabSprayDiary : f().TabFertDiary);
            return;
        }
        choose(QStringLiteral("Home Block"), QStringLiteral("River Flat"));
        showTab(spray() ? f().TabSprayDiary : f().TabFertDiary);
        click(spray() ? f().BtnSEntry : f().BtnFertEntry);
        const char* nameField = spray() ? "SprayName" : "FertName";
        const char* rateField = spray() ? "SprayRate" : "FertRate";
        fill(grid(), {{nameField, QStringLiteral("Mix")},
                      {rateField, QStringLiteral("3")},
                      {"UnitCost", QStringLiteral("2.5")}});
        // The copied fertiliser row is dated already; the spray is dated on entering its date.
        if (spray())
            grid()->setSelectedField(QStringLiteral("SpraySprayedDate"));
    }
    void act()
    {
        if (deletes()) {
            dialogs.answerYes();
            click(spray() ? f().BtnSDel : f().BtnFertDel);
        } else {
            click(spray() ? f().BtnSEnter : f().BtnFEnter);
        }
    }

    /** Every row of the diaries and the expense lines, column by column. */
    QStringList storedRows() const
    {
        return rowsOf(
            {QStringLiteral("Spray"), QStringLiteral("Fertilizer"), QStringLiteral("Expenses")});
    }

    /** The grid's stored rows by name, in the grid's order; a row being entered is left out. */
    QStringList shownRows() const
    {
        QStringList out;
        const char* nameField = spray() ? "SprayName" : "FertName";
        const char* idField = spray() ? "SprayId" : "FertId";
        fb::db::Dataset& d = rows();
        if (!d.isActive())
            return out;
        for (int i = 0; i < d.recordCount(); ++i) {
            const QString id = cell(grid(), i, idField);
            if (!id.isEmpty())
                out << id + u'=' + cell(grid(), i, nameField);
        }
        return out;
    }
};

TEST_P(DiaryFaultsHalfWayTest,
       FailingAtEachStatementLeavesBeforeOrAfterAndTheNextAttemptGoesThrough)
{
    // Each run starts from the same file: the window is closed and the file put back.
    keepPristineFiles();
    const auto restart = [&] {
        restorePristineFiles();
        start();
        form().show();
        QApplication::setActiveWindow(&form());
        prepare();
    };

    restart();
    const QStringList before = storedRows();
    const QStringList shownBefore = shownRows();
    forget();
    act();
    ASSERT_EQ(dialogs.count(Kind::Error), 0) << name();
    const qsizetype statements = sent().size();
    const QStringList after = storedRows();
    const QStringList shownAfter = shownRows();
    ASSERT_NE(after, before) << name();
    ASSERT_EQ(brokenLinks(), QStringList()) << name();
    RecordProperty("statements", int(statements));

    for (int n = 1; n <= statements; ++n) {
        restart();
        forget();
        fb::test::failAtCommand(*dm().FurrowbookConnection, n);
        act();
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const std::string where = QStringLiteral("%1 failing at %2: %3")
                                      .arg(QLatin1String(name()))
                                      .arg(n)
                                      .arg(sent().value(n - 1).left(80))
                                      .toStdString();
        EXPECT_FALSE(dm().FurrowbookConnection->inTransaction()) << where;
        EXPECT_EQ(brokenLinks(), QStringList()) << where;
        EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")})
            << where;
        if (storedRows() == after) {
            EXPECT_EQ(shownRows(), shownAfter) << where;
            continue;
        }
        EXPECT_EQ(storedRows(), before) << where;
        EXPECT_EQ(shownRows(), shownBefore) << where;
        forget();
        act();
        EXPECT_EQ(dialogs.count(Kind::Error), 0) << where;
        EXPECT_EQ(storedRows(), after) << where;
        EXPECT_EQ(shownRows(), shownAfter) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(EachAction, DiaryFaultsHalfWayTest,
                         ::testing::Range(0, int(std::size(actionNames))),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(actionNames[param.param]);
                         });
