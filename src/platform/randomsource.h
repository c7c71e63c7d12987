#pragma once
// The one process-wide pseudo-random source: values in [0, 1). Tests install a fixed sequence.

#include <QList>
#include <cstdint>
#include <random>

namespace brivola {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0; // in [0, 1)
    virtual void seed(std::uint64_t value) = 0;
    // A whole number in [0, n) by the usual Int(Rnd * n) rule.
    int below(int n);

    static RandomSource &instance();
    static void setInstance(RandomSource *source); // not owned; nullptr restores the default
    static void seedFromClock();
};

class MersenneRandom : public RandomSource {
public:
    double next() override;
    void seed(std::uint64_t value) override { m_engine.seed(value); }
private:
    std::mt19937_64 m_engine{5489u};
};

// Replays a list of values, cycling; seeding does nothing.
class SequenceRandom : public RandomSource {
public:
    explicit SequenceRandom(QList<double> values) : m_values(std::move(values)) {}
    double next() override;
    void seed(std::uint64_t) override {}
private:
    QList<double> m_values;
    int m_pos = 0;
};

} // namespace brivola
