#pragma once

#include <QObject>
#include <QTimer>

namespace fb::ui {

/**
 * A one-interval timer measured on fb::Clock's monotonic scale rather than the wall clock, so a
 * test that installs a stepping clock sees it fire without waiting. A short real poll wakes it.
 */
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit ClockTimer(QObject* parent = nullptr);

    void setInterval(int milliseconds) { m_interval = milliseconds; }
    int interval() const { return m_interval; }
    /** Starts (or restarts) the interval from now. */
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

Q_SIGNALS:
    void timeout();

private:
    void poll();

    QTimer m_poll;
    int m_interval = 1000;
    bool m_enabled = false;
    qint64 m_startedAt = 0;
};

} // namespace fb::ui
