#include "translator/segmenter.h"

#include "translator/entryorder.h"

#include "common/charcodelist.h"
#include "common/referencedatabases.h"
#include "translator_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <iostream>

using namespace brivola;

namespace {
// The cell codes of a text as the lookup sees them: each character's traditional form when the
// character database has one, an empty code for a character it lacks.
QStringList cellCodes(Database &characters, const QString &text)
{
    QStringList codes;
    for (QChar c : text) {
        auto q = characters.query("SELECT teckenkod, traditionellform FROM chinese WHERE nummer = ?", {int(toSigned16(c.unicode()))});
        if (q && q->next())
            codes << (q->value(1).isNull() ? q->value(0).toString() : q->value(1).toString());
        else
            codes << QString();
    }
    return codes;
}

// The reference: one query per candidate, longest first, as the lookup was first written, each
// also finding the words written with the candidate's characters as their simplified form.
int referenceLength(Database &words, const QString &text, const QStringList &codes, int p)
{
    for (int n = std::min<int>(10, int(codes.size()) - p); n >= 2; --n) {
        QString key;
        for (int k = p; k < p + n; ++k)
            key += codes.at(k);
        auto q = words.query("SELECT transl.transls, chinese.pinyin FROM chinese INNER JOIN transl ON chinese.chinaid = "
                             "transl.chinaid where chinese.chinese = ? OR chinese.chineseunicodesimp = ?",
                             {key.trimmed(), text.mid(p, n)});
        if (q && q->next())
            return n;
    }
    return 0;
}

QList<int> codesOf(const QStringList &cellCodes)
{
    QList<int> out;
    for (const QString &c : cellCodes)
        out << WordSegmenter::codeOf(c);
    return out;
}

void expectSameAsQueries(Database &words, Database &characters, const QString &text)
{
    const QStringList codes = cellCodes(characters, text);
    const QList<int> cells = codesOf(codes);
    const WordSegmenter segmenter(WordIndex::of(words, characters));
    for (int p = 0; p < text.size(); ++p)
        EXPECT_EQ(segmenter.longestAt(cells, p, 10, 2, true).length, referenceLength(words, text, codes, p))
            << "at " << p << " in " << text.toStdString();
}
} // namespace

class SegmenterTest : public test::TranslatorFixture {};

TEST_F(SegmenterTest, FindsWhatTheQueriesFind)
{
    // Lower-case hexadecimal digits in a stored key, an eleven-character word, a ten-character
    // word and a character the character database lacks (it adds nothing to a key).
    ASSERT_TRUE(words.exec("INSERT INTO chinese (chinaid, chinese, pinyin) VALUES (100, ?, 'x')",
                           {QStringLiteral("&h4e2d&h6587&H5927")}));
    ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) VALUES (100, 'lower case')"));
    addWord(QStringLiteral("我們明天去北京大學學習"), "", {"eleven"});
    addWord(QStringLiteral("們明天去北京大學學習"), "", {"ten"});
    for (const QString &text : {page(), QStringLiteral("中文大学我们明天去北京大学学习中文。"), QStringLiteral("北x京大学"),
                                QStringLiteral("中文大中文"), QStringLiteral("学"), QString()})
        expectSameAsQueries(words, characters, text);
}

TEST_F(SegmenterTest, WindowSizesAndCodes)
{
    const WordSegmenter segmenter(WordIndex::of(words, characters));
    const QList<int> cells = codesOf(cellCodes(characters, page()));
    // 北京大学 starts at 5; at most three cells finds 北京.
    EXPECT_EQ(segmenter.longestAt(cells, 5, 10).length, 4);
    EXPECT_EQ(segmenter.longestAt(cells, 5, 3).length, 2);
    // 大 alone is a word only when one cell is enough.
    EXPECT_EQ(segmenter.longestAt(cells, 7, 10, 2).length, 2); // 大学
    EXPECT_EQ(segmenter.longestAt(cells, 7, 1, 1).length, 1);
    // An entry without translations counts only when translations are not asked for.
    const QList<int> tianqu = codesOf(cellCodes(characters, QStringLiteral("天去")));
    EXPECT_EQ(segmenter.longestAt(tianqu, 0, 10, 2, true).length, 0);
    EXPECT_EQ(segmenter.longestAt(tianqu, 0, 10, 2, false).length, 2);
    // An unknown cell ends every key that would hold it.
    QList<int> broken = cells;
    broken[6] = WordSegmenter::Unknown;
    EXPECT_EQ(segmenter.longestAt(broken, 5, 10).length, 0);

    EXPECT_EQ(WordSegmenter::codeOf(u"&H4E2D"), 0x4E2D);
    EXPECT_EQ(WordSegmenter::codeOf(u"&h4e2d"), 0x4E2D);
    EXPECT_EQ(WordSegmenter::codeOf(u""), WordSegmenter::Empty);
    for (const char16_t *bad : {u"0", u"&H4E2", u"&H4E2DX", u"&HXYZW", u"4E2D"})
        EXPECT_EQ(WordSegmenter::codeOf(bad), WordSegmenter::Unknown);
}

TEST_F(SegmenterTest, SegmentsAWholeText)
{
    const WordSegmenter segmenter(WordIndex::of(words, characters));
    // Characters the character database lacks are part of no word.
    QList<int> cells = codesOf(cellCodes(characters, page()));
    std::replace(cells.begin(), cells.end(), int(WordSegmenter::Empty), int(WordSegmenter::Unknown));
    QStringList parts;
    for (const WordSpan &s : segmenter.segment(cells, 10, true))
        parts << page().mid(s.start, s.length) + (s.isWord() ? "" : "?");
    EXPECT_EQ(parts, QStringList({"我们", "明天", "去?", "北京大学", "学习", "中文", "。?"}));
    EXPECT_TRUE(segmenter.segment({}, 10).isEmpty());
}

TEST_F(SegmenterTest, MissingDictionaryFindsNothing)
{
    Database missing;
    EXPECT_FALSE(missing.open(home() + "/none.db"));
    const WordSegmenter segmenter(WordIndex::of(missing, characters));
    EXPECT_EQ(segmenter.index().wordCount(), 0);
    const QList<int> cells{0x4E2D, 0x6587};
    EXPECT_EQ(segmenter.longestAt(cells, 0, 10, 1).length, 0);
}

TEST_F(SegmenterTest, KeysAreReadOnceUntilTheDictionaryChanges)
{
    // Each new connection starts an empty log of its own; the keys are shared all the same.
    const QString path = words.path();
    words.close();
    ASSERT_TRUE(words.open(path));
    const std::shared_ptr<const WordIndex> first = WordIndex::of(words, characters);
    Database again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(WordIndex::of(again, characters), first);
    again.close();
    words.close();
    ASSERT_TRUE(words.open(path));
    EXPECT_EQ(WordIndex::of(words, characters), first);

    // A word added since is found.
    const QList<int> cells = codesOf(cellCodes(characters, QStringLiteral("明去")));
    EXPECT_EQ(WordSegmenter(first).longestAt(cells, 0, 10).length, 0);
    addWord(QStringLiteral("明去"), "ming2 qu4", {"new"});
    const std::shared_ptr<const WordIndex> changed = WordIndex::of(words, characters);
    EXPECT_NE(changed, first);
    EXPECT_EQ(WordSegmenter(changed).longestAt(cells, 0, 10).length, 2);
}

// The full dictionary as the build makes it, when it has been built.
TEST_F(SegmenterTest, FullDictionaryAgreesWithTheQueries)
{
    const QDir data(QStringLiteral(BRIVOLA_BUILD_DATA_DIR));
    QDir copies(home());
    Database fullWords;
    Database fullCharacters;
    for (const char *name : {"kinesiskbig5kod.db", "qrndata.db"}) {
        ASSERT_TRUE(QFileInfo::exists(data.filePath(name))) << test::BuiltDataMissing;
        ASSERT_TRUE(QFile::copy(data.filePath(name), copies.filePath(QStringLiteral("full-") + name)));
    }
    ASSERT_TRUE(fullWords.open(copies.filePath("full-kinesiskbig5kod.db")));
    ASSERT_TRUE(fullCharacters.open(copies.filePath("full-qrndata.db")));
    expectSameAsQueries(fullWords, fullCharacters,
                        QStringLiteral("我们明天去北京大学学习中文。中华人民共和国成立于一九四九年，首都是北京。"
                                       "他说这本书很有意思，可是我还没有看完。图书馆里的学生都在认真地准备考试。"
                                       "自行车、电脑和手机已经成为日常生活中不可缺少的东西。"));
}

TEST_F(SegmenterTest, AWordIsAlsoFoundThroughItsSimplifiedCharacters)
{
    // 发 stands for 發 and 髮 and its cell carries 發; the dictionary knows 头发 as 頭髮.
    addCharacter(u'头', u'頭', {"tou2"}, {"head"});
    addCharacter(u'发', u'發', {"fa1"}, {"to send out"});
    addCharacter(u'髮', QChar(), {"fa4"}, {"hair"});
    const int hairAlone = nextWordId;
    addWord(QStringLiteral("髮"), "fa4", {"hair"}, QStringLiteral("发"));
    const int sendOut = nextWordId;
    addWord(QStringLiteral("發"), "fa1", {"to send out"}, QStringLiteral("发"));
    const int hair = nextWordId;
    addWord(QStringLiteral("頭髮"), "tou2 fa5", {"hair (on the head)"}, QStringLiteral("头发"));
    // Without translations: reached through its simplified characters only when they are not asked for.
    const int untranslated = nextWordId;
    addWord(QStringLiteral("髮學"), "fa4 xue2", {}, QStringLiteral("发学"));

    const WordSegmenter segmenter(WordIndex::of(words, characters));
    auto longest = [&](const QString &text, int minCells, bool translatedOnly = true) {
        return segmenter.longestAt(codesOf(cellCodes(characters, text)), 0, 10, minCells, translatedOnly);
    };
    EXPECT_EQ(longest(QStringLiteral("头发"), 2).ids, QList<int>{hair});
    EXPECT_EQ(longest(QStringLiteral("頭髮"), 2).ids, QList<int>{hair}); // its own key, as before
    EXPECT_EQ(longest(QStringLiteral("头发学"), 2).length, 2);
    EXPECT_EQ(longest(QStringLiteral("发学"), 2).length, 0);
    EXPECT_EQ(longest(QStringLiteral("发学"), 2, false).ids, QList<int>{untranslated});
    // A key's own entries come first, whatever their ids: 发 alone reads as 發, then as 髮.
    EXPECT_EQ(longest(QStringLiteral("发"), 1).ids, (QList<int>{sendOut, hairAlone}));
    EXPECT_EQ(longest(QStringLiteral("髮"), 1).ids, QList<int>{hairAlone});
    // Everything found before is found as before.
    QList<int> cells = codesOf(cellCodes(characters, page()));
    std::replace(cells.begin(), cells.end(), int(WordSegmenter::Empty), int(WordSegmenter::Unknown));
    QStringList parts;
    for (const WordSpan &s : segmenter.segment(cells, 10, true))
        parts << page().mid(s.start, s.length);
    EXPECT_EQ(parts, QStringList({"我们", "明天", "去", "北京大学", "学习", "中文", "。"}));
}

namespace {
// The full reference data as the build makes it, in the program folder.
class BuiltDataTest : public test::TranslatorFixture {
protected:
    void SetUp() override
    {
        TranslatorFixture::SetUp();
        ASSERT_TRUE(useBuiltData()) << test::BuiltDataMissing;
    }
};

// Everyday words written in simplified characters that stand for more than one traditional
// character (发 for 發 and 髮, 面 for 面 and 麵, 里 for 裡 and 里 ...): the cells carry one
// traditional form, the dictionary's key another.
const char *const kEverydayWords[] = {
    "头发", "面条", "公里", "手表", "面包", "必须", "旅游", "游戏", "复杂", "联系", "周末", "轻松", "干净", "杂志",
    "理发", "制造", "一干二净", "台风", "里面", "系统", "后来", "克服", "咖喱", "钟表", "松树", "发现",
};
} // namespace

TEST_F(BuiltDataTest, EverydayWordsAreFoundFromTheirSimplifiedForm)
{
    const WordSegmenter segmenter(WordIndex::of(words, characters));
    for (const char *word : kEverydayWords) {
        const QString text = QString::fromUtf8(word);
        const WordSpan span = segmenter.longestAt(codesOf(cellCodes(characters, text)), 0, 10, 2, true);
        EXPECT_EQ(span.length, text.size()) << word;
        QStringList forms;
        for (int id : span.ids)
            forms << words.scalar("SELECT chineseunicodesimp FROM chinese WHERE chinaid = ?", {id}).toString();
        EXPECT_TRUE(forms.contains(text)) << word << ": " << forms.join(' ').toStdString();
    }
}

TEST_F(BuiltDataTest, EveryMultiCharacterWordIsReachedFromItsSimplifiedForm)
{
    const std::shared_ptr<const WordIndex> index = WordIndex::of(words, characters);
    const WordSegmenter segmenter(index);
    // Each character's cell code, as the translator gives it.
    QHash<char16_t, int> cellOf;
    auto q = characters.query("SELECT nummer, coalesce(traditionellform, teckenkod) FROM chinese");
    ASSERT_TRUE(q);
    while (q->next())
        cellOf.insert(fromSigned16(q->value(0).toInt()), WordSegmenter::codeOf(q->value(1).toString()));
    auto entries = words.query("SELECT chinaid, chineseunicodesimp FROM chinese WHERE length(chineseunicodesimp) > 1 "
                               "AND EXISTS (SELECT 1 FROM transl t WHERE t.chinaid = chinese.chinaid)");
    ASSERT_TRUE(entries);
    int checked = 0;
    QStringList missed;
    while (entries->next()) {
        const QString simplified = entries->value(1).toString();
        QList<int> cells;
        for (uint c : simplified.toUcs4())
            cells << (c > 0xFFFF ? (index->traditionalOf(c) ? int(index->traditionalOf(c)) : int(WordSegmenter::Unknown))
                                 : cellOf.value(char16_t(c), WordSegmenter::Unknown));
        if (cells.contains(int(WordSegmenter::Unknown)))
            continue; // a character the character database lacks: no cell can hold it
        ++checked;
        const WordSpan span = segmenter.longestAt(cells, 0, int(cells.size()), int(cells.size()), true);
        if (!span.ids.contains(entries->value(0).toInt()))
            missed << simplified;
    }
    EXPECT_GT(checked, 90000);
    EXPECT_TRUE(missed.isEmpty()) << missed.size() << " missed, such as " << missed.mid(0, 20).join(' ').toStdString();
}

TEST_F(BuiltDataTest, ASentenceOfSuchWordsSegmentsIntoThem)
{
    const QString text = QStringLiteral("周末我们去旅游，头发干净，手表很复杂，杂志上的游戏必须轻松。");
    QList<int> cells = codesOf(cellCodes(characters, text));
    std::replace(cells.begin(), cells.end(), int(WordSegmenter::Empty), int(WordSegmenter::Unknown));
    const WordSegmenter segmenter(WordIndex::of(words, characters));
    QStringList found;
    for (const WordSpan &s : segmenter.segment(cells, 10, true))
        if (s.isWord() && s.length > 1)
            found << text.mid(s.start, s.length);
    EXPECT_EQ(found, QStringList({"周末", "我们", "旅游", "头发", "干净", "手表", "复杂", "杂志", "游戏", "必须", "轻松"}));
}

TEST_F(BuiltDataTest, NoWordIsToldACrossReferenceFirstWhileItHasAnEntryWithMeanings)
{
    // Every entry reached through a key that several entries share, read as it is written (its
    // simplified form when that makes the key, else its traditional form): which entry is told
    // first, in the index's order (as before) and in the order of EntryOrder.
    const std::shared_ptr<const WordIndex> index = WordIndex::of(words, characters);
    QHash<char16_t, char16_t> cellOf;
    auto q = characters.query("SELECT nummer, coalesce(traditionellform, teckenkod) FROM chinese");
    ASSERT_TRUE(q);
    while (q->next())
        cellOf.insert(fromSigned16(q->value(0).toInt()), char16_t(WordSegmenter::codeOf(q->value(1).toString())));
    QHash<int, EntryOrder::Entry> entries;
    auto e = words.query("SELECT chinaid, chinese, chineseunicodesimp, chineseunicode, pinyin FROM chinese");
    ASSERT_TRUE(e);
    while (e->next())
        entries.insert(e->value(0).toInt(), {e->value(0).toInt(), e->value(1).toString(), e->value(2).toString(),
                                             e->value(3).toString(), e->value(4).toString(), {}});
    auto t = words.query("SELECT chinaid, transls FROM transl ORDER BY rowid");
    ASSERT_TRUE(t);
    while (t->next())
        entries[t->value(0).toInt()].meanings << t->value(1).toString();
    auto cellsOf = [&](const QString &text, std::u16string &units) {
        units.clear();
        for (QChar c : text) {
            const auto cell = cellOf.constFind(c.unicode());
            if (cell == cellOf.constEnd() || c.isSurrogate())
                return false;
            units.push_back(*cell);
        }
        return !units.empty();
    };
    int reached = 0, crossFirstBefore = 0, crossFirstAfter = 0, avoidableAfter = 0;
    QStringList avoidable;
    QStringList variantFirst;
    QStringList unfollowed;
    std::u16string units;
    for (const EntryOrder::Entry &entry : std::as_const(entries)) {
        if (entry.meanings.isEmpty())
            continue;
        const QString written = cellsOf(entry.simplified, units) ? entry.simplified : entry.traditional;
        if (written != entry.simplified && !cellsOf(entry.traditional, units))
            continue;
        const std::span<const int> ids = index->find(units, true);
        if (ids.size() < 2)
            continue;
        ++reached;
        if (EntryOrder::isCrossReference(entries.value(ids.front()).meanings))
            ++crossFirstBefore;
        QList<EntryOrder::Entry> told;
        QString cellKey;
        for (char16_t u : units)
            cellKey += CharCode::hexCharCode(QChar(u));
        for (int id : ids)
            told << entries.value(id);
        EntryOrder::sort(told, written, cellKey);
        const auto writtenSo = [&](const EntryOrder::Entry &o) { return o.simplified == written || o.traditional == written; };
        // Nor a variant form's pointer first beside an entry with senses of its own.
        if (!EntryOrder::hasOwnSenses(told.first())
            && std::any_of(told.begin(), told.end(), [&](const EntryOrder::Entry &o) { return writtenSo(o) && EntryOrder::hasOwnSenses(o); }))
            variantFirst << written;
        if (!EntryOrder::isCrossReference(told.first().meanings))
            continue;
        // Nor a cross-reference first while the entry it names, by form and reading, was found.
        static const QRegularExpression named(QStringLiteral(
            "^(?:see(?: also)?|(?:[\\w-]+ )?variant of|also written)\\s+([^\\s\\[]+)\\[([^\\]]+)\\]"));
        for (const QString &m : told.first().meanings)
            if (const QRegularExpressionMatch p = named.match(m); p.hasMatch())
                for (const EntryOrder::Entry &o : std::as_const(told))
                    if (EntryOrder::hasOwnSenses(o) && p.captured(1).split(QLatin1Char('|')).contains(o.traditional)
                        && o.pinyin.compare(p.captured(2).replace(QLatin1String("u:"), QStringLiteral("\u00FC")),
                                            Qt::CaseInsensitive) == 0)
                        unfollowed << written;
        ++crossFirstAfter;
        // A cross-reference first is right only when no entry written so has meanings of its own.
        if (std::any_of(told.begin(), told.end(), [&](const EntryOrder::Entry &o) {
                return (o.simplified == written || o.traditional == written) && !EntryOrder::isCrossReference(o.meanings);
            })) {
            ++avoidableAfter;
            avoidable << written;
        }
    }
    std::cout << "entries reached through a shared key: " << reached << "; told a cross-reference first: before "
              << crossFirstBefore << " (" << 100.0 * crossFirstBefore / reached << "%), after " << crossFirstAfter << " ("
              << 100.0 * crossFirstAfter / reached << "%, each with no entry of meanings written so)\n";
    EXPECT_GT(reached, 5000);
    EXPECT_EQ(avoidableAfter, 0) << avoidable.mid(0, 20).join(' ').toStdString();
    EXPECT_TRUE(variantFirst.isEmpty()) << variantFirst.size() << ": " << variantFirst.mid(0, 20).join(' ').toStdString();
    unfollowed.removeDuplicates();
    EXPECT_TRUE(unfollowed.isEmpty()) << unfollowed.size() << ": " << unfollowed.mid(0, 20).join(' ').toStdString();
}
