#pragma once
// Column lists of the tables that ship inside the word database dralmen.db besides the catalogue
// and the list tables. The word database creates the missing ones; the data build tool writes the
// filled ones (radicals, measure words, examples, short texts) into the seed copy that a new
// program folder starts from. Header only, so the tool needs none of the program's libraries.

namespace brivola::ShippedTables {

struct Table {
    const char *name;
    const char *columns; // after "CREATE TABLE name("
};

// The mixed pile list: a study list's columns plus the source list and row.
inline constexpr Table PileCombinations{
    "pilecombinations",
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "chinesechars TEXT COLLATE NOCASE CHECK (length(chinesechars) <= 255), "
    "chinese TEXT COLLATE NOCASE CHECK (length(chinese) <= 255), "
    "pinyin TEXT COLLATE NOCASE CHECK (length(pinyin) <= 255), "
    "translations TEXT COLLATE NOCASE CHECK (length(translations) <= 255), "
    "weight INTEGER DEFAULT 1, category INTEGER DEFAULT 0, "
    "testdate TEXT DEFAULT (date('now','localtime')), correct INTEGER DEFAULT 0, wrong INTEGER DEFAULT 0, "
    "list TEXT COLLATE NOCASE, listid INTEGER)"};

// Scratch table of the list statistics: distinct CharNumbers as text.
inline constexpr Table Countnr{"countnr", "countcode TEXT COLLATE NOCASE PRIMARY KEY)"};

// The 214 Kangxi radicals for radical study, looked up by `id`.
inline constexpr Table Radicallist{
    "radicallist",
    "radical INTEGER, radicalcode TEXT COLLATE NOCASE, radicalpinyin TEXT COLLATE NOCASE, "
    "radicalmeaning TEXT COLLATE NOCASE, altversion1 INTEGER, altversion2 INTEGER, altversion3 INTEGER, "
    "id INTEGER PRIMARY KEY)"};

// Measure words: `chinese` is one CharNumber followed by ":".
inline constexpr Table MeasureWords{
    "measure_words",
    "id INTEGER PRIMARY KEY, chinese TEXT COLLATE NOCASE, chinesechars TEXT COLLATE NOCASE, "
    "pinyin TEXT COLLATE NOCASE, translations TEXT COLLATE NOCASE)"};

// Example words of the measure words, by `mid`; `word` is a CharCodeList.
inline constexpr Table Example{
    "Example",
    "ID INTEGER PRIMARY KEY AUTOINCREMENT, mid INTEGER, word TEXT COLLATE NOCASE, "
    "pinyin TEXT COLLATE NOCASE, meaning TEXT COLLATE NOCASE)"};

// Stored texts of the annotation window, by name and level.
inline constexpr Table ShortTexts{
    "shorttexts", "chinesetext TEXT, textnames TEXT COLLATE NOCASE, levels TEXT COLLATE NOCASE)"};

// The tables whose rows come with the program (filled by the data build into the seed copy).
inline constexpr const Table *Seeded[] = {&Radicallist, &MeasureWords, &Example, &ShortTexts};

inline constexpr const char *Indexes[] = {
    "CREATE INDEX IF NOT EXISTS example_mid ON Example(mid)",
    "CREATE INDEX IF NOT EXISTS pilecombinations_category ON pilecombinations(category)",
};

} // namespace brivola::ShippedTables
