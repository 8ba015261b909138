/*
 * Holds the program-wide sources of wall-clock time and monotonic milliseconds behind one mutex,
 * defaulting to the system clock and steady_clock. Setters replace a source and an empty function
 * restores the system one. Readers copy the current function under the lock and call it after
 * releasing it, so a source may itself call Clock or be replaced during its call without
 * deadlocking.
 */
#include "platform/rtl/Clock.h"

#include <chrono>
#include <mutex>

namespace fb {

namespace {

QDateTime systemNow()
{
    return QDateTime::currentDateTime();
}

qint64 systemMonotonic()
{
    using namespace std::chrono;
    // steady_clock's epoch is unspecified, so only differences between two values carry meaning.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Sources
{
    std::mutex mutex;
    std::function<QDateTime()> now = systemNow;
    std::function<qint64()> monotonic = systemMonotonic;
};

Sources& sources()
{
    // A function-local static is built on first use, and its initialisation is thread-safe.
    static Sources s;
    return s;
}

} // namespace

QDateTime Clock::now()
{
    std::function<QDateTime()> source;
    {
        std::lock_guard lock(sources().mutex);
        source = sources().now;
    }
    return source();
}

qint64 Clock::monotonicMs()
{
    std::function<qint64()> source;
    {
        std::lock_guard lock(sources().mutex);
        source = sources().monotonic;
    }
    return source();
}

void Clock::setNow(std::function<QDateTime()> source)
{
    std::lock_guard lock(sources().mutex);
    sources().now = source ? std::move(source) : systemNow;
}

void Clock::setMonotonic(std::function<qint64()> source)
{
    std::lock_guard lock(sources().mutex);
    sources().monotonic = source ? std::move(source) : systemMonotonic;
}

void Clock::reset()
{
    std::lock_guard lock(sources().mutex);
    sources().now = systemNow;
    sources().monotonic = systemMonotonic;
}

} // namespace fb
