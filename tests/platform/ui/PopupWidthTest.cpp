#include "DbGridFixture.h"
#include "platform/ui/IdComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>

using fb::test::DbGridFixture;

namespace {

/** The items of an open drop-down list that it cannot show whole. */
QStringList cutItems(QComboBox& box)
{
    box.showPopup();
    QAbstractItemView* list = box.view();
    const QFontMetrics metrics(list->font());
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    QStringList cut;
    for (int i = 0; i < box.count(); ++i) {
        const QModelIndex item = list->model()->index(i, box.modelColumn());
        const int shown = list->visualRect(item).intersected(list->viewport()->rect()).width();
        if (shown < metrics.horizontalAdvance(box.itemText(i)) + margins)
            cut << box.itemText(i);
    }
    if (list->window()->width() < box.width())
        cut << QStringLiteral("(narrower than the box)");
    box.hidePopup();
    return cut;
}

class PopupWidthTest : public DbGridFixture
{};

TEST_F(PopupWidthTest, ListsOpenAsWideAsTheirWidestItem)
{
    // A selection list as narrow as the farm list, with a farm name longer than that.
    fb::ui::IdComboBox farms(&window);
    farms.setFixedWidth(137);
    farms.addItemWithId(QStringLiteral("Kellys"), 1);
    farms.addItemWithId(QStringLiteral("Back of Beyond South Paddocks"), 2);
    farms.show();
    EXPECT_EQ(cutItems(farms), QStringList());
    // Refilled with a longer name, the list follows.
    farms.addItemWithId(QStringLiteral("The Long Paddock by the Southern Creek Crossing"), 3);
    EXPECT_EQ(cutItems(farms), QStringList());

    // A grid column's pick list, in a column narrower than its entries.
    fb::ui::DbGridColumn* name = grid->column(QStringLiteral("FarmName"));
    name->setWidth(60);
    name->setPickList({QStringLiteral("Calm, Sunny"), QStringLiteral("Strong Southerly wind"),
                       QStringLiteral("Light NE wind, Cloudy")});
    ASSERT_TRUE(grid->setSelectedField(QStringLiteral("FarmName")));
    key(Qt::Key_F2);
    auto* pickList = qobject_cast<QComboBox*>(grid->cellEditor());
    ASSERT_NE(pickList, nullptr);
    EXPECT_EQ(cutItems(*pickList), QStringList());
}

} // namespace
