#pragma once

#include <QString>

/**
 * Where the client keeps what it writes for the user beside the database: the deletion records
 * and the daily copies of the embedded file, under the user's data folder.
 */
namespace fb::data {

/** The user's data folder (QStandardPaths::AppDataLocation) unless another was set. */
QString userDataFolder();
/** Points the user's data folder elsewhere (a test's own folder); empty goes back. */
void setUserDataFolder(const QString& folder);

/** The deletion records: "deleted" under the data folder. */
QString deletionRecordsFolder();
/** The daily copies of the embedded file: "backups" under the data folder. */
QString dailyCopiesFolder();
/** How many daily copies of a file are kept. */
inline constexpr int DailyCopiesKept = 7;

} // namespace fb::data
