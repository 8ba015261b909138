#pragma once

#include <QString>

namespace fb::db {
class Dataset;
}

namespace fb::ui {

// What the Enter and Delete buttons of an editable grid do, alike on every page.

/** Stores the row being edited or added; with none, tells the user what to do first. */
void postEditedRow(db::Dataset& rows, const QString& nothingToEnter);

/** "No data to delete." on an empty grid; otherwise asks, and deletes the row on Yes. */
void deleteRowAfterAsking(db::Dataset& rows);

} // namespace fb::ui
