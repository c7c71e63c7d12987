/*
 * Runs the word game one frame at a time. selectLevel copies a level's words into piles, and
 * refillBoard deals a board from them and picks the word to push. frame then moves the block until
 * checkColumns finds a hit or a miss, plays out the pause for it, and has blockCorrect or
 * blockMissed move the word to its new pile and deal again. This goes on until only correct words
 * are left, when the level is saved. The piles and the board share pointers to words owned by
 * m_words, so they are valid only until newPiles runs.
 */
#include "game.h"

#include "gamerandom.h"
#include "textconv.h"

namespace skarvel {

// A meaning's ice block (its text and a margin of 10) ends at the board's right edge at the latest;
// a reading's block ends before the meaning column; a new pushed block's front (its text and
// margin, from where it starts) stands before the reading column, and so does the red answer of
// a miss at that column.
static_assert(Game::meaningColumn + meaningRoom + 10 <= Game::boardWidth);
static_assert(Game::readingColumn + readingRoom + 10 < Game::meaningColumn);
static_assert(Game::startX + wordRoom + 10 < Game::readingColumn);

Penguin::Penguin()
{
    // period, current, first, last, countdown per animation: walk, push, happy, sad, hidden
    animations[Walk] = {10, 7, 7, 10, 10};
    // The Game constructor and setSpeed replace this period with the speed setting, so the pushing
    // pictures keep pace with the block.
    animations[Push] = {3, 0, 0, 1, 3};
    animations[Happy] = {7, 5, 5, 6, 7};
    animations[Sad] = {10, 3, 3, 4, 10};
    animations[Hidden] = {0, 0, 0, 0, 0};
}

// Shows each picture for `period` calls: walking holds picture 7 for ten calls, then 8, 9 and 10,
// and starts again at 7. A current frame outside first to last also returns to first.
void Penguin::step(std::uint16_t frameCount, int boardWidth, int boardHeight)
{
    if (animation >= Hidden) {
        m_picture = -1;
        return;
    }
    PenguinAnimation &r = animations[animation];
    if (r.countdown <= 0) {
        r.countdown = r.period;
        r.frame = r.frame >= r.last || r.frame < r.first ? r.first : r.frame + 1;
    }
    m_picture = r.frame;
    r.countdown -= 1;
    if (animation == Walk) {
        // Walking covers one pixel every third frame, and past the right edge the penguin comes in
        // again from x -50.
        if (frameCount % 3 == 0) {
            x += 1;
            if (x > boardWidth)
                x = -50;
        }
        y = boardHeight - 33;
    }
}

Game::Game(const GameSettings &settings, QList<Level> levelList, GameRandom &random)
    : levels(std::move(levelList)), m_random(random)
{
    missPercent = settings.tag(MissPercent);
    // The pauses are counted down once a frame, hence the factor framesPerSecond.
    correctDelay = settings.tag(CorrectPause) * framesPerSecond;
    missDelay = settings.tag(MissPause) * framesPerSecond;
    stepDelay = speedSetting = settings.tag(PenguinSpeed);
    rows = settings.tag(BoardRows);
    m_useStats = settings.useStats;
    columnOrder = settings.columnOrder;
    newPiles();
    m_random.seedFromClock();
    effects.init(m_random);
    penguin.animations[Penguin::Push].period = stepDelay;
    state = gsTitle;
}

void Game::newPiles()
{
    board.clear();
    activePile.clear();
    unplayedPile.clear();
    correctPile.clear();
    missedPile.clear();
    // Last, because the lists above point at these words.
    m_words.clear();
}

void Game::setSpeed(int framesPerStep)
{
    stepDelay = speedSetting = framesPerStep;
    penguin.animations[Penguin::Push].period = stepDelay;
}

bool Game::levelInPlay() const
{
    return !activePile.isEmpty() || !unplayedPile.isEmpty() || !correctPile.isEmpty() || !missedPile.isEmpty();
}

// Gives null when currentIndex does not fit the board, as after newPiles, which empties the board
// but leaves the index as it was.
const BlockSet *Game::pushedWord() const
{
    if (currentIndex < 0 || currentIndex >= board.size())
        return nullptr;
    return board[currentIndex];
}

const Level *Game::currentLevel() const
{
    return levelIndex < levels.size() ? &levels[levelIndex] : nullptr;
}

void Game::selectLevel(int index)
{
    if (index < 0 || index >= levels.size())
        return;
    newPiles();
    for (const BlockSet &word : levels[index].blocks) {
        // Each word gets its own allocation, so the pointers in the piles stay good while m_words
        // grows. Play changes these copies; the level's own counts change only in saveLevelFile.
        m_words.push_back(std::make_unique<BlockSet>(word));
        BlockSet *copy = m_words.back().get();
        copy->readingRow = copy->meaningRow = 0;
        // With statistics on, a word with 3 misses and 2 corrects starts in the missed pile, while
        // 2 and 2 starts as unplayed.
        if (m_useStats && copy->misses > copy->corrects)
            missedPile.append(copy);
        else
            unplayedPile.append(copy);
    }
    shuffleList(unplayedPile);
    levelIndex = std::uint16_t(index);
    // Set before refillBoard, which changes it to gsLevelComplete when the level has no words.
    state = gsPlaying;
    refillBoard();
    stepDelay = stepCountdown = speedSetting;
    keyCountdown = keyRepeat;
    missCountdown = missDelay;
    correctCountdown = correctDelay;
    speed = 1;
}

void Game::shuffleList(QList<BlockSet *> &list)
{
    const int count = int(list.size());
    if (count < 2)
        return;
    for (int pass = 0; pass < 20; ++pass)
        for (int i = 0; i < count; ++i)
            list.swapItemsAt(i, m_random.below(count));
}

// Two separate shuffles give readings and meanings independent rows, each row from 0 to size - 1
// used once per column. This reorders the board, so an index into it taken earlier no longer names
// the same word.
void Game::assignBoardRows()
{
    shuffleList(board);
    for (int i = 0; i < board.size(); ++i)
        board[i]->readingRow = std::uint16_t(i);
    shuffleList(board);
    for (int i = 0; i < board.size(); ++i)
        board[i]->meaningRow = std::uint16_t(i);
}

// Tops up the active pile, fills the rest of the board with words already answered, and starts the
// next push. Words still active from the last round stay on the board.
void Game::refillBoard()
{
    for (int tries = 0; tries < rows; ++tries) {
        if (activePile.size() >= rows || (unplayedPile.isEmpty() && missedPile.isEmpty()))
            break;
        // With missPercent 30, a try takes a missed word about 30 times in 100 while there are
        // any. Otherwise it takes an unplayed word, or adds nothing when none is left.
        if (!missedPile.isEmpty() && m_random.below(100) < missPercent)
            activePile.append(missedPile.takeFirst());
        else if (!unplayedPile.isEmpty())
            activePile.append(unplayedPile.takeFirst());
    }
    // Every try may have passed over the missed pile: a level that is not complete always
    // has a word to push.
    if (activePile.isEmpty() && !missedPile.isEmpty())
        activePile.append(missedPile.takeFirst());
    if (activePile.isEmpty()) {
        levelComplete();
        return;
    }
    board = activePile;
    // Active and correct words are all that can be shown, so the board may stay shorter than
    // `rows` early or in a small level.
    const qsizetype candidates = activePile.size() + correctPile.size();
    int added = 0;
    while (!correctPile.isEmpty() && added < rows && activePile.size() < rows && board.size() < rows
           && board.size() < candidates) {
        // Drawing again until a word not yet on the board comes up is the same as drawing
        // among those words at once, and it always ends.
        QList<BlockSet *> free;
        for (BlockSet *word : std::as_const(correctPile))
            if (!board.contains(word))
                free.append(word);
        if (free.isEmpty())
            break;
        board.append(free[m_random.below(int(free.size()))]);
        ++added;
    }
    assignBoardRows();
    stepDelay = speedSetting;
    speed = 1;
    stage = 0;
    // The push starts in the middle: row 2 of five, row 2 of four.
    row = std::uint16_t(board.size() / 2);
    blockX = startX;
    // Drawn from the active pile, not the board, so a correct word shown as a filler is not pushed
    // again. Its index is looked up only now because assignBoardRows has reordered the board.
    BlockSet *next = activePile[m_random.below(int(activePile.size()))];
    currentIndex = int(board.indexOf(next));
    blockWidth = next->wordWidth;
}

void Game::levelComplete()
{
    state = gsLevelComplete;
    saveLevelFile();
}

void Game::blockMissed()
{
    BlockSet *word = board.value(currentIndex);
    if (!word)
        return;
    word->misses += 1;
    missCount += 1;
    // Missed words join at the end and are taken from the front, so those missed earlier come back
    // first.
    missedPile.append(word);
    activePile.removeOne(word);
    refillBoard();
}

void Game::blockCorrect()
{
    BlockSet *word = board.value(currentIndex);
    if (!word)
        return;
    word->corrects += 1;
    correctCount += 1;
    correctPile.append(word);
    activePile.removeOne(word);
    refillBoard();
}

void Game::moveBlock()
{
    blockX += speed;
}

// Compares the block's front edge with the two columns. Stage 0 has to pass the reading column
// first, so even a fast block that jumps beyond both columns in one step gets its meaning checked
// on a later step.
void Game::checkColumns()
{
    const BlockSet *word = pushedWord();
    if (!word)
        return;
    const int front = blockWidth + blockX + 10;
    if (stage == 0 && front > readingColumn) {
        if (row == word->readingRow) {
            // The block takes the reading along, which moves its front forward by the reading's
            // width and 10. Speed and delay return to normal, so a rush to the first column does
            // not carry on by itself to the second.
            blockWidth = std::uint16_t(blockWidth + word->readingWidth + 10);
            stage = 1;
            speed = 1;
            stepDelay = speedSetting;
        } else {
            state = gsMissed;
        }
    } else if (front > meaningColumn) {
        if (row == word->meaningRow) {
            blockWidth = std::uint16_t(blockWidth + word->meaningWidth + 10);
            stage = 2;
            state = gsCorrect;
        } else {
            state = gsMissed;
        }
    }
}

void Game::shatterBlock()
{
    const BlockSet *word = pushedWord();
    if (!word)
        return;
    // After stage 0 the reading is already part of the block, so it breaks up too.
    const QString text = stage != 0 ? word->word + word->reading : word->word;
    // One piece per character as the learner sees it: a surrogate pair (𠮷, an emoji) or a
    // character with its combining marks stays whole.
    const QStringList characters = visibleCharacters(text);
    const int n = int(characters.size());
    for (int i = 1; i <= n; ++i) {
        Chunk piece;
        piece.text = characters[i - 1];
        piece.width = 20;
        piece.x = blockX + 10 * (i - 1);
        piece.y = rowY(row);
        // The halves fly apart: of five pieces, 1 and 2 go left and 3 to 5 go right.
        piece.dx = i > n / 2 ? 1 : -1;
        piece.dy = -(m_random.below(10) + 5);
        piece.iceX = piece.x;
        piece.iceY = piece.y;
        pieces.append(piece);
    }
}

void Game::launchBlock()
{
    const BlockSet *word = pushedWord();
    if (!word)
        return;
    Chunk piece;
    piece.text = word->word + QLatin1Char(' ') + word->reading + QLatin1Char(' ') + word->meaning;
    piece.width = word->wordWidth + word->readingWidth + word->meaningWidth + 20;
    piece.x = piece.iceX = blockX;
    piece.y = piece.iceY = rowY(row);
    piece.dx = 7;
    piece.dy = -5;
    pieces.append(piece);
}

// Moves each piece one step, then adds 1 to dy as gravity. From dy -5 a piece climbs 5, 4, 3, 2
// and 1, peaks 15 pixels up and then falls. frame calls this twice, and only the first call
// records the ice position, which therefore trails the text by one step.
void Game::movePieces(bool recordIce)
{
    for (Chunk &piece : pieces) {
        piece.x += piece.dx;
        piece.y += piece.dy;
        piece.dy += 1;
        if (recordIce) {
            piece.iceX = piece.x;
            piece.iceY = piece.y;
        }
    }
}

// The order matters: the penguin's picture is chosen before the state is handled, so an animation
// set below shows from the next frame, while a hit or miss found by checkColumns starts its pause
// in this same frame.
void Game::frame(const Input &input)
{
    frameCount = std::uint16_t(frameCount + 1);

    splashesLastFrame = 0;
    for (qsizetype i = 0; i < pieces.size();) {
        if (pieces[i].y > boardHeight) {
            effects.startSplash(pieces[i].x, m_random);
            // The index stays put after a removal, since the next piece has moved into this place.
            pieces.removeAt(i);
            ++splashesLastFrame;
        } else {
            ++i;
        }
    }
    movePieces(true);

    if (state == gsTitle)
        penguin.animation = Penguin::Walk;
    penguin.step(frameCount, boardWidth, boardHeight);

    if (state == gsPlaying) {
        penguin.animation = Penguin::Push;
        // Goes below zero while no key is held, so a fresh press acts at once; a held up or down
        // key then moves one row every keyRepeat frames.
        if (keyCountdown <= 0) {
            if (input.up && row > 0) {
                row -= 1;
                keyCountdown = keyRepeat;
            } else if (input.down && row < board.size() - 1) {
                row += 1;
                keyCountdown = keyRepeat;
            } else if (input.right) {
                // Right does not restart the key countdown, so holding it speeds the block up
                // every frame, 1, 6, 11 and so on, and drops the wait between steps.
                speed = std::uint16_t(speed + 5);
                stepDelay = 0;
            }
        }
        keyCountdown -= 1;
        if (stepCountdown > 0) {
            stepCountdown -= 1;
        } else {
            moveBlock();
            checkColumns();
            // Set after checkColumns so that a delay restored there counts at once. A delay of 3
            // means a step every fourth frame.
            stepCountdown = stepDelay;
            penguin.x = blockX - 20;
            penguin.y = rowY(row) - 7;
        }
    }
    if (state == gsMissed) {
        // A full countdown marks the first frame of the pause, so the sad penguin and the
        // shattering happen once per miss. The countdown must be full again before the next miss,
        // which the branch below sees to.
        if (missCountdown == missDelay) {
            penguin.animation = Penguin::Sad;
            penguin.x -= 30;
            shatterBlock();
        }
        if (missCountdown > 0) {
            missCountdown -= 1;
        } else {
            missCountdown = missDelay;
            state = gsPlaying;
            blockMissed();
        }
    }
    if (state == gsCorrect) {
        if (correctCountdown == correctDelay) {
            penguin.animation = Penguin::Happy;
            penguin.x -= 40;
            penguin.y -= 23;
            launchBlock();
        }
        if (correctCountdown > 0) {
            correctCountdown -= 1;
        } else {
            correctCountdown = correctDelay;
            // Comes before blockCorrect, whose refill may end the level; set afterwards, it would
            // overwrite gsLevelComplete.
            state = gsPlaying;
            blockCorrect();
        }
    }
    movePieces(false);
}

// Writes all words of the level in play, whichever pile they are in, and returns false when there
// is no such level or the write fails. The level's file name and counts change only after a
// successful write.
bool Game::saveLevelFile()
{
    if (!levelInPlay() || levelIndex >= levels.size())
        return false;
    Level &level = levels[levelIndex];
    const QString path = levelSavePath(level.fileName);
    QList<const BlockSet *> words;
    for (const QList<BlockSet *> *pile : {&activePile, &unplayedPile, &correctPile, &missedPile})
        for (const BlockSet *word : *pile)
            words.append(word);
    if (!writeLevelFile(path, words, columnOrder))
        return false;
    level.fileName = path;
    // The level takes up the saved counts, so a later play and save of it keeps them.
    for (const BlockSet *word : words)
        if (word->source >= 0 && word->source < level.blocks.size()) {
            level.blocks[word->source].misses = word->misses;
            level.blocks[word->source].corrects = word->corrects;
        }
    return true;
}

} // namespace skarvel
