#pragma once
// Schemas of the reference databases that ship with the program: the character database
// qrndata.db, the word dictionary kinesiskbig5kod.db and the radical database radicals.db.
// The data build tool writes them with these statements and test fixtures make small copies
// with them, so readers and writers always agree on tables, columns and indexes.
// Header only: the build tool uses it without linking the program's libraries.
//
// Codes: `teckenkod`, `forenklaform`, `traditionellform` and every group of a word key are
// "&H" and four upper-case hexadecimal digits; all text columns compare without regard to case.

namespace brivola::ReferenceSchema {

inline constexpr const char *CharacterFileName = "qrndata.db";
inline constexpr const char *WordFileName = "kinesiskbig5kod.db";
inline constexpr const char *RadicalFileName = "radicals.db";

// Character database: one `chinese` row per character, the readings and meanings in side tables
// joined on `chineseid` (zero or more rows per character, one value per row).
inline constexpr const char *CharacterStatements[] = {
    "CREATE TABLE chinese ("
    "nummer INTEGER NOT NULL UNIQUE, "              // CharNumber: signed 16-bit code unit
    "teckenkod TEXT COLLATE NOCASE NOT NULL, "      // HexCharCode of the character
    "forenklaform TEXT COLLATE NOCASE, "            // HexCharCode of the simplified form, Null when none
    "traditionellform TEXT COLLATE NOCASE, "        // HexCharCode of the traditional form, Null when none
    "chineseid INTEGER PRIMARY KEY, "
    "kinesisktradikal TEXT COLLATE NOCASE, "        // "radical.strokes", e.g. "31.8"
    "summa INTEGER, "                               // total strokes
    "strokeorder TEXT COLLATE NOCASE, "             // written by the stroke-order tools
    "strokeanimation TEXT)",                        // written by the stroke-animation download
    "CREATE INDEX chinese_teckenkod ON chinese(teckenkod)",
    "CREATE INDEX chinese_radical ON chinese(kinesisktradikal)",
    "CREATE INDEX chinese_summa ON chinese(summa)",
    "CREATE INDEX chinese_strokeorder ON chinese(strokeorder)",
    "CREATE TABLE pinyin (chineseid INTEGER NOT NULL, pinyin TEXT COLLATE NOCASE)",
    "CREATE INDEX pinyin_chineseid ON pinyin(chineseid)",
    "CREATE TABLE transl (chineseid INTEGER NOT NULL, transls TEXT COLLATE NOCASE)",
    "CREATE INDEX transl_chineseid ON transl(chineseid)",
    "CREATE TABLE korean (chineseid INTEGER NOT NULL, korean TEXT COLLATE NOCASE)",
    "CREATE INDEX korean_chineseid ON korean(chineseid)",
    "CREATE TABLE \"on\" (chineseid INTEGER NOT NULL, \"on\" TEXT COLLATE NOCASE)",
    "CREATE INDEX on_chineseid ON \"on\"(chineseid)",
    "CREATE TABLE kun (chineseid INTEGER NOT NULL, kun TEXT COLLATE NOCASE)",
    "CREATE INDEX kun_chineseid ON kun(chineseid)",
    "CREATE TABLE cantonese (chineseid INTEGER NOT NULL, cantonese TEXT COLLATE NOCASE)",
    "CREATE INDEX cantonese_chineseid ON cantonese(chineseid)",
    "CREATE TABLE tang (chineseid INTEGER NOT NULL, tang TEXT COLLATE NOCASE)",
    "CREATE INDEX tang_chineseid ON tang(chineseid)",
};

// Reading tables of the character database beside `pinyin` and `transl`, each with one value
// column named like the table.
inline constexpr const char *CharacterReadingTables[] = {"korean", "on", "kun", "cantonese", "tang"};

// Word dictionary: one `chinese` row per entry, one `transl` row per English meaning.
inline constexpr const char *WordStatements[] = {
    "CREATE TABLE chinese ("
    "chinese TEXT COLLATE NOCASE NOT NULL, "        // HexCharCodes of the traditional characters, run together
    "pinyin TEXT COLLATE NOCASE, "                  // ToneDigitPinyin, syllables separated by blanks
    "chinaid INTEGER PRIMARY KEY, "
    "pinyin3 TEXT COLLATE NOCASE, "                 // ToneMarkPinyin (combining marks)
    "chineseunicode TEXT COLLATE NOCASE, "          // traditional characters
    "chineseunicodesimp TEXT COLLATE NOCASE, "      // simplified characters
    "chinesecode TEXT COLLATE NOCASE)",             // same codes as `chinese`
    "CREATE INDEX chinese_chinese ON chinese(chinese)",
    "CREATE INDEX chinese_pinyin ON chinese(pinyin)",
    "CREATE INDEX chinese_unicode ON chinese(chineseunicode)",
    "CREATE INDEX chinese_unicodesimp ON chinese(chineseunicodesimp)",
    "CREATE TABLE transl (chinaid INTEGER NOT NULL, transls TEXT COLLATE NOCASE)",
    "CREATE INDEX transl_chinaid ON transl(chinaid)",
    "CREATE INDEX transl_transls ON transl(transls)", // the English search with exact spelling
};

// Substring indexes of the word dictionary for the searches without exact spelling: trigram
// full-text tables over the meanings and the readings, holding no text of their own (they read it
// from `transl` and `chinese` by row id). A phrase query finds every row that contains the typed
// text (three characters at least); the searches then apply their LIKE to those rows only, so they
// find exactly what a scan of the tables finds. Run after the tables are filled.
inline constexpr const char *WordSearchStatements[] = {
    "CREATE VIRTUAL TABLE transl_search USING fts5(transls, content='transl', content_rowid='rowid', "
    "tokenize='trigram')",
    "INSERT INTO transl_search(transl_search) VALUES('rebuild')",
    "CREATE VIRTUAL TABLE pinyin_search USING fts5(pinyin, content='chinese', content_rowid='chinaid', "
    "tokenize='trigram')",
    "INSERT INTO pinyin_search(pinyin_search) VALUES('rebuild')",
};
// Text shorter than this has no trigram to look up; such searches scan the tables.
inline constexpr int SearchIndexMinimumLength = 3;

// Radical database: one row per Kangxi radical (id 1 to 214).
inline constexpr const char *RadicalStatements[] = {
    "CREATE TABLE radicals ("
    "id INTEGER PRIMARY KEY, "
    "radical INTEGER, "                             // CharNumber of the radical's character
    "radicalpinyin TEXT COLLATE NOCASE, "           // ToneDigitPinyin
    "radicalmeaning TEXT COLLATE NOCASE, "
    "strokes INTEGER, "
    "altform1 INTEGER, "                            // CharNumber of a variant form, or Null
    "altform2 INTEGER)",
};

} // namespace brivola::ReferenceSchema
