#pragma once
// Whole random numbers for the game: below(n) gives 0 to n - 1. Tests replay a fixed list.

#include <QList>
#include <random>

namespace skarvel {

class GameRandom {
public:
    virtual ~GameRandom() = default;
    virtual int below(int n) = 0;
    virtual void seedFromClock() {}
};

class ClockRandom : public GameRandom {
public:
    int below(int n) override;
    void seedFromClock() override;
private:
    std::mt19937 m_engine{5489u};
};

// Replays values, cycling; each is taken modulo n.
class ReplayRandom : public GameRandom {
public:
    explicit ReplayRandom(QList<int> values = {0}) : m_values(std::move(values)) {}
    int below(int n) override;
    void setValues(QList<int> values) { m_values = std::move(values); m_pos = 0; }
private:
    QList<int> m_values;
    qsizetype m_pos = 0;
};

} // namespace skarvel
