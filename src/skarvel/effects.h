#pragma once
// The moving background of the board: snow, waves over the sea, bubbles of a splash and
// icebergs drifting at five depths. Plain state and motion; the window draws it.

#include <array>
#include <cstdint>

namespace skarvel {

class GameRandom;

struct Snowflake {
    double x = 0, y = 0;
    std::uint8_t image = 7; // 7 small flake, 8 large flake
    bool visible = false;   // drawn this frame (its rectangle touches the board)
    int drawX = 0, drawY = 0;
};

struct Bubble {
    std::int32_t x = 0, y = 0; // y 0: slot free
    std::int32_t drift = 0;
    std::uint8_t size = 0;
};

struct Iceberg {
    std::int32_t x = 0, y = 0, dx = 0;
    std::uint16_t countdown = 0, depth = 0;
};

// sin of a/256 of a full turn.
double sin256(int a);
int roundHalfEven(double v);

class Effects {
public:
    static constexpr int snowSide = 30;
    static constexpr int bubbleCount = 31;
    static constexpr int icebergCount = 16;
    static constexpr int seaTop = 440;

    Effects(int width, int height) : m_width(width), m_height(height), waterTop(height / 2 - height / 8) {}

    void initSnow(GameRandom &random);
    void initIceberg(Iceberg &berg, GameRandom &random);
    void init(GameRandom &random); // every iceberg, the snow, free bubbles, wave start values

    // Moves every flake and marks the ones to draw.
    void advanceSnow(GameRandom &random);
    // Top of the wave column c (0 to width / 2) of pass 0, 1 or 2 for the current phase;
    // the running angle goes on from pass to pass.
    int waveTop(int pass, int column) const;
    void advanceWaves();
    void advanceBubbles(GameRandom &random);
    void startSplash(int x0, GameRandom &random);
    // Picture scale divisor of an iceberg: depth 1 full size, 2 and 3 half, 4 and 5 a third.
    static int icebergScale(int depth) { return depth / 2 + 1; }
    void advanceIcebergs(GameRandom &random);

    int width() const { return m_width; }
    int height() const { return m_height; }

    std::array<std::array<Snowflake, snowSide>, snowSide> snow{};
    std::array<Bubble, bubbleCount> bubbles{};
    std::array<Iceberg, icebergCount> icebergs{};
    std::uint8_t splashIndex = 0;
    std::uint8_t wavePhase = 32;
    std::uint8_t waveShift = 0;

private:
    int m_width, m_height;

public:
    const int waterTop;
};

} // namespace skarvel
