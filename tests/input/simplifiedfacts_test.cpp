// The simplified set's known facts: group boundaries, fixed runs, single-entry syllables,
// characters at fixed entries and the openings of the common syllables.

#include "input/chartables.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <map>

using namespace brivola;

namespace {

// Pins the contents of the simplified character set, in which characters are addressed by entry
// number and an index gives every syllable an inclusive range of entries. The helpers lead from a
// syllable to its record and on to its characters, or back from a character to the syllables that
// hold it. The tests go from coarse to fine: letter groups, ranges of records, whole runs,
// openings of runs, and characters under several readings. Other tests use entry numbers directly,
// such as 3832 for 你, so one entry added or lost would move everything behind it. The set is
// loaded before each test because the tables are a single shared instance.
class SimplifiedSet : public ::testing::Test {
protected:
    void SetUp() override { loadCharacterSet(CharacterSet::Simplified); }
    CharacterTables &t = CharacterTables::instance();

    // Searches from record 1, because record 0 lies before the first group, and returns -1 for a
    // syllable the index does not have.
    int recordOf(const QString &syllable) const
    {
        for (int r = 1; r < t.indexSlots(); ++r)
            if (t.indexRecord(r).syllable == syllable)
                return r;
        return -1;
    }
    // Both ends of the range belong to the run: "dia", with 1043 to 1043, gives one character. An
    // unknown syllable gives a null string, so a comparison with expected characters fails instead
    // of reading record -1.
    QString run(const QString &syllable) const
    {
        const int r = recordOf(syllable);
        if (r < 0)
            return {};
        QString s;
        for (int i = t.indexRecord(r).first; i <= t.indexRecord(r).last; ++i)
            s += t.character(i);
        return s;
    }
    // Goes through the index in order, so expected lists have to name the syllables in index order
    // too.
    std::vector<QString> syllablesHolding(QChar c) const
    {
        std::vector<QString> out;
        for (int r = 1; r < t.indexSlots(); ++r)
            if (run(t.indexRecord(r).syllable).contains(c))
                out.push_back(t.indexRecord(r).syllable);
        return out;
    }
};

TEST_F(SimplifiedSet, GroupsByInitialLetter)
{
    struct Group { char letter; int firstRecord, lastRecord, firstEntry, lastEntry; };
    // The groups join without a gap in records and entries: "a" ends at record 5 and entry 76, "b"
    // starts at record 6 and entry 77. The last one ends at record 410 and entry 7333. No pinyin
    // syllable begins with i, u or v, so these letters are absent.
    const Group groups[] = {
        {'a', 1, 5, 0, 76}, {'b', 6, 21, 77, 421}, {'c', 22, 55, 422, 884}, {'d', 56, 77, 885, 1235},
        {'e', 78, 81, 1236, 1286}, {'f', 82, 90, 1287, 1494}, {'g', 91, 109, 1495, 1816},
        {'h', 110, 129, 1817, 2170}, {'j', 130, 143, 2171, 2750}, {'k', 144, 161, 2751, 2956},
        {'l', 162, 187, 2957, 3457}, {'m', 188, 207, 3458, 3763}, {'n', 208, 233, 3764, 3944},
        {'o', 234, 235, 3945, 3959}, {'p', 236, 252, 3960, 4217}, {'q', 253, 266, 4218, 4565},
        {'r', 267, 280, 4566, 4667}, {'s', 281, 315, 4668, 5180}, {'t', 316, 335, 5181, 5473},
        {'w', 336, 344, 5474, 5688}, {'x', 345, 358, 5689, 6111}, {'y', 359, 373, 6112, 6727},
        {'z', 374, 410, 6728, 7333}};
    for (const Group &g : groups) {
        SCOPED_TRACE(g.letter);
        EXPECT_TRUE(t.indexRecord(g.firstRecord).syllable.startsWith(QLatin1Char(g.letter)));
        EXPECT_TRUE(t.indexRecord(g.lastRecord).syllable.startsWith(QLatin1Char(g.letter)));
        // The neighbours on both sides must belong to another letter, which makes the bounds
        // exact. For "a" and "z" this reads records 0 and 411, so the index needs a slot at either
        // end.
        EXPECT_FALSE(t.indexRecord(g.firstRecord - 1).syllable.startsWith(QLatin1Char(g.letter)));
        EXPECT_FALSE(t.indexRecord(g.lastRecord + 1).syllable.startsWith(QLatin1Char(g.letter)));
        EXPECT_EQ(t.indexRecord(g.firstRecord).first, g.firstEntry);
        EXPECT_EQ(t.indexRecord(g.lastRecord).last, g.lastEntry);
    }
}

TEST_F(SimplifiedSet, RecordsWithKnownRuns)
{
    struct Rec { int record; const char *syllable; int first, last; };
    const Rec recs[] = {
        {1, "a", 0, 6}, {2, "ai", 7, 29}, {3, "an", 30, 49}, {4, "ang", 50, 52}, {5, "ao", 53, 76},
        {64, "di", 1003, 1042}, {65, "dia", 1043, 1043}, {66, "dian", 1044, 1069}, {67, "diao", 1070, 1083},
        {79, "ei", 1269, 1269}, {119, "hng", 1941, 1941}, {130, "ji", 2171, 2280}, {131, "jia", 2281, 2336},
        {142, "jue", 2703, 2733}, {182, "lu", 3342, 3385}, {183, "lu:", 3386, 3406}, {185, "lue", 3418, 3420},
        {188, "m", 3458, 3458}, {205, "mo", 3694, 3730}, {208, "n", 3764, 3765}, {218, "ng", 3830, 3831},
        {229, "nu", 3922, 3928}, {230, "nu:", 3929, 3932}, {232, "nue", 3934, 3935}, {257, "qiao", 4367, 4396},
        {356, "xuan", 6041, 6067}, {357, "xue", 6068, 6079}, {364, "yi", 6299, 6407}, {370, "yu", 6554, 6648},
        {406, "zu", 7285, 7295}, {407, "zuan", 7296, 7301}, {408, "zui", 7302, 7309}, {409, "zun", 7310, 7314},
        {410, "zuo", 7315, 7333}};
    for (const Rec &r : recs) {
        const SyllableIndexEntry &e = t.indexRecord(r.record);
        // Syllables are plain ASCII, with ü written as "u:". That is why "lu" and "lu:" are
        // separate records, 182 and 183.
        EXPECT_EQ(e.syllable, QLatin1String(r.syllable)) << r.record;
        EXPECT_EQ(e.first, r.first) << r.syllable;
        EXPECT_EQ(e.last, r.last) << r.syllable;
    }
    EXPECT_EQ(recordOf(QStringLiteral("ni")), 219);
    EXPECT_EQ(t.indexRecord(219).first, 3832);
    EXPECT_EQ(recordOf(QStringLiteral("ra")), -1);
}

TEST_F(SimplifiedSet, SyllablesWithOneEntry)
{
    const QStringList expected = QStringLiteral(
        "dei dia ei fo gei hng lia lo m neng nou nuan ri sen seng shei tei zei zhei").split(QLatin1Char(' '));
    QStringList single;
    // Stops at the last syllable, not at indexSlots(): a slot behind it with equal first and last
    // would be counted as a syllable with one entry.
    for (int r = 1; r <= 410; ++r)
        if (t.indexRecord(r).first == t.indexRecord(r).last)
            single << t.indexRecord(r).syllable;
    // Compared as a list, so the order of the index counts as well.
    EXPECT_EQ(single, expected);
}

TEST_F(SimplifiedSet, CompleteRuns)
{
    const std::map<QString, QString> runs = {
        {"a", "阿啊呵腌嗄锕吖"},
        {"ai", "爱呆哀挨碍埃癌艾唉矮哎皑蔼隘暧霭捱嗳瑷嫒锿嗌砹"},
        {"an", "安案按暗岸俺谙黯鞍氨庵桉鹌胺铵揞犴埯广厂"},
        {"ca", "擦拆嚓礤"}, {"chai", "差柴拆豺钗侪虿瘥"}, {"de", "的地得德底锝"}, {"dei", "得"}, {"dia", "嗲"},
        {"dian", "点电店典颠甸淀垫殿滇奠惦掂碘癫巅踮佃玷簟阽坫靛钿癜丶"},
        {"jue", "觉绝决角脚嚼掘诀崛爵抉倔獗嗟厥蹶攫谲矍撅噱孓橛噘珏桷劂爝镢蕨觖"},
        {"mo", "没无万默莫模麽末冒磨摸摩寞漠墨抹魔陌脉嘿沫膜蓦蘑茉馍摹貉谟嫫秣镆殁瘼耱貊貘"},
        {"qiao", "桥悄乔巧侨瞧敲翘俏窍雀壳峭蕉锹撬跷憔樵鞘橇诮愀谯荞峤缲硗鞒劁"},
        {"ei", "诶"}, {"fo", "佛"}, {"gei", "给"}, {"hng", "哼"}, {"lia", "俩"}, {"lo", "咯"},
        {"lu:", "律旅绿率虑履屡侣缕驴吕榈滤捋铝褛偻闾膂氯稆"}, {"lue", "略掠锊"}, {"m", "呒"},
        {"n", "嗯唔"}, {"neng", "能"}, {"ng", "嗯唔"}, {"nou", "耨"}, {"nu:", "女钕恧衄"}, {"nuan", "暖"},
        {"nue", "虐疟"}, {"o", "哦噢喔"}, {"qiong", "穷琼穹茕邛蛩筇跫銎"}, {"xue", "学血雪削穴谑靴薛踅噱泶鳕"},
        {"zuo", nullptr}};
    // The null text given for "zuo" marks a run that is not compared in full; only its last
    // character is checked, below.
    for (const auto &[syllable, chars] : runs)
        if (!chars.isNull()) {
            // The whole run is compared, so a character that is missing, added or in another place
            // fails.
            EXPECT_EQ(run(syllable), chars) << syllable.toStdString();
        }
    EXPECT_TRUE(run(QStringLiteral("zuo")).endsWith(QStringLiteral("酢")));
}

TEST_F(SimplifiedSet, OpeningsFollowOneFrequencyRanking)
{
    // Only the beginning of a run is given. The same frequent character leads under each of its
    // readings here: 都 under dou and du, 和 under he, hu and huo.
    const std::map<QString, QString> openings = {
        {"de", "的地得德"}, {"bu", "不部布步"}, {"da", "大打达答"}, {"dao", "到道导倒"},
        {"ji", "其几期给己机记革及系"}, {"ni", "你呢尼泥尿逆倪匿拟腻"}, {"dou", "都读"}, {"du", "都读"},
        {"mei", "没"}, {"he", "和"}, {"hu", "和"}, {"huo", "和"}, {"di", "的"}, {"dai", "大"}, {"bai", "百"},
        {"bo", "百"}};
    // A syllable missing from the index fails here too, since its empty run cannot start with the
    // expected characters.
    for (const auto &[syllable, head] : openings)
        EXPECT_TRUE(run(syllable).startsWith(head)) << syllable.toStdString() << ": " << run(syllable).left(12).toStdString();
}

TEST_F(SimplifiedSet, CharactersUnderSeveralReadings)
{
    using V = std::vector<QString>;
    // The lists are complete: a further syllable holding the character fails just as a missing one
    // does.
    EXPECT_EQ(syllablesHolding(QChar(u'差')), (V{"cha", "chai", "ci"}));
    EXPECT_EQ(syllablesHolding(QChar(u'哪')), (V{"na", "nai", "ne", "nei"}));
    EXPECT_EQ(syllablesHolding(QChar(u'咯')), (V{"ge", "ka", "lo", "luo"}));
    EXPECT_EQ(syllablesHolding(QChar(u'和')), (V{"he", "hu", "huo"}));
    EXPECT_EQ(syllablesHolding(QChar(u'着')), (V{"zhao", "zhe", "zhuo"}));
    // A character with several readings has an entry under each: 和 stands at 1895, 1974 and 2150,
    // within the ranges of he, hu and huo.
    const struct { int entry; char16_t c; } pinned[] = {
        {3770, u'哪'}, {3779, u'哪'}, {3820, u'哪'}, {3825, u'哪'}, {1502, u'伽'}, {2313, u'伽'}, {4296, u'伽'},
        {4406, u'伽'}, {2285, u'角'}, {2437, u'角'}, {2706, u'角'}, {1895, u'和'}, {1974, u'和'}, {2150, u'和'},
        {0, u'阿'}, {1236, u'阿'}, {1772, u'龟'}, {2742, u'龟'}, {4478, u'龟'}, {5879, u'削'}, {6071, u'削'},
        {6892, u'着'}, {6912, u'着'}, {7203, u'着'},
        // characters paired with a syllable outside their usual readings
        {6118, u'瞧'}, {4372, u'瞧'}, {6124, u'匹'}, {4071, u'匹'}, {6209, u'鼽'}, {4493, u'鼽'}, {6762, u'锗'},
        {6925, u'锗'}};
    for (const auto &p : pinned)
        EXPECT_EQ(t.characterUnit(p.entry), p.c) << p.entry;
    const QString jia = run(QStringLiteral("jia"));
    const QString jiao = run(QStringLiteral("jiao"));
    // These characters are expected in the run of "jia" as well as in that of "jiao".
    for (QChar c : QStringLiteral("角脚搅缴绞饺矫佼狡剿皎侥挢徼湫敫铰")) {
        EXPECT_TRUE(jia.contains(c));
        EXPECT_TRUE(jiao.contains(c));
    }
    // Both also stand in another run checked above: 绿 under "lu:" and 厂 under "an".
    EXPECT_TRUE(run(QStringLiteral("lu")).contains(u'绿'));
    EXPECT_TRUE(run(QStringLiteral("chang")).contains(u'厂'));
}

TEST_F(SimplifiedSet, EveryEntryIsAUnifiedIdeograph)
{
    // Entries count from 0, so the last one, 7333, makes 7334.
    for (int i = 0; i < 7334; ++i) {
        const char16_t u = t.characterUnit(i);
        // The range leaves out zero and the surrogates, so each entry is one whole character in a
        // single UTF-16 unit. ASSERT ends the test at the first bad entry, which keeps a shifted
        // or empty table from reporting thousands of failures.
        ASSERT_TRUE(u >= 0x4E00 && u <= 0x9FA5) << i;
    }
}

} // namespace
