/*
 * Copies the built-in tables of one character set into memory and answers lookups by slot, by
 * index record and by typed syllable prefix. Loading replaces a whole list at a time, while the
 * lookups only read and return an empty result for a position outside the list. The character list
 * and the code list share slot numbers only while both come from the same set. The free functions
 * at the end forward to the single shared instance.
 */
#include "input/chartables.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "tables/tabledata.h"

#include <algorithm>

namespace brivola {

namespace {
struct SetShape {
    const tables::TableSet &data;
    int slotCount;      // character and code slots
    int indexSlots; // index records, record 0 and at least one empty record at the end included
};

SetShape shapeOf(CharacterSet set)
{
    if (set == CharacterSet::Traditional)
        return {tables::traditionalSet, 14301, 441};
    return {tables::simplifiedSet, 7336, 412};
}

// Each slot is reset first, so nothing of the set loaded before survives. The simplified set fills
// 7334 of its 7336 slots, which leaves 0 in the last two. entryCount must not exceed slotCount, or
// the copy would run past the vector.
void fillUnits(std::vector<char16_t> &units, const SetShape &shape)
{
    units.assign(static_cast<size_t>(shape.slotCount), u'\0');
    std::copy_n(shape.data.chars, shape.data.entryCount, units.begin());
}
} // namespace

CharacterTables &CharacterTables::instance()
{
    static CharacterTables tables;
    return tables;
}

// The simplified set is there from the start, so an entry box works before any loader ran.
CharacterTables::CharacterTables()
{
    loadCharacters(CharacterSet::Simplified);
    loadCodeNumbers(CharacterSet::Simplified);
}

QString CharacterTables::character(int entry) const
{
    const char16_t unit = characterUnit(entry);
    return unit ? QString(QChar(unit)) : QString();
}

char16_t CharacterTables::characterUnit(int entry) const
{
    if (entry < 0 || entry >= characterSlots())
        return 0;
    return m_chars[static_cast<size_t>(entry)];
}

QString CharacterTables::codeNumber(int entry) const
{
    if (entry < 0 || entry >= codeSlots() || !m_codes[static_cast<size_t>(entry)])
        return {};
    return CharCode::charNumber(QChar(m_codes[static_cast<size_t>(entry)]));
}

const SyllableIndexEntry &CharacterTables::indexRecord(int record) const
{
    // A shared empty record lets the method return a reference for a bad index too. References
    // into m_index must not be kept across loadCharacters(), which rewrites the records.
    static const SyllableIndexEntry empty;
    if (record < 0 || record >= indexSlots())
        return empty;
    return m_index[static_cast<size_t>(record)];
}

void CharacterTables::loadCharacters(CharacterSet set)
{
    const SetShape shape = shapeOf(set);
    fillUnits(m_chars, shape);
    m_index.assign(static_cast<size_t>(shape.indexSlots), SyllableIndexEntry{});
    for (int i = 0; i < shape.data.recordCount; ++i) {
        const tables::SyllableRecord &r = shape.data.records[i];
        // Source record i goes to record i + 1, so record 0 stays empty: 410 simplified records
        // fill 1 to 410 and record 411 remains empty.
        SyllableIndexEntry &e = m_index[static_cast<size_t>(i + 1)];
        e.syllable = QString::fromUtf16(r.syllable);
        e.first = r.first;
        e.last = r.last;
    }
    m_charSet = set;
}

void CharacterTables::loadCodeNumbers(CharacterSet set)
{
    // The list holds the characters themselves, and codeNumber() works out the number text on each
    // call.
    fillUnits(m_codes, shapeOf(set));
    m_codeSet = set;
}

SyllableIndexEntry CharacterTables::findSyllableRange(QStringView text) const
{
    SyllableIndexEntry result;
    // The default of 0 would count as found, since 0 is a valid slot.
    result.first = -1;
    if (text.isEmpty())
        return result;
    bool found = false;
    for (size_t i = 1; i < m_index.size(); ++i) {
        const SyllableIndexEntry &r = m_index[i];
        if (QStringView(r.syllable).startsWith(text, Qt::CaseSensitive)) {
            // The first match fixes the start and each further match moves the end: matching
            // records 10 to 14 and 15 to 20 give 10 to 20.
            if (!found)
                result.first = r.first;
            found = true;
            result.last = r.last;
        } else if (found) {
            // The scan relies on syllables with a common prefix standing next to each other, so
            // the first mismatch after a match ends it.
            break;
        }
    }
    return result;
}

void LoadCharTablesSimplified() { CharacterTables::instance().loadCharacters(CharacterSet::Simplified); }

void LoadCharTablesTraditional()
{
    shared().ExtendedSetLoaded = true;
    CharacterTables::instance().loadCharacters(CharacterSet::Traditional);
}

void LoadCodeNumbersSimplified() { CharacterTables::instance().loadCodeNumbers(CharacterSet::Simplified); }

void LoadCodeNumbersTraditional()
{
    shared().ExtendedSetLoaded = true;
    CharacterTables::instance().loadCodeNumbers(CharacterSet::Traditional);
}

// Goes through the Load functions, not the members, because only those set ExtendedSetLoaded for
// the traditional set.
void loadCharacterSet(CharacterSet set)
{
    if (set == CharacterSet::Traditional) {
        LoadCharTablesTraditional();
        LoadCodeNumbersTraditional();
    } else {
        LoadCharTablesSimplified();
        LoadCodeNumbersSimplified();
    }
}

SyllableIndexEntry FindSyllableRange(QStringView text) { return CharacterTables::instance().findSyllableRange(text); }

} // namespace brivola
