#pragma once

#include <QString>

namespace fb::db::embedded {

/**
 * What a file must be for the embedded driver to use it. Checked at every opening, before
 * anything is written to the file, so that a file of another kind is left as it was.
 */
struct EmbeddedFileFormat
{
    /** What the messages call such a file: "farm.db is not a <name>." */
    QString name = QStringLiteral("database file");
    /** A table every such file has; empty accepts any SQLite file. */
    QString markerTable;
    /** The newest format (the file's user_version) this program knows; 0 accepts any. */
    int newestVersion = 0;
};

} // namespace fb::db::embedded
