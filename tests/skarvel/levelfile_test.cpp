#include "levelfile.h"
#include "levelfolders.h"
#include "textconv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace skarvel;

namespace {

// Ten pixels a unit in every column font.
const TextMeasure tenPerUnit = [](int, const QString &text) { return int(text.size()) * 10; };

class SkarvelLevelFileTest : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray read(const QString &name)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }
    Level load(const QString &path, ColumnOrder order = defaultColumnOrder)
    {
        return Level(path, levelKindOf(path), order, &sjis, tenPerUnit);
    }
    QTemporaryDir dir;
    SjisTable sjis;
};

} // namespace

TEST_F(SkarvelLevelFileTest, ThreeFieldLineReadsAndWritesBackWithCounts)
{
    const Level level = load(write("a.lvl", "水|shuǐ|water\r\n"));
    ASSERT_EQ(level.blocks.size(), 1);
    const BlockSet &w = level.blocks[0];
    EXPECT_EQ(w.word, QStringLiteral("水"));
    EXPECT_EQ(w.reading, QStringLiteral("shuǐ"));
    EXPECT_EQ(w.meaning, QStringLiteral("water"));
    EXPECT_EQ(w.misses, 0);
    EXPECT_EQ(w.corrects, 0);
    EXPECT_EQ(w.wordWidth, 10);
    EXPECT_EQ(w.readingWidth, 40);
    EXPECT_EQ(writeLevelLine(w, defaultColumnOrder), QByteArray("水|shuǐ|water|0|0\r\n"));
}

TEST_F(SkarvelLevelFileTest, MalformedAndShortLines)
{
    const QString meaning25 = QStringLiteral("abcdefghijklmnopqrstuvwxy");
    const Level level = load(write("b.lvl", "one|two\r\n"
                                            "\r\n"
                                            "w||mean|3|1\r\n"
                                            "a|b|c|4|5|6|7\r\n"
                                            "x|y|" + meaning25.toUtf8() + "|x1|\r\n"));
    ASSERT_EQ(level.blocks.size(), 5);
    EXPECT_EQ(level.blocks[0].meaning, QString());
    EXPECT_EQ(level.blocks[0].reading, QStringLiteral("two"));
    // An empty line in the middle gives a word with three empty texts.
    EXPECT_TRUE(level.blocks[1].word.isEmpty() && level.blocks[1].reading.isEmpty() && level.blocks[1].meaning.isEmpty());
    // Empty reading shows the meaning; the saved line keeps the field empty.
    EXPECT_EQ(level.blocks[2].reading, QStringLiteral("mean"));
    EXPECT_EQ(level.blocks[2].misses, 3);
    EXPECT_EQ(writeLevelLine(level.blocks[2], defaultColumnOrder), QByteArray("w||mean|3|1\r\n"));
    // Seven fields keep five.
    EXPECT_EQ(writeLevelLine(level.blocks[3], defaultColumnOrder), QByteArray("a|b|c|4|5\r\n"));
    // A long text is cut for the board (and, at ten pixels a unit, fitted to the 180 pixels of the
    // meaning column) but saved whole; a count that is no number reads as 0.
    EXPECT_EQ(level.blocks[4].meaning, meaning25.left(15) + QStringLiteral("..."));
    EXPECT_EQ(level.blocks[4].misses, 0);
    EXPECT_EQ(writeLevelLine(level.blocks[4], defaultColumnOrder), "x|y|" + meaning25.toUtf8() + "|0|0\r\n");
}

// Meanings end inside the board: cut to 20 characters, then by whole characters to what the meaning
// column holds; no cut leaves half of a character.
TEST_F(SkarvelLevelFileTest, MeaningsFitTheirColumnByWholeCharacters)
{
    const QString wide = QStringLiteral("𠮷");
    const struct {
        QString meaning;
        int pixelsPerUnit;
        QString shown;
    } cases[] = {
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), 5, QStringLiteral("abcdefghijklmnopqrst...")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), 10, QStringLiteral("abcdefghijklmno...")},
        {QStringLiteral("abcdefghijklmnopqr"), 10, QStringLiteral("abcdefghijklmnopqr")},
        {QStringLiteral("abcdefghijklmnopqr") + wide, 5, QStringLiteral("abcdefghijklmnopqr") + wide},
        {QStringLiteral("abcdefghijklmnopqrs") + wide + QStringLiteral("z"), 5, QStringLiteral("abcdefghijklmnopqrs") + wide + QStringLiteral("...")},
        {QStringLiteral("abcdefghijklmn") + wide + QStringLiteral("opqrstuv"), 10, QStringLiteral("abcdefghijklmn...")},
        {QStringLiteral("abcdefghijklm😀👍🏽xyzuvwxyz"), 9, QStringLiteral("abcdefghijklm😀...")},
    };
    for (const auto &c : cases) {
        BlockSet word;
        word.raw = {QStringLiteral("w"), QStringLiteral("r"), c.meaning};
        const int perUnit = c.pixelsPerUnit;
        finishWord(word, defaultColumnOrder, [perUnit](int, const QString &text) { return int(text.size()) * perUnit; });
        EXPECT_EQ(word.meaning, c.shown) << c.meaning.toStdString() << " at " << perUnit;
        EXPECT_LE(word.meaningWidth, meaningRoom);
    }
}

// The 20-character cut counts characters as a reader sees them: a letter with its combining tone
// mark (as brivola's lists store pinyin), a character beyond the basic plane, an emoji with its
// skin tone, a sequence joined by zero-width joiners and a flag each count once and are never split.
TEST(SkarvelTextCut, LongTextsAreCutAtWholeCharacters)
{
    const QString nineteen = QStringLiteral("abcdefghijklmnopqrs");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    const QString rainbowFlag = QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308");
    const QString flags = QStringLiteral("\U0001F1E8\U0001F1F3\U0001F1E9\U0001F1EA"); // CN, DE
    const QString thumbs = QStringLiteral("\U0001F44D\U0001F3FD");
    const struct {
        QString text, shown;
    } cases[] = {
        {QStringLiteral("ni\u030Cmen de la\u030Cosh\u012B a\u0300i ni\u030Cmen"),
         QStringLiteral("ni\u030Cmen de la\u030Cosh\u012B a\u0300i n...")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), QStringLiteral("abcdefghijklmnopqrst...")},
        {QStringLiteral("abcdefghijklmnopqrst"), QStringLiteral("abcdefghijklmnopqrst")},
        // 20 characters in 25 units: nothing is cut.
        {QStringLiteral("a\u0300e\u0301i\u030Co\u0304u\u0300abcdefghijklmno"),
         QStringLiteral("a\u0300e\u0301i\u030Co\u0304u\u0300abcdefghijklmno")},
        {nineteen + QStringLiteral("\U00020BB7z"), nineteen + QStringLiteral("\U00020BB7...")},
        {nineteen + family + family, nineteen + family + QStringLiteral("...")},
        {nineteen + rainbowFlag + QStringLiteral("z"), nineteen + rainbowFlag + QStringLiteral("...")},
        {nineteen + flags, nineteen + flags.left(4) + QStringLiteral("...")},
        {QStringLiteral("abcdefghijklmnopqr") + flags + QStringLiteral("z"), QStringLiteral("abcdefghijklmnopqr") + flags + QStringLiteral("...")},
        {nineteen + thumbs + thumbs, nineteen + thumbs + QStringLiteral("...")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cutText(c.text).toStdString(), c.shown.toStdString());
}

// A word of the correct pile is fitted to the room it has at the board's right edge, by whole
// characters, while the same word keeps what fits its own column in play.
TEST_F(SkarvelLevelFileTest, CorrectPileShowsWhatFitsAtTheBoardsEdge)
{
    // CJK characters 16 pixels wide, combining marks nothing, everything else 4.
    const TextMeasure measure = [](int, const QString &text) {
        int width = 0;
        for (QChar c : text)
            width += c.unicode() >= 0x3000 ? 16 : c.category() == QChar::Mark_NonSpacing ? 0 : 4;
        return width;
    };
    const struct {
        QString word, inPlay, inPile;
    } cases[] = {
        {QStringLiteral("中华人民共和国"), QStringLiteral("中华人民共和国"), QStringLiteral("中华...")},
        {QStringLiteral("中华人"), QStringLiteral("中华人"), QStringLiteral("中华人")},
        {QStringLiteral("水"), QStringLiteral("水"), QStringLiteral("水")},
        {QStringLiteral("bu\u0300 ke\u0300qi de hua\u0300"), QStringLiteral("bu\u0300 ke\u0300qi de hua\u0300"),
         QStringLiteral("bu\u0300 ke\u0300qi d...")},
    };
    for (const auto &c : cases) {
        BlockSet word;
        word.raw = {c.word, QStringLiteral("r"), QStringLiteral("m")};
        finishWord(word, defaultColumnOrder, measure);
        EXPECT_EQ(word.word, c.inPlay) << c.word.toStdString();
        EXPECT_EQ(word.pileWord, c.inPile) << c.word.toStdString();
        EXPECT_EQ(word.pileWidth, measure(0, c.inPile)) << c.word.toStdString();
        EXPECT_LE(word.pileWidth, correctPileRoom) << c.word.toStdString();
    }
}

// Words and readings are fitted to the room before the next column as meanings are: a reading of
// 18 kana or a word of 15 CJK characters (16 pixels each) would run over the next column.
TEST_F(SkarvelLevelFileTest, WordsAndReadingsFitTheRoomBeforeTheirNextColumn)
{
    const QString kana = QStringLiteral("ありがとうございますよろしくおねがい");
    const QString hanzi = QStringLiteral("中华人民共和国国务院新闻办公室");
    const TextMeasure sixteenPerUnit = [](int, const QString &text) { return int(text.size()) * 16; };
    const struct {
        int slot;
        QString text;
        int room;
        QString shown;
    } cases[] = {
        {0, hanzi, wordRoom, hanzi.left(8) + QStringLiteral("...")},
        {1, kana, readingRoom, kana.left(9) + QStringLiteral("...")},
        {2, kana, meaningRoom, kana.left(8) + QStringLiteral("...")},
        {0, hanzi.left(11), wordRoom, hanzi.left(11)},
        {1, kana.left(12), readingRoom, kana.left(12)},
    };
    for (const auto &c : cases) {
        BlockSet word;
        word.raw = {QStringLiteral("w"), QStringLiteral("r"), QStringLiteral("m")};
        word.raw[std::size_t(c.slot)] = c.text;
        finishWord(word, defaultColumnOrder, sixteenPerUnit);
        EXPECT_EQ(word.shown(c.slot), c.shown) << "slot " << c.slot;
        EXPECT_LE(word.width(c.slot), c.room) << "slot " << c.slot;
    }
}

TEST_F(SkarvelLevelFileTest, LineEndsByteOrderMarkAndEndOfFileByte)
{
    const Level bom = load(write("bom.lvl", "\xEF\xBB\xBF" "a|b|c\r\nd|e|f"));
    ASSERT_EQ(bom.blocks.size(), 2);
    EXPECT_EQ(bom.blocks[0].word, QString(QChar(0xFEFF)) + QLatin1Char('a'));
    EXPECT_EQ(bom.blocks[1].word, QStringLiteral("d"));

    // Linux (LF), Windows (CR LF) and old Mac (CR) line ends, also mixed in one file.
    for (const QByteArray &bytes : {QByteArray("a|b|c\nd|e|f\n"), QByteArray("a|b|c\r\nd|e|f"),
                                    QByteArray("a|b|c\rd|e|f\r"), QByteArray("a|b|c\r\n\nd|e|f\n")}) {
        const Level level = load(write("lf.lvl", bytes));
        const qsizetype expected = bytes.contains("\n\n") ? 3 : 2;
        ASSERT_EQ(level.blocks.size(), expected) << bytes.toHex().constData();
        EXPECT_EQ(level.blocks.first().meaning, QStringLiteral("c"));
        EXPECT_EQ(level.blocks.last().word, QStringLiteral("d"));
        EXPECT_EQ(level.blocks.last().meaning, QStringLiteral("f"));
    }

    const Level eof = load(write("eof.lvl", "a|b|c\r\n\x1A" "d|e|f\r\n"));
    EXPECT_EQ(eof.blocks.size(), 1);

    EXPECT_TRUE(load(write("empty.lvl", "")).blocks.isEmpty());
}

TEST_F(SkarvelLevelFileTest, ColumnOrderPlacesFieldsAndWritesThemBackInFileOrder)
{
    const ColumnOrder order{1, 2, 0}; // meaning pushed, word first column, reading second
    const Level level = load(write("o.lvl", "水|shuǐ|water|2|1\r\n"), order);
    ASSERT_EQ(level.blocks.size(), 1);
    EXPECT_EQ(level.blocks[0].word, QStringLiteral("water"));
    EXPECT_EQ(level.blocks[0].reading, QStringLiteral("水"));
    EXPECT_EQ(level.blocks[0].meaning, QStringLiteral("shuǐ"));
    EXPECT_EQ(writeLevelLine(level.blocks[0], order), QByteArray("水|shuǐ|water|2|1\r\n"));
}

TEST_F(SkarvelLevelFileTest, StudyListsParseTheirOwnSeparatorAndEncoding)
{
    const Level cmk = load(write("cmorwick/l.cmk", "我@wǒ@I@extra\r\nsolo\r\n"));
    ASSERT_EQ(cmk.blocks.size(), 2);
    EXPECT_EQ(cmk.blocks[0].meaning, QStringLiteral("I"));
    EXPECT_EQ(writeLevelLine(cmk.blocks[0], defaultColumnOrder), QByteArray("我|wǒ|I|0|0\r\n"));
    EXPECT_TRUE(cmk.blocks[1].reading.isEmpty() && cmk.blocks[1].meaning.isEmpty());

    sjis.set(0x8340, u'\x30A1');
    sjis.set(0x61, u'a');
    const Level bfg = load(write("jmorwick/l.bfg", "\x83\x40@a@a\r\n"));
    ASSERT_EQ(bfg.blocks.size(), 1);
    EXPECT_EQ(bfg.blocks[0].word, QString(QChar(0x30A1)));
    EXPECT_EQ(bfg.blocks[0].reading, QStringLiteral("a"));
}

TEST_F(SkarvelLevelFileTest, CharactersBeyondTheBmpSurviveASave)
{
    // 𠀀 and an emoji as four-byte UTF-8, as every editor writes them, with LF line ends.
    const QByteArray line = "\xF0\xA0\x80\x80|\xF0\x9F\x98\x80 ok|meaning";
    const Level level = load(write("wide.lvl", line + "\n"));
    ASSERT_EQ(level.blocks.size(), 1);
    EXPECT_EQ(level.blocks[0].word, QString::fromUtf16(u"\xD840\xDC00"));
    EXPECT_EQ(level.blocks[0].reading, QString::fromUtf16(u"\xD83D\xDE00 ok"));
    ASSERT_TRUE(writeLevelFile(dir.filePath("wide.lvl"), {&level.blocks[0]}, defaultColumnOrder));
    EXPECT_EQ(read("wide.lvl"), line + "|0|0\r\n");
}

TEST_F(SkarvelLevelFileTest, MissingFileAsksForAnotherAndCancelGivesNoWords)
{
    const QString other = write("other.lvl", "a|b|c\r\n");
    const QString gone = dir.filePath("gone.lvl");
    Level picked(gone, LevelKind::Level, defaultColumnOrder, &sjis, tenPerUnit, [&](const QString &) { return other; });
    EXPECT_EQ(picked.blocks.size(), 1);
    EXPECT_EQ(picked.fileName, gone);
    Level cancelled(gone, LevelKind::Level, defaultColumnOrder, &sjis, tenPerUnit, [](const QString &) { return QString(); });
    EXPECT_TRUE(cancelled.blocks.isEmpty());
}

TEST_F(SkarvelLevelFileTest, StudyListSavesBesideItselfWithStats)
{
    EXPECT_EQ(levelSavePath(QStringLiteral("/p/jmorwick/Lesson 1.bfg")), QStringLiteral("/p/jmorwick/Lesson 1 (With Stats).lvl"));
    EXPECT_EQ(levelSavePath(QStringLiteral("/p/x.CMK")), QStringLiteral("/p/x (With Stats).lvl"));
    EXPECT_EQ(levelSavePath(QStringLiteral("/p/x.lvl")), QStringLiteral("/p/x.lvl"));
}

TEST_F(SkarvelLevelFileTest, FolderScanOrdersLevelsAndMenus)
{
    for (const char *name : {"b.lvl", "A.lvl", "c.LVL"})
        write(name, "x|y|z\r\n");
    write("jmorwick/Lesson 1.bfg", "a@b@c\r\n");
    write("jmorwick/Lesson 1 (With Stats).lvl", "a|b|c|1|0\r\n");
    write("cmorwick/z.cmk", "a@b@c\r\n");
    write("notes.txt", "ignored");
    const LevelCatalogue cat = scanLevelFolders(dir.path(), defaultColumnOrder, &sjis, tenPerUnit);
    ASSERT_EQ(cat.levels.size(), 6);
    QStringList main;
    for (const LevelMenuEntry &e : cat.mainMenu)
        main << e.name;
    EXPECT_EQ(main, (QStringList{"A", "b", "c"}));
    ASSERT_EQ(cat.japaneseMenu.size(), 2);
    EXPECT_EQ(cat.japaneseMenu[0].name, QStringLiteral("Lesson 1"));
    EXPECT_EQ(cat.japaneseMenu[1].name, QStringLiteral("Lesson 1 (With Stats)"));
    // Study lists come before the level files of their folder in the level list.
    EXPECT_LT(cat.japaneseMenu[0].index, cat.japaneseMenu[1].index);
    ASSERT_EQ(cat.chineseMenu.size(), 1);
    EXPECT_EQ(cat.levels[cat.chineseMenu[0].index].name(), QStringLiteral("z"));
    for (const LevelMenuEntry &e : cat.mainMenu)
        EXPECT_EQ(cat.levels[e.index].name(), e.name);
}

TEST_F(SkarvelLevelFileTest, ExportLineMatchesTheGameFormat)
{
    const QByteArray line = levelExportLine(QStringLiteral("水"), QStringLiteral("shuǐ"), QStringLiteral("water|wet\r\n"));
    EXPECT_EQ(line, QByteArray("水|shuǐ|water/wet  \r\n"));
    const QString path = write("exp.lvl", line);
    const Level level = load(path);
    ASSERT_EQ(level.blocks.size(), 1);
    EXPECT_EQ(level.blocks[0].meaning, QStringLiteral("water/wet  "));
}
