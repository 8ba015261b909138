/*
 * Checks a money box that shows its value through a formatting picture while unfocused and as a
 * plain number while focused. Typed text is parsed when focus leaves or on Return; unparseable
 * text is refused with a message and the old value kept. Escape restores the value, and read-only
 * and no-value states are covered. The fixture uses a real, active window with a second widget
 * because the edit cycle is driven by focus changes. `parseTyped` is also tested on its own.
 */
#include "platform/ui/MoneyEdit.h"

#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using fb::Money;
using fb::test::ScriptedDialogs;
using fb::ui::MoneyEdit;

Money money(const char* text)
{
    // Dereferences the parsed value without checking, so it is only given valid literal amounts.
    return *Money::parse(QString::fromLatin1(text));
}

/** A shown, active window holding the box and a second widget to move the focus to. */
class MoneyEditTest : public ::testing::Test
{
protected:
    // The window must be active for `setFocus` to deliver real focus events. Focus starts on the
    // other widget so that `enter` causes a focus-in.
    void SetUp() override
    {
        auto* layout = new QHBoxLayout(&window);
        edit = new MoneyEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    void enter()
    {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    void leave() { other->setFocus(Qt::TabFocusReason); }
    // Selects everything first, so the typed keys replace the shown text instead of inserting into
    // it.
    void type(const QString& text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QWidget window;
    MoneyEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(MoneyEditTest, ShowsTheValueThroughThePicture)
{
    // The default value is shown as zero through the default picture.
    EXPECT_EQ(edit->text(), QStringLiteral("$0.00"));
    edit->setValue(money("1234567.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("$1,234,567.50"));
    edit->setValue(money("-0.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("-$0.50"));
    edit->setPicture(QStringLiteral("0.0000"));
    // Changing the picture reformats the current value at once: -0.5 becomes -0.5000.
    EXPECT_EQ(edit->text(), QStringLiteral("-0.5000"));
}

TEST_F(MoneyEditTest, ShowsThePlainNumberWhileEditingAndTakesTheTypedAmount)
{
    edit->setValue(money("1234.5"));
    QSignalSpy edited(edit, &MoneyEdit::valueEdited);
    enter();
    // While focused, the box shows the bare number without grouping, symbol or padded decimals.
    EXPECT_EQ(edit->text(), QStringLiteral("1234.5"));
    type(QStringLiteral("99.95"));
    leave();
    EXPECT_EQ(edit->value(), money("99.95"));
    EXPECT_EQ(edit->text(), QStringLiteral("$99.95"));
    ASSERT_EQ(edited.count(), 1);
    // The signal carries the new `Money` value as its first argument.
    EXPECT_EQ(edited.front().front().value<Money>(), money("99.95"));

    // Leaving again with the same amount is no edit.
    enter();
    leave();
    // Leaving without a change must not emit `valueEdited` again.
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(MoneyEditTest, ReturnTakesTheAmountWithoutLeaving)
{
    enter();
    type(QStringLiteral("$1,250"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->value(), money("1250"));
    // Return commits the amount but keeps the focus, so the plain number is still shown.
    EXPECT_EQ(edit->text(), QStringLiteral("1250"));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(MoneyEditTest, RefusesTextThatIsNotAnAmountAndKeepsTheOldValue)
{
    ScriptedDialogs dialogs;
    edit->setValue(money("12.5"));
    QSignalSpy edited(edit, &MoneyEdit::valueEdited);
    enter();
    // A comma must be followed by exactly three digits to count as grouping, so "12,5" is refused.
    type(QStringLiteral("12,5"));
    leave();
    EXPECT_EQ(edit->value(), money("12.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("$12.50"));
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Message),
              QStringList{"'12,5' is not a valid amount."});
}

TEST_F(MoneyEditTest, EscapeGivesTheOldValueBack)
{
    edit->setValue(money("7"));
    enter();
    type(QStringLiteral("8"));
    QTest::keyClick(edit, Qt::Key_Escape);
    // Escape puts back the old value in plain form, since the box is still focused.
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    leave();
    EXPECT_EQ(edit->value(), money("7"));
}

TEST_F(MoneyEditTest, ReadOnlyOnlyShows)
{
    edit->setReadOnly(true);
    edit->setValue(money("40"));
    enter();
    // Read-only keeps the formatted text even with focus, and typing changes nothing.
    EXPECT_EQ(edit->text(), QStringLiteral("$40.00"));
    QTest::keyClicks(edit, QStringLiteral("5"));
    leave();
    EXPECT_EQ(edit->value(), money("40"));
    EXPECT_EQ(edit->text(), QStringLiteral("$40.00"));
}

TEST_F(MoneyEditTest, NoValueShowsNothingAndSaysWhy)
{
    edit->setReadOnly(true);
    edit->setNoValue(QStringLiteral("No area"));
    EXPECT_FALSE(edit->hasValue());
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(edit->toolTip(), QStringLiteral("No area"));
    // With no value, `value()` returns a default `Money`.
    EXPECT_EQ(edit->value(), Money());
    edit->setValue(money("-0.5"));
    EXPECT_TRUE(edit->hasValue());
    EXPECT_EQ(edit->text(), QStringLiteral("-$0.50"));
    // Setting a value clears the explanatory tooltip.
    EXPECT_EQ(edit->toolTip(), QString());
}

TEST(MoneyEditParse, AcceptsPlainAndProperlyGroupedAmounts)
{
    const auto parse = [](const char* text) {
        return MoneyEdit::parseTyped(QString::fromUtf8(text));
    };
    EXPECT_EQ(parse("12.5"), money("12.5"));
    EXPECT_EQ(parse("  7 "), money("7"));
    EXPECT_EQ(parse(".25"), money("0.25"));
    // Grouped thousands are accepted, and more than two decimals are kept.
    EXPECT_EQ(parse("$1,234,567.891"), money("1234567.891"));
    EXPECT_EQ(parse("-$5"), money("-5"));
    EXPECT_EQ(parse("$-5"), money("-5"));
    EXPECT_EQ(parse("+3"), money("3"));
    // An empty text parses to a default `Money`, not to `nullopt`.
    EXPECT_EQ(parse(""), Money());
    // 0.00005 sits exactly halfway at the fourth decimal, and rounding half to even gives 0.0000.
    EXPECT_EQ(parse("0.00005"), money("0.0000")); // half to even at four decimals
}

TEST(MoneyEditParse, RefusesEverythingElse)
{
    for (const char* text : {"abc", "1,5", "12,34", "1,2345", ",123", "1.234,5", "1.2.3", "1e5",
                             "$", "-", "--5", "5$", "12 34", "99999999999999999999"}) {
        EXPECT_EQ(MoneyEdit::parseTyped(QString::fromLatin1(text)), std::nullopt) << text;
    }
}

TEST_F(MoneyEditTest, NoValueShowsAnEmptyBoxUntilTheNextValue)
{
    edit->setReadOnly(true);
    edit->setValue(money("12.5"));
    // `setNoValue` also clears a value that was set earlier.
    edit->setNoValue(QStringLiteral("No area"));
    EXPECT_EQ(edit->text(), QString());
    EXPECT_FALSE(edit->hasValue());
    EXPECT_EQ(edit->value(), Money());
    edit->setValue(money("-0.5"));
    EXPECT_TRUE(edit->hasValue());
    EXPECT_EQ(edit->text(), QStringLiteral("-$0.50"));
}

} // namespace
