/*
 * Tests how the client meets embedded database files it cannot use: files that are not its own,
 * are empty, truncated, of a newer format, read-only, or in a read-only folder at start-up, and a
 * file made newer before a reconnect. It also tests how a full disk during posting is reported
 * without storing half of a row. Each start-up case builds a file in a fresh temporary folder,
 * snapshots its bytes and companion files, and starts as the trial user. It then checks the single
 * message, the closed form and the untouched file. The disk-full tests cap the page count on the
 * client's own SQLite connection, so writes run out of room.
 */
#include "diaries/DiaryFixture.h"
#include "shell/ConnectionTarget.h"
#include "shell/MainForm2.h"
#include "support/ClientPoster.h"
#include "support/ReadOnlyPath.h"
#include "support/ScratchDatabase.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

using fb::test::MainWindowFixture;
using Kind = fb::test::ScriptedDialogs::Kind;

namespace {

/** The file's size and digest: equal when its bytes are. */
QString bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    const QByteArray bytes = file.readAll();
    // Size plus SHA-1 hex: any change of length or of a single byte changes the text.
    return QStringLiteral("%1 bytes, %2")
        .arg(bytes.size())
        .arg(
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT in a void helper returns only from this helper, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList besideFiles(const QString& path)
{
    QStringList found;
    // These are SQLite's companion files. Listing them before and after shows whether opening the
    // database created any beside it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (QFile::exists(path + QLatin1String(suffix)))
            found << path + QLatin1String(suffix);
    }
    return found;
}

} // namespace

/** Files the client is given at start-up that it must not use, each refused in words. */
class DamagedFileTest : public MainWindowFixture
{
protected:
    // One case: a label for the trace, a builder that makes the file at a path, and the expected
    // message built from that same path.
    struct Case
    {
        const char* what;
        std::function<void(const QString& path)> make;
        std::function<QString(const QString& path)> message;
    };

    /** Starts the client on the file; it says what is wrong, ends, and leaves the file alone. */
    void refusedAtStartUp(const char* what, const QString& path, const QString& message)
    {
        // Failures inside this helper are labelled with the case, since every case runs through
        // the same lines.
        SCOPED_TRACE(what);
        // The snapshot is taken before the client sees the file, so anything it writes or creates
        // shows up as a difference.
        const QString before = bytesOf(path);
        const QStringList beside = besideFiles(path);
        fb::shell::ConnectionTarget::useEmbeddedFile(path);
        // Cleared so that only this start-up's dialogs are checked.
        dialogs.clearShown();
        startAsTrial();
        // Exactly one message and no error dialog. At start-up FormShow reports a failed open
        // through the message box and then closes both windows.
        EXPECT_EQ(dialogs.texts(Kind::Message), QStringList{message});
        EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
        // The form is closing and was never shown, because closeBoth ran inside FormShow before
        // StartUp reached show().
        EXPECT_TRUE(form().isClosing());
        EXPECT_FALSE(form().isVisible());
        // The bytes are compared only after closeAndDrop, so anything written while closing would
        // also count.
        closeAndDrop();
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(besideFiles(path), beside);
    }

    /** A copy of the fixture's demonstration file. */
    void copyDemo(const QString& path) const { ASSERT_TRUE(QFile::copy(databasePath(), path)); }

    // The client's messages give paths with native separators, so the expected texts must too:
    // backslashes on Windows.
    static QString native(const QString& path) { return QDir::toNativeSeparators(path); }
};

TEST_F(DamagedFileTest, FilesThatAreNoneOrAreDamagedOrNewerAreRefusedInWordsAndLeftAlone)
{
    // One message serves the cases whose file is not a database of this program at all.
    const auto notOurs = [](const QString& path) {
        return native(path) + QStringLiteral(" is not a Furrowbook database file.");
    };
    const Case cases[] = {
        {"a text file", [](const QString& path) { write(path, "Paddock notes, 2008\n"); }, notOurs},
        {"an empty file", [](const QString& path) { write(path, {}); },
         [](const QString& path) {
             return native(path) +
                    QStringLiteral(" is not a Furrowbook database file: it is empty.");
         }},
        {"another program's database",
         [](const QString& path) {
             // This makes a valid SQLite file that has only a foreign table.
             fb::test::rawExec(path, QStringLiteral("CREATE TABLE notes (line TEXT)"));
         },
         notOurs},
        {"a truncated file",
         [this](const QString& path) {
             copyDemo(path);
             QFile file(path);
             // Halving a copy keeps the header but cuts off pages, and the client reports this as
             // a malformed image.
             file.resize(file.size() / 2);
         },
         [](const QString& path) {
             return native(path) +
                    QStringLiteral(" is damaged (database disk image is malformed): it was not "
                                   "opened, so nothing in it changed. Restore it from a backup.");
         }},
        {"a file of a newer format",
         [this](const QString& path) {
             copyDemo(path);
             // With user_version raised to 2, the expected message sets 2 against the program's 1.
             fb::test::rawExec(path, QStringLiteral("PRAGMA user_version = 2"));
         },
         [](const QString& path) {
             return native(path) +
                    QStringLiteral(" is a Furrowbook database file of a newer format (2) than "
                                   "this program knows (1): it was not opened, so nothing in it "
                                   "changed.");
         }},
    };
    for (const Case& c : cases) {
        // A fresh folder per iteration gives each case a file with no leftovers from the one
        // before.
        const fb::test::TempDir folder;
        const QString path = folder.file(QStringLiteral("farm.db"));
        c.make(path);
        refusedAtStartUp(c.what, path, c.message(path));
    }

    // The files made here know their format; a file made before that opens as it always did.
    EXPECT_EQ(rawQuery(QStringLiteral("PRAGMA user_version")), QStringList{"1"});
    rawExec(QStringLiteral("PRAGMA user_version = 0"));
    fb::shell::ConnectionTarget::useEmbeddedFile(databasePath());
    dialogs.clearShown();
    startAsTrial();
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(dialogs.shown().size(), 1); // the login prompt alone
}

TEST_F(DamagedFileTest, AReadOnlyFileOrFolderIsRefusedInWordsAndGainsNothingBesideIt)
{
    {
        fb::test::TempDir folder;
        const QString path = folder.file(QStringLiteral("farm.db"));
        copyDemo(path);
        const fb::test::ReadOnlyPath readOnly(path);
        // GTEST_SKIP ends the whole test here, so the read-only folder case below is then not run
        // either.
        if (!readOnly.holds())
            GTEST_SKIP() << "this process cannot make a file read-only for itself";
        refusedAtStartUp("a read-only file", path,
                         native(path) + QStringLiteral(" is read-only: nothing could be stored in "
                                                       "it. Make it writable, or copy it to a "
                                                       "folder of your own, and open it again."));
    }
    // Here the file itself is writable but its folder is not, so the -wal and -shm files cannot be
    // made beside it.
    fb::test::TempDir folder;
    const QString path = folder.file(QStringLiteral("farm.db"));
    copyDemo(path);
    const fb::test::ReadOnlyPath readOnly(folder.path());
    ASSERT_TRUE(readOnly.holds());
    refusedAtStartUp("a file in a read-only folder", path,
                     native(path) + QStringLiteral(" cannot be opened: its folder ") +
                         native(folder.path()) +
                         QStringLiteral(" is read-only, and the database must make its -wal and "
                                        "-shm files beside it."));
}

TEST_F(DamagedFileTest, AFileMadeNewerWhileTheClientRunsIsRefusedInWordsAtReconnect)
{
    // This test starts normally and changes the file only once the client already has it open.
    startAsTrial();
    ASSERT_TRUE(form().isVisible());
    // A newer program takes the file on while this one runs.
    rawExec(QStringLiteral("PRAGMA user_version = 2"));
    dialogs.clearShown();
    // A failure at reconnect goes to the error dialog rather than the start-up message box, and
    // the window stays open.
    form().Reconnect1->trigger();
    EXPECT_EQ(dialogs.texts(Kind::Error),
              QStringList{native(databasePath()) +
                          QStringLiteral(" is a Furrowbook database file of a newer format (2) "
                                         "than this program knows (1): it was not opened, so "
                                         "nothing in it changed.")});
    // The connection stays closed, while the file keeps its newer format and passes SQLite's
    // integrity check.
    EXPECT_FALSE(dm().FurrowbookConnection->isOpen());
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(rawQuery(QStringLiteral("PRAGMA user_version")), QStringList{"2"});
    EXPECT_EQ(rawQuery(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

/** The disk filling while the client writes: SQLite's max_page_count stands in for it. */
class DiskFullTest : public fb::test::DiaryFixture
{
protected:
    /** Lets the client's own connection grow the file by no page more, or as far as it likes. */
    static void limitGrowth(bool limited)
    {
        // Only the first connection named embedded- is changed, and the loop returns after it.
        // Finding none fails the test.
        for (const QString& name : QSqlDatabase::connectionNames()) {
            // The embedded driver's connection: the file is attached to it as agr.
            if (!name.startsWith(QLatin1String("embedded-")))
                continue;
            QSqlQuery q(QSqlDatabase::database(name, false));
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA agr.page_count")) && q.next());
            // Limited sets the maximum to the current page count, so any write that needs a new
            // page fails. Unlimited sets a fixed large ceiling, which gives the file room again.
            const qint64 pages = limited ? q.value(0).toLongLong() : 1073741823;
            // The agr prefix is needed because the file is attached under that schema name on the
            // driver's connection.
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA agr.max_page_count = %1").arg(pages)));
            return;
        }
        FAIL() << "the client's connection is not open";
    }
    int count(const QString& sql) const { return one(sql).toInt(); }
    QString fullDisk() const
    {
        // expectOneFullDiskError matches only this prefix, so the client may add more text after
        // it.
        return QStringLiteral("The disk is full: ") + QDir::toNativeSeparators(databasePath()) +
               QStringLiteral(" cannot grow, so the change was not stored.");
    }
    /** Posts until the disk is full; how many went in before. */
    int postUntilFull(const std::function<void(int)>& post)
    {
        // Posts numbered rows and stops at the first error dialog. If the error appears on post 5,
        // four posts went in and 4 is returned. It gives up after 300 posts.
        for (int i = 1; i <= 300; ++i) {
            post(i);
            if (dialogs.count(Kind::Error) > 0)
                return i - 1;
        }
        ADD_FAILURE() << "the file never filled";
        return -1;
    }
    void expectOneFullDiskError()
    {
        const QStringList errors = dialogs.texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(fullDisk())) << errors[0].toStdString();
    }
};

TEST_F(DiskFullTest, AFullDiskIsSaidInWordsAndNothingIsHalfStored)
{
    fb::test::ClientPoster poster(f());
    poster.choose(QStringLiteral("Riverbend Grains"), QStringLiteral("Home Block"),
                  QStringLiteral("River Flat"));
    // Counted before posting, so the final total can be checked against everything added here.
    const int linesBefore = count(QStringLiteral("select count(*) from Expenses"));
    forget();

    // A diary row and its line go in together or not at all.
    limitGrowth(true);
    const int rows =
        postUntilFull([&](int i) { poster.postFertRow(QStringLiteral("Full %1").arg(i)); });
    expectOneFullDiskError();
    // Stored in the test report, since the number of rows that fit depends on the file's free
    // pages.
    RecordProperty("fertiliserRowsBeforeTheDiskFilled", rows);
    // Equal counts of fertiliser rows and their expense lines show that the failing post left
    // neither part behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Fertilizer where FertName like 'Full %'")),
              rows);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Expenses where ExpName like 'Full %'")),
              rows);
    // The failed row stays in insert state, so it can be posted again once there is room.
    EXPECT_EQ(ferts().state(), fb::db::Dataset::State::Insert);
    EXPECT_EQ(brokenLinks(), QStringList());
    // With room again the same row goes in.
    limitGrowth(false);
    forget();
    // Posting the pending row again, now with room, adds exactly one more row.
    poster.enterFertRow();
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Fertilizer where FertName like 'Full %'")),
              rows + 1);

    // An expense line likewise.
    limitGrowth(true);
    const int expenseLines = postUntilFull([&](int i) {
        poster.postExpenseLine(QStringLiteral("Other"), QStringLiteral("Line %1").arg(i));
    });
    expectOneFullDiskError();
    RecordProperty("expenseLinesBeforeTheDiskFilled", expenseLines);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Expenses where ExpName like 'Line %'")),
              expenseLines);
    // As with the diary, the failed expense line is kept pending, and submitting it again below
    // stores it once.
    EXPECT_EQ(lines().state(), fb::db::Dataset::State::Insert);
    limitGrowth(false);
    forget();
    click(f().BtnESubmit);
    EXPECT_EQ(dialogs.texts(Kind::Error), QStringList());
    // The diary rows' lines and the expense lines, each once.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Expenses")),
              linesBefore + rows + 1 + expenseLines + 1);
    EXPECT_EQ(brokenLinks(), QStringList());
    // The integrity check shows that the failed writes left the file whole.
    EXPECT_EQ(rawQuery(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}
