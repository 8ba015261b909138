#pragma once

#include <QDateTime>

#include <functional>

namespace fb {

/** "Now" for the whole program; tests install a fixed or stepping clock instead of sleeping. */
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    /** Milliseconds on a monotonic scale, for timers and minimum display times. */
    static qint64 monotonicMs();

    static void setNow(std::function<QDateTime()> source);
    static void setMonotonic(std::function<qint64()> source);
    /** Back to the system clock. */
    static void reset();
};

} // namespace fb
