#pragma once
// Draws one frame of the game into the 640 x 480 back buffer: backgrounds, pieces, the board's
// columns, the pushed block, the piles, the penguin, the effects and the texts.

#include "artwork.h"

#include <QFont>
#include <QColor>
#include <array>

class QPainter;

namespace skarvel {

class Game;

struct BoardFonts {
    std::array<QFont, 3> column;     // word, reading, meaning
    std::array<QColor, 3> colour;    // their colours
    QFont score;
};

class BoardPainter {
public:
    explicit BoardPainter(const Artwork &art) : m_art(art) {}

    // effects: draw snow, water and icebergs (they were moved by the caller this frame).
    void paint(QPainter &p, const Game &game, const BoardFonts &fonts, bool effects) const;

    void drawIceBlock(QPainter &p, int x, int y, int textWidth) const;
    static void drawCellText(QPainter &p, int x, int y, const QString &text, const QColor &colour,
                             const QFont &font, const QColor &fontColour);
    // The score font, made smaller where the score line would run past `room` pixels.
    static QFont scoreFont(const QFont &font, const QString &line, int room);

private:
    void drawEffects(QPainter &p, const Game &game) const;
    const Artwork &m_art;
};

// Texts of the title and completion screens and of the score line.
namespace texts {
inline constexpr char levelComplete[] = "LEVEL COMPLETE!";
inline constexpr char selectNewLevel[] = "Select new level from the \"Level\" menu...";
inline constexpr char selectLevel[] = "Select a level from \"Level\" menu...";
inline constexpr char useArrowKeys[] = "Use arrow keys to control penguin!";
inline constexpr char matchBlocks[] = "Match the blocks to score!";
inline constexpr char moreLevels[] = "More levels: add .lvl files, see Help > About...";
inline constexpr char complete[] = "Complete ";
inline constexpr char miss[] = " Miss ";
inline constexpr char left[] = " Left ";
} // namespace texts

} // namespace skarvel
