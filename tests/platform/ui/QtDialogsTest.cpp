/*
 * Checks the message-box and login dialogs by answering each one from inside its own modal loop
 * through `whenModal`, which must be armed before the blocking call. `inspectAndAnswer` records
 * the caption, text, icon, buttons and default button of a `QMessageBox` into `Seen`, then clicks
 * the chosen button or presses Escape. `CaptionGiven` sets the application caption for the test's
 * lifetime. The last test checks that dialogs of a stay-on-top parent window stay above it.
 */
#include "platform/ui/QtDialogs.h"

#include "ModalWatcher.h"
#include "platform/ui/LoginDialog.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using fb::test::whenModal;
using fb::ui::QtDialogs;

/** What the test saw of a message box before answering it. */
struct Seen
{
    // Stays false when the modal window was not a `QMessageBox`, so the asserts can tell a wrong
    // dialog from a wrong field.
    bool isBox = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

/** Records the next box and answers it: a button, or Escape when button is NoButton. */
void inspectAndAnswer(Seen& seen, QMessageBox::StandardButton button)
{
    // `seen` is captured by reference, so it must outlive the dialog call. Every caller keeps it
    // on the stack across that call.
    whenModal([&seen, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        seen.isBox = box != nullptr;
        if (!box) {
            // Any other modal window is closed so that the blocking call returns and the test
            // fails instead of hanging.
            w->close();
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        // Without a default button, `defaultButton` stays `NoButton`.
        if (auto* def = box->defaultButton())
            seen.defaultButton = box->standardButton(def);
        if (button == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(button)->click();
    });
}

/** The application's title is the program's to give; each test gives one of its own. */
class CaptionGiven
{
public:
    CaptionGiven() { QtDialogs::setApplicationCaption(QStringLiteral("Product")); }
    // Resetting to an empty caption keeps "Product" from leaking into later tests.
    ~CaptionGiven() { QtDialogs::setApplicationCaption(QString()); }
};

TEST(QtDialogs, MessageIsPlainWithOkAndShowsCrLfAsLineBreaks)
{
    const CaptionGiven title;
    QtDialogs dialogs;
    Seen seen;
    inspectAndAnswer(seen, QMessageBox::Ok);
    dialogs.message(QStringLiteral("Internet is not connected.\r\n\r\nPlease:"));
    ASSERT_TRUE(seen.isBox);
    EXPECT_EQ(seen.caption, QStringLiteral("Product"));
    // CR LF pairs are shown as single line breaks.
    EXPECT_EQ(seen.text, QStringLiteral("Internet is not connected.\n\nPlease:"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(QtDialogs, ConfirmOffersYesAndNoWithYesTheDefault)
{
    QtDialogs dialogs;
    Seen seen;
    inspectAndAnswer(seen, QMessageBox::Yes);
    EXPECT_TRUE(dialogs.confirm(QStringLiteral("Delete this farm?")));
    ASSERT_TRUE(seen.isBox);
    // The confirm box uses its own caption rather than the application caption.
    EXPECT_EQ(seen.caption, QStringLiteral("Confirm"));
    EXPECT_EQ(seen.text, QStringLiteral("Delete this farm?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);

    Seen second;
    inspectAndAnswer(second, QMessageBox::No);
    EXPECT_FALSE(dialogs.confirm(QStringLiteral("Again?")));
}

TEST(QtDialogs, EscapeAnswersNo)
{
    QtDialogs dialogs;
    Seen seen;
    inspectAndAnswer(seen, QMessageBox::NoButton);
    // Escape on a Yes/No box counts as No.
    EXPECT_FALSE(dialogs.confirm(QStringLiteral("Proceed?")));
    EXPECT_TRUE(seen.isBox);
}

TEST(QtDialogs, DeleteRecordOffersOkAndCancel)
{
    QtDialogs dialogs;
    Seen seen;
    inspectAndAnswer(seen, QMessageBox::Ok);
    EXPECT_TRUE(dialogs.confirmDeleteRecord());
    ASSERT_TRUE(seen.isBox);
    EXPECT_EQ(seen.caption, QStringLiteral("Confirm"));
    EXPECT_EQ(seen.text, QStringLiteral("Delete record?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);

    Seen cancelled;
    inspectAndAnswer(cancelled, QMessageBox::Cancel);
    EXPECT_FALSE(dialogs.confirmDeleteRecord());
    Seen escaped;
    inspectAndAnswer(escaped, QMessageBox::NoButton);
    // Both Cancel and Escape answer false.
    EXPECT_FALSE(dialogs.confirmDeleteRecord());
}

TEST(QtDialogs, WarningAndErrorShowTheirTextAsPlainText)
{
    const CaptionGiven title;
    QtDialogs dialogs;
    Seen warning;
    inspectAndAnswer(warning, QMessageBox::Ok);
    dialogs.warning(QStringLiteral("Error"), QStringLiteral("Could not update Furrowbook"));
    ASSERT_TRUE(warning.isBox);
    // `warning` takes the caption from its first argument.
    EXPECT_EQ(warning.caption, QStringLiteral("Error"));
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    EXPECT_EQ(warning.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    Seen error;
    inspectAndAnswer(error, QMessageBox::Ok);
    // A server message may hold angle brackets; they must not turn into markup.
    dialogs.error(QStringLiteral("Invalid column name '<b>x</b>'.\r\nStatement ended."));
    ASSERT_TRUE(error.isBox);
    EXPECT_EQ(error.caption, QStringLiteral("Product"));
    // The angle brackets come back literally, which shows the text was not interpreted as markup.
    EXPECT_EQ(error.text, QStringLiteral("Invalid column name '<b>x</b>'.\nStatement ended."));
    EXPECT_EQ(error.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(QtDialogs, LoginReturnsWhatWasTypedOrNothingOnCancel)
{
    QtDialogs dialogs;
    QString database;
    // The watcher reads the database label, types both fields and presses OK inside the login
    // dialog's loop.
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<fb::ui::LoginDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        database = dialog->databaseLabel()->text();
        QTest::keyClicks(dialog->userNameEdit(), QStringLiteral("grower"));
        QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("s3cret"));
        dialog->okButton()->click();
    });
    const std::optional<fb::ui::LoginEntry> entry =
        dialogs.login(QStringLiteral("FurrowbookConnection"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->userName, QStringLiteral("grower"));
    EXPECT_EQ(entry->password, QStringLiteral("s3cret"));
    EXPECT_EQ(database, QStringLiteral("FurrowbookConnection"));

    whenModal([](QWidget* w) {
        if (auto* dialog = qobject_cast<fb::ui::LoginDialog*>(w))
            dialog->cancelButton()->click();
        else
            w->close();
    });
    // Cancel yields an empty optional rather than empty strings.
    EXPECT_FALSE(dialogs.login(QStringLiteral("FurrowbookConnection")).has_value());
}

TEST(QtDialogs, DialogsOfAWindowThatStaysOnTopStayAboveIt)
{
    QtDialogs dialogs;
    // The owner stays on top and is frameless, like a splash screen.
    QWidget owner(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    owner.show();
    // The parent window is set for every later dialog, so it is reset at the end to keep other
    // tests unaffected.
    fb::ui::Dialogs::setParentWindow(&owner);
    // What the window system is told of each dialog: whose it is and whether it stays on top.
    const auto ownedAndOnTop = [&owner](QWidget* shown) {
        const QWindow* window = shown->windowHandle();
        // The window system must see the owner as the dialog's transient parent and must be given
        // the stay-on-top flag.
        return window && window->transientParent() == owner.windowHandle() &&
               window->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    bool boxAbove = false;
    bool promptAbove = false;
    fb::test::whenModal([&](QWidget* shown) {
        boxAbove = ownedAndOnTop(shown);
        shown->close();
    });
    dialogs.message(QStringLiteral("Starting"));
    fb::test::whenModal([&](QWidget* shown) {
        promptAbove = ownedAndOnTop(shown);
        shown->close();
    });
    dialogs.login(QStringLiteral("db"));
    EXPECT_TRUE(boxAbove);
    EXPECT_TRUE(promptAbove);

    // An ordinary owner keeps its dialogs ordinary.
    owner.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    owner.show();
    bool ordinary = false;
    fb::test::whenModal([&](QWidget* shown) {
        ordinary = !shown->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        shown->close();
    });
    dialogs.confirm(QStringLiteral("Go on?"));
    EXPECT_TRUE(ordinary);
    fb::ui::Dialogs::setParentWindow(nullptr);
}

} // namespace
