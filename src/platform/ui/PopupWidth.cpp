#include "platform/ui/PopupWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

#include <algorithm>

namespace fb::ui {

void fitPopupToItems(QComboBox& box)
{
    QAbstractItemView* list = box.view();
    // The list elides what does not fit, in the middle ("Strong So...erly wind"); the box's
    // own width is kept as the least.
    int width = std::max(0, list->sizeHintForColumn(box.modelColumn())) + 2 * list->frameWidth();
    if (box.count() > box.maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(width);
}

} // namespace fb::ui
