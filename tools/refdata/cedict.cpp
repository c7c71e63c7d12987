/*
 * Splits a word list line into its parts by finding the separators from left to right, and tells
 * entries from comments and malformed lines. The readings of the entry and of its classifiers go
 * through the same conversion, so both are stored in one form. Classifier notes leave the list of
 * meanings for a list of their own, and only the place of the first one is kept. Nothing is
 * remembered between lines.
 */
#include "cedict.h"

#include "pinyinforms.h"

namespace brivola::refdata {

namespace {
// "個|个[ge4]" or "个[ge4]"; false when the note does not have that shape.
bool parseClassifier(const QString &text, Classifier &out)
{
    const qsizetype open = text.indexOf(QLatin1Char('['));
    // A bracket at position 0 is refused too, since no characters would stand before it.
    if (open <= 0 || !text.endsWith(QLatin1Char(']')))
        return false;
    const QString chars = text.left(open);
    out.pinyin = cedictToToneDigit(text.mid(open + 1, text.size() - open - 2).trimmed());
    const qsizetype bar = chars.indexOf(QLatin1Char('|'));
    out.traditional = bar < 0 ? chars : chars.left(bar);
    out.simplified = bar < 0 ? chars : chars.mid(bar + 1);
    return !out.traditional.isEmpty() && !out.simplified.isEmpty() && !out.pinyin.isEmpty();
}
} // namespace

CedictLine parseCedictLine(const QByteArray &raw, CedictEntry &entry)
{
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#'))
        return CedictLine::Comment;
    const QString text = QString::fromUtf8(line);
    // Each search starts from the previous hit and hands a miss on as -1, so testing slash alone
    // covers all five separators.
    const qsizetype space1 = text.indexOf(QLatin1Char(' '));
    const qsizetype space2 = space1 < 0 ? -1 : text.indexOf(QLatin1Char(' '), space1 + 1);
    const qsizetype open = space2 < 0 ? -1 : text.indexOf(QLatin1Char('['), space2);
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
    const qsizetype slash = close < 0 ? -1 : text.indexOf(QLatin1Char('/'), close);
    // The bracket has to follow the second space directly; a third space before it makes the line
    // malformed.
    if (slash < 0 || open != space2 + 1 || !text.endsWith(QLatin1Char('/')))
        return CedictLine::Malformed;
    // Clears what an earlier line left behind. A line found malformed after this point leaves
    // entry partly filled, so its content counts only with the result Entry.
    entry = CedictEntry{};
    entry.traditional = text.left(space1);
    entry.simplified = text.mid(space1 + 1, space2 - space1 - 1);
    entry.pinyin = cedictToToneDigit(text.mid(open + 1, close - open - 1).trimmed());
    // Both forms have one character per syllable position; compare in code points, since a
    // character beyond the BMP takes two code units.
    const auto characters = [](const QString &s) { return s.toUcs4().size(); };
    if (entry.traditional.isEmpty() || characters(entry.simplified) != characters(entry.traditional)
        || entry.pinyin.isEmpty())
        return CedictLine::Malformed;
    // For "/a/b/" this cuts out "a/b", without the outer slashes.
    const QStringList items = text.mid(slash + 1, text.size() - slash - 2).split(QLatin1Char('/'));
    for (const QString &item : items) {
        const QString meaning = item.trimmed();
        if (meaning.isEmpty())
            continue;
        if (meaning.startsWith(QLatin1String("CL:"))) {
            // With "/a/CL:x/b/" this becomes 1. Later notes still add classifiers but do not move
            // it.
            if (entry.classifierAt < 0)
                entry.classifierAt = int(entry.meanings.size());
            for (const QString &note : meaning.mid(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                Classifier c;
                if (parseClassifier(note.trimmed(), c))
                    entry.classifiers.append(c);
            }
            continue;
        }
        entry.meanings.append(meaning);
    }
    return CedictLine::Entry;
}

} // namespace brivola::refdata
