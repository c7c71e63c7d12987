#include "texts/textannotator.h"

#include <vector>

namespace brivola {

QChar TextAnnotator::characterOf(const QString &hexCharCode)
{
    const int code = WordSegmenter::codeOf(hexCharCode);
    return code >= 0 ? QChar(char16_t(code)) : QChar();
}

QList<AnnotationCell> TextAnnotator::cells(const QString &text, CharacterForm form)
{
    QList<char16_t> units;
    units.reserve(text.size());
    for (QChar c : text)
        units.append(c.unicode());
    m_lookup.prefetchCharacters(units);

    QList<AnnotationCell> out;
    out.reserve(text.size());
    for (char16_t unit : std::as_const(units)) {
        AnnotationCell cell;
        cell.unit = unit;
        const AnnotationLookup::Character row = m_lookup.character(unit);
        if (row.found) {
            cell.annotated = true;
            cell.key = row.key;
            cell.display = form == CharacterForm::Simplified ? row.simplified : row.traditional;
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
        step.unit = cell.unit;
        int id = -1;
        if (!cell.annotated) {
            step.kind = AnnotationStep::Kind::Unannotated;
        } else if (const WordSpan span = segmenter.longestAt(codes, p, window, 1, false); span.isWord()) {
            step.kind = AnnotationStep::Kind::Word;
            step.length = span.length;
            for (int i = p; i < p + span.length; ++i) {
                if (const QChar c = characterOf(table.at(i).display); !c.isNull())
                    step.display += c;
                step.linkCodes += TextAnnotator::digitsOf(table.at(i).display) + QLatin1Char(':');
            }
            id = span.ids.first(); // the first row of the key, as a query would return it
            wordsWanted.append(id);
        } else {
            // Character or Empty, decided once the character's translations are read.
            step.kind = AnnotationStep::Kind::Character;
            if (const QChar c = characterOf(cell.key); !c.isNull())
                step.display = c;
            step.linkCodes = TextAnnotator::digitsOf(cell.display) + QLatin1Char(':');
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
        step.unit = table.at(p).unit;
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
                step = AnnotationStep{AnnotationStep::Kind::Empty, step.position, 1, step.unit, {}, {}, {}, {}};
                continue;
            }
            step.pinyin = entry.pinyin;
            step.translations = entry.translations;
        }
    }
    return out;
}

} // namespace brivola
