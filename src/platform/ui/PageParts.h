#pragma once

#include <functional>

class QPushButton;
class QLabel;
class QObject;
class QWidget;

namespace fb::ui {

class MoneyEdit;

/** The controls several pages share in look: a title and a read-only money total. */
QLabel* makeTabTitle(QWidget* parent, const char* text);
MoneyEdit* makeTotalBox(QWidget* parent, const char* name);
/**
 * Runs handler on every click of button while context lives; an error it raises goes to the
 * default error display, as for every action of the user.
 */
void onClick(QPushButton* button, QObject* context, std::function<void()> handler);

} // namespace fb::ui
