#pragma once

#include <QPixmap>

namespace fb::shell {

/** The product's pictures, painted rather than shipped, so they stay sharp at any scale. */
QPixmap splashPicture(const QSize& size);
QPixmap productPicture(int side);

} // namespace fb::shell
