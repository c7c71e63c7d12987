/*
 * Checks the word list export from two sides. The plain TEST cases call the helpers that lay out
 * the text, look up the column order, read the tab count and build the file name, with no
 * database. The ListExportTest cases run the whole export on a small list in a temporary word
 * database, then read the written file back and look at the messages shown. The answer to a
 * question has to be in messages.answers before the export runs.
 */
#include "listfiles_fixture.h"

#include "webservice/listexport.h"
#include "webservice/listfiletexts.h"
#include "webservice/rowsetxml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace brivola;
using test::WordRow;

namespace {
// Needs at least the two bytes of the mark: exactly two give an empty string, but an empty array
// would give length -1, which fromUtf16 takes as zero-terminated text. The units are read in the
// byte order of the machine.
QString lines(const QByteArray &utf16File)
{
    // Drops the byte-order mark.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16File.constData()) + 1, utf16File.size() / 2 - 1);
}
} // namespace

TEST(ListExportText, PadsEachFieldButTheLastToItsColumnWidth)
{
    const QList<ListExport::Word> words{
        {QStringLiteral("你好"), QStringLiteral("nǐhǎo"), QStringLiteral("hello")},
        {QStringLiteral("猫"), QStringLiteral("māo"), QStringLiteral("cat")},
    };
    const QByteArray file = ListExport::textFile(words, 0, 1);
    ASSERT_GE(file.size(), 2);
    // Without the cast, a signed char would compare as -1 and not as 0xFF.
    EXPECT_EQ(uchar(file[0]), 0xFF);
    EXPECT_EQ(uchar(file[1]), 0xFE);
    // Widths: characters 2 + 8, pinyin 5 + 8.
    EXPECT_EQ(lines(file), QStringLiteral("你好        \tnǐhǎo        \thello\r\n"
                                          "猫         \tmāo          \tcat\r\n"));

    // "Pinyin Translation Chinese": pinyin of 4 in a column whose longest is 6 gets 10 spaces.
    const QList<ListExport::Word> six{{QStringLiteral("字"), QStringLiteral("abcdef"), QStringLiteral("t")},
                                      {QStringLiteral("字"), QStringLiteral("abcd"), QStringLiteral("t")}};
    // The translation column is 1 + 8 wide, so its "t" gets 8 spaces. The line break that starts
    // the expected text ties the match to the second row.
    const QString order3 = lines(ListExport::textFile(six, 3, 1));
    EXPECT_TRUE(order3.contains(QStringLiteral("\r\nabcd") + QString(10, u' ') + QStringLiteral("\tt") + QString(8, u' ')
                                + QStringLiteral("\t字\r\n")));

    // Three tabs after each of the first two fields; the last field carries nothing after it.
    const QString three = lines(ListExport::textFile(words.mid(1), 0, 3));
    // QString::count also counts overlapping matches, so runs of four tabs would give 4 here and
    // not 2.
    EXPECT_EQ(three.count(QStringLiteral("\t\t\t")), 2);
    EXPECT_TRUE(three.endsWith(QStringLiteral("\tcat\r\n")));
    // No tabs at all for 0.
    EXPECT_FALSE(lines(ListExport::textFile(words, 0, 0)).contains(u'\t'));
    // An empty list is the byte-order mark alone.
    EXPECT_EQ(ListExport::textFile({}, 0, 1), QByteArray("\xFF\xFE", 2));
    // Characters outside the BMP count as two units; tabs and line breaks in a text become spaces.
    const QString odd = lines(ListExport::textFile({{QStringLiteral("𠀀"), QStringLiteral("a\tb"), QStringLiteral("x\r\ny\x01")}}, 0, 1));
    // Two units in a column of 2 + 8 leave 8 spaces. Each replaced character becomes a space of
    // its own: CR and LF give two, the control character 0x01 gives the one at the end.
    EXPECT_EQ(odd, QStringLiteral("𠀀        \ta b        \tx  y \r\n"));
}

TEST(ListExportText, OrdersTabsAndFileNames)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ListExport::orderPosition(QLatin1String(ListFileTexts::ColumnOrders[i])), i);
    // The lookup minds upper and lower case; -1 stands for an order it does not know.
    EXPECT_EQ(ListExport::orderPosition(QStringLiteral("chinese pinyin translation")), -1);
    EXPECT_EQ(ListExport::tabCount(QStringLiteral("3")), 3);
    // A negative count becomes 0, while text that is no number and counts above 100 give no value
    // at all.
    EXPECT_EQ(ListExport::tabCount(QStringLiteral("-2")), 0);
    EXPECT_EQ(ListExport::tabCount(QStringLiteral("two")), std::nullopt);
    EXPECT_EQ(ListExport::tabCount(QStringLiteral("100")), 100);
    EXPECT_EQ(ListExport::tabCount(QStringLiteral("101")), std::nullopt);
    // The suffix is added even to a name that already ends in it, so the file written is not the
    // one chosen.
    EXPECT_EQ(ListExport::fileName(QStringLiteral("/x/words.txt"), ListExport::Output::Text), "/x/words.txt.txt");
    EXPECT_EQ(ListExport::fileName(QStringLiteral("/x/words"), ListExport::Output::Xml), "/x/words.XML");
}

// Gives each test the list Animals, whose second row has Null for its pinyin and an apostrophe in
// its translation.
class ListExportTest : public test::ListFilesFixture {
protected:
    void SetUp() override
    {
        // Has to come first: it opens the database that makeList writes to.
        ListFilesFixture::SetUp();
        makeList(QStringLiteral("Animals"), {{QStringLiteral("猫"), QStringLiteral("māo"), QStringLiteral("cat")},
                                             {QStringLiteral("狗"), QVariant(), QStringLiteral("dog's")}});
    }
    ListExport::Request request(ListExport::Output output = ListExport::Output::Text)
    {
        // Valid as it stands, with one tab and the first column order, so a test can spoil a
        // single field and know what caused the refusal.
        return {QStringLiteral("Animals"), output, QStringLiteral("1"), QLatin1String(ListFileTexts::ColumnOrders[0])};
    }
};

TEST_F(ListExportTest, WritesTheTextFileWithNullsAsEmptyText)
{
    ASSERT_TRUE(ListExport::run(words, request(), file("animals")));
    EXPECT_EQ(messages.last(), ListFileTexts::ExportDone);
    // The Null pinyin is padded like any other text: the column is 3 + 8 wide, which leaves 11
    // spaces.
    EXPECT_EQ(lines(readFile(file("animals.txt"))),
              QStringLiteral("猫        \tmāo        \tcat\r\n狗        \t           \tdog's\r\n"));
}

TEST_F(ListExportTest, WritesTheXmlRowsetOfTheThreeColumns)
{
    ASSERT_TRUE(ListExport::run(words, request(ListExport::Output::Xml), file("animals")));
    const auto rs = RowsetXml::read(QString::fromUtf8(readFile(file("animals.XML"))));
    // Stops the test here on a failed read, as the lines below dereference rs.
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->columnCount(), 3);
    EXPECT_EQ(rs->columns().at(0).name.toLower(), "chinesechars");
    ASSERT_EQ(rs->rowCount(), 2);
    EXPECT_EQ(rs->rows().at(1).at(2).toString(), "dog's");
    // Unlike the text file, the rowset keeps Null apart from empty text.
    EXPECT_TRUE(rs->rows().at(1).at(1).isNull());
}

TEST_F(ListExportTest, AsksAboutTheFileItWritesBeforeReplacingIt)
{
    writeFile(file("words.txt.txt"), "old");
    messages.answers = {MessageAnswer::No};
    EXPECT_FALSE(ListExport::run(words, request(), file("words.txt")));
    // The question is the only message: after a No, nothing more is reported.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith("words.txt.txt already exists")) << messages.last().toStdString();
    EXPECT_EQ(readFile(file("words.txt.txt")), "old");

    messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(ListExport::run(words, request(), file("words.txt")));
    // The messages of the first run are still in the list, so only the last one is compared.
    EXPECT_EQ(messages.last(), ListFileTexts::ExportDone);
    EXPECT_NE(readFile(file("words.txt.txt")), "old");
}

TEST_F(ListExportTest, ReportsFailuresAndWritesNothing)
{
    // Expects exactly one message and no file under the name the export would have used, suffix
    // included.
    auto expectRefused = [&](ListExport::Request r, const QString &chosen, const QString &message) {
        messages.messages.clear();
        EXPECT_FALSE(ListExport::run(words, r, chosen));
        EXPECT_EQ(messages.texts(), QStringList{message});
        EXPECT_FALSE(QFile::exists(ListExport::fileName(chosen, r.output)));
    };
    auto r = request();
    r.list = QStringLiteral("NoSuchList");
    expectRefused(r, file("a"), QString::fromLatin1(ListFileTexts::NoWordList).arg("NoSuchList"));
    r = request();
    r.order = QStringLiteral("Chinese Pinyin");
    expectRefused(r, file("b"), ListFileTexts::ChooseColumnOrder);
    r = request();
    r.tabs = QStringLiteral("1.5");
    expectRefused(r, file("c"), ListFileTexts::ChooseTabCount);
    // A number typed far beyond the box's would put gigabytes of tabs on every line.
    r.tabs = QStringLiteral("2000000000");
    expectRefused(r, file("c"), ListFileTexts::ChooseTabCount);

    // A folder that does not exist: reported, never "Done!".
    messages.messages.clear();
    EXPECT_FALSE(ListExport::run(words, request(), file("missing/folder/d")));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith("The file ")) << messages.last().toStdString();
    // A name that cannot be replaced by a file (a folder of that name): reported, nothing changed.
    ASSERT_TRUE(QDir(home()).mkdir("kept.txt"));
    messages.messages.clear();
    // With a Yes ready, a question about the existing name cannot be what stops the export.
    messages.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(ListExport::run(words, request(), file("kept")));
    EXPECT_NE(messages.last(), ListFileTexts::ExportDone);
    EXPECT_TRUE(QFileInfo(file("kept.txt")).isDir());
    // The folder itself is not listed under QDir::Files, so a match would be a leftover file,
    // hidden ones included.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden).filter("kept"), QStringList());
}
