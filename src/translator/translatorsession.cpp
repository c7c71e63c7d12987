/*
 * Turns a clipboard page into a strip of cells, finds the word or character at a cell, and shows,
 * marks and speaks it. PastePage fills m_strip and the parallel m_codes; lookups match words in
 * m_codes, mark the cells found, and speech collects the marked cells and moves CurrentCell behind
 * them. Pasting, lookups and reading aloud run between enter() and leave(), because they let
 * window events run midway and must not overlap. Since those events may also destroy the session,
 * a QPointer is checked before members are used again.
 */
#include "translator/translatorsession.h"

#include "common/charcodelist.h"
#include "common/speechcomponent.h"
#include "common/worddatabase.h"
#include "dictionary/studylistsaver.h"
#include "input/pinyintrans.h"
#include "platform/messages.h"
#include "translator/translatortexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <utility>

namespace brivola {

namespace {
// The separator goes on every item, the outermost included: "a" and "b" with " ," before them give
// " ,a ,b", and with " ," after them "a ,b ,".
QString joined(const QStringList &items, const QString &before, const QString &after)
{
    QString out;
    for (const QString &item : items)
        out += before + item + after;
    return out;
}
} // namespace

TranslatorSession::TranslatorSession(Options options, QObject *parent) : QObject(parent), m_options(std::move(options)) {}

TranslatorSession::~TranslatorSession() = default;

void TranslatorSession::load(const QString &listTable)
{
    m_listTable = listTable;
    // The result is not needed here: with a database missing, lookups find nothing and pasting
    // still works.
    m_dictionary.open();
    m_speech = new SpeechComponent(SpeechOptions::forWindow(m_options.speechWindow), this);
    connect(m_speech, &SpeechComponent::wordReached, this, &TranslatorSession::WordReached);
    m_speech->InitVoice();
}

void TranslatorSession::readKeysAside()
{
    // The callback is queued to this object's thread, so it cannot run before the flag has been
    // assigned. When nothing is read aside, the flag is false and keysRead is not called.
    m_readingKeys = m_dictionary.readKeysAside(this, [this] { keysRead(); });
}

void TranslatorSession::keysRead()
{
    // Cleared first, since enter() turns lookups away while it is set, and that would include the
    // deferred one started below.
    m_readingKeys = false;
    m_dictionary.segmenter(); // takes the keys over from the reader, which has ended
    if (std::exchange(m_cellsAwaitKeys, false)) {
        for (int i = 0; i < m_strip.count(); ++i) {
            StripCell &cell = m_strip.cell(i);
            // Picks out the surrogate pairs of a page pasted during the reading: they have no unit
            // and two code units of text. The others got their codes in PastePage.
            if (cell.unit == 0 && cell.text.size() == 2 && cell.text.at(0).isHighSurrogate())
                if (const char16_t traditional = m_dictionary.segmenter().index().traditionalOf(
                        QChar::surrogateToUcs4(cell.text.at(0), cell.text.at(1))))
                    cell.traditionalCode = CharCode::hexCharCode(QChar(traditional));
        }
        // m_codes was built when these cells had no traditional form yet, so their words could not
        // be matched.
        rebuildCodes();
    }
    // While an action is running, the deferred one stays in its slot, and leave() starts it.
    if (!m_busy && m_deferred) {
        const std::function<void()> next = std::exchange(m_deferred, {});
        next();
    }
}

void TranslatorSession::setRowWidth(int twips)
{
    if (twips == m_strip.rowWidth())
        return;
    m_strip.layout(twips);
    emit stripChanged();
}

// True obliges the caller to call leave() on each way out, unless the session is gone; after false
// it must return without leave(). A refused call is kept in a single slot, so a later one replaces
// an earlier one. Without `deferred`, a refused call is simply dropped.
bool TranslatorSession::enter(std::function<void()> deferred)
{
    // Only a paste goes on while the keys are read (it needs none); a lookup waits for them.
    if (m_busy || (deferred && m_readingKeys)) {
        if (deferred)
            m_deferred = std::move(deferred);
        return false;
    }
    m_busy = true;
    return true;
}

void TranslatorSession::leave()
{
    // Cleared before the deferred action starts, or its own enter() would refuse it and put it
    // back.
    m_busy = false;
    if (m_deferred) {
        // The slot is emptied before the call, so that the action can itself leave a new one
        // there. idle() is kept for when nothing was waiting.
        const std::function<void()> next = std::exchange(m_deferred, {});
        next();
        return;
    }
    emit idle();
}

// Slots of this session can run inside this call, Stop() among them, and the session may be
// destroyed in it. Callers therefore check their QPointer afterwards.
void TranslatorSession::yield() { QCoreApplication::processEvents(); }

// Keeps one code per cell at the same index, which lets word spans found in m_codes be used
// directly on m_strip. It has to run again after the cells or their traditional codes change.
void TranslatorSession::rebuildCodes()
{
    m_codes.clear();
    m_codes.reserve(m_strip.count());
    for (const StripCell &c : m_strip.cells()) {
        // A character the character database lacks is part of no word.
        const int code = WordSegmenter::codeOf(c.cellCode());
        m_codes.append(code == WordSegmenter::Empty ? WordSegmenter::Unknown : code);
    }
}

bool TranslatorSession::PastePage(Clipboard &clipboard)
{
    const QString rtf = clipboard.rtf();
    // Plain text is fetched only when there is no RTF or the RTF lacks the marker; otherwise it
    // stays empty.
    const QString text = rtf.isEmpty() || ClipboardRtfText::findMarker(rtf) < 0 ? clipboard.text() : QString();
    if (rtf.isEmpty() && text.isEmpty())
        return false;
    // The null character keeps the two parts apart, so that the same characters split differently
    // do not compare as equal.
    const QString page = rtf + QChar(0) + text;
    // The rejected page is compared first: once enter() has succeeded, leaving without leave()
    // would block later actions.
    if (page == m_rejectedPage || !enter())
        return false;
    emit pasteStarting();

    ClipboardRtfText::Options readOptions;
    readOptions.lineTokens = m_options.lineTokens;
    const ClipboardRtfText::Result result = ClipboardRtfText::read(rtf, text, readOptions);

    CharacterStrip strip;
    int total = 0;
    bool cellsAwaitKeys = false;
    const auto &items = result.items;
    QList<char16_t> units;
    units.reserve(items.size());
    for (const ClipboardRtfText::Item &item : items)
        if (item.rule != ClipboardRtfText::Rule::LineBreak && item.unit >= 0x20 && !QChar::isSurrogate(item.unit))
            units.append(item.unit);
    // Fills the cache in one go; without it, codesOf in the loop below would run a statement for
    // each new character.
    m_dictionary.readCodes(units);
    strip.reserve(std::min<qsizetype>(units.size(), m_options.maxCells) + 1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ClipboardRtfText::Item &item = items.at(i);
        if (item.rule == ClipboardRtfText::Rule::LineBreak) {
            if (m_options.lineTokens)
                strip.appendLineBreak();
            continue;
        }
        if (item.unit < 0x20)
            continue;
        // Counting goes on past the limit so that the end of the method knows the page was cut:
        // with maxCells 3 and five characters, three become cells and total is 5. Line breaks are
        // not counted.
        if (++total > m_options.maxCells)
            continue;
        StripCell cell;
        cell.rule = item.rule;
        const QChar c(item.unit);
        if (c.isHighSurrogate() && i + 1 < items.size() && QChar(items.at(i + 1).unit).isLowSurrogate()
            && items.at(i + 1).rule != ClipboardRtfText::Rule::LineBreak) {
            // One character outside the BMP, one cell. The character database does not know it;
            // its words are found by its traditional form, which the dictionary's entries give.
            const QChar low(items.at(++i).unit);
            // The increment above consumed the low half, so the loop does not meet it again.
            // cell.unit stays unset, which is how keysRead and ownCode recognize such a cell.
            cell.text = QString(c) + low;
            if (m_readingKeys)
                cellsAwaitKeys = true; // found once the keys are read
            else if (const char16_t traditional = m_dictionary.segmenter().index().traditionalOf(QChar::surrogateToUcs4(c, low)))
                cell.traditionalCode = CharCode::hexCharCode(QChar(traditional));
        } else if (c.isSurrogate()) {
            // Half of a pair without its partner is shown as the replacement character, while unit
            // keeps the value that was pasted.
            cell.text = QString(QChar(QChar::ReplacementCharacter));
            cell.unit = item.unit;
        } else {
            cell.text = QString(c);
            cell.unit = item.unit;
        }
        // Passed over for surrogate pairs, whose traditional code was set above or waits for the
        // keys.
        if (cell.unit) {
            const CharacterCodes codes = m_dictionary.codesOf(cell.unit);
            cell.traditionalCode = codes.traditional;
            cell.simplifiedCode = codes.simplified;
            cell.charNumber = codes.number;
        }
        strip.append(std::move(cell));
    }

    if (strip.isEmpty()) {
        // Nothing to show: the page stays on the clipboard and is not read again.
        m_rejectedPage = page;
        emit pasteFinished();
        leave();
        return false;
    }
    m_rejectedPage.clear();
    // The new strip takes over the old one's width, which has to be read before the move replaces
    // m_strip.
    strip.layout(m_strip.rowWidth());
    m_strip = std::move(strip);
    m_cellsAwaitKeys = cellsAwaitKeys;
    rebuildCodes();
    // These positions refer to cells of the former page; once emptied, word reports from speech
    // still running are ignored by WordReached.
    m_spokenCells.clear();
    // Otherwise the first click on the new page could pass for a second click on the same cell and
    // skip the lookup.
    LastClickedCell = -1;
    // Emptied after the page was taken over, so that the next poll does not paste it again.
    clipboard.clear();
    emit stripChanged();
    emit pasteFinished();
    // Shown before leave(), so actions requested meanwhile are deferred until the message call
    // returns.
    if (total > m_options.maxCells)
        Messages::show(QString::fromUtf8(translatortexts::PageCut).arg(m_options.maxCells));
    leave();
    return true;
}

bool TranslatorSession::ClipboardPoll(Clipboard &clipboard, bool windowNormal)
{
    // Text copied out of the program's own boxes (the pinyin or the meanings shown here) is no
    // page to read: taking it would replace the page and empty the clipboard the learner filled.
    if (m_busy || !windowNormal || clipboard.ownedHere())
        return false;
    // PastePage has finished its own enter() and leave() by the time the page is drawn in yield();
    // StartManual then begins a separate action. True is returned even if the session is gone,
    // because the page was taken.
    QPointer<TranslatorSession> self(this);
    if (!PastePage(clipboard))
        return false;
    yield();
    if (!self)
        return true;
    StartManual();
    return true;
}

void TranslatorSession::clearTexts()
{
    m_pinyin.clear();
    m_translations.clear();
    emit textsChanged();
}

void TranslatorSession::unmarkAll()
{
    m_strip.unmarkAll();
    emit marksChanged();
}

// Builds two strings over the span: the word as pasted and the key of its cell codes. The entries
// are sorted by both. The span has to come from the present m_codes, since its positions index
// m_strip.
LookupRows TranslatorSession::rowsOf(const WordSpan &word)
{
    QString text;
    QString key;
    for (int i = word.start; i < word.start + word.length; ++i) {
        text += m_strip.cell(i).text;
        key += m_strip.cell(i).cellCode();
    }
    return TranslatorDictionary::rowsOf(m_dictionary.entries(word.ids, text, key));
}

LookupRows TranslatorSession::characterWordRows(int position)
{
    // The limits 1, 1 ask for an entry of this single cell, where findAt passes maxWordCells and
    // 2. A span of length 0 means there is none.
    const WordSpan single = m_dictionary.segmenter().longestAt(m_codes, position, 1, 1, true);
    return single.length == 1 ? rowsOf(single) : LookupRows();
}

// The character database is asked for the character as pasted, not for the code used in word
// matching. A surrogate pair has no unit, so its cellCode() has to serve.
QString TranslatorSession::ownCode(int position) const
{
    const StripCell &cell = m_strip.cell(position);
    return cell.unit ? CharCode::hexCharCode(QChar(cell.unit)) : cell.cellCode();
}

TranslatorSession::Hit TranslatorSession::findAt(int position)
{
    Hit hit;
    if (position < 0 || position >= m_strip.count())
        return hit;
    const WordSpan word = m_dictionary.segmenter().longestAt(m_codes, position, m_options.maxWordCells, 2, true);
    if (word.length > 0) {
        hit.rows = rowsOf(word);
        // A word can be matched and still have nothing to show, when its entries have no meanings;
        // the search then goes on with the single character.
        if (hit.rows.found()) {
            hit.kind = Hit::Word;
            hit.length = word.length;
            return hit;
        }
    }
    const QString code = m_strip.cell(position).cellCode();
    if (code.isEmpty())
        return hit;
    // A character that begins no word: its own entries in the word dictionary, as a click and the
    // annotated pages read them (着 the aspect particle, 本 the classifier for books), with those
    // of its other traditional forms after them (面 "noodles" after "face"), else the character
    // database's readings and meanings.
    hit.rows = characterWordRows(position);
    if (!hit.rows.found())
        hit.rows = m_dictionary.characterRows(ownCode(position));
    if (hit.rows.found()) {
        hit.kind = Hit::Character;
        hit.length = 1;
    }
    return hit;
}

void TranslatorSession::show(const Hit &hit)
{
    // Leaves texts and marks as they are. For a hit, the caller marks the cells beforehand,
    // because marksChanged is emitted here.
    if (hit.kind == Hit::None)
        return;
    // Words come out as " ,a ,b" and characters as "a ,b ,".
    m_translations = hit.kind == Hit::Word ? joined(hit.rows.translations, QStringLiteral(" ,"), QString())
                                           : joined(hit.rows.translations, QString(), QStringLiteral(" ,"));
    m_pinyin = readingWithMarks(hit.rows.pinyin);
    emit textsChanged();
    emit marksChanged();
}

void TranslatorSession::speak(const QString &text)
{
    if (m_speech && !text.isEmpty())
        m_speech->SpeakOrResume(text);
}

// Speaks the marked cells from CurrentCell on (at most eleven, and the one after them) and moves
// CurrentCell behind them. The marks stay, so that "Save entry" saves the word on show.
void TranslatorSession::SpeakMarkedWord()
{
    // Kept apart because the loop moves CurrentCell while the bounds still depend on the start.
    // With 100 cells and a start at 5, the loop covers cells 5 to 15, and a mark on cell 16 takes
    // CurrentCell to 17.
    const int c = CurrentCell;
    const int n = m_strip.count();
    const int last = n - c > 10 ? c + 10 : n - 1;
    QString text;
    for (int i = std::max(0, c); i <= last; ++i)
        if (m_strip.isMarked(i)) {
            CurrentCell = i + 1;
            text += m_strip.cell(i).spokenText();
        }
    if (n - c > 11 && m_strip.isMarked(c + 11))
        CurrentCell = c + 12;
    speak(text);
    // Guarded, since the voice may be destroyed while the loop below handles events.
    QPointer<Voice> voice = m_speech ? m_speech->voice() : nullptr;
    if (text.isEmpty() || !voice || !voice->isSpeaking())
        return;
    // Wait until the word has been spoken, at most the bound, with the window's events running.
    QEventLoop loop;
    QTimer check;
    const QDeadlineTimer deadline(speakingBound(int(text.size())));
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (!voice || !voice->isSpeaking() || deadline.hasExpired())
            loop.quit();
    });
    check.start(20);
    loop.exec();
}

void TranslatorSession::StartManual()
{
    if (!enter([this] { StartManual(); }))
        return;
    QPointer<TranslatorSession> self(this);
    // Going back to the first cell is what sets this apart from LookupWordAt, which goes on from
    // CurrentCell.
    emit scrollRequested(0);
    CurrentCell = 0;
    lookupAtCurrentCell();
    if (self)
        leave();
}

// Repeated calls walk through the page: a word of two cells at cell 0 leaves CurrentCell at 2, and
// the next call looks there.
void TranslatorSession::LookupWordAt()
{
    if (!enter([this] { LookupWordAt(); }))
        return;
    QPointer<TranslatorSession> self(this);
    lookupAtCurrentCell();
    if (self)
        leave();
}

// Runs inside the enter() and leave() of its callers, which have to check that the session still
// exists before they call leave().
void TranslatorSession::lookupAtCurrentCell()
{
    QPointer<TranslatorSession> self(this);
    SpeakAllMode = false;
    unmarkAll();
    if (m_strip.isEmpty())
        return;
    clearTexts();
    // A cell that no database knows (punctuation, Latin letters) and that begins no word stops
    // the reading here: nothing is marked or spoken and CurrentCell stays, until the learner
    // clicks a cell after it, starts again or pastes a new page.
    const Hit hit = findAt(CurrentCell);
    if (hit.kind == Hit::None)
        return;
    m_strip.mark(CurrentCell, hit.length);
    show(hit);
    // Lets the window draw the marks and texts before the speech is waited for.
    yield();
    if (!self)
        return;
    SpeakMarkedWord();
}

void TranslatorSession::ClickCharacter(int index)
{
    if (!enter([this, index] { ClickCharacter(index); }))
        return;
    QPointer<TranslatorSession> self(this);
    const int n = m_strip.count();
    // A second click on the same cell speaks what is marked from there on without a new lookup;
    // with no marks left, nothing is spoken. Cell 0 is excepted and looked up each time.
    if (index != 0 && index == LastClickedCell) {
        gatherAndSpeak(index);
        leave();
        return;
    }
    SpeakAllMode = false;
    LastClickedCell = index;
    unmarkAll();
    yield();
    if (!self)
        return;
    // n was taken before yield() and still holds, because a paste is refused while this action is
    // busy.
    if (n == 0 || index < 0 || index >= n) {
        leave();
        return;
    }
    clearTexts();
    const WordSpan word = m_dictionary.segmenter().longestAt(m_codes, index, m_options.maxWordCells, 2, true);
    const LookupRows wordRows = word.length > 0 ? rowsOf(word) : LookupRows();
    if (wordRows.found()) {
        m_translations = joined(wordRows.translations, QStringLiteral(" ,"), QString());
        m_pinyin = readingWithMarks(wordRows.pinyin);
        m_strip.mark(index, word.length);
    } else {
        // Unlike findAt, a click shows both sources: the word dictionary's "a" and the character
        // database's "b" and "c" together read "a ,( ,b ,c)". Both texts were cleared above, so
        // the appending starts from nothing even when the first source is empty.
        const QString code = m_strip.cell(index).cellCode();
        const LookupRows asWord = code.isEmpty() ? LookupRows() : characterWordRows(index);
        if (asWord.found()) {
            m_translations = joined(asWord.translations, QString(), QStringLiteral(" ,"));
            m_pinyin = asWord.pinyin;
            m_strip.mark(index, 1);
        }
        const LookupRows asCharacter = code.isEmpty() ? LookupRows() : m_dictionary.characterRows(ownCode(index));
        if (asCharacter.found()) {
            m_translations += QLatin1Char('(') + joined(asCharacter.translations, QStringLiteral(" ,"), QString())
                + QLatin1Char(')');
            m_pinyin += QStringLiteral(", (") + asCharacter.pinyin + QLatin1Char(')');
            m_strip.mark(index, 1);
        }
    }
    emit textsChanged();
    emit marksChanged();
    gatherAndSpeak(index);
    leave();
}

// Covers at most eleven cells, from index 5 up to 15, or up to the last cell of a shorter strip.
// CurrentCell ends behind the last marked one, where LookupWordAt goes on. Unlike SpeakMarkedWord,
// it does not wait for the voice.
void TranslatorSession::gatherAndSpeak(int index)
{
    const int last = std::min(m_strip.count() - 1, index + 10);
    QString text;
    for (int i = std::max(0, index); i <= last; ++i)
        if (m_strip.isMarked(i)) {
            text += m_strip.cell(i).spokenText();
            CurrentCell = i + 1;
        }
    speak(text);
}

void TranslatorSession::SpeakWithTranslation()
{
    if (!enter([this] { SpeakWithTranslation(); }))
        return;
    QPointer<TranslatorSession> self(this);
    CurrentCell = 0;
    // Reset after enter(), so that a Stop() from before does not end this walk at once.
    StopRequested = false;
    emit scrollRequested(0);
    const int n = m_strip.count();
    for (int p = 0; p < n;) {
        SpeakAllMode = false;
        unmarkAll();
        clearTexts();
        const Hit hit = findAt(p);
        // The walk ends at a cell that no database knows and that begins no word, with the
        // cell unmarked and both boxes empty.
        if (hit.kind == Hit::None)
            break;
        int next = p + 1;
        m_strip.mark(p, hit.length);
        // SpeakMarkedWord collects the marks from CurrentCell on, so it has to stand at the hit.
        CurrentCell = p;
        show(hit);
        yield();
        if (!self)
            return;
        // A single character is shown and passed by in one step; a word is spoken, and the walk
        // jumps over all its cells.
        if (hit.kind == Hit::Word && !StopRequested) {
            SpeakMarkedWord();
            if (!self)
                return;
            next = p + hit.length;
        }
        unmarkAll();
        yield();
        if (!self)
            return;
        // Stop() can set the flag during yield() or while the voice is waited for. Breaking out,
        // unlike the returns above, still reaches leave().
        if (StopRequested)
            break;
        p = next;
    }
    leave();
}

void TranslatorSession::SpeakAll()
{
    if (!enter([this] { SpeakAll(); }))
        return;
    m_pinyin.clear();
    m_translations.clear();
    emit textsChanged();
    emit scrollRequested(0);
    StopRequested = false;
    m_strip.unmarkAll();
    emit marksChanged();

    // The page as one text, its words apart, so that the voice reports word by word; every
    // position of the text remembers its cell.
    QString text;
    // Holds one entry for each UTF-16 unit of the text, -1 for a space. A word in cells 0 and 1, a
    // comma in 2 and a word in 3 and 4, with one unit per cell, give 0, 1, -1, 2, -1, 3, 4.
    m_spokenCells.clear();
    bool lastWasWord = false;
    for (const WordSpan &span : m_dictionary.segmenter().segment(m_codes, m_options.maxWordCells, true)) {
        const bool known = span.isWord() || m_codes.value(span.start) >= 0;
        // Neighbouring unknown cells get no space between them, so the letters of a Latin word
        // stay together.
        if (!text.isEmpty() && (known || lastWasWord)) {
            text += QLatin1Char(' ');
            m_spokenCells.append(-1);
        }
        for (int i = span.start; i < span.start + span.length; ++i) {
            const QString spoken = m_strip.cell(i).spokenText();
            text += spoken;
            for (qsizetype k = 0; k < spoken.size(); ++k)
                m_spokenCells.append(i);
        }
        lastWasWord = known;
    }
    if (!text.trimmed().isEmpty()) {
        // Set before speaking, since WordReached ignores reports without it.
        SpeakAllMode = true;
        speak(text);
    }
    // Does not wait for the voice: the reading goes on while the session is free for other
    // actions.
    leave();
}

void TranslatorSession::WordReached(int charPosition, int length)
{
    // Reports also arrive when single words are spoken; their positions do not belong to
    // m_spokenCells, and the flag keeps them out.
    if (!SpeakAllMode || charPosition < 0 || charPosition >= m_spokenCells.size())
        return;
    m_strip.unmarkAll();
    int first = -1;
    // A length of 0 counts as 1. In the example of SpeakAll, position 5 with length 2 marks cells
    // 3 and 4; positions of spaces are passed over.
    for (int k = charPosition; k < std::min<qsizetype>(m_spokenCells.size(), charPosition + std::max(1, length)); ++k) {
        const int cell = m_spokenCells.at(k);
        if (cell < 0 || cell >= m_strip.count())
            continue;
        m_strip.mark(cell, 1);
        if (first < 0)
            first = cell;
    }
    emit marksChanged();
    if (first >= 0)
        emit scrollRequested(m_strip.rowTopOf(first));
}

void TranslatorSession::Stop()
{
    // Works without enter(), since it has to take effect in the middle of a running action.
    // SpeakWithTranslation reads the flag at its next check.
    StopRequested = true;
    if (m_speech)
        m_speech->StopSpeech();
    unmarkAll();
}

EntrySaver::Result TranslatorSession::SaveEntry()
{
    // Takes the marked cells together with the texts on show, so it depends on the marks that a
    // lookup leaves in place.
    const EntrySaver::Entry entry = EntrySaver::entryOf(m_strip, m_pinyin, m_translations);
    if (entry.chinese.isEmpty()) {
        Messages::show(QString::fromUtf8(translatortexts::NothingMarked));
        return EntrySaver::Result::NothingMarked;
    }
    Database lists;
    QString error;
    // Starting from Failed lets a list database that does not open be reported like a failed save,
    // with the same error text.
    EntrySaver::Result result = EntrySaver::Result::Failed;
    if (WordDatabase::open(lists, &error))
        result = EntrySaver::save(lists, m_listTable, entry, &error);
    if (result == EntrySaver::Result::Failed)
        Messages::show(QString::fromUtf8(translatortexts::SaveFailed).arg(m_listTable, error));
    else if (entry.meaningsCut)
        Messages::show(StudyListSaver::Texts::MeaningsCut);
    return result;
}

} // namespace brivola
