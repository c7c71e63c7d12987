/*
 * Replays a pool of inputs through a fuzz entry, then feeds it random variants of them. Arguments
 * are read first, because files named there join the pool that both the replay and mutate() use. A
 * single generator makes every random choice, so the seed, the pool and its order fix the sequence
 * of variants, and the time limit only decides how far the run gets. The entry's return value is
 * ignored.
 */
#include "fuzzdriver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace brivola::test {

namespace {
// Applies 1 to 8 random edits, each to the result of the one before. The input is a copy and the
// pool stays unchanged, so edits don't build up from one call to the next.
QByteArray mutate(QByteArray input, const QList<QByteArray> &pool, std::span<const char *const> tokens, std::mt19937 &rng)
{
    // Gives 0 to n - 1. Zero is handled apart because n - 1 would wrap around to the largest
    // size_t.
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int steps = 1 + static_cast<int>(pick(8));
    for (int s = 0; s < steps; ++s) {
        const auto size = static_cast<size_t>(input.size());
        switch (pick(6)) {
        case 0: // flip a bit
            if (size)
                input[qsizetype(pick(size))] ^= char(1 << pick(8));
            break;
        case 1: // insert a token
            if (!tokens.empty())
                input.insert(qsizetype(pick(size + 1)), tokens[pick(tokens.size())]);
            break;
        case 2: { // delete a range
            if (!size)
                break;
            const size_t at = pick(size);
            // The length stays within the rest of the input: with 10 bytes and `at` 7, it removes
            // 1 to 3.
            input.remove(qsizetype(at), qsizetype(1 + pick(std::min<size_t>(64, size - at))));
            break;
        }
        case 3: { // duplicate a range
            if (!size)
                break;
            const size_t at = pick(size);
            const QByteArray chunk = input.mid(qsizetype(at), qsizetype(1 + pick(64)));
            // size + 1 places, so the chunk may also land after the last byte.
            input.insert(qsizetype(pick(size + 1)), chunk);
            break;
        }
        case 4: { // splice with another input
            const QByteArray &other = pool.at(qsizetype(pick(size_t(pool.size()))));
            input = input.left(qsizetype(pick(size + 1))) + other.mid(qsizetype(pick(size_t(other.size()) + 1)));
            break;
        }
        default: // random byte
            input.insert(qsizetype(pick(size + 1)), char(pick(256)));
            break;
        }
    }
    // Duplicating and splicing can grow the input, so the result is capped at 65536 bytes.
    return input.left(64 * 1024);
}
} // namespace

int runFuzzDriver(int argc, char **argv, FuzzEntry entry, QList<QByteArray> pool, std::span<const char *const> tokens,
                  const char *what)
{
    long iterations = 20000;
    double seconds = 5;
    unsigned seed = 20240229;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--iterations") && i + 1 < argc)
            iterations = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = unsigned(std::atol(argv[++i]));
        else {
            QFile f(QString::fromLocal8Bit(argv[i]));
            if (f.open(QIODevice::ReadOnly))
                pool.append(f.readAll());
        }
    }
    // The loop below takes a remainder by the pool's size, so the pool needs at least one input,
    // even an empty one.
    if (pool.isEmpty())
        pool.append(QByteArray());
    for (const QByteArray &input : pool)
        entry(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));

    std::mt19937 rng(seed);
    QElapsedTimer clock;
    clock.start();
    long done = 0;
    // Ends at whichever limit comes first; the clock is read only between inputs, so a slow one
    // runs to its end.
    for (; done < iterations && clock.elapsed() < seconds * 1000; ++done) {
        const QByteArray input = mutate(pool.at(qsizetype(done % pool.size())), pool, tokens, rng);
        entry(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    }
    std::printf("%ld mutated %s read without a fault\n", done, what);
    return 0;
}

} // namespace brivola::test
