/*
 * Rebuilds texts a user would see for tests: the combined contents of a status bar and the title
 * the window system is handed for a window. nativeTitle adds the display name the way Qt's
 * platform windows do, and asks displayNameWasSet whether there is one to add.
 */
#include "support/OnScreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>
#include <QWindow>

#include <algorithm>

namespace fb::test {

namespace {

/**
 * Whether the application was given a display name of its own. Qt tells only indirectly: until
 * one is set, the display name follows the application name.
 */
bool displayNameWasSet()
{
    const QString name = QCoreApplication::applicationName();
    // The application name changes briefly: a display name that does not follow it was set
    // explicitly. The old name is put back before returning.
    QCoreApplication::setApplicationName(name + QStringLiteral(" (probe)"));
    const bool own =
        QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name);
    return own;
}

} // namespace

QString statusBarText(const QStatusBar& bar)
{
    if (!bar.isVisible())
        return {};
    QStringList shown;
    if (!bar.currentMessage().isEmpty())
        shown << bar.currentMessage();
    QList<QLabel*> labels = bar.findChildren<QLabel*>();
    // Sorting by x makes the texts read left to right, whatever order findChildren gives.
    std::sort(labels.begin(), labels.end(),
              [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
    for (const QLabel* label : labels) {
        if (label->isVisible() && !label->text().isEmpty())
            shown << label->text();
    }
    return shown.join(u' ');
}

QString nativeTitle(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle)
        return {};
    const QString title = handle->title();
#if defined(Q_OS_WIN)
    const QString separator = QStringLiteral(" - ");
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString separator = QStringLiteral(" \u2014 ");
#else
    // On other platforms the title stands as it is.
    return title;
#endif
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayNameWasSet() && !title.endsWith(displayName))
        return title.isEmpty() ? displayName : title + separator + displayName;
    return title;
}

} // namespace fb::test
