#pragma once
// Small reference databases (characters, word dictionary, radicals) in the test's program folder,
// made with the shipped schema, with helpers that add rows.

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace brivola::test {

// What a test on the reference databases the build makes says when they are missing or hold no
// word list: the build is then incomplete, and the test fails rather than skips.
inline constexpr const char *BuiltDataMissing =
    "the reference data is not built: the build makes it in share/brivola from the Debian package unicode-data, "
    "the CC-CEDICT word list and the stroke data it fetches (tools/refdata/README.md)";

struct CharacterRow {
    int nummer = 0;
    QString code;                 // teckenkod
    QVariant simplified = {};     // forenklaform
    QVariant traditional = {};    // traditionellform
    QVariant radical = {};        // kinesisktradikal "31.8"
    QVariant strokes = {};        // summa
    QStringList readings = {};    // pinyin rows
    QStringList meanings = {};    // transl rows
    QVariant animation = {};      // strokeanimation
};

class ReferenceData {
public:
    // Creates the three databases in the program folder (BRIVOLA_HOME must be set).
    bool create();
    bool addCharacter(const CharacterRow &row);
    bool addWord(int chinaid, const QString &key, const QString &pinyin, const QStringList &meanings);
    bool addRadical(int id, int radical, const QString &meaning, const QVariant &alt1 = {}, const QVariant &alt2 = {});

    Database characters;
    Database words;
    Database radicals;

private:
    int m_nextCharacterId = 1;
};

} // namespace brivola::test
