/*
 * Hands out pseudo-random numbers through one replaceable source, which below() turns into whole
 * numbers.
 */
#include "platform/randomsource.h"

#include <QDateTime>
#include <algorithm>

namespace brivola {

namespace {
RandomSource *g_source = nullptr;
MersenneRandom &defaultSource()
{
    static MersenneRandom s;
    return s;
}
} // namespace

int RandomSource::below(int n)
{
    if (n <= 0)
        return 0;
    // With n = 6, a draw of 0.75 gives 4.5, cut to 4; the clamp keeps a draw of 1.0 at 5.
    return std::clamp(static_cast<int>(next() * n), 0, n - 1);
}

RandomSource &RandomSource::instance() { return g_source ? *g_source : defaultSource(); }

void RandomSource::setInstance(RandomSource *source) { g_source = source; }

void RandomSource::seedFromClock()
{
    instance().seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
}

double MersenneRandom::next()
{
    return std::generate_canonical<double, 53>(m_engine);
}

double SequenceRandom::next()
{
    if (m_values.isEmpty())
        return 0.0;
    const double v = m_values.at(m_pos % m_values.size());
    ++m_pos;
    // A listed 1.0 or more is pulled under 1, as callers of next() expect.
    return std::clamp(v, 0.0, 0.999999999);
}

} // namespace brivola
