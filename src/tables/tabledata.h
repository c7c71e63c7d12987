#pragma once
// The built-in character sets of the pinyin input method, compiled from data/*.txt.
// Each set lists its syllables in ascending order of their UTF-16 code units ("lu" < "lu:" <
// "luan"); each syllable owns a run of consecutive entries, commonest character first.

namespace brivola::tables {

struct SyllableRecord {
    const char16_t *syllable;
    int first;
    int last;
};

struct TableSet {
    const char16_t *chars;        // one UTF-16 code unit per entry, entryCount of them
    int entryCount;
    const SyllableRecord *records;
    int recordCount;
};

extern const TableSet simplifiedSet;
extern const TableSet traditionalSet;

} // namespace brivola::tables
