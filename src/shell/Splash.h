#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace fb::shell {

/** The start-up window: a picture with the start-up progress bar near its foot. */
class TSplash : public QWidget
{
    Q_OBJECT

public:
    explicit TSplash(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QProgressBar* ProgressBarStartUp = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/** The start-up window of the run while it exists. */
extern TSplash* Splash;

} // namespace fb::shell
