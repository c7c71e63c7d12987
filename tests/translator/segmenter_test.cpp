#include "translator/segmenter.h"

#include "common/charcodelist.h"
#include "dictionary/referencedatabases.h"
#include "translator_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

// The reference: one query per candidate, longest first, as the lookup was first written.
int referenceLength(Database &words, const QStringList &codes, int p)
{
    for (int n = std::min<int>(10, int(codes.size()) - p); n >= 2; --n) {
        QString key;
        for (int k = p; k < p + n; ++k)
            key += codes.at(k);
        auto q = words.query("SELECT transl.transls, chinese.pinyin FROM chinese INNER JOIN transl ON chinese.chinaid = "
                             "transl.chinaid where chinese.chinese = ?",
                             {key.trimmed()});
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
    const WordSegmenter segmenter(WordIndex::of(words));
    for (int p = 0; p < text.size(); ++p)
        EXPECT_EQ(segmenter.longestAt(cells, p, 10, 2, true).length, referenceLength(words, codes, p))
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
    const WordSegmenter segmenter(WordIndex::of(words));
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
    const WordSegmenter segmenter(WordIndex::of(words));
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
    const WordSegmenter segmenter(WordIndex::of(missing));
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
    const std::shared_ptr<const WordIndex> first = WordIndex::of(words);
    Database again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(WordIndex::of(again), first);
    again.close();
    words.close();
    ASSERT_TRUE(words.open(path));
    EXPECT_EQ(WordIndex::of(words), first);

    // A word added since is found.
    const QList<int> cells = codesOf(cellCodes(characters, QStringLiteral("明去")));
    EXPECT_EQ(WordSegmenter(first).longestAt(cells, 0, 10).length, 0);
    addWord(QStringLiteral("明去"), "ming2 qu4", {"new"});
    const std::shared_ptr<const WordIndex> changed = WordIndex::of(words);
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
        if (!QFileInfo::exists(data.filePath(name)))
            GTEST_SKIP() << "the reference data is not built";
        ASSERT_TRUE(QFile::copy(data.filePath(name), copies.filePath(QStringLiteral("full-") + name)));
    }
    ASSERT_TRUE(fullWords.open(copies.filePath("full-kinesiskbig5kod.db")));
    ASSERT_TRUE(fullCharacters.open(copies.filePath("full-qrndata.db")));
    expectSameAsQueries(fullWords, fullCharacters,
                        QStringLiteral("我们明天去北京大学学习中文。中华人民共和国成立于一九四九年，首都是北京。"
                                       "他说这本书很有意思，可是我还没有看完。图书馆里的学生都在认真地准备考试。"
                                       "自行车、电脑和手机已经成为日常生活中不可缺少的东西。"));
}
