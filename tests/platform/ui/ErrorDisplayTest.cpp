/*
 * Checks how errors reach the user: `showError` and `runGuarded` report an exception's text
 * through the dialogs, and an `fb::db::Abort` is dropped without a dialog. It also checks that the
 * `GuardedApplication` catches exceptions thrown from event handlers and queued slots and keeps
 * delivering later events, and that `WaitCursor` nests and restores the override cursor when the
 * stack unwinds. `ScriptedDialogs` records each dialog rather than showing it, so the tests
 * compare the recorded kinds and texts.
 */
#include "platform/ui/ErrorDisplay.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/WaitCursor.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

#include <QCursor>
#include <QEvent>
#include <QTimer>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using fb::test::ScriptedDialogs;
using Kind = ScriptedDialogs::Kind;

// A registered event type is distinct from every built-in Qt type, so only the events these tests
// send reach the throwing branch.
const QEvent::Type ThrowingEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

/** Throws from its own event handler and from a slot, as client code may. */
class Thrower : public QObject
{
public:
    // Counts the throwing events that were delivered, so a test can prove a second event still
    // arrives after the first one threw.
    int handled = 0;

    bool event(QEvent* e) override
    {
        if (e->type() == ThrowingEvent) {
            ++handled;
            throw std::runtime_error("Invalid object name 'agr.Farms'.");
        }
        // Every other event goes to the base class, so the object keeps working normally.
        return QObject::event(e);
    }
};

TEST(ErrorDisplay, ShowsTheErrorsTextAsUtf8)
{
    ScriptedDialogs dialogs;
    fb::ui::showError(std::runtime_error("Gro\xc3\x9f"
                                         "e Fl\xc3\xa4"
                                         "che"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().kind, Kind::Error);
    EXPECT_EQ(dialogs.shown().front().text, QStringLiteral("Große Fläche"));
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST(ErrorDisplay, ARefusedRowIsNeverShown)
{
    ScriptedDialogs dialogs;
    // An `Abort` stays silent both when passed directly and when thrown through `runGuarded`, yet
    // `runGuarded` still reports failure by returning false.
    fb::ui::showError(fb::db::Abort());
    EXPECT_FALSE(fb::ui::runGuarded([] { throw fb::db::Abort(); }));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(ErrorDisplay, RunGuardedShowsWhatEscapesAndReportsIt)
{
    ScriptedDialogs dialogs;
    int ran = 0;
    // `runGuarded` returns true only when the callable finishes without throwing.
    EXPECT_TRUE(fb::ui::runGuarded([&] { ++ran; }));
    EXPECT_FALSE(fb::ui::runGuarded(
        [] { throw fb::db::DatabaseError(QStringLiteral("Login failed for user 'x'.")); }));
    // A thrown value that is not a known exception type falls back to the generic text that is
    // checked second below.
    EXPECT_FALSE(fb::ui::runGuarded([] { throw 42; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(dialogs.texts(Kind::Error),
              (QStringList{"Login failed for user 'x'.", "An unexpected error occurred."}));
}

TEST(GuardedApplication, IsTheApplicationOfTheTests)
{
    // The test runner must create a `GuardedApplication`, or the event-handler tests below would
    // exercise a plain application.
    EXPECT_NE(qobject_cast<fb::ui::GuardedApplication*>(QCoreApplication::instance()), nullptr);
}

TEST(GuardedApplication, ShowsAnErrorThrownInAnEventHandlerAndCarriesOn)
{
    ScriptedDialogs dialogs;
    Thrower thrower;
    QEvent first(ThrowingEvent);
    // `sendEvent` returns false because the handler threw before returning. The guarded
    // application shows the error and continues.
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &first));
    QEvent second(ThrowingEvent);
    EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &second));
    EXPECT_EQ(thrower.handled, 2);
    EXPECT_EQ(dialogs.texts(Kind::Error), (QStringList{"Invalid object name 'agr.Farms'.",
                                                       "Invalid object name 'agr.Farms'."}));
}

TEST(GuardedApplication, ShowsAnErrorThrownInASlotRunFromTheEventLoop)
{
    ScriptedDialogs dialogs;
    QObject context;
    bool after = false;
    // Three calls are queued in order: a throwing slot, a zero-delay timer that throws `Abort`,
    // and a slot that sets `after`. The last one proves that the loop carries on after both
    // throws.
    QMetaObject::invokeMethod(
        &context, [] { throw std::logic_error("slot failed"); }, Qt::QueuedConnection);
    QTimer::singleShot(0, &context, [] { throw fb::db::Abort(); });
    QMetaObject::invokeMethod(
        &context, [&] { after = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(after);
    // Only the `logic_error` text appears, because the `Abort` from the timer is dropped.
    EXPECT_EQ(dialogs.texts(), QStringList{"slot failed"});
}

TEST(WaitCursor, ShowsTheHourglassAndRestoresItAlsoOnAnError)
{
    // Precondition: no earlier test has left an override cursor set.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        const fb::ui::WaitCursor outer;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const fb::ui::WaitCursor inner;
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Destroying the inner guard pops only its own level of the override cursor, so the outer
        // hourglass remains.
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    // Unwinding from the throw has destroyed the outer guard too, which leaves no override cursor
    // at all.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
