/*
 * Emits timeout once per interval measured in fb::Clock monotonic milliseconds, checked by a real
 * QTimer every 10 ms.
 */
#include "platform/ui/ClockTimer.h"

#include "platform/rtl/Clock.h"

namespace fb::ui {

namespace {
constexpr int PollMs = 10;
}

ClockTimer::ClockTimer(QObject* parent)
    : QObject(parent)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &ClockTimer::poll);
}

void ClockTimer::setEnabled(bool on)
{
    m_enabled = on;
    if (on) {
        m_startedAt = fb::Clock::monotonicMs();
        m_poll.start();
    } else {
        m_poll.stop();
    }
}

void ClockTimer::poll()
{
    if (!m_enabled)
        return;
    if (fb::Clock::monotonicMs() - m_startedAt >= m_interval) {
        // The next interval counts from the moment it fired, not from the planned time.
        m_startedAt = fb::Clock::monotonicMs();
        Q_EMIT timeout();
    }
}

} // namespace fb::ui
