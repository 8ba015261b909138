/*
 * Checks the database login dialog: its caption, the database name passed to the constructor,
 * fields and buttons found by object name, a 31-character limit on both boxes, focus starting in
 * the user name, centring on the screen, and the accept and reject paths. Renaming a child's
 * object name would break the lookups here.
 */
#include "platform/ui/LoginDialog.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using fb::ui::LoginDialog;

TEST(LoginDialog, HasTheCaptionFieldsAndButtons)
{
    LoginDialog dialog(QStringLiteral("FurrowbookConnection"));
    // The caption is fixed; the constructor's argument only fills the database label.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database Login"));
    EXPECT_EQ(dialog.databaseLabel()->text(), QStringLiteral("FurrowbookConnection"));

    // `findChild` matches object names, not visible labels.
    auto* user = dialog.findChild<QLineEdit*>(QStringLiteral("EditUserName"));
    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("EditPassword"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
    ASSERT_TRUE(user && password && ok && cancel);
    EXPECT_TRUE(user->text().isEmpty());
    EXPECT_EQ(user->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The ampersand marks the mnemonic letter, and OK is the default button so that Return
    // accepts.
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));

    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_TRUE(labels.contains(QStringLiteral("Database:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("&User Name:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("&Password:")));
}

TEST(LoginDialog, LimitsBothBoxesTo31Characters)
{
    LoginDialog dialog(QStringLiteral("db"));
    // Forty characters exceed the limit by nine, so both boxes must cut at exactly 31.
    const QString longText(40, u'x');
    QTest::keyClicks(dialog.userNameEdit(), longText);
    QTest::keyClicks(dialog.passwordEdit(), longText);
    EXPECT_EQ(dialog.userName(), QString(31, u'x'));
    EXPECT_EQ(dialog.password(), QString(31, u'x'));
}

TEST(LoginDialog, StartsWithTheFocusInTheUserNameCentredOnTheScreen)
{
    LoginDialog dialog(QStringLiteral("db"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.focusWidget(), dialog.userNameEdit());
    const QPoint screenCentre = dialog.screen()->availableGeometry().center();
    const QPoint centre = dialog.frameGeometry().center();
    // A tolerance of 4 pixels in Manhattan length allows for rounding when the frame is centred.
    EXPECT_LE((centre - screenCentre).manhattanLength(), 4);
}

TEST(LoginDialog, OkAndReturnAcceptCancelAndEscapeReject)
{
    {
        LoginDialog dialog(QStringLiteral("db"));
        // `exec` blocks in its own event loop, so the keystrokes are queued with a zero timer to
        // run inside that loop. Sending them before `exec` would not exercise it.
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClicks(dialog.userNameEdit(), QStringLiteral("trial"));
            QTest::keyClicks(dialog.passwordEdit(), QStringLiteral("pw"));
            // Return in the password box presses the default button.
            QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.userName(), QStringLiteral("trial"));
        EXPECT_EQ(dialog.password(), QStringLiteral("pw"));
    }
    {
        LoginDialog dialog(QStringLiteral("db"));
        // Cancel's click must end `exec` with `Rejected`.
        QTimer::singleShot(0, &dialog, [&] { dialog.cancelButton()->click(); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    }
    {
        LoginDialog dialog(QStringLiteral("db"));
        // Escape sent to the dialog itself also rejects.
        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    }
}

} // namespace
