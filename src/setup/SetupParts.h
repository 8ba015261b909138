#pragma once

#include <QString>

namespace fb::ui {
class IdComboBox;
}

/** What the four setup pages share beyond the main window's own members. */
namespace fb::setup {

inline const QString Year = QStringLiteral("YEAR");
inline const QString Business = QStringLiteral("BUSINESS");
inline const QString Farm = QStringLiteral("FARM");
inline const QString Field = QStringLiteral("FIELD");
inline const QString Crop = QStringLiteral("CROP");

inline const QString NoDataToDelete = QStringLiteral("No data to delete.");

/**
 * A list counts as chosen when it shows neither its placeholder nor a text that matches none of
 * its items: only then is there an id to read, as for the selection bar's fillers.
 */
bool isChosen(const ui::IdComboBox& list, const QString& placeholder);
/** The id of the list's selected item; a usage error when none is selected. */
int chosenId(const ui::IdComboBox& list);
bool isConnected();
/** Clears a list's items and gives it its placeholder text. */
void emptyList(ui::IdComboBox& list, const QString& placeholder);

} // namespace fb::setup
