#pragma once
// Level files (".lvl": UTF-8, "word|reading|meaning|misses|corrects", written with CR LF and read
// with any line end) and the two study-list kinds (".bfg" Shift-JIS and ".cmk" UTF-8,
// "word@reading@meaning"), read into a Level.
// The main program's level export writes the same format through writeLevelLine().

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace skarvel {

class SjisTable;

// Which column slot each of the first three fields goes into ({0,1,2} by default).
using ColumnOrder = std::array<int, 3>;
constexpr ColumnOrder defaultColumnOrder{0, 1, 2};

enum class LevelKind { Level, JapaneseList, ChineseList };
// Kind by extension (".lvl", ".bfg", ".cmk", case ignored); Level for anything else.
LevelKind levelKindOf(const QString &path);

// Pixel width of a text in the column font of slot 0, 1 or 2.
using TextMeasure = std::function<int(int slot, const QString &text)>;

struct BlockSet {
    // Texts of slots 0 (pushed word), 1 (reading column) and 2 (meaning column) as shown.
    QString word, reading, meaning;
    quint16 wordWidth = 0, readingWidth = 0, meaningWidth = 0;
    // The word as the correct pile at the board's right edge shows it, and its width.
    QString pileWord;
    quint16 pileWidth = 0;
    qint32 misses = 0, corrects = 0;
    quint16 readingRow = 0, meaningRow = 0;
    // The slot texts exactly as read from the file (before the cut and the reading fallback).
    std::array<QString, 3> raw;
    // Index of the word in its level (copies in play point back to the level's own word).
    int source = -1;

    const QString &shown(int slot) const { return slot == 0 ? word : slot == 1 ? reading : meaning; }
    quint16 width(int slot) const { return slot == 0 ? wordWidth : slot == 1 ? readingWidth : meaningWidth; }
};

// The longest shown text, in characters as a reader counts them (a letter with its combining
// tone mark, an emoji sequence or a flag is one); longer ones are cut to this many and "...".
constexpr int maxShownLength = 20;
QString cutText(const QString &text);
// The pixels each text may take on the board; a wider text is cut further, by whole characters,
// and ends in "...". A meaning takes its column to the right edge of the board, less the ice
// block's margin. A reading's block ends 20 pixels before the meaning column, and a pushed word's
// front starts 20 pixels before the reading column, so that the learner has a few steps to steer
// the block at each column and the red answer of a miss stays on the board.
constexpr int wordRoom = 180;
constexpr int readingRoom = 200;
constexpr int meaningRoom = 180;
// A word of the correct pile stands at the board's right edge: its block starts 60 pixels before
// the edge and is 10 pixels wider than its text.
constexpr int correctPileRoom = 50;
QString fitText(const QString &text, int room, const std::function<int(const QString &)> &width);

// Splits a file's bytes into lines: a line ends at CR LF, at a lone LF or at a lone CR; a byte 0x1A
// ends the file.
QList<QByteArray> splitFileLines(const QByteArray &bytes);

// Decodes one line into the three raw slot texts and the counts.
void parseLevelLine(const QByteArray &line, LevelKind kind, const ColumnOrder &order,
                    const SjisTable *sjis, BlockSet &word);
// Fills the shown texts (fallback, cut, each fitted to its room) and widths from the raw texts.
void finishWord(BlockSet &word, const ColumnOrder &order, const TextMeasure &measure);

// One saved line: the raw texts of slots order[0..2] in UTF-8, misses and corrects, CR LF.
QByteArray writeLevelLine(const BlockSet &word, const ColumnOrder &order);
// One line as the main program's export writes it (three fields, no counts).
QByteArray levelExportLine(const QString &word, const QString &reading, const QString &meaning);

// Called after every line read; reading stops where it returns false.
using LineRead = std::function<bool()>;

class Level {
public:
    Level() = default;
    // Reads the file (missing or unreadable: no words). When the file is missing, askForFile may
    // name another file to read instead (empty: cancelled); fileName keeps the given path.
    Level(const QString &path, LevelKind kind, const ColumnOrder &order, const SjisTable *sjis,
          const TextMeasure &measure, const std::function<QString(const QString &)> &askForFile = {},
          const LineRead &lineRead = {});

    QList<BlockSet> blocks;
    QString fileName;

    // The level name shown in the menus: the file name without its last four characters.
    QString name() const;
};

// Where a played level is saved: study lists get "<name> (With Stats).lvl" beside them.
QString levelSavePath(const QString &fileName);

// Writes the words (in the given order) to path through a save file. Returns false when the file
// cannot be written; nothing is changed then.
bool writeLevelFile(const QString &path, const QList<const BlockSet *> &words, const ColumnOrder &order);

} // namespace skarvel
