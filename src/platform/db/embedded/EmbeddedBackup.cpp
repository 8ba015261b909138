/*
 * Copies an SQLite database with the online backup API into a ".part" file next to the target. It
 * checks that copy with integrity_check and only then renames it to the target's name, so the
 * target is replaced only by a finished copy that passed the check. keepDailyCopy names one copy
 * per day after the source file, makes it through backUpDatabaseFile when it is missing, and then
 * prunes older copies of that file.
 */
#include "platform/db/embedded/EmbeddedBackup.h"

#include "platform/db/DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <sqlite3.h>

namespace fb::db::embedded {

namespace {

struct CloseDatabase
{
    // sqlite3_close_v2 accepts a null handle, and it defers the close while statements are still
    // unfinalized.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, CloseDatabase>;

[[noreturn]] void failed(const QString& what, sqlite3* db)
{
    // sqlite3_open_v2 leaves db null when it cannot allocate a handle, hence the out-of-memory
    // message.
    throw DatabaseError(
        QStringLiteral("%1: %2").arg(what, db ? QString::fromUtf8(sqlite3_errmsg(db))
                                              : QStringLiteral("out of memory")),
        DatabaseError::Kind::Unusable);
}

Handle openFile(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    // The handle is owned before rc is checked, so a handle opened with an error is still closed
    // when failed throws.
    Handle handle(db);
    if (rc != SQLITE_OK)
        failed(QStringLiteral("%1 cannot be opened").arg(QDir::toNativeSeparators(path)), db);
    // The value is in milliseconds: a locked file is waited on for up to 5000 ms instead of
    // failing with SQLITE_BUSY at once.
    sqlite3_busy_timeout(db, 5000);
    return handle;
}

bool integrityOk(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // integrity_check returns the single row "ok" when it finds nothing wrong; any other first
    // row, or no row at all, counts as failure.
    bool ok = sqlite3_step(statement) == SQLITE_ROW &&
              QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    return ok;
}

} // namespace

void backUpDatabaseFile(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw DatabaseError(
            QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(source)),
            DatabaseError::Kind::Unusable);
    const QString part = target + QStringLiteral(".part");
    // A part file left by an earlier failed run is removed so the backup starts from a new file.
    QFile::remove(part);
    {
        Handle from = openFile(source, SQLITE_OPEN_READONLY);
        Handle to = openFile(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
        if (!backup) {
            QFile::remove(part);
            failed(QStringLiteral("The copy cannot be started"), to.get());
        }
        int rc = SQLITE_OK;
        do {
            // A page count of -1 copies all remaining pages in one step. A busy or locked source
            // is retried every 50 ms until the step reports SQLITE_DONE or another error.
            rc = sqlite3_backup_step(backup, -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            const QString why = QString::fromUtf8(sqlite3_errstr(rc));
            // The target handle is closed before its part file is removed, since the file is still
            // open through it.
            to.reset();
            QFile::remove(part);
            throw DatabaseError(QStringLiteral("The copy failed: %1").arg(why),
                                DatabaseError::Kind::Unusable);
        }
        if (!integrityOk(to.get())) {
            to.reset();
            QFile::remove(part);
            throw DatabaseError(QStringLiteral("The copy does not pass the integrity check."),
                                DatabaseError::Kind::Unusable);
        }
    }
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw DatabaseError(
            QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(target)),
            DatabaseError::Kind::Unusable);
    }
}

QString keepDailyCopy(const QString& source, const QString& folder, QDate day, int keep)
{
    const QString stem = QFileInfo(source).completeBaseName();
    const QString path = folder + u'/' + stem + u'-' + day.toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".db");
    // If the copy for the day already exists, it is kept as it is and no pruning takes place.
    if (QFileInfo::exists(path))
        return path;
    if (!QDir().mkpath(folder))
        throw DatabaseError(
            QStringLiteral("%1 cannot be made").arg(QDir::toNativeSeparators(folder)),
            DatabaseError::Kind::Unusable);
    backUpDatabaseFile(source, path);
    // The names sort by day: the oldest go first.
    QDir dir(folder);
    // The ? wildcards match only names of the form stem-yyyy-MM-dd.db, so other files in the
    // folder are left alone. With keep 7 and nine matching copies, the last two entries of the
    // reversed list are removed.
    const QStringList copies = dir.entryList({stem + QStringLiteral("-\?\?\?\?-\?\?-\?\?.db")},
                                             QDir::Files, QDir::Name | QDir::Reversed);
    for (qsizetype i = keep; i < copies.size(); ++i)
        dir.remove(copies[i]);
    return path;
}

} // namespace fb::db::embedded
