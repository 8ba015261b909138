/*
 * Tests ScriptedDialogs, which stands in as the process's current Dialogs for its own lifetime and
 * puts the previous one back when it ends, with nested instances unwinding in order. Answers are
 * queued before the code under test asks: login answers wait in one queue and Ok/Yes/No/Cancel
 * answers in another. Each dialog call takes the front of its own queue. Every dialog shown is
 * recorded with its kind, caption and text. A question with no queued answer is refused and
 * counted as unexpected.
 */
#include "support/ScriptedDialogs.h"

#include "platform/ui/QtDialogs.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using fb::test::ScriptedDialogs;
using Kind = ScriptedDialogs::Kind;

TEST(ScriptedDialogs, InstallsForItsLifetimeAndRestoresThePrevious)
{
    // Taken before any ScriptedDialogs exists, so this is the default the last check expects back.
    fb::ui::Dialogs* before = &fb::ui::Dialogs::current();
    EXPECT_NE(dynamic_cast<fb::ui::QtDialogs*>(before), nullptr);
    {
        // Each instance installs itself on construction, so the inner one shadows the outer until
        // its scope closes.
        ScriptedDialogs outer;
        EXPECT_EQ(&fb::ui::Dialogs::current(), &outer);
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&fb::ui::Dialogs::current(), &inner);
        }
        EXPECT_EQ(&fb::ui::Dialogs::current(), &outer);
    }
    EXPECT_EQ(&fb::ui::Dialogs::current(), before);
}

TEST(ScriptedDialogs, AnswersQuestionsInOrderAndRecordsEverything)
{
    ScriptedDialogs dialogs;
    dialogs.answerLogin(QStringLiteral("grower"), QStringLiteral("pw"));
    // Answers are taken strictly in the order queued, so this Ok must sit between the login answer
    // and the Yes meant for confirm.
    dialogs.answerOk(); // taken by the message
    dialogs.answerYes();
    dialogs.answerCancel();
    fb::ui::Dialogs& d = fb::ui::Dialogs::current();

    const auto entry = d.login(QStringLiteral("FurrowbookConnection"));
    d.message(QStringLiteral("Welcome"));
    EXPECT_TRUE(d.confirm(QStringLiteral("Delete farm?")));
    // Takes the Cancel, which counts as a refusal.
    EXPECT_FALSE(d.confirmDeleteRecord());
    d.warning(QStringLiteral("Error"), QStringLiteral("Could not update"));

    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->userName, QStringLiteral("grower"));
    // Four answers were queued and four calls took one; the warning takes none.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
    ASSERT_EQ(dialogs.shown().size(), 5);
    EXPECT_EQ(dialogs.shown()[0].kind, Kind::Login);
    EXPECT_EQ(dialogs.shown()[1].caption, QStringLiteral("Furrowbook"));
    EXPECT_EQ(dialogs.shown()[2].caption, QStringLiteral("Confirm"));
    // The record keeps the fixed text confirmDeleteRecord shows, though the call passed none.
    EXPECT_EQ(dialogs.shown()[3].text, QStringLiteral("Delete record?"));
    EXPECT_EQ(dialogs.shown()[4].caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.texts(Kind::Warning), QStringList{"Could not update"});
}

TEST(ScriptedDialogs, LoginAnswersAndQuestionAnswersAreSeparateQueues)
{
    ScriptedDialogs dialogs;
    // Queued ahead of the login answers, yet the first login still gets "u", because questions
    // draw only on this queue.
    dialogs.answerNo();
    dialogs.answerLogin(QStringLiteral("u"), QStringLiteral("p"));
    dialogs.answerLoginCancel();
    fb::ui::Dialogs& d = fb::ui::Dialogs::current();
    const auto first = d.login(QStringLiteral("db"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->userName, QStringLiteral("u"));
    EXPECT_FALSE(d.confirm(QStringLiteral("Download?")));
    EXPECT_FALSE(d.login(QStringLiteral("db")).has_value());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST(ScriptedDialogs, UnansweredQuestionsAreUnexpectedAndRefused)
{
    ScriptedDialogs dialogs;
    fb::ui::Dialogs& d = fb::ui::Dialogs::current();
    EXPECT_FALSE(d.confirm(QStringLiteral("Sure?")));
    EXPECT_FALSE(d.login(QStringLiteral("db")).has_value());
    dialogs.answerLogin(QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_FALSE(d.confirmDeleteRecord()); // a login answer is not for a question
    EXPECT_EQ(dialogs.pending(), 1);       // and stays for the login
    d.error(QStringLiteral("boom"));       // needs no answer
    // The confirm, the login and confirmDeleteRecord each found no answer of their kind; the error
    // is shown but not counted.
    EXPECT_EQ(dialogs.unexpected(), 3);
    EXPECT_EQ(dialogs.shown().size(), 4);
}

} // namespace
