#include "platform/ui/DatePicker.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using fb::ui::DatePicker;

/** A footer's date box: day first, nothing before 2007. */
class DatePickerTest : public ::testing::Test
{
protected:
    DatePickerTest()
        : box(new DatePicker(QDate(2007, 1, 1), &window))
    {
        box->setMinimumDate(QDate(2007, 1, 1));
        box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        box->setCalendarPopup(true);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }

    QLineEdit* text() const { return box->findChild<QLineEdit*>(); }

    /** Starts from a date with the whole text selected (a double click, Ctrl+A), then types. */
    QDate typedOverAll(const QDate& from, const QString& typed)
    {
        box->setDate(from);
        box->selectAll();
        QTest::keyClicks(box, typed);
        return box->date();
    }

    QWidget window;
    DatePicker* box;
};

TEST_F(DatePickerTest, ADateTypedDayFirstIsTakenAsTyped)
{
    EXPECT_EQ(typedOverAll(QDate(2007, 1, 1), QStringLiteral("03/12/2026")), QDate(2026, 12, 3));
    EXPECT_EQ(text()->text(), QStringLiteral("03/12/2026"));
    EXPECT_EQ(typedOverAll(QDate(2008, 5, 1), QStringLiteral("03122026")), QDate(2026, 12, 3));
    EXPECT_EQ(typedOverAll(QDate(2007, 1, 1), QStringLiteral("4/5/2026")), QDate(2026, 5, 4));
    EXPECT_EQ(typedOverAll(QDate(2007, 1, 1), QStringLiteral("3/12/2026")), QDate(2026, 12, 3));
    // A day the month shown while typing lacks is kept once the rest of the date has it.
    EXPECT_EQ(typedOverAll(QDate(2007, 4, 1), QStringLiteral("31/05/2026")), QDate(2026, 5, 31));
    EXPECT_EQ(typedOverAll(QDate(2007, 1, 1), QStringLiteral("29/02/2008")), QDate(2008, 2, 29));
}

TEST_F(DatePickerTest, TypingIntoOneSectionReplacesItAndTheArrowsStillStep)
{
    // The caret before the day, nothing selected: the digits replace the day.
    box->setDate(QDate(2007, 1, 1));
    text()->deselect();
    text()->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("15"));
    EXPECT_EQ(box->date(), QDate(2007, 1, 15));

    // The caret in the month: the month alone changes.
    text()->deselect();
    text()->setCursorPosition(4);
    QTest::keyClicks(box, QStringLiteral("7"));
    EXPECT_EQ(box->date(), QDate(2007, 7, 15));

    // A click into the day after one digit there starts the day afresh.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1"));
    QTest::mouseClick(text(), Qt::LeftButton, {}, QPoint(2, text()->height() / 2));
    QTest::keyClicks(box, QStringLiteral("2/"));
    EXPECT_EQ(box->date(), QDate(2007, 7, 2));

    // A day mended with Backspace goes on from what is left.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("16"));
    EXPECT_EQ(box->date(), QDate(2007, 7, 16));

    box->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2007, 7, 17));
}

} // namespace
