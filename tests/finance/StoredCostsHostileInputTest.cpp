#include "finance/FinanceFixture.h"
#include "support/HostileInputs.h"

using fb::test::FinanceFixture;
using fb::test::hostileTexts;

/** Riverbend Grains' price list, category Seed, on the Stored Costs tab. */
class StoredCostsHostileInputTest : public FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        showTab(f().TabStoredCosts);
        userPicks(f().ComboBoxExpCat, QStringLiteral("Seed"));
        forget();
    }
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
    for (const auto& [label, text] : hostileTexts(50)) {
        SCOPED_TRACE(label);
        forget();
        const QString before = one(QStringLiteral("select count(*) from StoredCosts"));
        // Pasted: a line break or a tab cannot be typed into the box.
        f().LabeledEditName->clear();
        f().LabeledEditName->insert(text);
        f().NumEditUnitCost->setFocus();
        QTest::keyClick(f().NumEditUnitCost, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f().NumEditUnitCost, QStringLiteral("12.50"));
        dialogs.answerYes();
        click(f().BtnSubmit);
        const QString kept = text.left(50);
        // The question names the entry as typed; the box is no grid cell, so blanks stay.
        EXPECT_EQ(
            dialogs.texts(Kind::Confirm),
            QStringList{QStringLiteral("Are you sure you want to Insert %1 Seed data?").arg(kept)});
        EXPECT_EQ(one(QStringLiteral("select count(*) from StoredCosts")).toInt(),
                  before.toInt() + 1);
        EXPECT_EQ(dialogs.texts(Kind::Error) + dialogs.texts(Kind::Message), QStringList());
        EXPECT_EQ(one(QStringLiteral("select ifnull(ExpName, 'null') from StoredCosts order by "
                                     "StoredCostsId desc limit 1")),
                  kept);
        EXPECT_TRUE(names().contains(kept));
        EXPECT_EQ(f().ComboBoxExpCat->currentText(), QStringLiteral("Seed"));
    }
}
