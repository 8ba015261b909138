#pragma once

class QLabel;
class QWidget;

namespace fb::selection {

class Selection;

/**
 * A crop-area label: "Select a Crop" until a crop is chosen, then the crop's area and " HA". It
 * follows the selection by itself, so a tab only places it.
 */
QLabel* makeCropAreaLabel(Selection& selection, QWidget* parent, const char* name);

} // namespace fb::selection
