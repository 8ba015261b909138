/*
 * Runs every file-opening command of the admin tool against files it must refuse: plain text, an
 * empty file, another program's SQLite database, a truncated store, a newer format, a read-only
 * file or folder, and a file whose write lock another connection holds. refusedByEveryCommand()
 * drives each case through commandsOn() and checks exit code 1, one error line, unchanged bytes,
 * no -wal or -shm files and no report output. WriteLock holds the lock through its own Qt SQL
 * connection for the busy case.
 */
#include "data/EmbeddedStore.h"
#include "support/ProgramRun.h"
#include "support/QtPrinters.h"
#include "support/ReadOnlyPath.h"
#include "support/ScratchDatabase.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using fb::test::ProgramRun;

// The folder is static, so one folder serves every call for the life of the test program.
ProgramRun admin(const QStringList& args, const QByteArray& input = {})
{
    // Headless, and with a runtime folder, so that a report's export says nothing of either.
    static const fb::test::TempDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    return fb::test::runProgram(QStringLiteral(FURROWBOOK_ADMIN_TOOL), args, input, env);
}

/** The file's size and digest: equal when its bytes are. */
QString bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    const QByteArray bytes = file.readAll();
    return QStringLiteral("%1 bytes, %2")
        .arg(bytes.size())
        .arg(
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
}

// Expected messages show paths with the platform's separators.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/** Takes the file's write lock on a connection of its own until it goes. */
class WriteLock
{
public:
    // A UUID names the connection so it cannot clash with another Qt SQL connection in the
    // process; BEGIN IMMEDIATE takes the write lock at once, and held tells whether it was got.
    explicit WriteLock(const QString& path)
        : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
        held = QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~WriteLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool held = false;

private:
    QString m_name;
};

/** Every command of the tool that opens a file, on one file. */
class AdminDamagedFileTest : public ::testing::Test
{
protected:
    // Reads and writes both, so the refusal is checked for each way the tool opens a file; the
    // report writes into this test's folder.
    QList<QStringList> commandsOn(const QString& path) const
    {
        return {
            {QStringLiteral("sql"), path, QStringLiteral("select count(*) from agr.Business")},
            {QStringLiteral("sql"), path,
             QStringLiteral("INSERT agr.Business (BusName) VALUES ('Hill')")},
            {QStringLiteral("list-logins"), path},
            {QStringLiteral("link"), path, QStringLiteral("trial"), QStringLiteral("1")},
            {QStringLiteral("add-login"), path, QStringLiteral("jane"), QStringLiteral("--type"),
             QStringLiteral("grower")},
            {QStringLiteral("report"), path, QStringLiteral("business-summary"),
             QStringLiteral("--business"), QStringLiteral("Riverbend Grains"),
             QStringLiteral("--csv"), dir.file(QStringLiteral("out.csv"))},
        };
    }

    /** Each command refuses with one line naming the file and its problem, and changes nothing. */
    void refusedByEveryCommand(const char* what, const QString& path, const QString& problem)
    {
        SCOPED_TRACE(what);
        const QString before = bytesOf(path);
        for (const QStringList& command : commandsOn(path)) {
            SCOPED_TRACE(command.first().toStdString());
            // The line on standard input answers a password prompt such as add-login's, so no
            // command waits for input.
            const ProgramRun run = admin(command, "secret\n");
            EXPECT_EQ(run.exitCode, 1);
            // Compared whole: the problem and one newline, nothing more.
            EXPECT_EQ(run.err, QStringLiteral("furrowbook-admin: ") + problem + u'\n');
            EXPECT_EQ(run.out, QString());
            // Equal digests show that not one byte of the file changed.
            EXPECT_EQ(bytesOf(path), before);
            EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
            EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
        }
        // The report command left no partial CSV behind.
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("out.csv"))));
    }

    // The busy test expects a file made here to hold one Business row.
    void makeDemo(const QString& path) const { fb::data::EmbeddedStore::create(path, true, 1); }

    fb::test::TempDir dir;
};

} // namespace

TEST_F(AdminDamagedFileTest, FilesThatAreNoneOrAreDamagedOrNewerAreRefusedOnOneLine)
{
    const QString text = dir.file(QStringLiteral("notes.db"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Paddock notes, 2008\n");
    }
    refusedByEveryCommand("a text file", text,
                          native(text) + QStringLiteral(" is not a Furrowbook database file."));

    const QString empty = dir.file(QStringLiteral("empty.db"));
    // The temporary QFile creates a zero-byte file and closes it when the statement ends.
    QFile(empty).open(QIODevice::WriteOnly);
    refusedByEveryCommand("an empty file", empty,
                          native(empty) +
                              QStringLiteral(" is not a Furrowbook database file: it is empty."));

    const QString other = dir.file(QStringLiteral("other.db"));
    // A valid SQLite file with none of the tool's tables.
    fb::test::rawExec(other, QStringLiteral("CREATE TABLE notes (line TEXT)"));
    refusedByEveryCommand("another program's database", other,
                          native(other) + QStringLiteral(" is not a Furrowbook database file."));

    const QString truncated = dir.file(QStringLiteral("truncated.db"));
    makeDemo(truncated);
    {
        QFile file(truncated);
        // Halving the size leaves a file SQLite reports as malformed, as the expected message
        // says.
        file.resize(file.size() / 2);
    }
    refusedByEveryCommand("a truncated file", truncated,
                          native(truncated) +
                              QStringLiteral(" is damaged (database disk image is malformed): it "
                                             "was not opened, so nothing in it changed. Restore "
                                             "it from a backup."));

    const QString newer = dir.file(QStringLiteral("newer.db"));
    makeDemo(newer);
    // The expected message gives 1 as the format this program knows, so 2 is newer.
    fb::test::rawExec(newer, QStringLiteral("PRAGMA user_version = 2"));
    refusedByEveryCommand("a file of a newer format", newer,
                          native(newer) + QStringLiteral(" is a Furrowbook database file of a "
                                                         "newer format (2) than this program "
                                                         "knows (1): it was not opened, so "
                                                         "nothing in it changed."));

    // create marks the format; a file made before the mark opens as it always did.
    const QString made = dir.file(QStringLiteral("made.db"));
    // create stamps user_version 1; setting it back to 0 shows an unmarked file is still opened.
    ASSERT_EQ(admin({QStringLiteral("create"), made}).exitCode, 0);
    EXPECT_EQ(fb::test::rawQuery(made, QStringLiteral("PRAGMA user_version")), QStringList{"1"});
    fb::test::rawExec(made, QStringLiteral("PRAGMA user_version = 0"));
    const ProgramRun older =
        admin({QStringLiteral("sql"), made, QStringLiteral("select count(*) as n from agr.Year")});
    EXPECT_EQ(older.exitCode, 0) << older.err.toStdString();
}

TEST_F(AdminDamagedFileTest, AReadOnlyFileOrFolderIsRefusedOnOneLine)
{
    {
        const QString path = dir.file(QStringLiteral("farm.db"));
        makeDemo(path);
        const fb::test::ReadOnlyPath readOnly(path);
        // Skipped when holds() reports the file could not be made read-only for this process.
        if (!readOnly.holds())
            GTEST_SKIP() << "this process cannot make a file read-only for itself";
        refusedByEveryCommand("a read-only file", path,
                              native(path) +
                                  QStringLiteral(" is read-only: nothing could be stored in it. "
                                                 "Make it writable, or copy it to a folder of "
                                                 "your own, and open it again."));
    }
    // Here the file itself stays writable and only its folder is read-only; this case asserts
    // instead of skipping.
    const fb::test::TempDir folder;
    const QString path = folder.file(QStringLiteral("farm.db"));
    makeDemo(path);
    const fb::test::ReadOnlyPath readOnly(folder.path());
    ASSERT_TRUE(readOnly.holds());
    refusedByEveryCommand("a file in a read-only folder", path,
                          native(path) + QStringLiteral(" cannot be opened: its folder ") +
                              native(folder.path()) +
                              QStringLiteral(" is read-only, and the database must make its -wal "
                                             "and -shm files beside it."));
}

TEST_F(AdminDamagedFileTest, AFileKeptBusyRefusesAChangeOnOneLineAfterTheBusyTimeOut)
{
    const QString path = dir.file(QStringLiteral("farm.db"));
    makeDemo(path);
    const QString insert = QStringLiteral("INSERT agr.Business (BusName) VALUES ('Hill')");
    {
        // The lock lives until the end of this block, so the last insert below runs after it is
        // given back.
        const WriteLock lock(path);
        ASSERT_TRUE(lock.held);
        // Reading goes on beside the other program's write.
        const ProgramRun read = admin({QStringLiteral("sql"), path,
                                       QStringLiteral("select count(*) as n from agr.Business")});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_EQ(read.out, QStringLiteral("n\n1\n"));
        // The write waits through the tool's busy time-out before failing, so this call takes some
        // seconds.
        const ProgramRun write = admin({QStringLiteral("sql"), path, insert});
        EXPECT_EQ(write.exitCode, 1);
        EXPECT_EQ(write.err, QStringLiteral("furrowbook-admin: ") + native(path) +
                                 QStringLiteral(" is busy: another program has kept it locked for "
                                                "more than 5 seconds, so the command was not "
                                                "carried out. Please try again.\n"));
    }
    // With the lock gone the same insert succeeds, and the raw count rises from one to two.
    EXPECT_EQ(admin({QStringLiteral("sql"), path, insert}).exitCode, 0);
    EXPECT_EQ(fb::test::rawQuery(path, QStringLiteral("select count(*) from Business")),
              QStringList{"2"});
}
