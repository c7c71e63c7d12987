/*
 * Moves the background of the board one frame at a time: init sets the starting state, and each
 * advance method then changes one part of it with numbers from the caller's generator. Snow and
 * icebergs that leave the board start over near its top or left, and bubbles live in fixed slots
 * that splashes reuse. waveTop only reads the wave state, so all passes of a frame agree until
 * advanceWaves runs.
 */
#include "effects.h"

#include "gamerandom.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace skarvel {

double sin256(int a)
{
    static const auto table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[std::size_t(i)] = std::sin(2.0 * std::numbers::pi * i / 256.0);
        return t;
    }();
    // The mask wraps angles of either sign: -64 becomes 192, three quarters of a turn.
    return table[std::size_t(a & 0xFF)];
}

int roundHalfEven(double v)
{
    return int(std::nearbyint(v)); // default rounding mode: to nearest, ties to even
}

void Effects::initSnow(GameRandom &random)
{
    for (int i = 1; i <= snowSide; ++i)
        for (int j = 1; j <= snowSide; ++j) {
            Snowflake &f = snow[std::size_t(i - 1)][std::size_t(j - 1)];
            f.x = random.below(20) + i * (m_width / 30.0) - 10;
            f.y = random.below(20) + j * (m_height / 30.0) - 10;
            f.image = random.below(6) == 3 ? 8 : 7;
            f.visible = false;
        }
}

void Effects::initIceberg(Iceberg &berg, GameRandom &random)
{
    berg.x = random.below(m_width) - m_width - 128;
    berg.depth = std::uint16_t(random.below(5) + 1);
    berg.countdown = berg.depth;
    berg.dx = 1;
    // Integer halving gives three height steps: depth 1 adds nothing, 2 and 3 lift the iceberg by
    // 12, 4 and 5 by 24.
    berg.y = m_height - random.below(10) - (berg.depth / 2) * 12 - 30;
}

void Effects::init(GameRandom &random)
{
    wavePhase = 32;
    waveShift = 0;
    splashIndex = 0;
    bubbles = {};
    for (Iceberg &berg : icebergs)
        initIceberg(berg, random);
    initSnow(random);
}

void Effects::advanceSnow(GameRandom &random)
{
    for (int i = 1; i <= snowSide; ++i)
        for (int j = 1; j <= snowSide; ++j) {
            Snowflake &f = snow[std::size_t(i - 1)][std::size_t(j - 1)];
            f.x += random.below(2) + 0.1;
            f.y += random.below(2) + 1;
            const int side = f.image == 8 ? 2 : 1;
            const int left = roundHalfEven(f.x), top = roundHalfEven(f.y);
            const int right = roundHalfEven(f.x + side), bottom = roundHalfEven(f.y + side);
            f.visible = left < m_width && right > 0 && top < m_height && bottom > 0;
            f.drawX = int(std::trunc(f.x));
            f.drawY = top;
            if (f.x > m_width)
                f.x = random.below(10) + i * (m_width / 30.0) - 5 - m_width;
            if (f.y > m_height)
                f.y = random.below(10) + j * (m_height / 30.0) - 5 - m_height;
        }
}

int Effects::waveTop(int pass, int column) const
{
    const int columns = m_width / 2 + 1;
    const int angle = waveShift + 2 * (pass * columns + column);
    // swing falls from 128 to 0 and rises again as the phase runs round. In pass 0 the
    // whole-number amplitude therefore goes from -21 at phase 0 to 21 at phase 128, and a negative
    // one turns the wave over.
    const int swing = std::abs(int(wavePhase) - 128);
    double amplitude = 0;
    double s = 0;
    switch (pass) {
    case 0:
        amplitude = (64 - swing) / 3;
        s = sin256(angle);
        break;
    case 1:
        amplitude = (64 - swing) / 4;
        s = sin256(angle + 64);
        break;
    default:
        amplitude = (128 - swing) / 5;
        s = sin256(angle + 64);
        break;
    }
    return roundHalfEven(s * amplitude) + waterTop + 230;
}

void Effects::advanceWaves()
{
    wavePhase = std::uint8_t(wavePhase + 3);
    waveShift = std::uint8_t(waveShift - 1);
}

void Effects::advanceBubbles(GameRandom &random)
{
    for (Bubble &b : bubbles) {
        // Larger bubbles rise more slowly: size 1 by 2 or 3, size 3 by 0 or 1. A free slot drops
        // below 410 here every frame and is put back to y 0.
        b.y -= 3 - b.size + random.below(2);
        if (b.y < 410) {
            b.y = 0;
            b.x = random.below(m_width + 32) - 64;
        }
        b.x += (random.below(2) + 3 - b.size) * b.drift;
        if (b.x > m_width)
            b.x = -32;
    }
}

void Effects::startSplash(int x0, GameRandom &random)
{
    // A splash fills 11 slots but advances the index by 10, so splashes start at 0, 10 and 20, and
    // the last one ends at slot 30, the end of the array.
    if (splashIndex > 20)
        splashIndex = 0;
    for (int k = splashIndex; k <= splashIndex + 10; ++k) {
        Bubble &b = bubbles[std::size_t(k)];
        b.y = m_height - random.below(5);
        b.x = x0 + random.below(20) - random.below(10);
        b.size = std::uint8_t(random.below(3) + 1);
        b.drift = random.below(3);
    }
    splashIndex = std::uint8_t(splashIndex + 10);
}

void Effects::advanceIcebergs(GameRandom &random)
{
    for (Iceberg &berg : icebergs) {
        berg.countdown = std::uint16_t(berg.countdown - 1);
        if (berg.countdown == 0) {
            // Reloading with the depth moves an iceberg one pixel every depth frames, so deeper
            // ones drift more slowly.
            berg.countdown = berg.depth;
            if (berg.x > m_width)
                initIceberg(berg, random);
            else
                berg.x += berg.dx;
        }
    }
}

} // namespace skarvel
