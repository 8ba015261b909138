/*
 * Builds the Home page's widgets into the controls that the main window shares, storing TabHome
 * and LabelDemo there so that page() and other code can reach them by name. It holds no data and
 * loads nothing when shown.
 */
#include "shell/HomeTab.h"

#include "shell/Artwork.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fb::shell {

HomeTab::HomeTab(const TabContext&, HomeControls& controls, QWidget* parent)
    : QObject()
    , ui(controls)
{
    // The page is parented to the widget the main window passes in, and page() returns this
    // pointer.
    ui.TabHome = new QWidget(parent);
    QWidget* page = ui.TabHome;
    page->setObjectName(QStringLiteral("TabHome"));
    auto* layout = new QVBoxLayout(page);
    // The stretches above and below share the free height in a 1 to 2 ratio, so the picture and
    // name sit above the centre.
    layout->addStretch(1);
    auto* picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("ImageHome"));
    picture->setPixmap(productPicture(128));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto* name = new QLabel(QStringLiteral("Furrowbook"), page);
    name->setObjectName(QStringLiteral("LabelProductName"));
    QFont big(QStringLiteral("Verdana"));
    big.setPixelSize(24);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    // The DEMO label is built hidden, in maroon and larger than the name; whatever shows it
    // reaches it through HomeControls.
    ui.LabelDemo = new QLabel(QStringLiteral("DEMO"), page);
    ui.LabelDemo->setObjectName(QStringLiteral("LabelDemo"));
    QFont demo(QStringLiteral("Verdana"));
    demo.setPixelSize(27);
    demo.setBold(true);
    ui.LabelDemo->setFont(demo);
    QPalette maroon = ui.LabelDemo->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    ui.LabelDemo->setPalette(maroon);
    ui.LabelDemo->setAttribute(Qt::WA_TranslucentBackground);
    ui.LabelDemo->setAlignment(Qt::AlignCenter);
    ui.LabelDemo->setVisible(false);
    layout->addWidget(ui.LabelDemo);
    layout->addStretch(2);
}

} // namespace fb::shell
