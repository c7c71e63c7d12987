/*
 * Supplies whole numbers below a bound, from a Mersenne Twister engine or by cycling through a
 * fixed list.
 */
#include "gamerandom.h"

#include <chrono>

namespace skarvel {

int ClockRandom::below(int n)
{
    if (n <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}

void ClockRandom::seedFromClock()
{
    m_engine.seed(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int ReplayRandom::below(int n)
{
    if (n <= 1 || m_values.isEmpty())
        return 0;
    const int v = m_values[m_pos];
    m_pos = (m_pos + 1) % m_values.size();
    // The second modulo lifts negatives: -1 with n = 5 gives 4.
    return ((v % n) + n) % n;
}

} // namespace skarvel
