#pragma once

class QLabel;
class QWidget;

namespace fb::ui {
class MoneyEdit;
}

namespace fb::shell {

/** The controls several tabs share in look: title, crop-area label, read-only money total. */
QLabel* makeTabTitle(QWidget* parent, const char* text);
QLabel* makeCropAreaLabel(QWidget* parent, const char* name);
ui::MoneyEdit* makeTotalBox(QWidget* parent, const char* name);

} // namespace fb::shell
