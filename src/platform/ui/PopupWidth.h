#pragma once

class QComboBox;

namespace fb::ui {

/**
 * Makes a box's drop-down list as wide as its widest item (never narrower than the box), so
 * that no item is cut short. Run just before the list shows: the items may have changed.
 */
void fitPopupToItems(QComboBox& box);

} // namespace fb::ui
