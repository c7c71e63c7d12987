#pragma once
// The rules of one drill game: the levels, the four piles of the level in play, the board, the
// pushed block, the counters, the flying pieces, the penguin and the background effects.
// One call of frame() is one tick of the 33 ms game timer; the window draws from the fields.

#include "effects.h"
#include "gamesettings.h"
#include "levelfile.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace skarvel {

class GameRandom;

enum GameState : std::uint8_t {
    gsTitle = 1,
    gsPlaying = 2,
    gsLevelComplete = 8,
    gsMissed = 16,
    gsCorrect = 32,
};

// A piece flying off the board.
struct Chunk {
    QString text;
    int width = 0;
    int x = 0, y = 0, dx = 0, dy = 0;
    int iceX = 0, iceY = 0; // where its ice was drawn this frame (one move behind the text)
};

struct PenguinAnimation {
    int period = 0, frame = 0, first = 0, last = 0, countdown = 0;
};

class Penguin {
public:
    enum Animation : std::uint8_t { Walk = 0, Push = 1, Happy = 2, Sad = 3, Hidden = 4 };
    Penguin();

    // One frame: advances the picture of the current animation and walks along the bottom.
    void step(std::uint16_t frameCount, int boardWidth, int boardHeight);
    // The picture to draw this frame (index into the penguin pictures), -1 when hidden.
    int picture() const { return m_picture; }

    int x = -50, y = 0;
    std::uint8_t animation = Hidden;
    std::array<PenguinAnimation, 5> animations{};

private:
    int m_picture = -1;
};

struct Input {
    bool up = false, down = false, right = false;
};

class Game {
public:
    static constexpr int boardWidth = 640;
    static constexpr int boardHeight = 480;
    static constexpr int readingColumn = 220;
    static constexpr int meaningColumn = 450;
    static constexpr int startX = 10; // where a new pushed block starts
    static constexpr int keyRepeatFrames = 4;
    static constexpr int framesPerSecond = 25; // one second of a menu delay

    Game(const GameSettings &settings, QList<Level> levels, GameRandom &random);

    static int rowY(int row) { return std::uint8_t(row) * 30 + 65; }

    // Play.
    void selectLevel(int index);
    void refillBoard();
    void blockMissed();
    void blockCorrect();
    void levelComplete();
    void moveBlock();
    void checkColumns();
    void shatterBlock();
    void launchBlock();
    void frame(const Input &input);
    // Writes the level in play to its file (study lists get a level file of their own).
    // Returns false when there was nothing to save or the file could not be written.
    bool saveLevelFile();

    // Settings that the running game takes at once.
    void setMissPercent(int percent) { missPercent = percent; }
    // A pause that is running goes on from where it is; the next one lasts the new delay.
    void setCorrectDelaySeconds(int seconds)
    {
        correctDelay = seconds * framesPerSecond;
        if (state != gsCorrect)
            correctCountdown = correctDelay;
    }
    void setMissDelaySeconds(int seconds)
    {
        missDelay = seconds * framesPerSecond;
        if (state != gsMissed)
            missCountdown = missDelay;
    }
    void setSpeed(int framesPerStep);
    void setUseStats(bool on) { m_useStats = on; }
    bool useStats() const { return m_useStats; }

    bool levelInPlay() const;
    int blocksLeft() const { return int(unplayedPile.size() + activePile.size() + missedPile.size()); }
    const BlockSet *pushedWord() const;
    const Level *currentLevel() const;

    // Settings in frames and pixels.
    int rows = 10;
    int missPercent = 75;
    int keyRepeat = keyRepeatFrames;
    int stepDelay = 6;
    int speedSetting = 6;
    int missDelay = 50;
    int correctDelay = 50;
    ColumnOrder columnOrder = defaultColumnOrder;

    std::uint16_t frameCount = 0;
    GameState state = gsTitle;
    int correctCountdown = 0, missCountdown = 0, keyCountdown = 0;
    QList<Level> levels;
    std::uint16_t levelIndex = 0;
    int blockX = startX;
    std::uint16_t row = 0;
    std::uint8_t stage = 0;
    int currentIndex = 0;
    int stepCountdown = 0;
    std::uint16_t blockWidth = 0;
    std::uint16_t speed = 1;
    int missCount = 0, correctCount = 0;

    QList<BlockSet *> board;
    QList<BlockSet *> activePile, unplayedPile, correctPile, missedPile;
    QList<Chunk> pieces;
    Penguin penguin;
    Effects effects{boardWidth, boardHeight};

    // The flying pieces that fell into the sea in the last frame (for tests and sound).
    int splashesLastFrame = 0;

private:
    void newPiles();
    void shuffleList(QList<BlockSet *> &list);
    void assignBoardRows();
    void movePieces(bool recordIce);

    GameRandom &m_random;
    bool m_useStats = true;
    std::vector<std::unique_ptr<BlockSet>> m_words; // every word of the level in play
};

} // namespace skarvel
