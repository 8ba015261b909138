#pragma once

#include <QString>

class QStatusBar;
class QWidget;

namespace fb::test {

/**
 * What a user sees of a status bar: the temporary message while one is shown, then the texts of
 * its visible labels from left to right, joined by a blank. Empty while the bar is not visible.
 */
QString statusBarText(const QStatusBar& bar);

/**
 * The title the window system is asked to show for a window: its native window's title, with
 * what Qt's X11 and Windows platform windows add to it (" — " and the application's display
 * name, once one was set, unless the title already ends with it). Empty without a native window.
 */
QString nativeTitle(const QWidget& window);

} // namespace fb::test
