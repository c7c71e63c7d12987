/*
 * Turns the state of a Game into one finished picture, painted from the ready-made pictures of an
 * Artwork. paint() works from back to front: background, ice blocks, sea effects, penguin, piles
 * and score box, then the texts, so no block covers a word. Nothing is kept from one call to the
 * next, so a frame is drawn from scratch. Block widths come from text widths stored with the
 * words, and the text offsets in paint() repeat the same 5- and 10-pixel gaps, so the two have to
 * change together.
 */
#include "boardpainter.h"

#include "game.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace skarvel {

// The block is 10 pixels wider than its text. Middle pieces go down in steps of 14, and one more
// is set against the right end to close the gap those steps leave. A text of 50 gives d = 60:
// middles at x, x + 14 and x + 28, the extra one at x + 32, the right end at x + 46. The ends come
// last and cover the middles beneath them; with d below 28 they stand alone.
void BoardPainter::drawIceBlock(QPainter &p, int x, int y, int textWidth) const
{
    const int d = textWidth + 10;
    if (d >= 28) {
        for (int k = 0; k <= (d - 28) / 14; ++k)
            p.drawImage(x + 14 * k, y, m_art.main[IceBlockMiddle]);
        p.drawImage(x + d - 28, y, m_art.main[IceBlockMiddle]);
    }
    p.drawImage(x, y, m_art.main[IceBlockLeft]);
    p.drawImage(x + d - 14, y, m_art.main[IceBlockRight]);
}

// An empty text returns before the painter is touched. Otherwise the font and pen set here stay on
// the painter, so later code sets its own before drawing text.
void BoardPainter::drawCellText(QPainter &p, int x, int y, const QString &text, const QColor &colour,
                                const QFont &font, const QColor &fontColour)
{
    if (text.isEmpty())
        return;
    // Red (the answer after a miss) stays; every other colour gives way to the font's own.
    const QColor ink = colour == QColor(255, 0, 0) ? colour : fontColour;
    p.setFont(font);
    p.setPen(ink);
    // Centred on the 24-pixel row; a taller font reaches beyond the row rather than being cut.
    p.drawText(QRect(x + 1, y, 1000, 24), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
               text);
}

void BoardPainter::drawEffects(QPainter &p, const Game &game) const
{
    const Effects &fx = game.effects;
    for (const auto &column : fx.snow)
        for (const Snowflake &f : column)
            if (f.visible)
                p.drawImage(f.drawX, f.drawY, m_art.main[f.image]);
    // Waves: three passes of columns two pixels apart, each reaching down to the sea.
    const int columns = fx.width() / 2 + 1;
    const MainPicture pictures[3] = {Water2, Water3, Water2};
    for (int pass = 0; pass < 3; ++pass)
        for (int c = 0; c < columns; ++c) {
            // A strip is 3 pixels wide on a step of 2, so neighbours overlap by one. The picture
            // is stretched from the crest down to seaTop, where the flat fill below takes over.
            const int top = fx.waveTop(pass, c);
            p.drawImage(QRect(2 * c, top, 3, Effects::seaTop - top), m_art.main[pictures[pass]]);
        }
    p.fillRect(0, Effects::seaTop, fx.width(), fx.height() - Effects::seaTop,
               m_art.main[Water2].pixelColor(0, 127));
    p.save();
    p.setOpacity(128 / 255.0);
    for (const Bubble &b : fx.bubbles)
        if (b.y != 0 && b.size > 0) {
            // The size is a divisor: 1 gives a side of 16 pixels, 4 gives a side of 4. The test
            // above keeps zero out of this division.
            const int side = 16 / b.size;
            p.drawImage(QRect(b.x, b.y, side, side), m_art.main[BubblePicture]);
        }
    p.restore();
    // Higher depths are painted first, so an iceberg of lower depth covers those behind it. A
    // depth outside 0 to 10 is not drawn. The scale divides the full 128 x 64: a scale of 2 gives
    // 64 x 32.
    for (int d = 10; d >= 0; --d)
        for (const Iceberg &berg : fx.icebergs)
            if (berg.depth == d) {
                const int k = Effects::icebergScale(d);
                p.drawImage(QRect(berg.x, berg.y, 128 / k, 64 / k), m_art.main[IcebergBig]);
            }
}

void BoardPainter::paint(QPainter &p, const Game &game, const BoardFonts &fonts, bool effects) const
{
    const GameState state = game.state;
    p.drawImage(0, 0, m_art.main[state == gsTitle ? FrontScreen : Background]);
    p.setRenderHint(QPainter::TextAntialiasing);

    for (const Chunk &piece : game.pieces)
        drawIceBlock(p, piece.iceX, piece.iceY, piece.width);

    const BlockSet *pushed = game.pushedWord();
    const bool onBoard = state == gsPlaying || state == gsMissed;
    auto drawPushedBlock = [&] {
        if (!pushed)
            return;
        // The block grows as parts are matched. With widths of 40, 60 and 80 it is 40 at stage 0,
        // 110 at stage 1 and 200 at stage 2, and drawIceBlock() adds its 10. drawPushedTexts()
        // then puts the parts at 5, 55 and 125 from blockX.
        int width = pushed->wordWidth;
        if (game.stage >= 1)
            width += pushed->readingWidth + 10;
        if (game.stage >= 2)
            width += pushed->meaningWidth + 10;
        drawIceBlock(p, game.blockX, Game::rowY(game.row), width);
    };
    if (state == gsPlaying || state == gsCorrect)
        drawPushedBlock();
    if (onBoard)
        for (const BlockSet *w : game.board) {
            if (game.stage == 0)
                drawIceBlock(p, Game::readingColumn, Game::rowY(w->readingRow), w->readingWidth);
            drawIceBlock(p, Game::meaningColumn, Game::rowY(w->meaningRow), w->meaningWidth);
        }
    if (state == gsTitle)
        p.drawImage((640 - m_art.main[Logo].width()) / 2, 60, m_art.main[Logo]);

    // The penguin stands in front of the sea, so that it can be seen walking along the shore.
    if (effects)
        drawEffects(p, game);
    if (game.penguin.picture() >= 0 && game.penguin.picture() < m_art.penguin.size())
        p.drawImage(game.penguin.x, game.penguin.y, m_art.penguin[game.penguin.picture()]);

    // This pile grows upwards from the bottom edge: y is 456, then 432. The missed pile below
    // grows downwards from 425.
    for (int k = 0; k < game.correctPile.size(); ++k)
        drawIceBlock(p, 580, 480 - 24 * k - 24, game.correctPile[k]->pileWidth);
    for (int k = 0; k < game.missedPile.size(); ++k) {
        const BlockSet *w = game.missedPile[k];
        drawIceBlock(p, 0, 425 + 24 * k, w->wordWidth + w->readingWidth + w->meaningWidth + 20);
    }
    if (state == gsPlaying || state == gsMissed || state == gsCorrect)
        p.drawImage(10, 10, m_art.main[ScoreBox]);

    const QColor blue(0, 0, 255), red(255, 0, 0), green(0, 128, 0);
    // The slot picks both font and colour; the colour argument changes the result only when it is
    // red.
    auto cell = [&](int x, int y, const QString &text, int slot, const QColor &colour = QColor(0, 0, 255)) {
        drawCellText(p, x, y, text, colour, fonts.column[slot], fonts.colour[slot]);
    };
    auto drawPushedTexts = [&] {
        if (!pushed)
            return;
        const int y = Game::rowY(game.row);
        cell(game.blockX + 5, y, pushed->word, 0);
        if (game.stage >= 1)
            cell(game.blockX + pushed->wordWidth + 15, y, pushed->reading, 1);
        if (game.stage >= 2)
            cell(game.blockX + pushed->wordWidth + pushed->readingWidth + 25, y, pushed->meaning, 2);
    };
    auto drawColumns = [&] {
        for (const BlockSet *w : game.board) {
            if (game.stage == 0)
                cell(225, Game::rowY(w->readingRow), w->reading, 1);
            cell(455, Game::rowY(w->meaningRow), w->meaning, 2);
        }
    };
    if (state == gsPlaying) {
        drawPushedTexts();
        drawColumns();
    } else if (state == gsMissed) {
        drawColumns();
        if (pushed) {
            const int y = Game::rowY(game.row);
            if (game.stage == 0) {
                cell(215 - pushed->wordWidth, y, pushed->word, 0, red);
                cell(225, Game::rowY(pushed->readingRow), pushed->reading, 1, red);
            } else {
                // After a miss the word is set to end 10 pixels before the next column. With
                // widths of 40 and 60 the word starts at 335 and the reading at 385, which ends at
                // 445, just ahead of the meaning at 455.
                cell(435 - pushed->wordWidth - pushed->readingWidth, y, pushed->word, 0, red);
                cell(445 - pushed->readingWidth, y, pushed->reading, 1, red);
            }
            cell(455, Game::rowY(pushed->meaningRow), pushed->meaning, 2, red);
        }
    } else if (state == gsCorrect) {
        drawPushedTexts();
    }

    QFont bold = fonts.score;
    bold.setPixelSize(13);
    bold.setBold(true);
    if (state == gsLevelComplete) {
        QFont big = fonts.score;
        big.setPixelSize(22);
        big.setBold(true);
        p.setFont(big);
        p.setPen(QColor(255, 255, 255, 180));
        p.drawText(232, 232 + QFontMetrics(big).ascent(), QString::fromLatin1(texts::levelComplete));
        p.setPen(blue);
        p.drawText(230, 230 + QFontMetrics(big).ascent(), QString::fromLatin1(texts::levelComplete));
        p.setFont(bold);
        p.setPen(Qt::black);
        p.drawText(180, 265 + QFontMetrics(bold).ascent(), QString::fromLatin1(texts::selectNewLevel));
    }
    if (state == gsTitle) {
        p.setFont(bold);
        p.setPen(Qt::black);
        const QRect card(160, 203, 340, 100);
        const int line = 21;
        const char *lines[] = {texts::selectLevel, texts::useArrowKeys, texts::matchBlocks};
        for (int i = 0; i < 3; ++i)
            p.drawText(QRect(card.left(), 212 + i * line, card.width(), line), Qt::AlignCenter,
                       QString::fromLatin1(lines[i]));
        QFont regular = bold;
        regular.setBold(false);
        regular.setPixelSize(11);
        p.setFont(regular);
        p.setPen(red);
        p.drawText(QRect(card.left(), 212 + 3 * line, card.width(), line), Qt::AlignCenter,
                   QString::fromLatin1(texts::moreLevels));
    }

    // Only two rows get texts: a third would start at 473 and have 7 pixels left on the board.
    for (int k = 0; k < qMin<qsizetype>(2, game.missedPile.size()); ++k) {
        const BlockSet *w = game.missedPile[k];
        const int y = 425 + 24 * k;
        cell(5, y, w->word, 0);
        cell(w->wordWidth + 15, y, w->reading, 1);
        cell(w->wordWidth + w->readingWidth + 25, y, w->meaning, 2);
    }
    for (int k = 0; k < game.correctPile.size(); ++k)
        cell(585, 480 - 24 * k - 24, game.correctPile[k]->pileWord, 0);

    for (const Chunk &piece : game.pieces)
        drawCellText(p, piece.x + 5, piece.y, piece.text, blue, fonts.column[0], fonts.colour[0]);

    if (state == gsPlaying || state == gsMissed || state == gsCorrect) {
        const QList<std::pair<QString, QColor>> parts{
            {QString::fromLatin1(texts::complete), blue}, {QString::number(game.correctCount), green},
            {QString::fromLatin1(texts::miss), blue},     {QString::number(game.missCount), red},
            {QString::fromLatin1(texts::left), blue},     {QString::number(game.blocksLeft()), red}};
        // The parts are joined only to measure them; they are drawn one by one because their
        // colours differ.
        QString line;
        for (const auto &part : parts)
            line += part.first;
        // The score starts 10 pixels inside the box and ends 10 pixels before its right edge.
        const QFont score = scoreFont(fonts.score, line, m_art.main[ScoreBox].width() - 20);
        p.setFont(score);
        const QFontMetrics fm(score);
        int x = 20;
        const int y = 16 + (24 - fm.height()) / 2 + fm.ascent() - 4;
        for (const auto &[text, colour] : parts) {
            p.setPen(colour);
            p.drawText(x, y, text);
            x += fm.horizontalAdvance(text);
        }
    }
}

// Starts from the size the font really has on this system and takes off one pixel at a time until
// the line fits. It stops at 6, so a very long line can still be wider than the room. A font that
// fits comes back unchanged.
QFont BoardPainter::scoreFont(const QFont &font, const QString &line, int room)
{
    QFont fitted = font;
    int size = QFontInfo(font).pixelSize();
    while (size > 6 && QFontMetrics(fitted).horizontalAdvance(line) > room) {
        --size;
        fitted.setPixelSize(size);
    }
    return fitted;
}

} // namespace skarvel
