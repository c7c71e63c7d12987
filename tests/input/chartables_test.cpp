// Loading the built-in character sets and looking syllables up.

#include "input/chartables.h"
#include "common/charcodelist.h"
#include "common/sharedstate.h"

#include <gtest/gtest.h>
#include <set>

using namespace brivola;

namespace {

// The tests share this one instance, and loading a set changes what it holds. Each test therefore
// loads the set it needs before reading, and none may rely on what an earlier test left.
CharacterTables &tables() { return CharacterTables::instance(); }

// Both bounds are entry numbers and both are included: "hng" with 1941 and 1941 is a single entry.
// A prefix that matches nothing is expected as first -1 and last 0, so first is the one to check
// for a miss.
struct LookupCase {
    CharacterSet set;
    const char *text;
    int first;
    int last;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter when a
// case fails. It has to stay in the same namespace as the struct.
void PrintTo(const LookupCase &c, std::ostream *os)
{
    *os << (c.set == CharacterSet::Simplified ? "simplified " : "traditional ") << '"' << c.text << '"';
}

class SyllableLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(SyllableLookup, FindsTheRangeOfAllSyllablesWithThePrefix)
{
    const LookupCase &c = GetParam();
    loadCharacterSet(c.set);
    const SyllableIndexEntry r = FindSyllableRange(QString::fromUtf8(c.text));
    // The result is a span that may cover several syllables, so its syllable stays empty even when
    // the prefix is found. Only the two bounds carry the answer.
    EXPECT_TRUE(r.syllable.isEmpty());
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
}

constexpr auto S = CharacterSet::Simplified;
constexpr auto T = CharacterSet::Traditional;

// A prefix takes in all longer syllables: simplified "lu" covers 3342 to 3457, which includes
// "lu:" (3386 to 3406) and "lue" (3418 to 3420). The two sets spell differently, so "lue" is found
// in the simplified one only and the traditional one has "lu:e". Empty text, a capital "A" and "v"
// match nothing, while "z" runs to the last filled entry of either set, 7333 or 13700.
INSTANTIATE_TEST_SUITE_P(Tables, SyllableLookup, ::testing::Values(
    LookupCase{S, "a", 0, 76}, LookupCase{S, "ai", 7, 29}, LookupCase{S, "de", 982, 1002},
    LookupCase{S, "zhua", 7159, 7187}, LookupCase{S, "lu:", 3386, 3406}, LookupCase{S, "lu", 3342, 3457},
    LookupCase{S, "lue", 3418, 3420}, LookupCase{S, "n", 3764, 3944}, LookupCase{S, "ng", 3830, 3831},
    LookupCase{S, "ni", 3832, 3914}, LookupCase{S, "zuo", 7315, 7333}, LookupCase{S, "z", 6728, 7333},
    LookupCase{S, "hng", 1941, 1941}, LookupCase{S, "j", 2171, 2750},
    LookupCase{S, "zx", -1, 0}, LookupCase{S, "v", -1, 0}, LookupCase{S, "lv", -1, 0}, LookupCase{S, "u", -1, 0},
    LookupCase{S, "", -1, 0}, LookupCase{S, "A", -1, 0},
    LookupCase{T, "a", 0, 132}, LookupCase{T, "lu:", 6263, 6306}, LookupCase{T, "lu:e", 6302, 6306},
    LookupCase{T, "lu", 6178, 6378}, LookupCase{T, "lue", -1, 0}, LookupCase{T, "nue", -1, 0},
    LookupCase{T, "zuo", 13679, 13700}, LookupCase{T, "z", 12590, 13700}, LookupCase{T, "u", 9996, 9999},
    LookupCase{T, "b", 133, 711}, LookupCase{T, "ch", 811, 1415}, LookupCase{T, "chua", 1307, 1349},
    LookupCase{T, "fiao", 2578, 2578}, LookupCase{T, "i", 4002, 4004}, LookupCase{T, "ei", 2288, 2288},
    LookupCase{T, "e", 2215, 2331}, LookupCase{T, "n", 6897, 7190}, LookupCase{T, "v", -1, 0},
    LookupCase{T, "y", 11310, 12589}, LookupCase{T, "li", 5654, 6118}, LookupCase{T, "l", 5438, 6378},
    LookupCase{T, "", -1, 0}));

// The code is kept as text because the table returns text, so a stray sign, blank or leading zero
// would fail the comparison too.
struct EntryCase {
    CharacterSet set;
    int entry;
    char16_t unit;
    const char *code;
};

void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << (c.set == CharacterSet::Simplified ? "simplified " : "traditional ") << c.entry;
}

class TableEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(TableEntry, HoldsTheCharacterAndItsCode)
{
    const EntryCase &c = GetParam();
    loadCharacterSet(c.set);
    EXPECT_EQ(tables().character(c.entry), QString(QChar(c.unit)));
    EXPECT_EQ(tables().codeNumber(c.entry), QLatin1String(c.code));
}

// Codes are the UTF-16 unit read as a signed 16-bit number: 0x963F is 38463, and less 65536 that
// gives -27073. The rows include both sides of the sign change, 0x7FFF as 32767 and 0x8000 as
// -32768.
INSTANTIATE_TEST_SUITE_P(Tables, TableEntry, ::testing::Values(
    EntryCase{S, 0, 0x963F, "-27073"}, EntryCase{S, 1, 0x554A, "21834"}, EntryCase{S, 1043, 0x55F2, "22002"},
    EntryCase{S, 1044, 0x70B9, "28857"}, EntryCase{S, 1045, 0x7535, "30005"}, EntryCase{S, 1048, 0x98A0, "-26464"},
    EntryCase{S, 1105, 0x4E01, "19969"}, EntryCase{S, 1300, 0x7FFB, "32763"}, EntryCase{S, 1772, 0x9F9F, "-24673"},
    EntryCase{S, 1843, 0x7FF0, "32752"}, EntryCase{S, 2719, 0x652B, "25899"}, EntryCase{S, 2720, 0x8C32, "-29646"},
    EntryCase{S, 3019, 0x8001, "-32767"}, EntryCase{S, 3783, 0x8010, "-32752"}, EntryCase{S, 4395, 0x9792, "-26734"},
    EntryCase{S, 4396, 0x5281, "21121"}, EntryCase{S, 5081, 0x9001, "-28671"}, EntryCase{S, 5431, 0x9000, "-28672"},
    EntryCase{S, 6068, 0x5B66, "23398"}, EntryCase{S, 6071, 0x524A, "21066"}, EntryCase{S, 6072, 0x7A74, "31348"},
    EntryCase{S, 6241, 0x8000, "-32768"}, EntryCase{S, 6326, 0x7FFC, "32764"}, EntryCase{S, 7333, 0x9162, "-28318"},
    EntryCase{T, 0, 0x554A, "21834"}, EntryCase{T, 1, 0x963F, "-27073"}, EntryCase{T, 2, 0x311A, "12570"},
    EntryCase{T, 133, 0x3105, "12549"}, EntryCase{T, 1009, 0x5A20, "23072"}, EntryCase{T, 1010, 0x4F14, "20244"},
    EntryCase{T, 1776, 0x7FFF, "32767"}, EntryCase{T, 2686, 0x9207, "-28153"}, EntryCase{T, 2687, 0x86A5, "-31067"},
    EntryCase{T, 4363, 0x641B, "25627"}, EntryCase{T, 4364, 0x6957, "26967"}, EntryCase{T, 4365, 0x9E89, "-24951"},
    EntryCase{T, 5438, 0x310C, "12556"}, EntryCase{T, 5547, 0x8001, "-32767"}, EntryCase{T, 5815, 0x2610, "9744"},
    EntryCase{T, 5816, 0x5006, "20486"}, EntryCase{T, 6040, 0x6AFA, "27386"}, EntryCase{T, 2578, 0x8985, "-30331"}));

TEST(CharacterTables, EveryFilledEntryCarriesTheSignedCodeOfItsCharacter)
{
    for (CharacterSet set : {S, T}) {
        loadCharacterSet(set);
        // The last filled entry is one below this count. The tables have more slots than that, 2
        // more in the simplified set and 600 more in the traditional one, and the second loop
        // expects those to be empty.
        const int filled = set == S ? 7334 : 13701;
        ASSERT_EQ(tables().characterSlots(), set == S ? 7336 : 14301);
        ASSERT_EQ(tables().codeSlots(), tables().characterSlots());
        for (int i = 0; i < filled; ++i) {
            const QString c = tables().character(i);
            // This must be fatal, since at(0) below needs a character to be there.
            ASSERT_EQ(c.size(), 1) << i;
            bool ok = false;
            // A failed conversion also returns 0, so the flag is what tells bad text from a real
            // number.
            const int code = tables().codeNumber(i).toInt(&ok);
            ASSERT_TRUE(ok) << i;
            // The cast through 16 bits gives the sign: 0x8001 is 32769 unsigned and becomes
            // -32767.
            ASSERT_EQ(code, static_cast<int>(static_cast<std::int16_t>(c.at(0).unicode()))) << i;
        }
        for (int i = filled; i < tables().characterSlots(); ++i) {
            ASSERT_TRUE(tables().character(i).isEmpty()) << i;
            ASSERT_TRUE(tables().codeNumber(i).isEmpty()) << i;
        }
        // Numbers just outside the table, at either end, give an empty string.
        EXPECT_TRUE(tables().character(-1).isEmpty());
        EXPECT_TRUE(tables().character(tables().characterSlots()).isEmpty());
    }
}

TEST(CharacterTables, IndexIsSortedConsecutiveAndFramedByEmptyRecords)
{
    for (CharacterSet set : {S, T}) {
        loadCharacterSet(set);
        // Real records are numbered from 1, with empty ones around them: record 0 and 411 in the
        // simplified set, record 0 and 435 to 440 in the traditional one.
        const int records = set == S ? 410 : 434;
        ASSERT_EQ(tables().indexSlots(), set == S ? 412 : 441);
        EXPECT_TRUE(tables().indexRecord(0).syllable.isEmpty());
        EXPECT_EQ(tables().indexRecord(0).first, 0);
        for (int r = records + 1; r < tables().indexSlots(); ++r) {
            EXPECT_TRUE(tables().indexRecord(r).syllable.isEmpty());
            EXPECT_EQ(tables().indexRecord(r).last, 0);
        }
        // Holds the entry at which the coming record must start. Beginning at 0 and moving to last
        // + 1, it allows no gap and no overlap between syllables.
        int next = 0;
        QString previous;
        for (int r = 1; r <= records; ++r) {
            const SyllableIndexEntry &e = tables().indexRecord(r);
            ASSERT_EQ(e.first, next) << r;
            ASSERT_GE(e.last, e.first) << r;
            // The comparison is strict, so a syllable can't occur twice, and as the first one is
            // compared with an empty string, it can't be empty. In this order ':' comes before the
            // letters.
            ASSERT_LT(previous, e.syllable) << r; // code-unit order
            for (QChar ch : e.syllable)
                ASSERT_TRUE((ch >= u'a' && ch <= u'z') || ch == u':') << r;
            // A fresh set for each syllable: a character may come back under another reading, but
            // not twice under the same one.
            std::set<char16_t> inRun;
            for (int i = e.first; i <= e.last; ++i)
                ASSERT_TRUE(inRun.insert(tables().characterUnit(i)).second) << "repeated in " << e.syllable.toStdString();
            previous = e.syllable;
            next = e.last + 1;
        }
        // The runs together must end exactly where the filled entries end.
        EXPECT_EQ(next, set == S ? 7334 : 13701);
    }
}

TEST(CharacterTables, DistinctCharactersOfTheTraditionalSet)
{
    loadCharacterSet(T);
    std::set<char16_t> distinct;
    int bopomofo = 0;
    for (int i = 0; i < 13701; ++i) {
        const char16_t u = tables().characterUnit(i);
        distinct.insert(u);
        // Adds 1 for each entry in the range. The range spans 37 code points, so a count of 55
        // means that some of them stand under more than one syllable.
        bopomofo += (u >= 0x3105 && u <= 0x3129);
    }
    // 13701 entries hold 13077 different characters, so 624 entries repeat a character that is
    // already listed elsewhere.
    EXPECT_EQ(distinct.size(), 13077u);
    EXPECT_EQ(bopomofo, 55);
}

TEST(CharacterTables, SwitchingSetsRestoresTheSameValues)
{
    // The flag outlives a change of set, so it has to be cleared here for the first check to mean
    // anything.
    SharedState::reset();
    loadCharacterSet(S);
    EXPECT_FALSE(shared().ExtendedSetLoaded);
    std::vector<QString> before;
    // Character and code are joined into one string so that a single comparison covers both. The
    // unused slots are recorded too, which would show traditional entries left behind in them.
    for (int i = 0; i < tables().characterSlots(); ++i)
        before.push_back(tables().character(i) + QLatin1Char('|') + tables().codeNumber(i));
    std::vector<QString> recordsBefore;
    for (int r = 0; r < tables().indexSlots(); ++r) {
        const auto &e = tables().indexRecord(r);
        recordsBefore.push_back(QStringLiteral("%1 %2 %3").arg(e.syllable).arg(e.first).arg(e.last));
    }

    loadCharacterSet(T);
    EXPECT_TRUE(shared().ExtendedSetLoaded);
    EXPECT_EQ(tables().characterSet(), T);
    loadCharacterSet(S);
    EXPECT_TRUE(shared().ExtendedSetLoaded) << "nothing clears the flag";

    // Fatal, because the loop uses the saved list with the table's own slot numbers.
    ASSERT_EQ(static_cast<size_t>(tables().characterSlots()), before.size());
    for (int i = 0; i < tables().characterSlots(); ++i)
        ASSERT_EQ(tables().character(i) + QLatin1Char('|') + tables().codeNumber(i), before[static_cast<size_t>(i)]) << i;
    ASSERT_EQ(static_cast<size_t>(tables().indexSlots()), recordsBefore.size());
    for (int r = 0; r < tables().indexSlots(); ++r) {
        const auto &e = tables().indexRecord(r);
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(e.syllable).arg(e.first).arg(e.last), recordsBefore[static_cast<size_t>(r)]);
    }
}

TEST(CharacterTables, CharacterAndCodeListsLoadSeparately)
{
    SharedState::reset();
    loadCharacterSet(S);
    // Only the characters change here. Entry 0 then pairs 啊 with the code of 阿, so a character and
    // a code read by the same number belong together only while both lists hold the same set.
    LoadCharTablesTraditional(); // as the dictionary does
    EXPECT_TRUE(shared().ExtendedSetLoaded);
    EXPECT_EQ(tables().characterSet(), T);
    EXPECT_EQ(tables().codeSet(), S);
    EXPECT_EQ(tables().character(0), QStringLiteral("啊"));
    EXPECT_EQ(tables().codeNumber(0), QStringLiteral("-27073")); // still the simplified 阿
    // Clears the flag again, to show that loading the codes alone sets it as well.
    SharedState::reset();
    LoadCodeNumbersTraditional();
    EXPECT_TRUE(shared().ExtendedSetLoaded);
    EXPECT_EQ(tables().codeNumber(0), QStringLiteral("21834"));
    // Leaves both lists of the shared tables on the same set.
    loadCharacterSet(S);
}

} // namespace
