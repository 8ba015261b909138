#pragma once

#include "platform/db/DeletionRecord.h"
#include "platform/db/DeletionRestore.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace fb::db {
class Connection;
}

/** The deletion records of a records folder: listing, putting back and clearing out. */
namespace fb::data {

/**
 * The columns that tie a kept row to its parent, for the check before a restore. A table the
 * deletes gain goes here in one line beside its DELETE step.
 */
const QList<db::ParentLink>& keptTableLinks();
/**
 * The tables kept beside the given ones, each row hanging off a row of a given table; a level
 * delete clears them after its own statements.
 */
const QList<db::ParentLink>& besideTableLinks();

/** One deletion record as the list shows it. */
struct DeletionSummary
{
    QString path;
    QString fileName;
    db::DeletionHeader header;
    int rows = 0;
};

/** The name the records give the database of a connection string (a file's full path). */
QString deletionDatabaseName(const QString& connectionString);

/** The records of a database in folder, newest first; damaged files are passed over. */
QList<DeletionSummary> listDeletionRecords(const QString& folder, const QString& database);

/**
 * Puts a record back whole on the connection's database and then removes its file. A record of
 * another database, or one that cannot be put back, raises RestoreRefused and changes nothing.
 */
void putBackDeletionRecord(db::Connection& connection, const QString& path,
                           const QString& database);

/** Removes the records older than `days` days before now; returns how many went. */
int pruneDeletionRecords(const QString& folder, const QDateTime& now, int days = 90);

} // namespace fb::data
