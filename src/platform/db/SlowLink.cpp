/*
 * Counts each round trip by kind and sleeps for the set delay in each one; count() sums all kinds.
 */
#include "platform/db/SlowLink.h"

#include <numeric>
#include <thread>

namespace fb::db {

void SlowLink::roundTrip(RoundTrip kind)
{
    ++m_counts[std::size_t(kind)];
    if (m_delay.count() > 0)
        std::this_thread::sleep_for(m_delay);
}

int SlowLink::count() const
{
    return std::accumulate(m_counts.begin(), m_counts.end(), 0);
}

} // namespace fb::db
