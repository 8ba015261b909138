#pragma once

#include <QPixmap>

namespace fb::reports {

/** The Reports tab's picture: paddocks under a sky with a printed report over them, painted by
 * us so that it scales cleanly when stretched over the panel. */
QPixmap reportsPicture(const QSize& size);

} // namespace fb::reports
