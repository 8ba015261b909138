/*
 * Shows errors that escape user actions and event handlers through the Dialogs seam, so that the
 * program keeps running. runGuarded and GuardedApplication::notify both pass errors to showError
 * or showUnknownError, which end up in display().
 */
#include "platform/ui/ErrorDisplay.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"

#include <QtGlobal>

namespace fb::ui {

namespace {

void display(const QString& text)
{
    // The display itself must never throw back into the event loop it is protecting.
    try {
        Dialogs::current().error(text);
    } catch (const std::exception& nested) {
        qWarning("Could not show the error \"%s\": %s", qPrintable(text), nested.what());
    } catch (...) {
        qWarning("Could not show the error \"%s\"", qPrintable(text));
    }
}

} // namespace

void showError(const std::exception& error)
{
    // A refused row is reported by throwing db::Abort, and nothing is shown for it.
    if (dynamic_cast<const db::Abort*>(&error))
        return;
    display(QString::fromUtf8(error.what()));
}

void showUnknownError()
{
    display(QStringLiteral("An unexpected error occurred."));
}

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(error);
    } catch (...) {
        showUnknownError();
    }
    // Reached only after an exception; the event counts as not handled.
    return false;
}

} // namespace fb::ui
