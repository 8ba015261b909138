/*
 * Builds the frameless start-up window: a picture filling the client area inside a two-pixel
 * frame, and a progress bar over its lower edge that stays hidden until start-up shows it. A
 * global pointer lets start-up code reach the window while it lives, and is cleared when the
 * window is destroyed.
 */
#include "shell/Splash.h"

#include "shell/Artwork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace fb::shell {

TSplash* Splash = nullptr;

namespace {
constexpr int Frame = 2;
constexpr int ClientWidth = 359;
constexpr int ClientHeight = 323;
} // namespace

TSplash::TSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame is added on both sides: 359+4 by 323+4 gives 363 by 327.
    setFixedSize(ClientWidth + 2 * Frame, ClientHeight + 2 * Frame);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Frame, Frame, ClientWidth, ClientHeight);
    Image1->setScaledContents(true);
    Image1->setPixmap(splashPicture(QSize(ClientWidth, ClientHeight)));

    ProgressBarStartUp = new QProgressBar(this);
    ProgressBarStartUp->setObjectName(QStringLiteral("ProgressBarStartUp"));
    ProgressBarStartUp->setGeometry(Frame + 108, Frame + 302, 150, 13);
    // Start-up advances the bar by 10 per step, so seven steps fill it.
    ProgressBarStartUp->setRange(0, 70);
    ProgressBarStartUp->setValue(0);
    ProgressBarStartUp->setTextVisible(false);
    ProgressBarStartUp->setVisible(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Splash = this;
    // Clearing the pointer on destruction means code that tests Splash never reaches a window
    // already deleted by WA_DeleteOnClose or deleteLater.
    connect(this, &QObject::destroyed, [] { Splash = nullptr; });
}

void TSplash::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Disabled, QPalette::WindowText), Frame));
    // The rectangle is inset by one so that the two-pixel pen, centred on its edge, stays inside
    // the widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace fb::shell
