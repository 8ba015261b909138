#pragma once

#include <QApplication>

#include <exception>
#include <utility>

namespace fb::ui {

/**
 * The default error display: the error's text in a message box through the dialog seam. A
 * refused row (fb::db::Abort) is silent and shows nothing.
 */
void showError(const std::exception& error);
/** For exceptions that are not std::exception: a generic text, so the program can go on. */
void showUnknownError();

/**
 * Runs an action of the user and shows any error that escapes it; the program keeps running.
 * Returns false when the action ended with an error.
 */
template <typename F> bool runGuarded(F&& action)
{
    try {
        std::forward<F>(action)();
        return true;
    } catch (const std::exception& error) {
        showError(error);
    } catch (...) {
        showUnknownError();
    }
    return false;
}

/**
 * The application object of the client: an error escaping any event handler or slot ends that
 * handler only; it is shown through showError and the event loop carries on.
 */
class GuardedApplication : public QApplication
{
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace fb::ui
