/*
 * Backs up the open database through its menu action and checks the copy. The file picker is
 * answered in advance with a target file; the test then checks the offered name carries today's
 * date, the confirmation names the target, the copy passes SQLite's integrity check and holds
 * every row of the open file. Giving the picker an empty name stands for cancelling, which must
 * write nothing and show nothing.
 */
#include "platform/preview/ReportFileDialog.h"
#include "platform/rtl/Clock.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using fb::test::MainWindowFixture;
using Kind = fb::test::ScriptedDialogs::Kind;

TEST_F(MainWindowFixture, BackUpDatabaseCopiesTheOpenFileWhereTheUserSays)
{
    startAsTrial();
    ASSERT_TRUE(form().BackUpDatabase1->isVisible());
    // A change made just before the backup, so the copy must hold the current contents.
    rawExec(QStringLiteral("update Farm set FarmComment = 'copied' where FarmId = 1"));
    const QString target =
        QDir(QFileInfo(databasePath()).path()).filePath(QStringLiteral("copy.db"));
    // The next file picker returns this path instead of asking.
    fb::report::ReportFileDialog::setNextFileName(target);
    dialogs.clearShown();
    form().BackUpDatabase1->trigger();
    // The picker proposed the file's name with the day's date.
    EXPECT_TRUE(fb::report::ReportFileDialog::lastOffered().endsWith(
        QStringLiteral("furrowbook-") + fb::Clock::today().toString(QStringLiteral("yyyy-MM-dd")) +
        QStringLiteral(".db")))
        << fb::report::ReportFileDialog::lastOffered().toStdString();
    EXPECT_EQ(dialogs.texts(Kind::Message),
              QStringList{QStringLiteral("The database was backed up to ") +
                          QDir::toNativeSeparators(target)});
    // SQLite's integrity check returns the single row "ok" for a sound file.
    EXPECT_EQ(fb::test::rawQuery(target, QStringLiteral("pragma integrity_check")),
              QStringList{"ok"});
    EXPECT_EQ(fb::test::everyRow(target), fb::test::everyRow(databasePath()));

    // Cancelling the picker writes nothing.
    QFile::remove(target);
    // An empty name makes the picker behave as if cancelled.
    fb::report::ReportFileDialog::setNextFileName(QString());
    dialogs.clearShown();
    form().BackUpDatabase1->trigger();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
