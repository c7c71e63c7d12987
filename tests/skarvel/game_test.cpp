/*
 * Plays the penguin word game without a window, calling its frame step directly and comparing the
 * public state with worked numbers. A test builds a level from hand-made words, gives it to a game
 * with chosen settings and a replayed random source, selects the level and then runs frames. A
 * word is pushed to the reading column (stage 0) and then to the meaning column (stage 1); the row
 * it stands in at each column decides between going on and a miss. Pauses are counted in frames,
 * 25 to the second, and the frame that judges a word already runs the first frame of its pause.
 * Saved counts are read back from a temporary folder, and the last tests drive the sea and snow
 * effects with no game at all.
 */
#include "game.h"
#include "gamerandom.h"
#include "inifile/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace skarvel;

namespace {

// Widths are 10 pixels for each UTF-16 unit, so no font is needed and expected positions can be
// worked out by hand: "水" is 10 wide and "shui" 40. A character outside the basic plane counts as
// two units here.
BlockSet makeWord(const QString &word, const QString &reading, const QString &meaning, int misses = 0, int corrects = 0)
{
    BlockSet w;
    w.raw = {word, reading, meaning};
    w.word = word;
    w.reading = reading;
    w.meaning = meaning;
    w.wordWidth = quint16(word.size() * 10);
    w.readingWidth = quint16(reading.size() * 10);
    w.meaningWidth = quint16(meaning.size() * 10);
    w.misses = misses;
    w.corrects = corrects;
    return w;
}

// googletest builds a new fixture for each test, so files and random values do not carry over from
// one to the next. The random source is a member and therefore outlives the games, which are
// locals of the test bodies.
class SkarvelGameTest : public ::testing::Test {
protected:
    // Settings positions: rows 6 ("6" is position 2), speed "Ludicrous", both delays "1 Sec".
    GameSettings settings(int rowsPosition = 2) const
    {
        GameSettings s;
        s.positions = {2, 1, 1, 4, rowsPosition};
        return s;
    }
    // Only names a file in the temporary folder and does not create it, so a file found there
    // later was written by the game. Each word gets its place in the list as its source; the list
    // is taken by value, so the caller's words stay unnumbered.
    Level level(const QString &name, QList<BlockSet> words) const
    {
        Level l;
        l.fileName = dir.filePath(name);
        for (int i = 0; i < words.size(); ++i)
            words[i].source = i;
        l.blocks = words;
        return l;
    }
    Level threeWords() const
    {
        return level(QStringLiteral("three.lvl"),
                     {makeWord("水", "shui", "water"), makeWord("火", "huo", "fire"), makeWord("山", "shan", "hill")});
    }
    // Runs frames until the state leaves gsPlaying (at most a limit).
    static void runUntilJudged(Game &game, bool steerRight)
    {
        // The loop watches the sum of the counts as well as the state: with a delay of 0 the pause
        // begins and ends inside one frame, and the state is gsPlaying again when frame() returns.
        const int judged = game.missCount + game.correctCount;
        for (int i = 0; i < 2000 && game.state == gsPlaying && game.missCount + game.correctCount == judged; ++i) {
            if (steerRight) {
                // The row is set anew before each frame because the target changes from the
                // reading row to the meaning row when the stage goes from 0 to 1. A word must be
                // on push here, as the pointer is not tested.
                const BlockSet *w = game.pushedWord();
                game.row = game.stage == 0 ? w->readingRow : w->meaningRow;
            }
            game.frame({});
        }
    }
    // Picks row 0, or row 1 when row 0 is the right one, for the current stage only. Call it again
    // after the stage or the word changes, since the new target may be the row chosen before.
    static void wrongRow(Game &game)
    {
        const BlockSet *w = game.pushedWord();
        const int target = game.stage == 0 ? w->readingRow : w->meaningRow;
        game.row = std::uint16_t(target == 0 ? 1 : 0);
    }
    // A miss with no pause: found and ended in one frame, with its first frame's effects (pieces
    // fly, the penguin is sad) and the word counted.
    static void expectMissEndedInOneFrame(const Game &game)
    {
        EXPECT_EQ(game.state, gsPlaying);
        EXPECT_EQ(game.missCount, 1);
        EXPECT_EQ(game.penguin.animation, Penguin::Sad);
        EXPECT_FALSE(game.pieces.isEmpty());
    }
    QByteArray read(const QString &name) const
    {
        QFile f(dir.filePath(name));
        // A file that cannot be opened reads as empty, so a missing save shows up as wrong content
        // or a wrong line count.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    ReplayRandom random{{0}};
};

} // namespace

TEST_F(SkarvelGameTest, NewGameStartsAtTheTitleWithItsSettings)
{
    GameSettings s;
    s.positions = {2, 2, 2, 1, 6};
    Game game(s, {}, random);
    EXPECT_EQ(game.state, gsTitle);
    EXPECT_EQ(game.missPercent, 75);
    // Position 2 of a delay stands for 2 seconds, which is 50 frames.
    EXPECT_EQ(game.missDelay, 50);
    EXPECT_EQ(game.correctDelay, 50);
    EXPECT_EQ(game.stepDelay, 6);
    EXPECT_EQ(game.rows, 10);
    EXPECT_EQ(game.effects.waterTop, 180);
    // The push animation runs at the pace of the steps: its period equals the step delay of 6
    // checked above.
    EXPECT_EQ(game.penguin.animations[Penguin::Push].period, 6);
    game.frame({});
    EXPECT_EQ(game.penguin.animation, Penguin::Walk);
    EXPECT_EQ(game.penguin.y, 480 - 33);
}

TEST_F(SkarvelGameTest, ThreeWordsOnSixRowsAndADecoyAfterARightAnswer)
{
    Game game(settings(), {threeWords()}, random);
    game.selectLevel(0);
    EXPECT_EQ(game.state, gsPlaying);
    EXPECT_EQ(game.activePile.size(), 3);
    EXPECT_EQ(game.board.size(), 3);
    EXPECT_EQ(game.row, 1);
    EXPECT_EQ(game.blockX, 10);
    QList<int> readingRows, meaningRows;
    for (const BlockSet *w : game.board) {
        readingRows << w->readingRow;
        meaningRows << w->meaningRow;
    }
    // Sorted because the order of the deal does not matter here, only that three words fill rows
    // 0, 1 and 2 once in each column, though six rows are allowed.
    std::sort(readingRows.begin(), readingRows.end());
    std::sort(meaningRows.begin(), meaningRows.end());
    EXPECT_EQ(readingRows, (QList<int>{0, 1, 2}));
    EXPECT_EQ(meaningRows, (QList<int>{0, 1, 2}));

    // Kept to find the same word by its address after the join, when it is no longer the pushed
    // one.
    const BlockSet *answered = game.pushedWord();
    runUntilJudged(game, true);
    EXPECT_EQ(game.state, gsCorrect);
    EXPECT_EQ(game.penguin.animation, Penguin::Happy);
    // Starts at 1 because the frame that judged the answer, run inside runUntilJudged, was the
    // first of the pause. With a delay of 25 frames the whole comes to 26.
    int frames = 1;
    while (game.state == gsCorrect) {
        game.frame({});
        ++frames;
    }
    EXPECT_EQ(frames, 26); // the delay and the frame of the join
    EXPECT_EQ(game.state, gsPlaying);
    EXPECT_EQ(game.correctCount, 1);
    EXPECT_EQ(game.activePile.size(), 2);
    EXPECT_EQ(game.board.size(), 3);
    // The answered word has left the active pile (3 to 2) but still stands on the board as a
    // decoy, so the board keeps its three rows. The cast is needed because the board holds
    // pointers to non-const words.
    EXPECT_TRUE(game.board.contains(const_cast<BlockSet *>(answered)));
    EXPECT_EQ(game.blocksLeft(), 2);
}

// With statistics on, the word with 3 misses against 1 right answer starts in the missed pile,
// while the one at 1 against 1 starts in the active pile. With statistics off both are active,
// whatever their counts.
TEST_F(SkarvelGameTest, StatisticsDecideTheStartingPile)
{
    const Level stats = level(QStringLiteral("s.lvl"), {makeWord("a", "b", "c", 3, 1), makeWord("d", "e", "f", 1, 1)});
    for (bool useStats : {true, false}) {
        GameSettings s = settings();
        s.useStats = useStats;
        s.positions[MissPercent] = 0; // 25%
        random.setValues({99});       // never draws from the missed pile in a try
        Game game(s, {stats}, random);
        game.selectLevel(0);
        EXPECT_EQ(game.activePile.size(), useStats ? 1 : 2) << useStats;
        ASSERT_EQ(game.missedPile.size(), useStats ? 1 : 0);
        if (useStats) {
            EXPECT_EQ(game.missedPile[0]->misses, 3);
        }
    }
}

// Both words start as missed ones and the replayed 99 fails each 25% draw, so chance alone would
// deal nothing. One word must still be dealt, or there would be no block to push.
TEST_F(SkarvelGameTest, DealAlwaysLeavesAWordToPushWhenOnlyMissedWordsRemain)
{
    GameSettings s = settings();
    s.positions[MissPercent] = 0; // 25%
    random.setValues({99});
    const Level missedOnly = level(QStringLiteral("m.lvl"), {makeWord("a", "b", "c", 5, 0), makeWord("d", "e", "f", 5, 0)});
    Game game(s, {missedOnly}, random);
    game.selectLevel(0);
    EXPECT_EQ(game.state, gsPlaying);
    ASSERT_EQ(game.activePile.size(), 1);
    EXPECT_NE(game.pushedWord(), nullptr);
}

TEST_F(SkarvelGameTest, FullMissPercentDealsFromTheMissedPileFirst)
{
    GameSettings s = settings();
    s.positions[MissPercent] = 5; // 100%
    const Level mixed = level(QStringLiteral("x.lvl"),
                              {makeWord("a", "b", "c", 2, 0), makeWord("d", "e", "f"), makeWord("g", "h", "i", 4, 1)});
    s.positions[BoardRows] = 0; // 4 rows
    Game game(s, {mixed}, random);
    // Set directly, below the 4 rows of the setting, and before selectLevel, which deals by it.
    // With two places and two missed words, the unmissed word "d" must be left out.
    game.rows = 2;
    game.selectLevel(0);
    ASSERT_EQ(game.activePile.size(), 2);
    EXPECT_GT(game.activePile[0]->misses, 0);
    EXPECT_GT(game.activePile[1]->misses, 0);
}

TEST_F(SkarvelGameTest, ReadingColumnJoinsInTheRightRowAndMissesInAWrongOne)
{
    Game game(settings(), {threeWords()}, random);
    game.selectLevel(0);
    game.row = game.pushedWord()->readingRow;
    Input right;
    right.right = true;
    int frames = 0;
    // The limit of 200 frames keeps a block that never joins from hanging the test; the stage
    // check after the loop then fails instead.
    while (game.stage == 0 && game.state == gsPlaying && frames++ < 200)
        game.frame(right);
    EXPECT_EQ(game.stage, 1);
    // Right was held all the way, so these two lines show that the join takes away the speed
    // gained and gives back the chosen step delay.
    EXPECT_EQ(game.speed, 1);
    EXPECT_EQ(game.stepDelay, game.speedSetting);
    const BlockSet *w = game.pushedWord();
    // The joined block is word, reading and a gap of 10: for "水" with "shui" that is 10 + 40 + 10
    // = 60.
    EXPECT_EQ(game.blockWidth, w->wordWidth + w->readingWidth + 10);

    Game other(settings(), {threeWords()}, random);
    other.selectLevel(0);
    wrongRow(other);
    runUntilJudged(other, false);
    EXPECT_EQ(other.state, gsMissed);
    EXPECT_EQ(other.stage, 0);
}

// The widest word and reading the level reader lets through still give the learner steps to
// steer before each column, and the red answer of a miss stays on the board.
TEST_F(SkarvelGameTest, WidestFittedWordIsPushedSomeStepsBeforeEachColumn)
{
    BlockSet wide;
    wide.raw = {QStringLiteral("中华人民共和国国务院新闻办公室"), QStringLiteral("ありがとうございますよろしくおねがい"),
                QStringLiteral("water")};
    // At 16 pixels a unit the word is cut to 8 characters and three dots, 11 units or 176 pixels,
    // and the reading to 9 and three dots, 12 units or 192 pixels. Unlike makeWord, this goes
    // through the real fitting.
    finishWord(wide, defaultColumnOrder, [](int, const QString &text) { return int(text.size()) * 16; });
    Game game(settings(), {level(QStringLiteral("wide.lvl"), {wide})}, random);
    game.selectLevel(0);
    const BlockSet *w = game.pushedWord();
    ASSERT_NE(w, nullptr);
    // A new block's front: its start, its text and the margin.
    EXPECT_GE(Game::readingColumn - (game.blockX + w->wordWidth + 10), 20);
    // Here 215 - 176 leaves 39 pixels at the left edge; the check at the meaning column below
    // leaves 435 - 176 - 192 = 67.
    EXPECT_GE(215 - w->wordWidth, 0); // the red word of a miss at the reading column
    game.row = w->readingRow;
    game.frame({});
    EXPECT_EQ(game.state, gsPlaying);
    EXPECT_EQ(game.stage, 0);
    int frames = 0;
    while (game.stage == 0 && game.state == gsPlaying && frames++ < 2000)
        game.frame({});
    // An assertion that stops the test, because the block's width includes the reading only after
    // the join.
    ASSERT_EQ(game.stage, 1);
    // Joined with its reading, the block's front again stands before the meaning column.
    EXPECT_GE(Game::meaningColumn - (game.blockX + game.blockWidth + 10), 10);
    EXPECT_GE(435 - w->wordWidth - w->readingWidth, 0); // the red word of a miss at the meaning column
}

TEST_F(SkarvelGameTest, HoldingRightSpeedsUpEveryFrame)
{
    GameSettings s = settings();
    s.positions[PenguinSpeed] = 1; // 6 frames a step
    Game game(s, {threeWords()}, random);
    game.selectLevel(0);
    // Clears any wait left from the start of the level, so that the very first frame takes the
    // key.
    game.keyCountdown = 0;
    Input right;
    right.right = true;
    game.frame(right);
    EXPECT_EQ(game.speed, 6);
    EXPECT_EQ(game.stepDelay, 0);
    game.frame(right);
    // Each frame with right held adds 5 to the speed, 1 to 6 to 11, with no frames of waiting in
    // between.
    EXPECT_EQ(game.speed, 11);
}

TEST_F(SkarvelGameTest, UpIsTestedBeforeDownAndKeysRepeatEveryFourFrames)
{
    Game game(settings(), {threeWords()}, random);
    game.selectLevel(0);
    game.keyCountdown = 0;
    Input both;
    both.up = both.down = true;
    game.frame(both);
    EXPECT_EQ(game.row, 0);
    // The accepted key sets the countdown to the full repeat and the same frame already takes one
    // off. With a repeat of 4 it stands at 3, so three frames refuse the key and the fourth takes
    // it.
    EXPECT_EQ(game.keyCountdown, game.keyRepeat - 1);
    Input down;
    down.down = true;
    for (int i = 0; i < 3; ++i)
        game.frame(down);
    EXPECT_EQ(game.row, 0); // refused until the countdown has run out
    game.frame(down);
    EXPECT_EQ(game.row, 1);
    game.row = 2;
    game.keyCountdown = 0;
    game.frame(down);
    // Three words fill only rows 0 to 2, so row 2 is the last one even though the setting allows
    // six.
    EXPECT_EQ(game.row, 2); // the last row
}

TEST_F(SkarvelGameTest, MissPauseLastsTheDelayPlusOneFrame)
{
    GameSettings s = settings();
    s.positions[MissPause] = 1; // 1 Sec
    Game game(s, {threeWords()}, random);
    game.selectLevel(0);
    wrongRow(game);
    runUntilJudged(game, false);
    ASSERT_EQ(game.state, gsMissed);
    // The frame of the miss already ran the first pause frame: pieces, sad penguin.
    EXPECT_EQ(game.penguin.animation, Penguin::Sad);
    EXPECT_EQ(game.pieces.size(), 1);
    // The delay of 25 frames less the one already run in the frame of the miss.
    EXPECT_EQ(game.missCountdown, 24);
    int frames = 1;
    while (game.state == gsMissed) {
        game.frame({});
        ++frames;
    }
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(game.missCount, 1);
    EXPECT_EQ(game.blocksLeft(), 3); // the missed word comes back
}

// With a delay of 0 the game is playing again when the judging frame returns, so the miss can be
// seen only by what it leaves: the count, the sad penguin and the flying pieces.
TEST_F(SkarvelGameTest, ZeroSecondDelayLastsOneFrameWithItsFirstFrameEffects)
{
    GameSettings s = settings();
    s.positions[MissPause] = 0;
    Game game(s, {threeWords()}, random);
    game.selectLevel(0);
    wrongRow(game);
    runUntilJudged(game, false);
    expectMissEndedInOneFrame(game);
}

TEST_F(SkarvelGameTest, DelaysChosenDuringPlayServeTheNextPause)
{
    // The player turns both delays from 1 second to 0 while a word is being pushed: the next
    // miss and the next right answer each last one frame and start with their effects.
    Game game(settings(), {threeWords()}, random);
    game.selectLevel(0);
    game.setMissDelaySeconds(0);
    game.setCorrectDelaySeconds(0);
    wrongRow(game);
    runUntilJudged(game, false);
    expectMissEndedInOneFrame(game);

    // Pieces of the miss may still be in the air; emptying the list makes the single piece counted
    // below belong to the right answer.
    game.pieces.clear();
    runUntilJudged(game, true);
    EXPECT_EQ(game.correctCount, 1);
    EXPECT_EQ(game.penguin.animation, Penguin::Happy);
    EXPECT_EQ(game.pieces.size(), 1);

    // A pause already running goes on from where it is.
    game.setMissDelaySeconds(1);
    wrongRow(game);
    runUntilJudged(game, false);
    ASSERT_EQ(game.state, gsMissed);
    EXPECT_EQ(game.missCountdown, 24);
    game.setMissDelaySeconds(10);
    // The new delay of 10 seconds would be 250 frames, but the running countdown stays at 24; only
    // the next pause takes the new value.
    EXPECT_EQ(game.missCountdown, 24);
}

TEST_F(SkarvelGameTest, ShatteredBlockBreaksIntoOnePiecePerCharacter)
{
    const Level l = level(QStringLiteral("p.lvl"), {makeWord("中文", "zhongwen", "Chinese")});
    Game game(settings(), {l}, random);
    game.selectLevel(0);
    // Set by hand so that the block counts as joined with its reading, without pushing it there: 2
    // characters of the word and 8 of the reading make 10 pieces.
    game.stage = 1;
    game.shatterBlock();
    ASSERT_EQ(game.pieces.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // The left half of the pieces flies left and the right half flies right; they start 10
        // pixels apart, from the block's left edge.
        EXPECT_EQ(game.pieces[i].dx, i < 5 ? -1 : 1) << i;
        EXPECT_EQ(game.pieces[i].x, game.blockX + 10 * i);
        EXPECT_EQ(game.pieces[i].width, 20);
    }
    EXPECT_EQ(game.pieces[0].text, QStringLiteral("中"));
    EXPECT_EQ(game.pieces[2].text, QStringLiteral("z"));
}

TEST_F(SkarvelGameTest, ShatteredBlockKeepsEveryCharacterWhole)
{
    // Characters outside the basic plane, an emoji with a skin tone and a letter with its accent
    // mark each make one piece, none of them half a character.
    const Level l = level(QStringLiteral("p.lvl"),
                          {makeWord(QStringLiteral("𠮷😀"), QStringLiteral("👍🏽e\u0301"), QStringLiteral("luck"))});
    Game game(settings(), {l}, random);
    game.selectLevel(0);
    game.stage = 1;
    game.shatterBlock();
    QStringList texts;
    for (const Chunk &piece : game.pieces)
        texts.append(piece.text);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("𠮷"), QStringLiteral("😀"), QStringLiteral("👍🏽"),
                                  QStringLiteral("e\u0301")}));
    ASSERT_EQ(game.pieces.size(), 4);
    EXPECT_EQ(game.pieces[1].dx, -1);
    EXPECT_EQ(game.pieces[2].dx, 1);
    // Places go by piece and not by UTF-16 unit: the fourth piece starts at 3 * 10, although the
    // three before it take up eight units.
    EXPECT_EQ(game.pieces[3].x, game.blockX + 30);
}

TEST_F(SkarvelGameTest, PiecesFallIntoTheSeaAndSplash)
{
    Game game(settings(), {threeWords()}, random);
    game.selectLevel(0);
    game.launchBlock();
    game.state = gsLevelComplete; // let the piece fly alone
    ASSERT_EQ(game.pieces.size(), 1);
    int frames = 0;
    while (!game.pieces.isEmpty() && frames++ < 200)
        game.frame({});
    EXPECT_TRUE(game.pieces.isEmpty());
    // Still readable because the loop stops right after the frame in which the last piece went
    // into the sea.
    EXPECT_EQ(game.splashesLastFrame, 1);
    EXPECT_EQ(game.effects.splashIndex, 10);
    EXPECT_NE(game.effects.bubbles[0].y, 0);
}

TEST_F(SkarvelGameTest, LevelCompletesAndSavesCountsThatSurviveReplay)
{
    Game game(settings(), {level(QStringLiteral("two.lvl"), {makeWord("a", "aa", "AA"), makeWord("b", "bb", "BB", 1, 0)})},
              random);
    // Without this the word "b", which comes with a miss already, would not have to start in the
    // active pile.
    game.setUseStats(false);
    game.selectLevel(0);
    // Miss twice, then answer everything.
    for (int i = 0; i < 2; ++i) {
        wrongRow(game);
        runUntilJudged(game, false);
        ASSERT_EQ(game.state, gsMissed);
        // The pause must run out before the next round, since wrongRow and runUntilJudged need a
        // word on push.
        while (game.state == gsMissed)
            game.frame({});
    }
    while (game.state == gsPlaying) {
        runUntilJudged(game, true);
        while (game.state == gsCorrect)
            game.frame({});
    }
    EXPECT_EQ(game.state, gsLevelComplete);
    EXPECT_EQ(game.missCount, 2);
    EXPECT_EQ(game.correctCount, 2);
    const QByteArray saved = read(QStringLiteral("two.lvl"));
    const QList<QByteArray> lines = saved.split('\n');
    int misses = 0, corrects = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.trimmed().split('|');
        // Skips the empty text after the last line end. A saved line has five fields, with the
        // misses fourth and the right answers fifth.
        if (f.size() == 5) {
            misses += f[3].toInt();
            corrects += f[4].toInt();
        }
    }
    // The saved misses are the one the word came with plus the two made here, added up over both
    // lines because either word may have been the one missed.
    EXPECT_EQ(misses, 1 + 2);
    EXPECT_EQ(corrects, 2);
    EXPECT_TRUE(saved.endsWith("\r\n"));

    // Playing the same level again starts from the saved counts, and counts run on across levels.
    game.selectLevel(0);
    int total = 0;
    // Summed over all three piles, since the counts decide where a word starts and a missed word
    // may lie in any of them.
    for (const BlockSet *w : game.activePile + game.unplayedPile + game.missedPile)
        total += w->misses;
    EXPECT_EQ(total, 3);
    // The game's own count is not set back by selectLevel, unlike the piles, which are dealt
    // again.
    EXPECT_EQ(game.missCount, 2);
}

TEST_F(SkarvelGameTest, StudyListSavesAsALevelFileWithStats)
{
    Level list = threeWords();
    list.fileName = dir.filePath(QStringLiteral("Lesson 1.bfg"));
    Game game(settings(), {list}, random);
    EXPECT_FALSE(game.saveLevelFile()); // nothing in play on the title screen
    game.selectLevel(0);
    ASSERT_TRUE(game.saveLevelFile());
    // The level in memory takes the new name too, so it now points to the .lvl file and no longer
    // to the study list.
    EXPECT_EQ(game.levels[0].fileName, dir.filePath(QStringLiteral("Lesson 1 (With Stats).lvl")));
    EXPECT_EQ(read(QStringLiteral("Lesson 1 (With Stats).lvl")).count("\r\n"), 3);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Lesson 1.bfg"))));
}

// Covers a level with a file name but no words and one with neither. Both are complete on
// selection, and the frames run afterwards must manage without a pushed word.
TEST_F(SkarvelGameTest, EmptyLevelCompletesAtOnceAndWritesNothing)
{
    Game game(settings(), {level(QStringLiteral("empty.lvl"), {}), Level()}, random);
    for (int index : {0, 1}) {
        game.selectLevel(index);
        EXPECT_EQ(game.state, gsLevelComplete);
        for (int i = 0; i < 3; ++i)
            game.frame({});
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.lvl"))));
    game.selectLevel(7); // no such level: nothing happens
    EXPECT_EQ(game.state, gsLevelComplete);
}

TEST(SkarvelEffects, BubblesIcebergsAndWaves)
{
    Effects fx(640, 480);
    // Fixed draws make the motion exact. A draw of 1 adds one pixel to a bubble's rise: the first
    // bubble goes from 0 to 1 a frame and the second from 2 to 3.
    ReplayRandom zero{{0}}, one{{1}};
    fx.bubbles[0] = {100, 470, 0, 3};
    fx.bubbles[1] = {100, 470, 0, 1};
    fx.advanceBubbles(zero);
    EXPECT_EQ(fx.bubbles[0].y, 470);
    EXPECT_EQ(fx.bubbles[1].y, 468);
    fx.advanceBubbles(one);
    EXPECT_EQ(fx.bubbles[0].y, 469);
    EXPECT_EQ(fx.bubbles[1].y, 465);

    // The four values fit half the argument, rounded down, plus one: for 5 that is 2 + 1 = 3.
    EXPECT_EQ(Effects::icebergScale(1), 1);
    EXPECT_EQ(Effects::icebergScale(2), 2);
    EXPECT_EQ(Effects::icebergScale(3), 2);
    EXPECT_EQ(Effects::icebergScale(5), 3);

    Iceberg &berg = fx.icebergs[0];
    berg = {10, 400, 1, 3, 3};
    for (int i = 0; i < 3; ++i)
        fx.advanceIcebergs(zero);
    // Three advances move this iceberg by a single pixel, so it does not drift on each call.
    EXPECT_EQ(berg.x, 11);

    // At phase 128 the waves swing by 21, 16 and 25 pixels around the water line.
    fx.wavePhase = 128;
    fx.waveShift = 64; // sin256(64) = 1 for the first pass at column 0
    EXPECT_EQ(fx.waveTop(0, 0), 21 + 180 + 230);
    fx.waveShift = 252; // the third pass at column 0 starts at angle 1284 + 64
    // The angles go round in 256 steps: 1284 + 252 = 1536 is six whole turns, which leaves 64,
    // where the sine is 1 and the full swing of 25 shows.
    EXPECT_EQ(fx.waveTop(2, 0), 25 + 180 + 230);
    fx.wavePhase = 0;
    fx.waveShift = 64;
    EXPECT_EQ(fx.waveTop(0, 0), -21 + 180 + 230); // upside down near phase 0
    fx.waveShift = 252;
    // At phase 0 the third pass lies flat on the water line at the same angle that gave its full
    // swing before, while the first pass is turned over.
    EXPECT_EQ(fx.waveTop(2, 0), 180 + 230);
}

TEST(SkarvelEffects, FlakesOffTheBoardAreMovedButNotDrawn)
{
    Effects fx(640, 480);
    ReplayRandom zero{{0}};
    fx.initSnow(zero);
    // A reference into the snow array, so the changes made here reach the flake that advanceSnow
    // moves.
    Snowflake &far = fx.snow[0][0];
    far.x = -100;
    far.y = -100;
    fx.advanceSnow(zero);
    EXPECT_FALSE(far.visible);
    // The flake still drifts by 0.1 while hidden, so it can come into view later. The flake
    // checked next shows that the others are not hidden with it.
    EXPECT_DOUBLE_EQ(far.x, -99.9);
    EXPECT_TRUE(fx.snow[5][5].visible);
}
