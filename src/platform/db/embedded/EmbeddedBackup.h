#pragma once

#include <QDate>
#include <QString>

namespace fb::db::embedded {

/**
 * Copies a database file through SQLite's online backup, from a connection of its own, so the
 * file may be open and written by clients meanwhile: the copy holds every transaction committed
 * when it began. The copy is checked with PRAGMA integrity_check before it takes the target's
 * name; an existing target is replaced. Every failure is a DatabaseError and leaves no target.
 */
void backUpDatabaseFile(const QString& source, const QString& target);

/**
 * The copy of the day in folder ("<name>-yyyy-MM-dd.db" after the file's own name), made unless
 * it is there already, and then only the newest `keep` copies of that file kept. Returns the
 * copy's path.
 */
QString keepDailyCopy(const QString& source, const QString& folder, QDate day, int keep);

} // namespace fb::db::embedded
