#include "dictionary/dictionaryresults.h"

#include "dictionary/radicals.h"
#include "input/pinyintrans.h"
#include "common/charcodelist.h"

namespace brivola {

namespace {

QString charOf(const QString &code)
{
    std::optional<char16_t> unit = CharCode::parseCode(code);
    return unit ? QString(QChar(*unit)) : QString();
}

const QString Comma = QStringLiteral(" ,");
const QString CommaBlanks = QStringLiteral(",  ");
const QString BlanksComma = QStringLiteral("  ,");

} // namespace

QString toneMarkReading(const QString &toneDigits)
{
    QString marked = PinyinTrans(toneDigits);
    // Without any tone 1 to 4 the conversion hands the text back as it is.
    if (marked == toneDigits) {
        for (qsizetype i = marked.size() - 1; i > 0; --i)
            if (marked.at(i) == QLatin1Char('5') && marked.at(i - 1).isLetter())
                marked.remove(i, 1);
    }
    return marked;
}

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

void DictionaryResults::clearShown()
{
    resultText.clear();
    reading.clear();
    markedReading.clear();
    translations.clear();
    clearRadicalColumns();
    m_saveState = SaveState::NothingShown;
}

void DictionaryResults::startSearch()
{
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

QString DictionaryResults::addResultCharacter(const QString &group, const CharStep &step)
{
    QString simplified;
    QString number;
    bool found = false;
    if (std::optional<QSqlQuery> q = m_characters.query(
            QStringLiteral("SELECT forenklaform, nummer FROM chinese WHERE teckenkod = ?"), {group});
        q && q->next()) {
        simplified = q->value(0).toString().trimmed();
        number = q->value(1).toString();
        found = true;
    }
    const QString shown = options.simplified && !simplified.isEmpty() ? simplified : group;
    resultText += charOf(shown);
    if (step.blank)
        resultText += QLatin1Char(' ');
    if (step.record)
        infoCodes.append(found ? number : QString());
    if (step.speech == Speech::Simplified)
        speechText += charOf(simplified.isEmpty() ? group : simplified);
    else if (step.speech == Speech::Shown)
        speechText += charOf(shown);
    return shown;
}

void DictionaryResults::fillRadicalBox(const QString &code)
{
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
    const qsizetype dot = column.radnr.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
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
        marked = toneMarkReading(row.pinyin);
    markedReading += marked;
}

void DictionaryResults::appendMeanings(qint64 chinaid, QString &target, const QString &first, const QString &further)
{
    const QStringList found = WordSearch::meanings(m_words, chinaid);
    for (qsizetype i = 0; i < found.size(); ++i)
        target += found[i] + (i == 0 ? first : further);
}

void DictionaryResults::addResultRow(const WordRow &row, const CharStep &step, const QString &around,
                                     const QString &first, const QString &further)
{
    for (const QString &group : keyGroups(row.key))
        addResultCharacter(group, step);
    resultText += around + row.pinyin + around;
    appendMeanings(row.chinaid, resultText, first, further);
    resultText += QStringLiteral("\r\n");
}

void DictionaryResults::showOne(const WordRow &row, const CharStep &step, const QString &first, const QString &further)
{
    for (const QString &group : keyGroups(row.key)) {
        const QString shown = addResultCharacter(group, step);
        if (options.radicals)
            fillRadicalBox(shown);
    }
    showResultReading(row);
    appendMeanings(row.chinaid, translations, first, further);
    m_saveState = SaveState::Ready;
}

void DictionaryResults::listFrom(int first, const CharStep &step, const QString &around, const QString &firstSep,
                                 const QString &furtherSep, bool countMessage)
{
    int count = 0;
    for (m_pos = first; m_pos < m_rows.size(); ++m_pos, ++count)
        addResultRow(m_rows[m_pos], step, around, firstSep, furtherSep);
    if (countMessage)
        reading = DictionaryTexts::FoundStart + QString::number(count) + DictionaryTexts::FoundEnd;
}

void DictionaryResults::searchEnglish(const QString &text)
{
    startSearch();
    startPictureVisible = false;
    m_open = false;
    m_rows.clear();
    std::optional<QList<WordRow>> rows;
    if (options.exact)
        rows = WordSearch::english(m_words, text, true);
    else if (text.size() < 3 && options.allResults)
        return;
    else
        rows = WordSearch::english(m_words, text, false);
    m_open = true;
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
    if (options.allResults)
        listFrom(m_pos, englishListStep(), BlanksComma, CommaBlanks, CommaBlanks, false);
    else
        showOne(m_rows[m_pos], englishOneStep(), CommaBlanks, CommaBlanks);
}

void DictionaryResults::searchPinyin(const QString &text)
{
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
