/*
 * Turns problems with an embedded database file into messages that name the file in the platform's
 * own path separators. The checks run in order around opening: checkBeforeOpening looks at the raw
 * file before SQLite touches it, checkOpened judges the marker and version that the caller read
 * once the file was attached, and openingFailed words any SQLite failure while opening. Every
 * error raised on these paths has Kind::Unusable. After opening, commandFailed maps a failed
 * command's result code to a file problem. It returns nothing when the command itself was at
 * fault, so the caller keeps its own error.
 */
#include "platform/db/embedded/EmbeddedFileProblems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace fb::db::embedded::fileproblems {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

DatabaseError unusable(const QString& message)
{
    return DatabaseError(message, DatabaseError::Kind::Unusable);
}

QString withStatement(const QString& message, const QString& statement)
{
    // An empty statement adds no trailing line, so the message stands alone.
    return statement.isEmpty() ? message : message + u'\n' + statement;
}

QString readOnly(const QString& path)
{
    return QStringLiteral("%1 is read-only: nothing could be stored in it. Make it writable, or "
                          "copy it to a folder of your own, and open it again.")
        .arg(shown(path));
}

QString busy(const QString& path, int busyTimeoutMs, const QString& what)
{
    // The time-out is shown in whole seconds by integer division: 5000 ms reads "5 seconds", and
    // 1500 ms reads "1 seconds".
    return QStringLiteral("%1 is busy: another program has kept it locked for more than %2 "
                          "seconds, so %3. Please try again.")
        .arg(shown(path))
        .arg(busyTimeoutMs / 1000)
        .arg(what);
}

QString damaged(const QString& path, const QString& sqliteText, const QString& what)
{
    return QStringLiteral("%1 is damaged (%2): %3. Restore it from a backup.")
        .arg(shown(path), sqliteText, what);
}

/** WAL keeps its -wal and -shm files beside the database: the folder must take new files. */
std::optional<QString> folderWithoutRoom(const QString& path)
{
    // Only the folder's writability is tested here, since a writable file in a read-only folder
    // still cannot get its -wal and -shm files.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.isWritable())
        return std::nullopt;
    return QStringLiteral("%1 cannot be opened: its folder %2 is read-only, and the database "
                          "must make its -wal and -shm files beside it.")
        .arg(shown(path), shown(folder.filePath()));
}

} // namespace

void checkBeforeOpening(const QString& path, const EmbeddedFileFormat& format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unusable(
            QStringLiteral("%1 cannot be read: %2.").arg(shown(path), file.errorString()));
    // An empty file gets its own message here; otherwise it would fail the header test below with
    // the plainer "is not a" wording.
    if (file.size() == 0)
        throw unusable(
            QStringLiteral("%1 is not a %2: it is empty.").arg(shown(path), format.name));
    // Every SQLite database begins with this 16-byte header, including its closing NUL. A file
    // shorter than 16 bytes reads back short and fails the comparison.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        throw unusable(QStringLiteral("%1 is not a %2.").arg(shown(path), format.name));
    // Writability is tested last, so a read-only file that is not SQLite is reported as the wrong
    // kind rather than as read-only.
    if (!QFileInfo(path).isWritable())
        throw unusable(readOnly(path));
}

void checkOpened(const QString& path, const EmbeddedFileFormat& format, bool hasMarker, int version)
{
    if (!hasMarker)
        throw unusable(QStringLiteral("%1 is not a %2.").arg(shown(path), format.name));
    // A newestVersion of 0 skips this test. With newestVersion 3, a file at version 4 is refused
    // and one at version 3 is accepted.
    if (format.newestVersion > 0 && version > format.newestVersion)
        throw unusable(QStringLiteral("%1 is a %2 of a newer format (%3) than this program knows "
                                      "(%4): it was not opened, so nothing in it changed.")
                           .arg(shown(path), format.name)
                           .arg(version)
                           .arg(format.newestVersion));
}

DatabaseError openingFailed(const QString& path, int sqliteCode, const QString& sqliteText)
{
    // Masking with 0xff reduces an extended SQLite result code to its primary code, so every
    // variant of, say, SQLITE_IOERR lands in one case.
    switch (sqliteCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return unusable(damaged(path, sqliteText,
                                QStringLiteral("it was not opened, so nothing in it changed")));
    case SQLITE_CANTOPEN:
        // If the folder is writable, the CANTOPEN case breaks out and ends in the generic message
        // below, which carries SQLite's own text.
        if (const std::optional<QString> folder = folderWithoutRoom(path))
            return unusable(*folder);
        break;
    case SQLITE_READONLY:
        return unusable(readOnly(path));
    default:
        break;
    }
    return unusable(QStringLiteral("%1 cannot be opened: %2.").arg(shown(path), sqliteText));
}

std::optional<DatabaseError> commandFailed(const QString& path, int sqliteCode,
                                           const QString& sqliteText, const QString& statement,
                                           int busyTimeoutMs)
{
    switch (sqliteCode & 0xff) {
    // Only a busy file is reported as a Timeout, so callers can tell "try again" apart from a file
    // that cannot be used.
    case SQLITE_BUSY:
        return DatabaseError(withStatement(busy(path, busyTimeoutMs,
                                                QStringLiteral("the command was not carried out")),
                                           statement),
                             DatabaseError::Kind::Timeout);
    // Disk-full and I/O failures keep DatabaseError's default kind rather than Unusable, because
    // the file itself may still be sound.
    case SQLITE_FULL:
        return DatabaseError(
            withStatement(QStringLiteral("The disk is full: %1 cannot grow, so the change was not "
                                         "stored.")
                              .arg(shown(path)),
                          statement));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return unusable(withStatement(
            damaged(path, sqliteText, QStringLiteral("the command was not carried out")),
            statement));
    case SQLITE_READONLY:
        return unusable(withStatement(
            QStringLiteral("%1 is read-only: the change was not stored.").arg(shown(path)),
            statement));
    case SQLITE_IOERR:
        return DatabaseError(withStatement(QStringLiteral("%1 could not be read or written (%2): "
                                                          "the command was not carried out.")
                                               .arg(shown(path), sqliteText),
                                           statement));
    case SQLITE_CANTOPEN:
        return unusable(withStatement(
            folderWithoutRoom(path).value_or(
                QStringLiteral("%1 cannot be opened: %2.").arg(shown(path), sqliteText)),
            statement));
    // Any other code, such as a constraint or syntax error, comes from the command, so the caller
    // reports it in its own words.
    default:
        return std::nullopt;
    }
}

} // namespace fb::db::embedded::fileproblems
