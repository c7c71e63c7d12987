/*
 * Reduces the code texts of a list to its distinct characters and builds the text of a sheet row
 * for each. An entry is one code, or two codes joined by a colon for a character that needs a
 * surrogate pair. collectCharacterSequence() yields the entries, CharacterFactsSource looks up
 * their facts, and practiceRow() or infoRow() joins both into a row. The source must be opened
 * first, since lookup() finds nothing on a closed database. Facts are optional: without them a row
 * still starts with its character.
 */
#include "printing/sheetrows.h"

#include "common/charcodelist.h"
#include "common/radicals.h"
#include "common/referencedatabases.h"

#include <QSet>

namespace brivola {

namespace {
constexpr char16_t kAboveToBelow = 0x2FF1;

// Any form but Traditional uses the simplified table. A code that cannot be parsed gives a null
// character, which practiceRow() tests for to leave out the brackets.
QChar radicalCharacter(int number, RadicalForm form)
{
    const auto n = static_cast<std::int16_t>(number);
    const QString code = form == RadicalForm::Traditional ? Radicals::RadicalCodeTraditional(n)
                                                          : Radicals::RadicalCodeSimplified(n);
    const auto unit = CharCode::parseCode(code);
    return unit ? QChar(*unit) : QChar();
}
} // namespace

QStringList collectCharacterSequence(const QVariantList &chineseValues)
{
    QStringList sequence;
    QSet<QString> characters; // the character of each entry, to find one written in another form
    for (const QVariant &value : chineseValues) {
        if (value.isNull())
            continue;
        const QString text = value.toString();
        const QList<QStringView> pieces = QStringView(text).split(QLatin1Char(':'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QString entry = pieces[i].trimmed().toString();
            const auto unit = CharCode::parseCode(entry);
            // Drops only this piece: text that is no code, or a low surrogate without a high one
            // before it. The other pieces of the value still count.
            if (!unit || QChar::isLowSurrogate(*unit))
                continue;
            if (QChar::isHighSurrogate(*unit)) {
                // A character beyond the first plane takes two codes: its row is the pair.
                const auto low = i + 1 < pieces.size() ? CharCode::parseCode(pieces[i + 1]) : std::nullopt;
                // The index has not moved yet, so the piece after a lone high surrogate is still
                // looked at on its own.
                if (!low || !QChar::isLowSurrogate(*low))
                    continue;
                // The increment uses up the second half of the pair. With pieces high, low, next,
                // the index goes from 0 to 1 here and the loop continues at 2.
                entry += QLatin1Char(':') + pieces[++i].trimmed().toString();
            }
            const QString character = characterOf(entry);
            // Compares characters, not texts, so one code written in two ways gives one row; the
            // first spelling is the one kept.
            if (characters.contains(character))
                continue;
            characters.insert(character);
            sequence.append(entry);
        }
    }
    return sequence;
}

QString characterOf(const QString &entry)
{
    QString character;
    // Each code adds one UTF-16 unit, so a pair becomes a string of length 2 that shows as one
    // character. Pieces that are no code add nothing.
    for (QStringView piece : QStringView(entry).split(QLatin1Char(':')))
        if (const auto unit = CharCode::parseCode(piece))
            character += QChar(*unit);
    return character;
}

std::optional<int> radicalNumberOf(const QVariant &kinesisktradikal)
{
    if (kinesisktradikal.isNull())
        return std::nullopt;
    const QString text = kinesisktradikal.toString();
    // Only the part before the dot counts: "85.3" gives 85. A text without a dot gives nothing,
    // and neither do "0.4" and "215.1", which are out of range.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    bool ok = false;
    const int number = text.left(dot).trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 214)
        return std::nullopt;
    return number;
}

bool CharacterFactsSource::open(QString *error)
{
    return ReferenceDatabases::open(m_db, ReferenceDatabases::Kind::Characters, error);
}

std::optional<CharacterFacts> CharacterFactsSource::lookup(const QString &entry, bool withMeanings)
{
    const auto unit = CharCode::parseCode(entry);
    if (!unit || !m_db.isOpen())
        return std::nullopt;
    // The code is looked up as a signed 16-bit number, so codes from 0x8000 up are searched as
    // negative ones: 0x9999 as -26215.
    auto q = m_db.query(QStringLiteral("SELECT kinesisktradikal, chineseid, traditionellform FROM chinese WHERE nummer = ?"),
                        {static_cast<int>(toSigned16(*unit))});
    if (!q || !q->next())
        return std::nullopt;
    CharacterFacts facts;
    facts.radicalNumber = radicalNumberOf(q->value(0));
    const QVariant id = q->value(1);
    const QString traditional = q->value(2).isNull() ? QString() : q->value(2).toString().trimmed();
    // A missing or unparsable traditional form leaves both fields as they started, and the other
    // facts are still returned.
    if (!traditional.isEmpty()) {
        if (const auto t = CharCode::parseCode(traditional)) {
            facts.traditionalBlank = false;
            facts.traditional = QChar(*t);
        }
    }
    // Only info rows show meanings, so practice rows save this query. If it fails, the list stays
    // empty and the facts found so far stand.
    if (withMeanings && !id.isNull()) {
        if (auto m = m_db.query(QStringLiteral("SELECT transls FROM transl WHERE chineseid = ?"), {id})) {
            while (m->next())
                if (!m->value(0).isNull())
                    facts.meanings.append(m->value(0).toString());
        }
    }
    return facts;
}

QChar practiceGlyph(int option)
{
    static constexpr char16_t glyphs[PracticeGlyphCount] = {0x2610, 0x2752, 0x2FF0, 0x2FF1};
    // An option out of range falls back to the first glyph, which also keeps the array index
    // valid.
    if (option < 0 || option >= PracticeGlyphCount)
        option = 0;
    return QChar(glyphs[option]);
}

QString practiceRow(const QString &entry, QChar glyph, RadicalForm form, const std::optional<CharacterFacts> &facts)
{
    QString row(characterOf(entry));
    // Without radicals the character is followed by ten glyphs, otherwise by eight to leave room
    // for the bracketed radical. The eight stay even when no radical is known, so such a row has 9
    // characters instead of 12.
    if (form == RadicalForm::None)
        return row + QString(10, glyph);
    if (facts && facts->radicalNumber) {
        const QChar radical = radicalCharacter(*facts->radicalNumber, form);
        if (!radical.isNull())
            row += QLatin1Char('(') + QString(radical) + QLatin1Char(')');
    }
    return row + QString(8, glyph);
}

QString infoRow(const QString &entry, const std::optional<CharacterFacts> &facts)
{
    QString row(characterOf(entry));
    if (!facts)
        return row;
    const std::optional<int> &radical = facts->radicalNumber;
    if (radical)
        row += QLatin1Char('(') + QString(radicalCharacter(*radical, RadicalForm::Simplified)) + QLatin1Char(')');
    // The filler sign takes the place of both the traditional form and its bracketed radical, so
    // this part of the row is there even when the form is blank.
    if (facts->traditionalBlank) {
        row += QChar(kAboveToBelow) + QStringLiteral("(") + QChar(kAboveToBelow) + QStringLiteral(")");
    } else {
        row += facts->traditional;
        if (radical)
            row += QLatin1Char('(') + QString(radicalCharacter(*radical, RadicalForm::Traditional)) + QLatin1Char(')');
    }
    // The meanings follow directly with no space before them: "house" and "home" end the row as
    // "house,home".
    return row + facts->meanings.join(QLatin1Char(','));
}

} // namespace brivola
