#pragma once
// Builds the reference databases of the program from open data:
//   qrndata.db          characters (Unihan)
//   kinesiskbig5kod.db  words (CC-CEDICT), only entries whose characters are all in qrndata.db
//   radicals.db         the 214 Kangxi radicals (CJKRadicals.txt, UnicodeData.txt, Unihan)
//                       with stroke animations (hanzi-writer-data) when given
//   dralmen.db          seed word database with the shipped tables: radical list, measure words
//                       and their examples (from the word list's classifier notes), short texts
// Every file is written beside its final name and renamed at the end, so a failed build never
// leaves a half-written database behind.

#include <QString>

namespace brivola::refdata {

struct BuildOptions {
    QString unicodeDir;     // Unihan_*.txt(.bz2), CJKRadicals.txt, UnicodeData.txt
    QString cedictPath;     // cedict_ts.u8; empty: the word dictionary is built without entries
    QString shortTextsPath; // texts for `shorttexts`; empty: none
    QString strokesDir;     // one stroke-data JSON file per character; empty: no stroke animations
    QString outDir;
};

struct BuildReport {
    int characters = 0;
    int characterValues = 0; // rows of the reading and meaning tables
    int unihanMalformed = 0;
    int words = 0;
    int meanings = 0;
    int cedictMalformed = 0;
    int wordsSkipped = 0; // entries with a character that the character database lacks
    int readingsChosen = 0; // written forms of several readings whose first reading the corpus
                            // counts of their characters changed
    int radicals = 0;
    int radicalLinesMalformed = 0;
    int measureWords = 0;
    int examples = 0;
    int shortTexts = 0;
    int animations = 0;           // characters given a stroke animation
    int animationFilesSkipped = 0; // malformed stroke-data files, or characters the database lacks
    bool withWords = false;
    bool withAnimations = false;
    QString summary() const;
};

bool buildReferenceData(const BuildOptions &options, BuildReport &report, QString *error);

} // namespace brivola::refdata
