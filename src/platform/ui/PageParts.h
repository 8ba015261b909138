#pragma once

class QLabel;
class QWidget;

namespace fb::ui {

class MoneyEdit;

/** The controls several pages share in look: a title and a read-only money total. */
QLabel* makeTabTitle(QWidget* parent, const char* text);
MoneyEdit* makeTotalBox(QWidget* parent, const char* name);

} // namespace fb::ui
