#pragma once

class QWidget;

namespace fb::ui {
class IdComboBox;
}

namespace fb::selection {

/** The selection bar's controls, under the names the rest of the client uses. */
struct SelectionControls
{
    QWidget* Panel18 = nullptr;
    ui::IdComboBox* CBSelectSeason = nullptr;
    ui::IdComboBox* CBSelectBus = nullptr;
    ui::IdComboBox* CBSelectFarm = nullptr;
    ui::IdComboBox* CBSelectPaddock = nullptr;
    ui::IdComboBox* CBSelectCrop = nullptr;
};

} // namespace fb::selection
