// The order in which a word's dictionary entries are told, on small entries written like the word
// list's; the same rules on the whole reference data are checked in segmenter_test.cpp.

#include "translator/entryorder.h"

#include <gtest/gtest.h>

using namespace brivola;
using EntryOrder::Entry;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

Entry entry(int id, const char *key, const char *simplified, const char *traditional, const char *pinyin,
            std::initializer_list<const char *> meanings)
{
    Entry e{id, QString::fromLatin1(key), u(simplified), u(traditional), QString::fromLatin1(pinyin), {}};
    for (const char *m : meanings)
        e.meanings << u(m);
    return e;
}

QList<int> order(QList<Entry> entries, const char *text, const char *cellKey)
{
    EntryOrder::sort(entries, u(text), QString::fromLatin1(cellKey));
    QList<int> ids;
    for (const Entry &e : entries)
        ids << e.id;
    return ids;
}

} // namespace

TEST(EntryOrder, PointersAreTheMeaningsThatOnlySendTheReaderElsewhere)
{
    for (const char *pointer : {"variant of 關係|关系[guan1 xi5]", "old variant of 乾|干[gan1]", "see 儘快|尽快[jin3 kuai4]",
                                "also written 裡|里[li3]", "Japanese variant of 廣|广", "see also 好[hao3]"})
        EXPECT_TRUE(EntryOrder::isPointer(u(pointer))) << pointer;
    for (const char *meaning : {"relation", "seemingly", "to see", "a variant", "variants of the flu", "also pr. [da4 du1]"})
        EXPECT_FALSE(EntryOrder::isPointer(u(meaning))) << meaning;
    EXPECT_TRUE(EntryOrder::isCrossReference({u("variant of 麵|面[mian4]"), u("see 麵|面[mian4]")}));
    EXPECT_FALSE(EntryOrder::isCrossReference({u("old variant of 乾|干[gan1]"), u("dry")}));
    EXPECT_FALSE(EntryOrder::isCrossReference({}));
}

TEST(EntryOrder, TheTextTheLearnerReadsDecides)
{
    // The cell of 干 carries 乾 (&H4E7E): 乾 qián shares the key but is not written 干.
    const QList<Entry> gan = {
        entry(1, "&H5E79", "干", "幹", "gan4", {"tree trunk", "to do"}),
        entry(2, "&H4E7E", "乾", "乾", "qian2", {"one of the Eight Trigrams"}),
        entry(3, "&H4E7E", "干", "乾", "gan1", {"dry"}),
        entry(4, "&H5E72", "干", "干", "gan1", {"to concern"}),
        entry(5, "&H4E79", "干", "乹", "gan1", {"old variant of 乾|干[gan1]"}),
        entry(6, "&H4E7E", "干", "乾", "Gan1", {"surname Gan"}),
    };
    // 面 is its own key; 麵 "noodles" is reached through its simplified form.
    const QList<Entry> mian = {
        entry(1, "&H9762", "面", "面", "mian4", {"face"}),
        entry(2, "&H9EB5", "面", "麵", "mian4", {"noodles"}),
        entry(3, "&H9EAA", "面", "麪", "mian4", {"variant of 麵|面[mian4]"}),
    };
    // 只: the word list gives 隻 zhī first; the cell's own key is 只 zhǐ "only".
    const QList<Entry> zhi = {
        entry(1, "&H96BB", "只", "隻", "zhi1", {"classifier for birds"}),
        entry(2, "&H53EA", "只", "只", "zhi3", {"only"}),
        entry(3, "&H7957", "只", "祇", "zhi3", {"variant of 只[zhi3]"}),
    };
    const struct {
        const char *what;
        QList<Entry> entries;
        const char *text;
        const char *cellKey;
        QList<int> expected;
    } cases[] = {
        // Written as the text first, the key's own entries before those reached through their
        // simplified characters, cross-references and entries only sharing the key last.
        // Proper nouns after common words, whatever their key.
        {"simplified 干", gan, "干", "&H4E7E", {3, 1, 4, 6, 5, 2}},
        {"traditional 乾", gan, "乾", "&H4E7E", {2, 3, 6, 1, 4, 5}},
        {"traditional 幹", gan, "幹", "&H5E79", {1, 2, 3, 4, 6, 5}},
        {"面", mian, "面", "&H9762", {1, 2, 3}},
        {"只", zhi, "只", "&H53EA", {2, 1, 3}},
        // A cross-reference never before an entry with meanings, whatever the keys.
        {"关系",
         {entry(1, "&H95DC&H7CFB", "关系", "關系", "guan1 xi5", {"variant of 關係|关系[guan1 xi5]"}),
          entry(2, "&H95DC&H4FC2", "关系", "關係", "guan1 xi5", {"relation", "relationship"})},
         "关系", "&H95DC&H7CFB", {2, 1}},
        // A variant form, whose first meaning points to the main form, after the main form.
        {"闲话",
         {entry(1, "&H9591&H8A71", "闲话", "閑話", "xian2 hua4", {"variant of 閒話|闲话", "gossip"}),
          entry(2, "&H9592&H8A71", "闲话", "閒話", "xian2 hua4", {"gossip"}),
          entry(3, "&H9591&H8A71", "闲话", "閑話", "xian2 hua4", {"see 閒話|闲话[xian2 hua4]"})},
         "闲话", "&H9591&H8A71", {2, 1, 3}},
        // Entries without meanings come after cross-references.
        {"no meanings",
         {entry(1, "&H4E00", "一", "一", "yi1", {}), entry(2, "&H4E00", "一", "一", "yi1", {"see 一[yi1]"})},
         "一", "&H4E00", {2, 1}},
        // A reading another entry of the word points to comes first...
        {"pointed reading",
         {entry(1, "&H76E1&H5FEB", "尽快", "盡快", "jin4 kuai4", {"see 儘快|尽快[jin3 kuai4]"}),
          entry(2, "&H76E1&H5FEB", "尽快", "盡快", "jin4 kuai4", {"quickly"}),
          entry(3, "&H5118&H5FEB", "尽快", "儘快", "jin3 kuai4", {"as quickly as possible"})},
         "尽快", "&H76E1&H5FEB", {3, 2, 1}},
        // ... but a pointer to the same reading of another form says nothing of readings.
        {"same reading",
         {entry(1, "&H4E7E", "干", "乾", "gan1", {"dry"}), entry(2, "&H5E79", "干", "幹", "gan4", {"to do"}),
          entry(3, "&H4E79", "干", "乹", "gan1", {"old variant of 乾|干[gan1]"})},
         "干", "&H4E7E", {1, 2, 3}},
        // A reading an entry names as its other pronunciation comes after that entry.
        {"also pronounced",
         {entry(1, "&H5927&H90FD", "大都", "大都", "da4 du1", {"for the most part", "metropolitan"}),
          entry(2, "&H5927&H90FD", "大都", "大都", "da4 dou1", {"for the most part", "also pr. [da4 du1]"}),
          entry(3, "&H5927&H90FD", "大都", "大都", "Da4 du1", {"Dadu"})},
         "大都", "&H5927&H90FD", {2, 1, 3}},
        // An unknown cell key: every entry counts as the key's own.
        {"no cell key", zhi, "只", "", {1, 2, 3}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(order(c.entries, c.text, c.cellKey), c.expected) << c.what;
}

TEST(EntryOrder, ALoneCharacterOffersItsOtherTraditionalForms)
{
    QList<Entry> fa = {entry(1, "&H767C", "发", "發", "fa1", {"to send out"}), entry(2, "&H767C", "发", "發", "Fa1", {"surname Fa"}),
                       entry(3, "&H9AEE", "发", "髮", "fa4", {"hair"}), entry(4, "&H4F10", "伐", "伐", "fa2", {"to cut down"}),
                       entry(5, "&H9AEA", "发", "髪", "fa4", {"variant of 髮|发[fa4]"})};
    EntryOrder::sort(fa, u("发"), QStringLiteral("&H767C"));
    const QList<Entry> others = EntryOrder::otherForms(fa, u("发"));
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others.first().id, 3);
    EXPECT_EQ(EntryOrder::label(others.first(), fa.first()), u("[髮 fà]"));
    EXPECT_EQ(fa.at(1).id, 3); // the common word before the surname
    EXPECT_EQ(EntryOrder::label(fa.at(2), fa.first()), u("[Fā]"));
}
