/*
 * Turns a text into annotation steps in stages. cells() makes one cell per character with its
 * dictionary key and page form, and steps() walks these cells, taking the longest word at each
 * annotated position. The first walk only collects which entries are needed; after they are
 * prefetched, a second pass fills in readings and meanings, using showWord for words. Cells, codes
 * and steps are tied together by position, so a cell must exist for every character, annotated or
 * not. The lookup object is shared by all stages and must outlive the annotator.
 */
#include "texts/textannotator.h"

#include "common/charcodelist.h"

#include <algorithm>
#include <vector>

namespace brivola {

QString TextAnnotator::charactersOf(const QString &hexCharCodes)
{
    std::u16string units;
    // A run that cannot be parsed as a whole gives an empty string, not the part that was
    // readable.
    return WordIndex::parseKey(hexCharCodes, units) ? QString::fromStdU16String(units) : QString();
}

QString TextAnnotator::linkCodesOf(const QString &hexCharCodes)
{
    QString out;
    // Each code takes six characters, of which the first two are skipped and the other four kept.
    // A run of 12 is read at 0 and 6 and gives two link codes; a remainder shorter than six is
    // ignored.
    for (qsizetype at = 0; at + 6 <= hexCharCodes.size(); at += 6)
        out += hexCharCodes.mid(at + 2, 4) + QLatin1Char(':');
    return out;
}

QList<AnnotationCell> TextAnnotator::cells(const QString &text, CharacterForm form)
{
    // Working in UCS-4 makes a surrogate pair one element, so positions count characters and not
    // code units.
    const QList<uint> characters = text.toUcs4();
    // A character outside the BMP stands for the traditional form the dictionary pairs it with.
    auto lookedUp = [this](uint c) -> char16_t {
        return c <= 0xFFFF ? char16_t(c) : m_lookup.segmenter().index().traditionalOf(c);
    };
    QList<char16_t> units;
    units.reserve(characters.size());
    // A result of 0 means there is nothing to look up, so it is left out of the prefetch; the loop
    // below gives such a character an unannotated cell.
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
            // The traditional page can use the row for every character. On the simplified page a
            // character outside the BMP cannot, because the row belongs to the traditional form
            // looked up in its place, and its simplified form may be another character.
            if (form == CharacterForm::Traditional)
                cell.display = row.traditional;
            else if (c <= 0xFFFF)
                cell.display = row.simplified;
            else // the character itself, as its two code units
                cell.display = CharCodeList::fromText(QString::fromUcs4(&cell.character, 1)).toHexText().remove(QLatin1Char(':'));
        }
        // Appended also when no row was found, so that the index in the list stays the position in
        // the text.
        out.append(cell);
    }
    return out;
}

QList<AnnotationStep> TextAnnotator::steps(const QString &text, CharacterForm form, int window)
{
    const QList<AnnotationCell> table = cells(text, form);
    const int count = int(table.size());
    // Unannotated positions keep Unknown, so the segmenter sees them as gaps while the indexes
    // still match the table.
    std::vector<int> codes(size_t(count), WordSegmenter::Unknown);
    // Stays -1 when nothing is annotated; the main loop then does not run and every character
    // becomes a Closing step. With positions 0, 1 and 3 of five annotated, it is 3: position 2
    // becomes Unannotated and position 4 Closing.
    int lastAnnotated = -1;
    for (int p = 0; p < count; ++p)
        if (table.at(p).annotated) {
            codes[size_t(p)] = WordSegmenter::codeOf(table.at(p).key);
            lastAnnotated = p;
        }

    // The main pass: positions up to the last annotated one.
    const WordSegmenter &segmenter = m_lookup.segmenter();
    // `out` and `wordIds` grow together, one element per step, because the second pass reads both
    // with the same index. Steps without a word add an empty list.
    QList<AnnotationStep> out;
    QList<QList<int>> wordIds; // per step: the entries found for a word step
    QList<int> wordsWanted;
    QStringList charactersWanted;
    int p = 0;
    while (p <= lastAnnotated) {
        const AnnotationCell &cell = table.at(p);
        AnnotationStep step;
        step.position = p;
        step.character = cell.character;
        QList<int> ids;
        if (!cell.annotated) {
            step.kind = AnnotationStep::Kind::Unannotated;
        } else if (const WordSpan span = segmenter.longestAt(codes, p, window, 1, false); span.isWord()) {
            step.kind = AnnotationStep::Kind::Word;
            step.length = span.length;
            ids = span.ids;
            wordsWanted += ids;
        } else {
            // Character or Empty, decided once the character's translations are read.
            step.kind = AnnotationStep::Kind::Character;
            step.display = charactersOf(cell.key);
            step.linkCodes = linkCodesOf(cell.display);
            charactersWanted.append(cell.key);
        }
        // A word moves on by all the positions it covers, any other step by its default length of
        // 1, so no position is shown twice.
        p += step.length;
        out.append(step);
        wordIds.append(ids);
    }
    for (; p < count; ++p) {
        AnnotationStep step;
        step.kind = AnnotationStep::Kind::Closing;
        step.position = p;
        step.character = table.at(p).character;
        out.append(step);
        wordIds.append(QList<int>());
    }

    // All wanted entries are requested before the loop that reads them one by one, which is why
    // the meanings are not filled in during the main pass.
    m_lookup.prefetchWords(wordsWanted);
    m_lookup.prefetchCharacterEntries(charactersWanted);
    for (qsizetype i = 0; i < out.size(); ++i) {
        AnnotationStep &step = out[i];
        if (step.kind == AnnotationStep::Kind::Word) {
            showWord(step, table, wordIds.at(i), form);
        } else if (step.kind == AnnotationStep::Kind::Character) {
            AnnotationLookup::Entry entry = m_lookup.characterEntry(table.at(step.position).key);
            if (entry.translations.isEmpty()) {
                // The whole step is replaced, which also clears the display and link codes that
                // the main pass had set; only position and character are carried over.
                step = AnnotationStep{AnnotationStep::Kind::Empty, step.position, 1, step.character, {}, {}, {}, {}, -1, {}};
                continue;
            }
            step.pinyin = entry.pinyin;
            step.translations = entry.translations;
        }
    }
    return out;
}

QList<EntryOrder::Entry> TextAnnotator::entriesOf(const QList<AnnotationCell> &table, int position, int length,
                                                  const QList<int> &ids)
{
    QString text;
    QString cellKey;
    // Collects two spellings of the same span, the characters as the text writes them and the
    // dictionary keys of the cells, since the sort takes both. A word of length 3 at position 4
    // covers 4, 5 and 6.
    for (int k = position; k < position + length; ++k) {
        text += QString::fromUcs4(&table.at(k).character, 1);
        cellKey += table.at(k).key;
    }
    QList<EntryOrder::Entry> entries;
    for (int id : ids)
        entries.append(m_lookup.word(id));
    EntryOrder::sort(entries, text, cellKey);
    return entries;
}

void TextAnnotator::showWord(AnnotationStep &step, const QList<AnnotationCell> &table, const QList<int> &ids,
                             CharacterForm form)
{
    const QList<EntryOrder::Entry> entries = entriesOf(table, step.position, step.length, ids);
    // Without entries the step remains a Word with its position and length, but with `entry` at -1
    // and no display, reading or meanings.
    if (entries.isEmpty())
        return;
    const EntryOrder::Entry &first = entries.first();
    const QString text = [&] {
        QString t;
        for (int k = step.position; k < step.position + step.length; ++k)
            t += QString::fromUcs4(&table.at(k).character, 1);
        return t;
    }();
    step.entry = first.id;
    step.pinyin = first.pinyin;
    step.translations = first.meanings;
    // A lone character keeps just this one ID, even when meanings of other forms are appended
    // below; a longer word adds the ID of each entry told with it.
    step.told = {first.id};
    if (step.length == 1) {
        // A lone character offers the meanings of its other traditional forms after its own.
        for (const EntryOrder::Entry &other : EntryOrder::otherForms(entries, text))
            EntryOrder::appendTold(step.translations, other, first);
    } else {
        const QList<EntryOrder::Entry> together = EntryOrder::toldTogether(entries, text);
        // Starts at 1 because the first entry's meanings and ID are already in the step.
        for (qsizetype i = 1; i < together.size(); ++i) {
            EntryOrder::appendTold(step.translations, together.at(i), first);
            step.told.append(together.at(i).id);
        }
    }
    // The word as its entry writes it in the page's form, so that a click on it finds this entry;
    // else as the cells show it. An entry that a cross-reference of the text names is the word the
    // text writes: the page keeps the text's form (台灣, not 臺灣).
    const bool named = !EntryOrder::writtenAs(first, text)
                       && std::any_of(entries.begin(), entries.end(),
                                      [&](const EntryOrder::Entry &e) { return EntryOrder::writtenAs(e, text); });
    const QString written = form == CharacterForm::Traditional ? first.traditional : first.simplified;
    // The entry's spelling must have as many characters as the step covers, counted in UCS-4 so
    // that a character outside the BMP counts once. An empty or differently long spelling falls
    // through to the cells.
    if (!named && !written.isEmpty() && written.toUcs4().size() == step.length) {
        step.display = written;
        step.linkCodes = linkCodesOf(CharCodeList::fromText(written).toHexText().remove(QLatin1Char(':')));
        return;
    }
    // Display and link codes are still empty for a word step here, so appending cell by cell
    // builds them from nothing, in text order.
    for (int k = step.position; k < step.position + step.length; ++k) {
        step.display += charactersOf(table.at(k).display);
        step.linkCodes += linkCodesOf(table.at(k).display);
    }
}

} // namespace brivola
