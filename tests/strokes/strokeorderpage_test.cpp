// strokes.html for the pop-up: one stored page a line, for one character or a whole word.

#include "strokes/strokeorderpage.h"

#include "strokes_fixture.h"

#include <QDir>
#include <QFile>

using namespace brivola;

namespace {

// The page functions take only codes and find the character database themselves, so the rows added
// here reach them through the file on disk and not through an argument.
class StrokeOrderPageTest : public test::StrokesFixture {
protected:
    void SetUp() override
    {
        StrokesFixture::SetUp();
        addCharacter(u'中', page(QStringLiteral("#3PO:1,2;")));
        addCharacter(u'阿', page(QStringLiteral("#4PR:5,6;")));
        addCharacter(u'国', QVariant(QMetaType(QMetaType::QString)));
    }
    QByteArray strokesFile() { return readFile(StrokeOrderPage::path()); }
};

TEST_F(StrokeOrderPageTest, OneCharacterByEitherCodeForm)
{
    const QByteArray expected = page(QStringLiteral("#3PO:1,2;")).toLatin1() + "\r\n";
    for (const char *code : {"&H4E2D", "&h4e2d", "20013"}) {
        // Without the removal, the file of the previous code form would satisfy the check even if
        // this one wrote nothing.
        QFile::remove(StrokeOrderPage::path());
        EXPECT_TRUE(StrokeOrderPage::Writehtml(QString::fromLatin1(code)).written);
        EXPECT_EQ(strokesFile(), expected) << code;
    }
}

TEST_F(StrokeOrderPageTest, UnknownOrUnreadableCodeLeavesAnEmptyFile)
{
    for (const char *code : {"&H0041", "x' OR '1'='1", ""}) {
        // A filled file comes first, so that the empty one afterwards proves that the old page was
        // replaced and not just left out.
        ASSERT_TRUE(StrokeOrderPage::Writehtml(QString::fromLatin1("&H4E2D")).written);
        EXPECT_TRUE(StrokeOrderPage::Writehtml(QString::fromLatin1(code)).written);
        EXPECT_TRUE(QFile::exists(StrokeOrderPage::path()));
        EXPECT_TRUE(strokesFile().isEmpty()) << code;
    }
    // No character database at all.
    characters.close();
    // The connection is closed before its file is deleted, since an open file cannot be removed on
    // every platform.
    QFile::remove(characters.path());
    EXPECT_TRUE(StrokeOrderPage::Writehtml(QStringLiteral("&H4E2D")).written);
    EXPECT_TRUE(strokesFile().isEmpty());
}

TEST_F(StrokeOrderPageTest, WordInWordOrderEachCharacterOnce)
{
    // 阿 comes first because the word begins with it, although its number is the larger one as a
    // code point. Its second mention adds no line.
    EXPECT_TRUE(StrokeOrderPage::Writehtml2(QStringLiteral("-27073:20013:-27073:")).written);
    EXPECT_EQ(strokesFile(), page(QStringLiteral("#4PR:5,6;")).toLatin1() + "\r\n" + page(QStringLiteral("#3PO:1,2;")).toLatin1() + "\r\n");
    // A character without an animation adds an empty line; one without a row adds nothing.
    EXPECT_TRUE(StrokeOrderPage::Writehtml2(QStringLiteral("22269:65:20013:")).written);
    // 国 has a row with a NULL animation and gives the bare line end. 65 has no row and leaves no
    // trace.
    EXPECT_EQ(strokesFile(), "\r\n" + page(QStringLiteral("#3PO:1,2;")).toLatin1() + "\r\n");
}

TEST_F(StrokeOrderPageTest, ListsWithoutCharactersLeaveTheFileAsItWas)
{
    ASSERT_TRUE(StrokeOrderPage::Writehtml(QStringLiteral("&H4E2D")).written);
    const QByteArray before = strokesFile();
    // Every code must end with a colon, so even 20013 without one counts as no character. Unlike
    // Writehtml, which empties the file for an unknown code, Writehtml2 then writes nothing.
    for (const char *list : {"20013", "", "abc:", "1 or 1=1:"})
        EXPECT_FALSE(StrokeOrderPage::Writehtml2(QString::fromLatin1(list)).written) << list;
    EXPECT_EQ(strokesFile(), before);
}

TEST_F(StrokeOrderPageTest, WriteFailureIsReported)
{
    QFile::remove(StrokeOrderPage::path());
    // The file has to be gone before this, because a folder cannot be made under the name of an
    // existing file.
    ASSERT_TRUE(QDir().mkpath(StrokeOrderPage::path())); // a folder where the file should be
    const auto out = StrokeOrderPage::Writehtml(QStringLiteral("&H4E2D"));
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(out.error.startsWith(QStringLiteral("The stroke-order page "))) << out.error.toStdString();
}

} // namespace
