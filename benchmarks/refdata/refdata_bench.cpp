// Lookups and searches on the full reference databases as the build makes them (build tree's
// share/brivola, or $BRIVOLA_DATA_DIR). Key lookups should take microseconds, a "contains"
// search over every English meaning well under 50 ms.

#include "common/referenceschema.h"
#include "platform/database.h"
#include "referencefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace brivola;

namespace {
using bench::openData;

// Returns the first column of every row as text. A failed query gives an empty list, just like one
// without rows, so the caller has to check for that.
QStringList sample(Database &db, const QString &sql)
{
    QStringList out;
    if (auto q = db.query(sql))
        while (q->next())
            out << q->value(0).toString();
    return out;
}

// Steps through all rows because SQLite finds them while stepping; stopping at the first would
// leave out most of a search's cost. A failed query counts as 0 rows.
int countRows(Database &db, const QString &sql, const QVariantList &values)
{
    int n = 0;
    if (auto q = db.query(sql, values))
        while (q->next())
            ++n;
    return n;
}

// Shared body of the key lookups: the keys are read from the database itself before timing starts,
// then each iteration looks up one of them.
void lookups(benchmark::State &state, const char *file, const char *sampleSql, const char *lookupSql)
{
    Database db;
    if (!openData(state, db, file))
        return;
    const QStringList keys = sample(db, QString::fromLatin1(sampleSql));
    // Without this check an empty sample would make keys.at(0) invalid and the modulo below a
    // division by zero.
    if (keys.isEmpty()) {
        state.SkipWithError("no rows to look up");
        return;
    }
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countRows(db, QString::fromLatin1(lookupSql), {keys.at(i)}));
        // Goes round the sample, with three keys 0, 1, 2, 0, so that successive iterations ask for
        // different rows.
        i = (i + 1) % keys.size();
    }
}

// Shared body of the searches, one pattern per iteration in turn, so the reported time is an
// average over the patterns. The list must not be empty: it is indexed, and its size divided by,
// without a check.
void searches(benchmark::State &state, const char *sql, const QStringList &patterns)
{
    Database db;
    if (!openData(state, db, ReferenceSchema::WordFileName))
        return;
    qsizetype i = 0;
    int rows = 0;
    for (auto _ : state) {
        rows = countRows(db, QString::fromLatin1(sql), {patterns.at(i)});
        benchmark::DoNotOptimize(rows);
        i = (i + 1) % patterns.size();
    }
    // The count of the last pattern run, not a sum: with four patterns and 10 iterations it
    // belongs to index 9 % 4 = 1, the second one. It can therefore change with the number of
    // iterations.
    state.counters["rows"] = rows;
}

// Word by its key, in lower case so that the case-insensitive comparison is exercised.
void BM_WordByKey(benchmark::State &state)
{
    // The condition on chinaid takes the ids divisible by 97, which spreads the keys over the
    // table instead of taking its first rows. The lookup returns one row per meaning of the word.
    lookups(state, ReferenceSchema::WordFileName,
            "SELECT lower(chinese) FROM chinese WHERE chinaid % 97 = 0",
            "SELECT transls, pinyin FROM chinese INNER JOIN transl ON chinese.chinaid = transl.chinaid "
            "WHERE chinese.chinese = ?");
}
BENCHMARK(BM_WordByKey)->Unit(benchmark::kMicrosecond);

void BM_WordByText(benchmark::State &state)
{
    lookups(state, ReferenceSchema::WordFileName, "SELECT chineseunicodesimp FROM chinese WHERE chinaid % 97 = 0",
            "SELECT pinyin3, chinaid, chinese FROM chinese WHERE chineseunicodesimp = ?");
}
BENCHMARK(BM_WordByText)->Unit(benchmark::kMicrosecond);

void BM_MeaningsOfWord(benchmark::State &state)
{
    // The ids pass through sample() and are bound as text, not as integers.
    lookups(state, ReferenceSchema::WordFileName, "SELECT chinaid FROM chinese WHERE chinaid % 97 = 0",
            "SELECT transls FROM transl WHERE chinaid = ?");
}
BENCHMARK(BM_MeaningsOfWord)->Unit(benchmark::kMicrosecond);

void BM_CharacterByNummer(benchmark::State &state)
{
    // The character file has its own table called chinese, with chineseid as its id where the word
    // file has chinaid.
    lookups(state, ReferenceSchema::CharacterFileName, "SELECT nummer FROM chinese WHERE chineseid % 7 = 0",
            "SELECT forenklaform, teckenkod, nummer FROM chinese WHERE nummer = ?");
}
BENCHMARK(BM_CharacterByNummer)->Unit(benchmark::kMicrosecond);

void BM_CharacterByTeckenkod(benchmark::State &state)
{
    // Keys are put in lower case, as in BM_WordByKey, so the lookup does not get them exactly as
    // stored.
    lookups(state, ReferenceSchema::CharacterFileName, "SELECT lower(teckenkod) FROM chinese WHERE chineseid % 7 = 0",
            "SELECT forenklaform, teckenkod, nummer FROM chinese WHERE teckenkod = ?");
}
BENCHMARK(BM_CharacterByTeckenkod)->Unit(benchmark::kMicrosecond);

void BM_CharacterReadings(benchmark::State &state)
{
    // The number is matched in chinese and the readings come from pinyin through chineseid, so a
    // character with two readings gives two rows.
    lookups(state, ReferenceSchema::CharacterFileName, "SELECT nummer FROM chinese WHERE chineseid % 7 = 0",
            "SELECT pinyin.pinyin FROM pinyin INNER JOIN chinese ON pinyin.chineseid = chinese.chineseid "
            "WHERE chinese.nummer = ?");
}
BENCHMARK(BM_CharacterReadings)->Unit(benchmark::kMicrosecond);

// The English search: entries whose meanings contain the text, over every meaning.
void BM_EnglishContains(benchmark::State &state)
{
    // A pattern that starts with a percent sign cannot use an ordinary index, so each meaning is
    // tested. LIKE ignores the case of ASCII letters, and an entry counts once for each meaning
    // that matches.
    searches(state,
             "SELECT chinese.chinese, chinese.pinyin, chinese.chinaid FROM chinese INNER JOIN transl "
             "ON chinese.chinaid = transl.chinaid WHERE transl.transls LIKE ?",
             {"%water%", "%to eat%", "%Beijing%", "%xyzzy%"});
}
BENCHMARK(BM_EnglishContains)->Unit(benchmark::kMillisecond);

void BM_EnglishExact(benchmark::State &state)
{
    // The whole meaning has to equal the text: "water" does not find "water buffalo", which the
    // LIKE search above does.
    searches(state,
             "SELECT chinese.chinese, chinese.pinyin, chinese.chinaid FROM chinese INNER JOIN transl "
             "ON chinese.chinaid = transl.chinaid WHERE transl.transls = ?",
             {"water", "to eat", "Beijing", "xyzzy"});
}
BENCHMARK(BM_EnglishExact)->Unit(benchmark::kMillisecond);

// The pinyin search: stored readings that contain or equal the typed text.
void BM_PinyinContains(benchmark::State &state)
{
    // "%zhong%" matches the syllable in any tone and at any place in the reading, while "%shang4
    // hai3%" needs the tone digits and the single space just as stored.
    searches(state, "SELECT chinese, chinaid, pinyin FROM chinese WHERE pinyin LIKE ?",
             {"%zhong%", "%ma3%", "%shang4 hai3%", "%qqq%"});
}
BENCHMARK(BM_PinyinContains)->Unit(benchmark::kMillisecond);

void BM_PinyinExact(benchmark::State &state)
{
    // "MA3" is in capitals on purpose to differ from "%ma3%" above: unlike LIKE, the equals sign
    // ignores case only if the column's collation does.
    searches(state, "SELECT chinese, chinaid, pinyin FROM chinese WHERE pinyin = ?",
             {"zhong1 guo2", "MA3", "shang4 hai3", "qqq"});
}
BENCHMARK(BM_PinyinExact)->Unit(benchmark::kMillisecond);

// The compound finders: every word whose key contains one character's code.
void BM_WordsContainingCharacter(benchmark::State &state)
{
    // The second code is in lower case and still finds "&H570B", because LIKE ignores ASCII case.
    // The percent signs on both sides let the character stand anywhere in the word.
    searches(state, "SELECT chinese, chinesecode, pinyin, chinaid FROM chinese WHERE chinese LIKE ?",
             {"%&H4E2D%", "%&h570b%", "%&H4EBA%"});
}
BENCHMARK(BM_WordsContainingCharacter)->Unit(benchmark::kMillisecond);
} // namespace
