#include "finance/FinanceFixture.h"

#include <QFile>

using fb::test::FinanceFixture;

/**
 * A new stored cost and its list's re-read, failing at each statement in turn: the price is
 * stored once or not at all, the list never offers a price that is not stored, the error is
 * said, and the next attempt stores it exactly once.
 */
class StoredCostFaultsHalfWayTest : public FinanceFixture
{
protected:
    fb::ui::DbGrid* grid() const { return f().DBGridStoredCosts; }

    QStringList names() const
    {
        QStringList out;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            out << cell(grid(), row, "ExpName");
        return out;
    }
    QStringList storedRows() const
    {
        return rawQuery(QStringLiteral("select StoredCostsId || '|' || ExpName || '|' || "
                                       "StoredCostsDate || '|' || UnitCost || '|' || ExpCatID || "
                                       "'|' || BusId from StoredCosts order by StoredCostsId"));
    }
    QStringList storedSeedNames() const
    {
        return rawQuery(QStringLiteral("select ExpName from StoredCosts where ExpCatID = 1"));
    }
    void prepare()
    {
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        showTab(f().TabStoredCosts);
        userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
        f().LabeledEditName->clear();
        QTest::keyClicks(f().LabeledEditName, QStringLiteral("Vetch"));
        f().DateTimePickerSC->setDate(QDate(2008, 4, 1));
        f().NumEditUnitCost->setFocus();
        QTest::keyClick(f().NumEditUnitCost, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f().NumEditUnitCost, QStringLiteral("4.5"));
        QTest::keyClick(f().NumEditUnitCost, Qt::Key_Return);
    }
    void act()
    {
        dialogs.answerYes();
        click(f().BtnSubmit);
    }
};

TEST_F(StoredCostFaultsHalfWayTest, FailingAtEachStatementStoresThePriceOnceOrNotAtAll)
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
    forget();
    act();
    ASSERT_EQ(dialogs.count(Kind::Error), 0);
    const qsizetype statements = sent().size();
    const QStringList after = storedRows();
    ASSERT_EQ(after.size(), before.size() + 1);
    ASSERT_TRUE(names().contains(QStringLiteral("Vetch")));
    RecordProperty("statements", int(statements));

    for (int n = 1; n <= statements; ++n) {
        restart();
        forget();
        fb::test::failAtCommand(*dm().FurrowbookConnection, n);
        act();
        dm().FurrowbookConnection->setCommandObserver(nullptr);
        const std::string where = QStringLiteral("Stored-cost insert failing at %1: %2")
                                      .arg(n)
                                      .arg(sent().value(n - 1).left(80))
                                      .toStdString();
        EXPECT_EQ(dialogs.texts(Kind::Error), QStringList{QStringLiteral("Injected failure")})
            << where;
        EXPECT_FALSE(dm().FurrowbookConnection->inTransaction()) << where;
        for (const QString& name : names())
            EXPECT_TRUE(storedSeedNames().contains(name)) << where << " " << name.toStdString();
        const QStringList stored = storedRows();
        EXPECT_TRUE(stored == before || stored == after) << where;
        forget();
        if (stored == before) {
            act(); // the entry kept what was typed
        } else {
            // Stored already: the entry started over, so another Insert cannot store it twice.
            EXPECT_TRUE(f().LabeledEditName->text().isEmpty()) << where;
            userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
        }
        EXPECT_EQ(storedRows(), after) << where;
        EXPECT_EQ(names().count(QStringLiteral("Vetch")), 1) << where;
    }
}
