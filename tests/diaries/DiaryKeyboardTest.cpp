#include "diaries/DiaryFixture.h"
#include "support/FocusKeys.h"

#include <new>

using fb::test::DiaryFixture;

using fb::test::pressOn;
using fb::test::typeOn;

namespace {

bool hasKeyboard(const fb::ui::DbGrid* grid, const char* field)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == grid || grid->isAncestorOf(focus)) &&
           grid->selectedFieldName() == QLatin1String(field);
}

const QString LostConnection =
    QStringLiteral("Lost connection, please check internet and click menu File - Reconnect");

} // namespace

class DiaryKeyboardTest : public DiaryFixture
{};

TEST_F(DiaryKeyboardTest, NewEntryLeavesTheKeyboardInTheNewRowsName)
{
    // Spray diary: the chemical is typed straight after New Entry; Tab takes its stored price
    // and moves on to the rate; Return stores the row and the fresh one takes the keyboard.
    showSprays();
    click(f().BtnSEntry);
    EXPECT_TRUE(hasKeyboard(f().DBGridSpray, "SprayName"));
    typeOn(QStringLiteral("Glyphosate"));
    pressOn(Qt::Key_Tab);
    typeOn(QStringLiteral("1.5"));
    pressOn(Qt::Key_Return);
    EXPECT_EQ(one("select SprayName || ' ' || SprayRate || ' ' || UnitCost || ' ' || SprayArea "
                  "from Spray where SprayId = 12"),
              QStringLiteral("Glyphosate 1.5 6.5 12.5"));
    EXPECT_EQ(cell(f().DBGridSpray, 0, "SprayName") + u' ' + cell(f().DBGridSpray, 0, "SprayCost"),
              QStringLiteral("Glyphosate $9.75"));
    EXPECT_EQ(sprays().state(), fb::db::Dataset::State::Insert);
    EXPECT_TRUE(hasKeyboard(f().DBGridSpray, "SprayName"));
    typeOn(QStringLiteral("MCPA"));
    pressOn(Qt::Key_Tab);
    EXPECT_EQ(shown(f().DBGridSpray, "SprayName") + u' ' + shown(f().DBGridSpray, "UnitCost"),
              QStringLiteral("MCPA $9.80"));

    // Fertiliser diary: the copied row is named the same way.
    pressOn(Qt::Key_Escape);
    showFerts();
    click(f().BtnFertEntry);
    EXPECT_TRUE(hasKeyboard(f().DBGridFert, "FertName"));
    typeOn(QStringLiteral("Urea"));
    pressOn(Qt::Key_Tab);
    pressOn(Qt::Key_Return);
    EXPECT_EQ(one("select FertName || ' ' || FertRate || ' ' || UnitCost from Fertilizer where "
                  "FertId = 12"),
              QStringLiteral("Urea 120.0 0.62"));
    EXPECT_EQ(cell(f().DBGridFert, 1, "FertName"), QStringLiteral("Urea"));
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList());

    // A price list without spray names: New Entry places the keyboard without a word; going
    // into the Chemical cell oneself says what is missing, as always.
    rawExec(QStringLiteral("DELETE FROM StoredCosts WHERE ExpCatID = 4"));
    showSprays();
    click(f().BtnSEntry);
    EXPECT_TRUE(hasKeyboard(f().DBGridSpray, "SprayName"));
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList());
    pressOn(Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{"No stored costs for Weed, Pest and Disease"});
}

TEST_F(DiaryKeyboardTest, AnyErrorWhileOpeningReadsAsALostConnection)
{
    // Opening fails with something other than a database error (memory running out under a
    // large diary, say): the diary still stays closed with the one message.
    struct OutOfMemory : fb::db::CommandObserver
    {
        void commandLogged(const fb::db::LoggedStatement& statement) override
        {
            if (statement.text.startsWith(QLatin1String("select * from agr.Spray")) ||
                statement.text.startsWith(QLatin1String("select * from agr.Fertilizer")))
                throw std::bad_alloc();
        }
    };
    choose(QStringLiteral("Home Block"), QStringLiteral("Top Paddock"));
    forget();
    dm().FurrowbookConnection->setCommandObserver(std::make_shared<OutOfMemory>());
    f().PageControlMain->setCurrentWidget(f().TabSprayDiary);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{LostConnection});
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_FALSE(sprays().isActive());
    EXPECT_EQ(f().DBGridSpray->model()->rowCount(), 0);
    forget();
    f().PageControlMain->setCurrentWidget(f().TabFertDiary);
    EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{LostConnection});
    EXPECT_EQ(dialogs.count(Kind::Error), 0);
    EXPECT_FALSE(ferts().isActive());
    dm().FurrowbookConnection->setCommandObserver(nullptr);
}
