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
    // 只: the dictionary gives 隻 zhī first; the cell's own key is 只 zhǐ "only".
    const QList<Entry> zhi = {
        entry(1, "&H96BB", "只", "隻", "zhi1", {"classifier for birds"}),
        entry(2, "&H53EA", "只", "只", "zhi3", {"only"}),
        entry(3, "&H7957", "只", "祇", "zhi3", {"variant of 只[zhi3]"}),
    };
    // 尽量: the dictionary gives 儘量 jǐn liàng first; the cell's own key is 盡量 jìn liàng.
    const QList<Entry> jinliang = {
        entry(1, "&H5118&H91CF", "尽量", "儘量", "jin3 liang4", {"as much as possible"}),
        entry(2, "&H76E1&H91CF", "尽量", "盡量", "jin4 liang4", {"as much as possible"}),
    };
    const struct {
        const char *what;
        QList<Entry> entries;
        const char *text;
        const char *cellKey;
        QList<int> expected;
    } cases[] = {
        // Written as the text first; of different readings the one the dictionary gives first
        // (the data build puts the everyday one first), of one reading the key's own entries
        // before those reached through their simplified characters; cross-references and entries
        // only sharing the key last. Proper nouns after common words, whatever their key.
        {"simplified 干", gan, "干", "&H4E7E", {1, 3, 4, 6, 5, 2}},
        {"traditional 乾", gan, "乾", "&H4E7E", {2, 3, 6, 1, 4, 5}},
        {"traditional 幹", gan, "幹", "&H5E79", {1, 2, 3, 4, 6, 5}},
        {"面", mian, "面", "&H9762", {1, 2, 3}},
        {"只", zhi, "只", "&H53EA", {1, 2, 3}},
        {"simplified 尽量", jinliang, "尽量", "&H76E1&H91CF", {1, 2}},
        {"traditional 盡量", jinliang, "盡量", "&H76E1&H91CF", {2, 1}},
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

TEST(EntryOrder, AFormThatOnlyRefersToAnotherIsTheEntryItNames)
{
    // Traditional 盡快 and 台灣 have only cross-references; the entries they name are reached
    // through the simplified characters.
    const QList<Entry> jinkuai = {
        entry(1, "&H76E1&H5FEB", "尽快", "盡快", "jin4 kuai4", {"see 儘快|尽快[jin3 kuai4]"}),
        entry(2, "&H5118&H5FEB", "尽快", "儘快", "jin3 kuai4", {"as quickly as possible"}),
    };
    const QList<Entry> taiwan = {
        entry(1, "&H53F0&H7063", "台湾", "台灣", "Tai2 wan1", {"variant of 臺灣|台湾[Tai2 wan1]"}),
        entry(2, "&H81FA&H7063", "台湾", "臺灣", "Tai2 wan1", {"Taiwan"}),
        entry(3, "&H81FA&H7063", "台湾", "臺灣", "tai2 wan1", {"see 臺灣|台湾[Tai2 wan1]"}),
    };
    // Only the form and reading named count: 乾 qián is not what "old variant of 乾|干[gan1]" names.
    const QList<Entry> gan = {
        entry(1, "&H4E79", "干", "乹", "gan1", {"old variant of 乾|干[gan1]"}),
        entry(2, "&H4E7E", "乾", "乾", "qian2", {"one of the Eight Trigrams"}),
        entry(3, "&H4E7E", "干", "乾", "gan1", {"dry"}),
    };
    const struct {
        const char *what;
        QList<Entry> entries;
        const char *text;
        QList<int> expected;
    } cases[] = {
        {"traditional 盡快", jinkuai, "盡快", {2, 1}},
        {"simplified 尽快", jinkuai, "尽快", {2, 1}},
        {"traditional 儘快", jinkuai, "儘快", {2, 1}},
        {"traditional 台灣", taiwan, "台灣", {2, 1, 3}},
        {"traditional 乹", gan, "乹", {3, 1, 2}},
        {"traditional 乾", gan, "乾", {2, 3, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(order(c.entries, c.text, ""), c.expected) << c.what;
}

TEST(EntryOrder, EntriesWrittenAndReadAsTheWordAreToldTogether)
{
    auto told = [](QList<Entry> entries, const char *text) {
        EntryOrder::sort(entries, u(text), QString());
        const QList<Entry> together = EntryOrder::toldTogether(entries, u(text));
        QStringList meanings = together.first().meanings;
        for (qsizetype i = 1; i < together.size(); ++i)
            EntryOrder::appendTold(meanings, together.at(i), together.first());
        return meanings.join(u" / ");
    };
    const QList<Entry> xiansheng = {entry(1, "&H5148&H751F", "先生", "先生", "xian1 sheng5", {"teacher", "husband"}),
                                    entry(2, "&H5148&H751F", "先生", "先生", "Xian1 sheng5", {"Mister (Mr.)"})};
    const QList<Entry> taifeng = {entry(1, "&H81FA&H98A8", "台风", "臺風", "tai2 feng1", {"stage presence, poise"}),
                                  entry(2, "&H98B1&H98A8", "台风", "颱風", "tai2 feng1", {"hurricane", "typhoon"})};
    const struct {
        const char *what;
        QList<Entry> entries;
        const char *text;
        const char *expected;
    } cases[] = {
        {"先生", xiansheng, "先生", "teacher / husband / Mister (Mr.)"},
        {"台风", taifeng, "台风", "stage presence, poise / [颱風 tái fēng] hurricane / typhoon"},
        // Written otherwise than the text: not the same word.
        {"traditional 臺風", taifeng, "臺風", "stage presence, poise"},
        {"traditional 颱風", taifeng, "颱風", "hurricane / typhoon"},
        // Read otherwise: another word.
        {"女人",
         {entry(1, "&H5973&H4EBA", "女人", "女人", "nu:3 ren2", {"woman"}),
          entry(2, "&H5973&H4EBA", "女人", "女人", "nu:3 ren5", {"wife"})},
         "女人", "woman"},
        // A family name, a cross-reference, a variant form and a repetition add nothing.
        {"东方",
         {entry(1, "&H6771&H65B9", "东方", "東方", "dong1 fang1", {"east", "the East"}),
          entry(2, "&H6771&H65B9", "东方", "東方", "Dong1 fang1", {"surname Dongfang"}),
          entry(3, "&H6771&H65B9", "东方", "東方", "dong1 fang1", {"see 東方|东方[dong1 fang1]"}),
          entry(4, "&H6771&H65B9", "东方", "東方", "dong1 fang1", {"variant of 東方|东方", "orient"}),
          entry(5, "&H6771&H65B9", "东方", "東方", "dong1 fang1", {"east"})},
         "东方", "east / the East"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(told(c.entries, c.text), u(c.expected)) << c.what;
}
