#include "texts/textannotator.h"

#include "common/charcodelist.h"

#include <vector>

namespace brivola {

QString TextAnnotator::charactersOf(const QString &hexCharCodes)
{
    std::u16string units;
    return WordIndex::parseKey(hexCharCodes, units) ? QString::fromStdU16String(units) : QString();
}

QString TextAnnotator::linkCodesOf(const QString &hexCharCodes)
{
    QString out;
    for (qsizetype at = 0; at + 6 <= hexCharCodes.size(); at += 6)
        out += hexCharCodes.mid(at + 2, 4) + QLatin1Char(':');
    return out;
}

QList<AnnotationCell> TextAnnotator::cells(const QString &text, CharacterForm form)
{
    const QList<uint> characters = text.toUcs4();
    // A character outside the BMP stands for the traditional form the dictionary pairs it with.
    auto lookedUp = [this](uint c) -> char16_t {
        return c <= 0xFFFF ? char16_t(c) : m_lookup.segmenter().index().traditionalOf(c);
    };
    QList<char16_t> units;
    units.reserve(characters.size());
    for (uint c : characters)
        if (const char16_t unit = lookedUp(c))
            units.append(unit);
    m_lookup.prefetchCharacters(units);

    QList<AnnotationCell> out;
    out.reserve(characters.size());
    for (uint c : characters) {
        AnnotationCell cell;
        cell.character = c;
        const char16_t unit = lookedUp(c);
        const AnnotationLookup::Character row = unit ? m_lookup.character(unit) : AnnotationLookup::Character{};
        if (row.found) {
            cell.annotated = true;
            cell.key = row.key;
            if (form == CharacterForm::Traditional)
                cell.display = row.traditional;
            else if (c <= 0xFFFF)
                cell.display = row.simplified;
            else // the character itself, as its two code units
                cell.display = CharCodeList::fromText(QString::fromUcs4(&cell.character, 1)).toHexText().remove(QLatin1Char(':'));
        }
        out.append(cell);
    }
    return out;
}

QList<AnnotationStep> TextAnnotator::steps(const QString &text, CharacterForm form, int window)
{
    const QList<AnnotationCell> table = cells(text, form);
    const int count = int(table.size());
    std::vector<int> codes(size_t(count), WordSegmenter::Unknown);
    int lastAnnotated = -1;
    for (int p = 0; p < count; ++p)
        if (table.at(p).annotated) {
            codes[size_t(p)] = WordSegmenter::codeOf(table.at(p).key);
            lastAnnotated = p;
        }

    // The main pass: positions up to the last annotated one.
    const WordSegmenter &segmenter = m_lookup.segmenter();
    QList<AnnotationStep> out;
    QList<int> wordIds;     // per step: the entry of a word step, else -1
    QList<int> wordsWanted;
    QStringList charactersWanted;
    int p = 0;
    while (p <= lastAnnotated) {
        const AnnotationCell &cell = table.at(p);
        AnnotationStep step;
        step.position = p;
        step.character = cell.character;
        int id = -1;
        if (!cell.annotated) {
            step.kind = AnnotationStep::Kind::Unannotated;
        } else if (const WordSpan span = segmenter.longestAt(codes, p, window, 1, false); span.isWord()) {
            step.kind = AnnotationStep::Kind::Word;
            step.length = span.length;
            for (int i = p; i < p + span.length; ++i) {
                step.display += charactersOf(table.at(i).display);
                step.linkCodes += linkCodesOf(table.at(i).display);
            }
            id = span.ids.first(); // the first row of the key, as a query would return it
            wordsWanted.append(id);
        } else {
            // Character or Empty, decided once the character's translations are read.
            step.kind = AnnotationStep::Kind::Character;
            step.display = charactersOf(cell.key);
            step.linkCodes = linkCodesOf(cell.display);
            charactersWanted.append(cell.key);
        }
        p += step.length;
        out.append(step);
        wordIds.append(id);
    }
    for (; p < count; ++p) {
        AnnotationStep step;
        step.kind = AnnotationStep::Kind::Closing;
        step.position = p;
        step.character = table.at(p).character;
        out.append(step);
        wordIds.append(-1);
    }

    m_lookup.prefetchWords(wordsWanted);
    m_lookup.prefetchCharacterEntries(charactersWanted);
    for (qsizetype i = 0; i < out.size(); ++i) {
        AnnotationStep &step = out[i];
        if (step.kind == AnnotationStep::Kind::Word) {
            AnnotationLookup::Entry entry = m_lookup.word(wordIds.at(i));
            step.pinyin = entry.pinyin;
            step.translations = entry.translations;
        } else if (step.kind == AnnotationStep::Kind::Character) {
            AnnotationLookup::Entry entry = m_lookup.characterEntry(table.at(step.position).key);
            if (entry.translations.isEmpty()) {
                step = AnnotationStep{AnnotationStep::Kind::Empty, step.position, 1, step.character, {}, {}, {}, {}};
                continue;
            }
            step.pinyin = entry.pinyin;
            step.translations = entry.translations;
        }
    }
    return out;
}

} // namespace brivola
