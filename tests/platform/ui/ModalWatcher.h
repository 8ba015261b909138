#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace fb::test {

/**
 * Runs inspect on the next modal window once it is up, from inside its own event loop. A window
 * still open after a few seconds is rejected, so a broken test fails instead of hanging.
 */
inline void whenModal(std::function<void(QWidget*)> inspect)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto done = std::make_shared<bool>(false);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, done, inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !*done) {
            *done = true;
            inspect(modal);
        }
        if (*done && QApplication::activeModalWidget() == nullptr) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (clock->elapsed() > 5000) {
            if (QWidget* stuck = QApplication::activeModalWidget())
                stuck->close();
            if (clock->elapsed() > 6000) {
                timer->stop();
                timer->deleteLater();
            }
        }
    });
    timer->start();
}

} // namespace fb::test
