// The pages of the stroke-order list windows: the review list of the current list, the lists of
// characters without animation, page names, and what happens with lists that cannot be read.

#include "strokes/strokelistpages.h"

#include "platform/programfolder.h"
#include "strokes_fixture.h"

#include <QDir>
#include <QFile>

using namespace brivola;
using namespace brivola::StrokeListPages;

namespace {

// Four characters cover the states a stored animation can have: 中 and 阿 hold a page, 国 holds NULL
// and 文 holds an empty text. Any other character a test mentions has no row, unless the test adds
// one.
class StrokeListPagesTest : public test::StrokesFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it opens the databases and creates the tables that
        // addCharacter writes to.
        StrokesFixture::SetUp();
        addCharacter(u'中', page(QStringLiteral("#3PO:1,2;")));
        addCharacter(u'阿', page(QStringLiteral("#4PR:5,6;")));
        // A null QVariant of string type is stored as SQL NULL, which the traditional list treats
        // differently from the empty text of 文.
        addCharacter(u'国', QVariant(QMetaType(QMetaType::QString)));
        addCharacter(u'文', QStringLiteral(""));
    }
    QString listPage() { return readPage(listPagePath(QStringLiteral("List1"))); }
    QString linkTo(QChar c, int number)
    {
        return QStringLiteral("<a href='%1/html/%2.html'>%3</a>").arg(ProgramFolder::path()).arg(number).arg(c);
    }
    QStringList pages() { return QDir(folder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name); }
};

TEST_F(StrokeListPagesTest, ReviewListLinksCharactersWithAnimations)
{
    addWord(QStringLiteral("20013:&H963F:"), QStringLiteral("中阿"), QStringLiteral("zhōng ā"), QStringLiteral("middle <b>&"));
    addWord(QStringLiteral("22269:25991:65:"), QStringLiteral("国文A"), QStringLiteral("guó"), QStringLiteral("land"));
    const Build b = buildReviewList(words, characters, QStringLiteral("List1"));
    EXPECT_TRUE(b.written);
    EXPECT_TRUE(b.error.isEmpty());
    EXPECT_EQ(b.count, 2);
    // The number is the UTF-16 unit read as signed 16 bits: 阿 is U+963F, 38463, and 38463 - 65536
    // = -27073. 国 and 文 have no animation to link and stay plain text, while A, which has no row,
    // drops out of the row.
    EXPECT_EQ(listPage(), header() + linkTo(u'中', 20013) + linkTo(u'阿', -27073)
                              + QStringLiteral("|zhōng ā|middle &lt;b&gt;&amp;<br>") + QStringLiteral("国文|guó|land<br>"));
    // Each linked character's page holds its stored animation exactly.
    EXPECT_EQ(readPage(characterPagePath(-27073)), page(QStringLiteral("#4PR:5,6;")));
    EXPECT_EQ(pages(), (QStringList{QStringLiteral("-27073.html"), QStringLiteral("20013.html"), QStringLiteral("list_List1.html")}));
    DeleteHtmlPages();
    EXPECT_TRUE(pages().isEmpty());
}

TEST_F(StrokeListPagesTest, ReviewRowKeepsACharacterOutsideTheBmpAsOneCell)
{
    // 𫫇 (of 二𫫇英) as the translator saves it: the codes of its two halves. A half without its
    // partner stands for no character.
    const QString word = QString::fromUcs4(U"\u4E2D\U0002BAC7\u6587");
    // U+2BAC7 is the pair D86E DEC7 in UTF-16. As signed numbers these are 55406 - 65536 = -10130
    // and 57031 - 65536 = -8505.
    addWord(QStringLiteral("20013:-10130:-8505:25991:"), word, QStringLiteral("èr è yīng"), QStringLiteral("dioxin"));
    // Here 20013 stands between the two halves, so neither has its partner next to it and only 中
    // is left in the row.
    addWord(QStringLiteral("-10130:20013:-8505:"), QStringLiteral("中"), QStringLiteral("zhōng"), QStringLiteral("middle"));
    const Build b = buildReviewList(words, characters, QStringLiteral("List1"));
    EXPECT_TRUE(b.error.isEmpty());
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(listPage(), header() + linkTo(u'中', 20013) + QString::fromUcs4(U"\U0002BAC7") + QStringLiteral("文|èr è yīng|dioxin<br>")
                              + linkTo(u'中', 20013) + QStringLiteral("|zhōng|middle<br>"));
}

TEST_F(StrokeListPagesTest, EmptyListAndMissingFolder)
{
    // The folder is removed so that the build has to create it before it can write even the bare
    // header.
    QDir(folder()).removeRecursively();
    const Build b = buildReviewList(words, characters, QStringLiteral("List1"));
    EXPECT_TRUE(b.written); // the folder is created
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(listPage(), header());
}

TEST_F(StrokeListPagesTest, UnreadableListEndsAtOnceWithAMessage)
{
    // The second name contains SQL. It must be reported like any other unknown list, and the check
    // for the categories table at the end shows that nothing in it was run.
    for (const char *name : {"NoSuchList", "x; DROP TABLE categories"}) {
        const Build b = buildReviewList(words, characters, QString::fromLatin1(name));
        EXPECT_EQ(b.count, 0);
        EXPECT_TRUE(b.error.startsWith(QStringLiteral("The list ").append(QString::fromLatin1(name)))) << b.error.toStdString();
    }
    // With the word database closed, the list query fails. The build must report an error and
    // still leave a page that holds just the header. The database is opened again below for the
    // table check.
    words.close();
    const Build b = buildMissingList(words, characters, QStringLiteral("List1"));
    EXPECT_FALSE(b.error.isEmpty());
    EXPECT_EQ(listPage(), header());
    EXPECT_TRUE(words.open(WordDatabase::path()));
    EXPECT_TRUE(words.tableExists(QStringLiteral("categories")));
}

TEST_F(StrokeListPagesTest, MissingListNamesCharactersWithoutAnimation)
{
    // Both characters of this word lack an animation, so the word gives two rows, each with the
    // pinyin and translation of the whole word. The next two words give none: 中 has an animation
    // and 65 has no row.
    addWord(QStringLiteral("22269:25991:"), QStringLiteral("国文"), QStringLiteral("guó wén"), QStringLiteral("x'y"));
    addWord(QStringLiteral("20013:"), QStringLiteral("中"), QStringLiteral("zhōng"), QStringLiteral("middle"));
    addWord(QStringLiteral("65:"), QStringLiteral("A1"), QStringLiteral("a"), QStringLiteral("letter"));
    // This page belongs to no character of the list. It is there so that the build has an earlier
    // page to delete.
    ASSERT_TRUE(writePage(characterPagePath(1), QStringLiteral("old"), nullptr));
    const Build b = buildMissingList(words, characters, QStringLiteral("List1"));
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(listPage(), header() + linkTo(u'国', 22269) + QStringLiteral("|guó wén|x&#39;y<br>") + linkTo(u'文', 25991)
                              + QStringLiteral("|guó wén|x&#39;y<br>"));
    // The link of a character without animation still leads to a page, which holds the UTF-16 byte
    // order mark and no text.
    EXPECT_EQ(readFile(characterPagePath(22269)), QByteArray("\xFF\xFE", 2));
    EXPECT_FALSE(QFile::exists(characterPagePath(1))); // earlier pages are deleted first
}

TEST_F(StrokeListPagesTest, TraditionalFormsWithoutAnimation)
{
    // The traditional form is stored as a hexadecimal code: &H9F8D is 龍, whose own row has a NULL
    // animation, so it is the one character this list must name.
    addCharacter(u'龙', page(QStringLiteral("#1PO:1,1;")), QStringLiteral("&H9F8D"));
    addCharacter(u'龍', QVariant(QMetaType(QMetaType::QString)));
    addCharacter(u'门', page(QStringLiteral("#1PO:1,1;")), QStringLiteral("&H9580"));
    addCharacter(u'門', QStringLiteral("")); // an empty text counts as done
    addCharacter(u'马', page(QStringLiteral("#1PO:1,1;")), QStringLiteral("&H99AC")); // 馬 has no row
    const Build b = buildTraditionalList(characters, QStringLiteral("List1"));
    EXPECT_EQ(b.count, 1);
    // 龍 is 40845, so its link uses 40845 - 65536 = -24691. The row has no pinyin or translation,
    // just the link and the line break.
    EXPECT_EQ(listPage(), header() + linkTo(u'龍', static_cast<std::int16_t>(u'龍')) + QStringLiteral("<br>"));
}

TEST_F(StrokeListPagesTest, PageNumbersComeOnlyFromCharacterPages)
{
    struct Case { const char *location; std::optional<std::int16_t> number; };
    // A page number has to fit a signed 16-bit value, so 40000 and -32769 are refused. Apart from
    // a leading minus the name may hold digits only, which rules out 12a, +5 and the empty name.
    const Case cases[] = {
        {"/home/a/brivola/html/20013.html", 20013},
        {"file:///home/a/brivola/html/-27073.html", -27073},
        {"C:\\brivola\\html\\-27073.html", -27073},
        {"/home/a/brivola/html/list_List1.html", std::nullopt},
        {"/home/a/brivola/start.html", std::nullopt},
        {"/x/html/40000.html", std::nullopt},
        {"/x/html/-32769.html", std::nullopt},
        {"/x/html/12a.html", std::nullopt},
        {"/x/html/+5.html", std::nullopt},
        {"/x/html/.html", std::nullopt},
        {"/x/html/1 or 1=1.html", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pageNumber(QString::fromLatin1(c.location), QStringLiteral("List1")), c.number) << c.location;
    // A list named like a number keeps its page apart from the character pages.
    EXPECT_NE(listPageName(QStringLiteral("20013")), characterPageName(20013));
}

} // namespace
