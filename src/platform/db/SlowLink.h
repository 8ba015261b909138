#pragma once

#include "platform/db/Driver.h"

#include <array>
#include <chrono>

namespace fb::db {

/**
 * A remote link stood in for: counts every request a driver sends and waits a fixed delay in
 * each, so that the round trips of a user action can be counted and felt on a local file.
 * Hand it to Connection::setRoundTripObserver; the client's own code path is unchanged.
 */
class SlowLink : public RoundTripObserver
{
public:
    explicit SlowLink(std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : m_delay(delay)
    {}

    void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }
    std::chrono::milliseconds delay() const { return m_delay; }

    void roundTrip(RoundTrip kind) override;

    /** Requests since the last reset, of every kind or of one. */
    int count() const;
    int count(RoundTrip kind) const { return m_counts[std::size_t(kind)]; }
    void reset() { m_counts.fill(0); }

private:
    std::chrono::milliseconds m_delay;
    std::array<int, 4> m_counts{};
};

} // namespace fb::db
