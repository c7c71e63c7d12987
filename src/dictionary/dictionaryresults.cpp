/*
 * Runs the English and pinyin word searches and builds the texts a result window shows. A search
 * replaces the rowset and puts a position at its start; "Search more" moves that position on
 * through the same rows without a new word search. From there a row is either written out in full
 * at once, or the rest of the rowset is marked as a list whose lines are built on request. Two
 * caches, emptied at the start of a search, keep characters and meanings so that list pages can be
 * read in bulk.
 */
#include "dictionary/dictionaryresults.h"

#include "common/radicals.h"
#include "input/pinyintrans.h"
#include "common/charcodelist.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace brivola {

namespace {

QString charOf(const QString &code)
{
    std::optional<char16_t> unit = CharCode::parseCode(code);
    return unit ? QString(QChar(*unit)) : QString();
}

const QString Comma = QStringLiteral(" ,");
const QString CommaBlanks = QStringLiteral(",  ");

// A code's key in the caches: its upper-case form (most stored codes are upper case already,
// which needs no copy).
QString upperKey(const QString &group)
{
    for (QChar c : group)
        if (c.isLower())
            return group.toUpper();
    return group;
}
const QString BlanksComma = QStringLiteral("  ,");

} // namespace

// "&H4E2D&H6587" gives two groups, starting at 0 and 6. A remainder shorter than six characters is
// dropped.
QStringList keyGroups(const QString &key)
{
    QStringList groups;
    for (qsizetype i = 0; i + 6 <= key.size(); i += 6)
        groups.append(key.mid(i, 6));
    return groups;
}

DictionaryResults::DictionaryResults(Database &words, Database &characters)
    : m_words(words), m_characters(characters)
{
}

void DictionaryResults::clearRadicalColumns()
{
    for (RadicalColumn &c : columns)
        c = RadicalColumn{};
}

// Leaves the position, the caches and nextRadicalBox alone; a caller that goes on to show a new
// row resets the box index itself.
void DictionaryResults::clearShown()
{
    m_list.active = false;
    resultText.clear();
    reading.clear();
    markedReading.clear();
    translations.clear();
    clearRadicalColumns();
    m_saveState = SaveState::NothingShown;
}

// The rowset is not emptied here, so a search that calls this must replace m_rows itself.
void DictionaryResults::startSearch()
{
    m_characterCache.clear();
    m_meaningCache.clear();
    nextRadicalBox = 0;
    clearShown();
    infoCodes.clear();
    speechText.clear();
}

QString DictionaryResults::noMatch(const QString &text) const
{
    return DictionaryTexts::NoMatchStart + text + DictionaryTexts::NoMatchEnd;
}

DictionaryResults::CharStep DictionaryResults::englishOneStep() const
{
    return {options.withSpaces, true, Speech::Simplified};
}

DictionaryResults::CharStep DictionaryResults::englishListStep() const
{
    return {options.withSpaces, true, Speech::None};
}

// A code the database lacks is cached as well, with found false, so it is not queried again during
// the search. The reference points into the hash and may dangle after the next insertion, so use
// it before looking up another code.
const DictionaryResults::CharacterInfo &DictionaryResults::character(const QString &group)
{
    const QString key = upperKey(group);
    auto known = m_characterCache.constFind(key);
    if (known != m_characterCache.constEnd())
        return *known;
    CharacterInfo info;
    if (std::optional<QSqlQuery> q = m_characters.query(
            QStringLiteral("SELECT forenklaform, nummer FROM chinese WHERE teckenkod = ?"), {group});
        q && q->next()) {
        info.simplified = q->value(0).toString().trimmed();
        info.number = q->value(1).toString();
        info.found = true;
    }
    return *m_characterCache.insert(key, info);
}

void DictionaryResults::prefetchMeanings(int first, int end)
{
    QList<qint64> ids;
    for (int i = first; i < end; ++i)
        if (!m_meaningCache.contains(m_rows[i].chinaid))
            ids.append(m_rows[i].chinaid);
    const QHash<qint64, QStringList> meanings = WordSearch::meaningsOf(m_words, ids);
    // An entry without meanings is stored as an empty list. Without that, listLine() would take
    // its page as unread and fetch it again on each call.
    for (qint64 id : ids)
        m_meaningCache.insert(id, meanings.value(id));
}

void DictionaryResults::prefetchCharacters(int first, int end)
{
    QSet<QString> codes;
    for (int i = first; i < end; ++i)
        for (const QString &group : keyGroups(m_rows[i].key))
            if (const QString key = upperKey(group); !m_characterCache.contains(key))
                codes.insert(key);
    // Leaving without filling the cache is harmless, because character() looks up a missing code
    // by itself.
    if (codes.isEmpty() || !m_characters.isOpen())
        return;
    // The codes travel as one JSON text bound to a single placeholder, so the statement stays the
    // same for any number of codes.
    QJsonArray array;
    for (const QString &code : codes)
        array.append(code);
    // The lowest chineseid of a code first, as the single lookup finds it through the code's index.
    std::optional<QSqlQuery> q = m_characters.query(
        QStringLiteral("SELECT teckenkod, forenklaform, nummer FROM chinese "
                       "WHERE teckenkod IN (SELECT value FROM json_each(?)) ORDER BY chineseid"),
        {QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact))});
    if (!q)
        return;
    while (q->next()) {
        const QString key = upperKey(q->value(0).toString());
        // Rows come in chineseid order, so keeping the first one seen for a code keeps its lowest
        // chineseid.
        if (!m_characterCache.contains(key))
            m_characterCache.insert(key, {q->value(1).toString().trimmed(), q->value(2).toString(), true});
    }
    // Codes that gave no row are entered as not found, which spares a single query for each of
    // them later.
    for (const QString &code : codes)
        if (!m_characterCache.contains(code))
            m_characterCache.insert(code, CharacterInfo{});
}

QString DictionaryResults::shownCode(const QString &group)
{
    const CharacterInfo &info = character(group);
    return options.simplified && !info.simplified.isEmpty() ? info.simplified : group;
}

// The number comes from the original code of the entry, even when the simplified form is on show.
void DictionaryResults::recordCharacter(const QString &group)
{
    const CharacterInfo &info = character(group);
    infoCodes.append(info.found ? info.number : QString());
}

QString DictionaryResults::addResultCharacter(const QString &group, const CharStep &step)
{
    const QString shown = shownCode(group);
    resultText += charOf(shown);
    if (step.blank)
        resultText += QLatin1Char(' ');
    if (step.record)
        recordCharacter(group);
    // Simplified speech ignores the display option: the simplified form is spoken even while the
    // traditional one is shown. Shown speech follows the display.
    if (step.speech == Speech::Simplified) {
        const QString &simplified = character(group).simplified;
        speechText += charOf(simplified.isEmpty() ? group : simplified);
    } else if (step.speech == Speech::Shown) {
        speechText += charOf(shown);
    }
    return shown;
}

void DictionaryResults::fillRadicalBox(const QString &code)
{
    // The index moves on even when the columns are used up, so the characters after the eleventh
    // are passed over without disturbing the earlier ones.
    const int i = nextRadicalBox++;
    if (i < 0 || i >= RadicalColumns)
        return;
    RadicalColumn &column = columns[static_cast<size_t>(i)];
    QString animation;
    if (std::optional<QSqlQuery> q = m_characters.query(
            QStringLiteral("SELECT kinesisktradikal, strokeanimation FROM chinese WHERE teckenkod = ?"), {code});
        q && q->next()) {
        column.radnr = q->value(0).toString();
        animation = q->value(1).toString().trimmed();
    }
    // For "85.5" the dot is at 2 and the radical number is 85. A text without a dot stays in
    // radnr, but the column gets neither a radical nor a strokes code.
    const qsizetype dot = column.radnr.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    // Set before the number is checked, so a column whose radical number cannot be read still
    // offers its animation.
    if (!animation.isEmpty())
        column.strokesCode = code;
    bool ok = false;
    const int number = column.radnr.left(dot).trimmed().toInt(&ok);
    if (!ok)
        return;
    const auto n = static_cast<std::int16_t>(number);
    column.radical = charOf(options.simplified ? Radicals::RadicalCodeSimplified(n) : Radicals::RadicalCodeTraditional(n));
}

void DictionaryResults::showResultReading(const WordRow &row)
{
    reading = row.pinyin;
    // The word dictionary's own tone-mark form is what lists store; without it the reading is
    // converted, neutral syllables written without a mark.
    QString marked = row.pinyin3.trimmed();
    if (marked.isEmpty())
        marked = readingWithMarks(row.pinyin);
    markedReading += marked;
}

// Each meaning is followed by a separator, the last one too. With " ,", then ",  " as separators,
// "horse" and "knight" give "horse ,knight,  ". A meaning list missing from the cache is read
// directly and not stored.
void DictionaryResults::appendMeanings(qint64 chinaid, QString &target, const QString &first, const QString &further)
{
    auto known = m_meaningCache.constFind(chinaid);
    const QStringList found = known != m_meaningCache.constEnd() ? *known : WordSearch::meanings(m_words, chinaid);
    for (qsizetype i = 0; i < found.size(); ++i) {
        target += found[i];
        target += i == 0 ? first : further;
    }
}

void DictionaryResults::showOne(const WordRow &row, const CharStep &step, const QString &first, const QString &further)
{
    for (const QString &group : keyGroups(row.key)) {
        const QString shown = addResultCharacter(group, step);
        // The radical is looked up for the code on show, so with simplified characters it belongs
        // to the simplified form.
        if (options.radicals)
            fillRadicalBox(shown);
    }
    showResultReading(row);
    appendMeanings(row.chinaid, translations, first, further);
    m_saveState = SaveState::Ready;
}

// Only marks the rows from first to the end as listed; their text is built by listLine(). The
// order matters: recordListCharacters() reads m_list.first, so m_list must be set before it is
// called.
void DictionaryResults::listFrom(int first, const CharStep &step, const QString &around, const QString &firstSep,
                                 const QString &furtherSep, bool countMessage)
{
    m_list = {step, around, firstSep, furtherSep, first, true};
    // The list uses up the rowset, so a following "Search more" finds nothing left and shows no
    // message.
    m_pos = int(m_rows.size());
    if (countMessage)
        reading = DictionaryTexts::FoundStart + QString::number(m_rows.size() - first) + DictionaryTexts::FoundEnd;
    if (step.record)
        recordListCharacters();
}

void DictionaryResults::recordListCharacters()
{
    // Recording needs the characters of the whole list at once, so they are read in bulk first
    // instead of with one query each.
    prefetchCharacters(m_list.first, int(m_rows.size()));
    for (int i = m_list.first; i < m_rows.size(); ++i)
        for (const QString &group : keyGroups(m_rows[i].key))
            recordCharacter(group);
}

int DictionaryResults::listLineCount() const
{
    return m_list.active ? int(m_rows.size()) - m_list.first : 0;
}

QString DictionaryResults::listLine(int line)
{
    if (line < 0 || line >= listLineCount())
        return QString();
    const int at = m_list.first + line;
    const WordRow &row = m_rows[at];
    if (!m_meaningCache.contains(row.chinaid)) {
        const int end = int(std::min<qsizetype>(m_rows.size(), qsizetype(at) + ListPageRows));
        prefetchMeanings(at, end);
        prefetchCharacters(at, end);
    }
    QString out;
    for (const QString &group : keyGroups(row.key)) {
        out += charOf(shownCode(group));
        if (m_list.step.blank)
            out += QLatin1Char(' ');
    }
    out += m_list.around;
    out += row.pinyin;
    out += m_list.around;
    appendMeanings(row.chinaid, out, m_list.firstSep, m_list.furtherSep);
    return out;
}

QString DictionaryResults::listText()
{
    QString out;
    for (int line = 0; line < listLineCount(); ++line) {
        out += listLine(line);
        out += QStringLiteral("\r\n");
    }
    return out;
}

void DictionaryResults::searchEnglish(const QString &text)
{
    startSearch();
    startPictureVisible = false;
    m_open = false;
    m_rows.clear();
    std::optional<QList<WordRow>> rows;
    // An exact search takes text of any length. A loose one for the list view needs three
    // characters; with fewer, the display is left empty and m_open false, so "Search more" does
    // nothing either.
    if (options.exact)
        rows = WordSearch::english(m_words, text, true);
    else if (text.size() < 3 && options.allResults)
        return;
    else
        rows = WordSearch::english(m_words, text, false);
    m_open = true;
    // A failed query counts as an empty rowset and ends in the no-match message.
    m_rows = rows.value_or(QList<WordRow>{});
    m_pos = 0;
    if (m_rows.isEmpty() || m_rows.first().key.isEmpty()) {
        reading = noMatch(text);
        return;
    }
    if (options.allResults)
        listFrom(0, englishListStep(), Comma, Comma, Comma, true);
    else
        showOne(m_rows.first(), englishOneStep(), Comma, CommaBlanks);
}

// Moves to the next row and tells whether there is one to show. With two rows, the first call
// reaches row 1, the second shows the no-more message and later calls just leave the display
// empty. The box text is not searched again: it must be non-empty and otherwise serves the
// message.
bool DictionaryResults::stepOn(const QString &boxText)
{
    infoCodes.clear();
    speechText.clear();
    nextRadicalBox = 0;
    clearShown();
    if (boxText.isEmpty() || !m_open || m_pos >= m_rows.size())
        return false;
    ++m_pos;
    if (m_pos >= m_rows.size()) {
        reading = DictionaryTexts::NoMoreRecords;
        return false;
    }
    if (m_rows[m_pos].key.isEmpty()) {
        reading = noMatch(boxText);
        return false;
    }
    return true;
}

void DictionaryResults::searchMoreEnglish(const QString &text)
{
    if (!stepOn(text))
        return;
    // Reached when the list view was switched on after a one-result search, since a list leaves no
    // rows behind. It starts at the row after the one last shown.
    if (options.allResults)
        listFrom(m_pos, englishListStep(), BlanksComma, CommaBlanks, CommaBlanks, false);
    else
        showOne(m_rows[m_pos], englishOneStep(), CommaBlanks, CommaBlanks);
}

void DictionaryResults::searchPinyin(const QString &text)
{
    // Empty text returns before anything is cleared, so the previous result stays on show and can
    // still be stepped through.
    if (text.isEmpty())
        return;
    startSearch();
    startPictureVisible = false;
    m_rows = WordSearch::pinyin(m_words, text, options.exact).value_or(QList<WordRow>{});
    m_open = true;
    m_pos = 0;
    if (m_rows.isEmpty() || m_rows.first().key.isEmpty()) {
        reading = noMatch(text);
        return;
    }
    // The pinyin list step records no characters, so infoCodes stays empty here, unlike in the
    // English list.
    if (options.allResults)
        listFrom(0, pinyinListStep(), Comma, Comma, CommaBlanks, true);
    else
        showOne(m_rows.first(), pinyinOneStep(), Comma, CommaBlanks);
}

void DictionaryResults::searchMorePinyin(const QString &text)
{
    if (!stepOn(text))
        return;
    // The list view lists the remaining rows, as the English "Search more" does.
    if (options.allResults)
        listFrom(m_pos, pinyinListStep(), Comma, Comma, CommaBlanks, false);
    else
        showOne(m_rows[m_pos], pinyinOneStep(), Comma, CommaBlanks);
}

} // namespace brivola
