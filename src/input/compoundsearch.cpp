/*
 * Finds dictionary words that contain a given character, prepares them for display and stores a
 * chosen one in a list's compounds table. CompoundSearch runs the queries: a character becomes a
 * code, the code is searched inside the word keys, and each key is cut back into characters.
 * CompoundFinder adds a position on top, a character index and a row index, and rebuilds the entry
 * on show after a move. Findwords() sets the characters that the later moves walk through.
 * saveCompound() stands apart and works only from the entry and texts handed to it.
 */
#include "input/compoundsearch.h"

#include "common/charcodelist.h"
#include "input/pinyintrans.h"
#include "input/wordstore.h"
#include "platform/clock.h"

#include <QRegularExpression>

namespace brivola {

namespace {
constexpr int CodeLength = 6; // "&H" and four digits
constexpr int MaxColumn = 255;

// Gives a null QChar for an unreadable code, which the callers test for and skip.
QChar charOfCode(QStringView code)
{
    const auto unit = CharCode::parseCode(code);
    return unit ? QChar(*unit) : QChar();
}

// Removes every space, inner ones included, and turns a NULL column into an empty text that then
// fails the code check.
QString trimmedText(const QVariant &v) { return v.isNull() ? QString() : v.toString().remove(QLatin1Char(' ')); }
} // namespace

bool isHexCharCode(const QString &code)
{
    static const QRegularExpression form(QStringLiteral("^&[Hh][0-9A-Fa-f]{4}$"));
    return form.match(code).hasMatch();
}

std::optional<QString> CompoundSearch::searchKey(char16_t unit, bool traditionalForm)
{
    // The column is matched as a signed 16-bit number, so units from 0x8000 up are looked up as
    // negative values: 0x9F8D (40845) becomes -24691.
    auto q = m_characters.query(QStringLiteral("SELECT teckenkod, traditionellform FROM chinese WHERE nummer = ?"),
                                {static_cast<int>(toSigned16(unit))});
    if (!q || !q->next())
        return std::nullopt;
    const QString code = trimmedText(q->value(0));
    const QString traditional = trimmedText(q->value(1));
    // A traditional form that is missing or malformed is passed over, and the character's own code
    // is used instead.
    if (traditionalForm && isHexCharCode(traditional))
        return traditional;
    // A row with a malformed code gives the same empty result as a missing row or a failed query,
    // so the finder reports all three as an unknown character.
    if (!isHexCharCode(code))
        return std::nullopt;
    return code;
}

QList<CompoundWord> CompoundSearch::wordsContaining(const QString &key)
{
    QList<CompoundWord> out;
    // The key is a checked HexCharCode, so the pattern holds no wildcard of its own. The pattern
    // runs over the key index alone (far less to read than the table), then the rows are fetched.
    if (!isHexCharCode(key))
        return out;
    // Each code in a key starts with "&H", so a match begins at a code boundary and cannot
    // straddle two neighbouring characters.
    auto q = m_words.query(QStringLiteral("SELECT chinaid, chinese, chinesecode, pinyin FROM chinese WHERE chinaid IN "
                                          "(SELECT chinaid FROM chinese WHERE chinese LIKE ?) ORDER BY chinaid"),
                           {QLatin1Char('%') + key + QLatin1Char('%')});
    if (!q)
        return out;
    while (q->next())
        out.append({q->value(0).toLongLong(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString()});
    return out;
}

QStringList CompoundSearch::translations(qint64 chinaid)
{
    QStringList out;
    if (auto q = m_words.query(QStringLiteral("SELECT transls FROM transl WHERE chinaid = ? ORDER BY rowid"), {chinaid}))
        while (q->next())
            if (!q->value(0).isNull())
                out << q->value(0).toString();
    return out;
}

// The result has three meanings that entry() tells apart: an empty text when the character
// database has no row, "=" when the row names no valid simplified form, otherwise the simplified
// code.
QString CompoundSearch::simplifiedForm(const QString &code)
{
    const QString upper = code.toUpper();
    auto found = m_simplified.constFind(upper);
    if (found != m_simplified.constEnd())
        return *found;
    QString form;
    auto q = m_characters.query(QStringLiteral("SELECT forenklaform FROM chinese WHERE teckenkod = ?"), {code});
    const bool hasRow = q && q->next();
    if (hasRow)
        form = trimmedText(q->value(0));
    // No row: the dictionary's own code (kept apart from "a row without a simplified form").
    const QString result = hasRow ? (isHexCharCode(form) ? form : QStringLiteral("=")) : QString();
    // Misses are remembered as well, so a character that recurs in many words costs one query. The
    // cache key is upper case, which lets both spellings of a code share an entry.
    m_simplified.insert(upper, result);
    return result;
}

CompoundEntry CompoundSearch::entry(const CompoundWord &word, bool simplified)
{
    CompoundEntry e;
    e.translations = translations(word.chinaid).join(QStringLiteral(", "));
    e.pinyin = readingWithMarks(word.pinyin);
    // Both texts are read at the same offsets, so the second is used only when the lengths agree;
    // otherwise the key supplies the codes shown too.
    const QString &codes = word.keyCodes.size() == word.key.size() ? word.keyCodes : word.key;
    // Steps through whole codes only. A key of 14 characters is read at offsets 0 and 6, and the
    // two left over are ignored.
    for (int k = 0; k + CodeLength <= word.key.size(); k += CodeLength) {
        const QString keyCode = word.key.mid(k, CodeLength);
        const QString shownCode = codes.mid(k, CodeLength);
        QString code = shownCode;
        if (simplified) {
            const QString form = simplifiedForm(keyCode);
            // No row keeps the dictionary's code for this position, "=" takes the code from the
            // key, and anything else is the simplified code itself.
            code = form.isEmpty() ? shownCode : form == QLatin1String("=") ? keyCode : form;
        }
        const QChar c = charOfCode(code);
        if (c.isNull())
            continue;
        // Text and code list grow together, so the nth code belongs to the nth character; an
        // unreadable code adds to neither.
        e.characters += c;
        e.codeList += CharCode::hexCharCode(c) + QLatin1Char(':');
    }
    return e;
}

QList<ListedCompound> CompoundSearch::listing(char16_t unit)
{
    QList<ListedCompound> out;
    // The viewer searches by the traditional form in every case, as it has no simplified setting,
    // and shows the characters of the key unchanged.
    const auto key = searchKey(unit, true);
    if (!key)
        return out;
    // One row per word with its first translation; words without a translation are left out.
    auto q = m_words.query(QStringLiteral("SELECT c.chinese, c.pinyin, "
                                          "(SELECT t.transls FROM transl t WHERE t.chinaid = c.chinaid ORDER BY t.rowid LIMIT 1) "
                                          "FROM chinese c WHERE c.chinaid IN (SELECT chinaid FROM chinese WHERE chinese LIKE ?) "
                                          "ORDER BY c.chinaid"),
                           {QLatin1Char('%') + *key + QLatin1Char('%')});
    if (!q)
        return out;
    while (q->next()) {
        if (q->value(2).isNull())
            continue;
        const QString chinese = q->value(0).toString();
        ListedCompound word;
        for (int k = 0; k + CodeLength <= chinese.size(); k += CodeLength) {
            const QChar c = charOfCode(QStringView(chinese).mid(k, CodeLength));
            if (!c.isNull())
                word.characters += c;
        }
        word.pinyin = PinyinTrans(q->value(1).toString());
        word.translation = q->value(2).toString();
        out.append(word);
    }
    return out;
}

QString CompoundSearch::listingText(const QList<ListedCompound> &words)
{
    QString text;
    const QString bar = QStringLiteral(" | ");
    for (const ListedCompound &w : words)
        text += w.characters + bar + w.pinyin + bar + w.translation + QStringLiteral("\r\n\r\n");
    return text;
}

void CompoundFinder::Findwords(const QString &codes, bool simplified)
{
    m_simplified = simplified;
    m_units.clear();
    const QStringList pieces = codes.split(QLatin1Char(':'));
    // Each code ends with a colon, so the split leaves an empty last piece that is not read:
    // "&H4E2D:&H6587:" gives three pieces and two characters. Unreadable pieces stay as empty
    // entries to keep the character count and positions right.
    for (int i = 0; i + 1 < pieces.size(); ++i)
        m_units.append(CharCode::parseCode(pieces.at(i)));
    m_index = 0;
    m_pastLastCharacter = false;
    lookUp();
}

// Everything about the previous character is cleared first, so each early return leaves no words
// and nothing on show.
void CompoundFinder::lookUp()
{
    m_rows.clear();
    m_row = 0;
    m_current.reset();
    m_known = false;
    if (m_index >= m_units.size() || !m_units.at(m_index))
        return;
    const auto key = m_search.searchKey(*m_units.at(m_index), m_simplified);
    m_known = key.has_value();
    if (!key)
        return;
    m_rows = m_search.wordsContaining(*key);
    showRow();
}

void CompoundFinder::showRow()
{
    m_current.reset();
    if (m_row < m_rows.size())
        m_current = m_search.entry(m_rows.at(m_row), m_simplified);
}

void CompoundFinder::nextEntry()
{
    // m_row may reach m_rows.size() but not pass it; that value means the words are used up, and
    // status() reports it so.
    if (m_row < m_rows.size())
        ++m_row;
    showRow();
}

void CompoundFinder::nextCharacter()
{
    m_current.reset();
    if (m_index + 1 >= m_units.size()) {
        // m_index stays on the last character, so it remains a valid position in m_units. Only
        // Findwords() clears the flag.
        m_pastLastCharacter = true;
        return;
    }
    ++m_index;
    lookUp();
}

QString CompoundFinder::status() const
{
    // The order of these tests matters: the empty case must come before m_units.at(m_index), and
    // an unknown character before the empty word list it also has.
    if (m_units.isEmpty())
        return CompoundTexts::NothingSaved;
    if (m_pastLastCharacter)
        return CompoundTexts::NoMoreCharacters;
    const auto unit = m_units.at(m_index);
    const QString character = unit ? QString(QChar(*unit)) : QStringLiteral("?");
    const QString place = QString::number(m_index + 1);
    const QString of = QString::number(m_units.size());
    if (!m_known)
        return CompoundTexts::UnknownCharacter.arg(character, place, of);
    if (m_rows.isEmpty())
        return CompoundTexts::NoWords.arg(character, place, of);
    if (m_row >= m_rows.size())
        return CompoundTexts::NoMoreWords.arg(character);
    return CompoundTexts::Position.arg(character, place, of, QString::number(m_row + 1), QString::number(m_rows.size()));
}

QString saveCompound(Database &wordDb, const QString &list, const CompoundEntry &entry, const QString &pinyin,
                     const QString &translations, const QString &weight)
{
    if (entry.codeList.isEmpty())
        return CompoundTexts::NoEntry;
    bool ok = false;
    // Blank text fails the conversion and so gets the same message as a weight out of range.
    const int w = weight.trimmed().toInt(&ok);
    if (!ok || w < 0 || w > 32767)
        return CompoundTexts::NoWeight;
    const QString table = WordStore::compoundsTableName(list);
    // A table name cannot be bound as a parameter and becomes part of the SQL text, so it is
    // checked before the insert is built.
    if (!isPlainTableName(list) || !wordDb.tableExists(table))
        return CompoundTexts::NoCompoundsTable.arg(list);
    // Derived from the code list, so the two Chinese columns describe the same characters.
    const QString chars = CharCodeList::parse(entry.codeList).toText();
    // The column holds 255 characters: a long list of meanings keeps its first ones.
    QString meanings = translations;
    if (meanings.size() > MaxColumn) {
        // Cuts at the last separator that starts at or before position 255, so no meaning is
        // split: with separators at 250 and 262 the text ends at 250. Without a usable separator
        // it is cut at 255 flat.
        const int cut = meanings.lastIndexOf(QStringLiteral(", "), MaxColumn);
        meanings.truncate(cut > 0 ? cut : MaxColumn);
    }
    if (!wordDb.exec(QStringLiteral("INSERT INTO %1 (Chinese, Pinyin, Translations, Weight, Testdate, chinesechars) "
                                    "VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(quoteIdentifier(table)),
                     {entry.codeList, (pinyin + QLatin1Char(' ')).left(MaxColumn), meanings, w, Clock::todayIso(), chars}))
        return CompoundTexts::SaveFailed.arg(wordDb.error());
    return QString();
}

} // namespace brivola
