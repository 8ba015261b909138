/*
 * Tests Riverbend Grains' Seed price list on the Stored Costs tab against awkward input. SetUp
 * picks the business, the tab and the category, then calls forget(). One test pastes each hostile
 * name, submits it with a fixed price, and checks the question, the stored name and the grid
 * listing. The other feeds odd text into the price box and the date box. Prices are either refused
 * with a message or stored exactly, and the date stored is the one the box shows.
 */
#include "finance/FinanceFixture.h"
#include "support/HostileInputs.h"

#include <QMap>

using fb::test::FinanceFixture;
using fb::test::hostileTexts;

/** Riverbend Grains' price list, category Seed, on the Stored Costs tab. */
class StoredCostsHostileInputTest : public FinanceFixture
{
protected:
    // The business is picked before the tab is shown and the category after it; each test relies
    // on this state.
    void SetUp() override
    {
        FinanceFixture::SetUp();
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        showTab(f().TabStoredCosts);
        userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
        forget();
    }
    // The ExpName column of each row the grid shows, top to bottom.
    QStringList names() const
    {
        QStringList out;
        for (int row = 0; row < f().DBGridStoredCosts->model()->rowCount(); ++row)
            out << cell(f().DBGridStoredCosts, row, "ExpName");
        return out;
    }
};

TEST_F(StoredCostsHostileInputTest, EveryNameIsStoredAndListedAsTypedOrCutAtTheColumnsWidth)
{
    // The 50 asked for matches the length the name box and column keep.
    for (const auto& [label, text] : hostileTexts(50)) {
        SCOPED_TRACE(label);
        forget();
        // Row count before the insert, so exactly one new row can be checked for.
        const QString before = one(QStringLiteral("select count(*) from StoredCosts"));
        // Pasted: a line break or a tab cannot be typed into the box.
        f().LabeledEditName->clear();
        // insert() places the text as a paste does, so control characters reach the box.
        f().LabeledEditName->insert(text);
        f().NumEditUnitCost->setFocus();
        // Ctrl+A selects the box's current text, so the typed price replaces it rather than adding
        // to it.
        QTest::keyClick(f().NumEditUnitCost, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f().NumEditUnitCost, QStringLiteral("12.50"));
        dialogs.answerYes();
        click(f().BtnSubmit);
        // A longer text is cut to its first 50 characters; shorter ones stay whole, for example
        // with surrounding blanks kept.
        const QString kept = text.left(50);
        // The question names the entry as typed; the box is no grid cell, so blanks stay.
        EXPECT_EQ(
            dialogs.texts(Kind::Confirm),
            QStringList{QStringLiteral("Are you sure you want to Insert %1 Seed data?").arg(kept)});
        EXPECT_EQ(one(QStringLiteral("select count(*) from StoredCosts")).toInt(),
                  before.toInt() + 1);
        // An accepted name raises no error and no plain message.
        EXPECT_EQ(dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message), QStringList());
        // ifnull turns a null name into the text "null", so a null can never pass as an empty
        // expected name.
        EXPECT_EQ(one(QStringLiteral("select ifnull(ExpName, 'null') from StoredCosts order by "
                                     "StoredCostsId desc limit 1")),
                  kept);
        EXPECT_TRUE(names().contains(kept));
        // Submitting must not change the category.
        EXPECT_EQ(f().ComboBoxExpCat->currentText(), QStringLiteral("Seed"));
    }
}

TEST_F(StoredCostsHostileInputTest, FiguresInThePriceAndDateBoxesAreRefusedInWordsOrTakenExactly)
{
    // Twenty digits, more than the price box can take as an amount.
    const QString huge = QStringLiteral("99999999999999999999");
    const QString noCost = QStringLiteral("Please enter the cost of the Seed");
    // Empty when no 'Hostile seed' row exists, as the refused cases expect.
    const auto lastRow = [this] {
        return one(QStringLiteral("select StoredCostsDate || '|' || UnitCost from StoredCosts "
                                  "where ExpName = 'Hostile seed'"));
    };
    // Insert asks first only where the price is taken.
    const auto submit = [this](bool asks) {
        if (asks)
            dialogs.answerYes();
        click(f().BtnSubmit);
        EXPECT_EQ(dialogs.pending(), 0);
    };
    const auto typeName = [this] {
        f().LabeledEditName->clear();
        QTest::keyClicks(f().LabeledEditName, QStringLiteral("Hostile seed"));
    };
    // The price box: what is no amount is refused in words and the box goes back to its value.
    for (const QString& typed :
         fb::test::notFigures() +
             QStringList{"29/02/2008", "0", "0.0001", "1,250.00", "-5", "1e12", huge}) {
        SCOPED_TRACE("price " + typed.toStdString());
        // Each case starts without the row the previous case may have stored.
        rawExec(QStringLiteral("DELETE FROM StoredCosts WHERE ExpName = 'Hostile seed'"));
        click(f().BtnReset);
        forget();
        typeName();
        f().DateTimePickerSC->setDate(QDate(2008, 4, 1));
        f().NumEditUnitCost->setFocus();
        QTest::keyClick(f().NumEditUnitCost, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f().NumEditUnitCost, typed);
        // Prices that are accepted, mapped to the text the database then holds; for example,
        // "1,250.00" is stored as 1250.
        const QMap<QString, QString> taken = {
            {"0.0001", "0.0001"}, {"1,250.00", "1250"}, {"-5", "-5"}};
        submit(taken.contains(typed));
        if (taken.contains(typed)) {
            EXPECT_EQ(dialogs.texts(Kind::Message) + dialogs.texts(Kind::Error), QStringList());
            EXPECT_EQ(lastRow(), QStringLiteral("2008-04-01 00:00:00|") + taken.value(typed));
        } else {
            QStringList said;
            // "0" converts but is not a cost, so it gets only the cost message; other refused text
            // gets two messages.
            if (typed != QStringLiteral("0"))
                said << QStringLiteral("'%1' is not a valid amount.").arg(typed);
            // The conversion message, if any, comes before the request for a cost.
            EXPECT_EQ(dialogs.texts(Kind::Message), said << noCost);
            EXPECT_EQ(lastRow(), QString());
        }
    }
    // The date box: whatever is typed, what is stored is the date it shows.
    for (const QString& typed :
         fb::test::notFigures() + QStringList{"29/02/2008", "0", "-5", "1e12", huge, "290208"}) {
        SCOPED_TRACE("date " + typed.toStdString());
        rawExec(QStringLiteral("DELETE FROM StoredCosts WHERE ExpName = 'Hostile seed'"));
        click(f().BtnReset);
        forget();
        typeName();
        f().DateTimePickerSC->setDate(QDate(2008, 4, 1));
        // Ctrl+A and then typing replace the whole date text with the hostile input.
        f().DateTimePickerSC->setFocus();
        QTest::keyClick(f().DateTimePickerSC, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f().DateTimePickerSC, typed);
        // Moving focus away makes the date box settle on a valid day.
        f().NumEditUnitCost->setFocus();
        // Left, the box shows a real day: that is what is stored.
        const QDate shown = f().DateTimePickerSC->date();
        ASSERT_TRUE(shown.isValid());
        QTest::keyClick(f().NumEditUnitCost, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f().NumEditUnitCost, QStringLiteral("12.50"));
        submit(true);
        EXPECT_EQ(dialogs.texts(Kind::Message) + dialogs.texts(Kind::Error), QStringList());
        // The cost part is fixed text in the format, so only the date varies.
        EXPECT_EQ(lastRow(), shown.toString(QStringLiteral("yyyy-MM-dd 00:00:00|12.5")));
        // Both spellings must land on 29 February 2008, a leap day.
        if (typed == QStringLiteral("29/02/2008") || typed == QStringLiteral("290208")) {
            EXPECT_EQ(shown, QDate(2008, 2, 29));
        }
    }
}
