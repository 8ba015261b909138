#pragma once

#include "platform/db/DatabaseError.h"
#include "platform/db/embedded/EmbeddedFileFormat.h"

#include <QString>

#include <optional>

namespace fb::db::embedded {

/**
 * What is wrong with an embedded database file, in words that name the file. Opening refuses
 * with DatabaseError::Kind::Unusable; a failed command keeps its statement on a second line.
 */
namespace fileproblems {

/**
 * Refuses, before SQLite opens it, a file it must not open: one that is not a SQLite file
 * (SQLite would make an empty one a database) and one this process may not write to (a
 * reading connection would leave -wal and -shm files beside it that no writer can use).
 */
void checkBeforeOpening(const QString& path, const EmbeddedFileFormat& format);

/** Refuses an opened file without the format's marker table or of a newer format. */
void checkOpened(const QString& path, const EmbeddedFileFormat& format, bool hasMarker,
                 int version);

/**
 * The words for a failure of SQLite on the file while opening it, from its result code and
 * its own text.
 */
DatabaseError openingFailed(const QString& path, int sqliteCode, const QString& sqliteText);

/**
 * The words for a command refused because of the file (busy past the time-out, disk full,
 * damaged, read-only); nothing when the command itself was at fault.
 */
std::optional<DatabaseError> commandFailed(const QString& path, int sqliteCode,
                                           const QString& sqliteText, const QString& statement,
                                           int busyTimeoutMs);

} // namespace fileproblems

} // namespace fb::db::embedded
