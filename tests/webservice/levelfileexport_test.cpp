/*
 * Exports word lists from the local database to level files and checks them twice, as exact bytes
 * and as the game's own reader loads them. makeList fills a table in words, LevelFileExport::run
 * writes the list's .lvl file into the given folder, and the outcome arrives as a message.
 * Messages pile up between runs, so a test that compares the whole list of them clears it first.
 */
#include "listfiles_fixture.h"

#include "skarvel/levelfile.h"
#include "webservice/levelfileexport.h"
#include "webservice/listfiletexts.h"

#include <QDir>
#include <QFile>

using namespace brivola;
using test::WordRow;

class LevelFileExportTest : public test::ListFilesFixture {};

TEST_F(LevelFileExportTest, WritesOneLineAWordInUtf8)
{
    makeList("Two", {{"你好", "nǐhǎo", "hello"}, {"猫", QVariant(), "cat|pet"}});
    ASSERT_TRUE(LevelFileExport::run(words, "Two", home()));
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::LevelFileDone});
    // No byte-order mark; an empty pinyin leaves nothing between the bars; a "|" in a text
    // would start a field of its own, so it is written as "/".
    EXPECT_EQ(readFile(file("Two.lvl")), QByteArray("\xE4\xBD\xA0\xE5\xA5\xBD|n\xC7\x90h\xC7\x8Eo|hello\r\n"
                                                    "\xE7\x8C\xAB||cat/pet\r\n"));
    // Written again, the file holds the list as it is now.
    ASSERT_TRUE(words.exec("DELETE FROM Two WHERE Translations = 'hello'"));
    // The second run must replace the file, not add to it: after the deletion only the second
    // word's line remains.
    ASSERT_TRUE(LevelFileExport::run(words, "Two", home()));
    EXPECT_EQ(readFile(file("Two.lvl")), QByteArray("\xE7\x8C\xAB||cat/pet\r\n"));
}

TEST_F(LevelFileExportTest, TheGameReadsTheFile)
{
    // A control character in a text is written as a space: the game takes the byte 26 for the
    // end of the file, so the words after it would be lost.
    QList<WordRow> list{{QStringLiteral("停"), QStringLiteral("tíng"), QStringLiteral("stop") + QChar(26) + QStringLiteral("here")}};
    for (int i = 0; i < 20; ++i)
        list.append({QString(QChar(0x4E00 + i)), QStringLiteral("yi%1").arg(i), QStringLiteral("meaning %1").arg(i)});
    // The o and its combining macron must stay two characters, not be joined into one. The
    // carriage return and the line feed each become a space, so "middle" and "line" end up two
    // spaces apart.
    list.append({QStringLiteral("中\u0301"), QStringLiteral("zho\u0304ng"), QStringLiteral("middle\r\nline")});
    makeList("Twenty", list);
    ASSERT_TRUE(LevelFileExport::run(words, "Twenty", home()));

    const skarvel::Level level(LevelFileExport::path(home(), "Twenty"), skarvel::LevelKind::Level,
                               skarvel::defaultColumnOrder, nullptr,
                               [](int, const QString &text) { return int(text.size()) * 8; });
    ASSERT_EQ(level.blocks.size(), list.size());
    EXPECT_EQ(level.blocks[0].raw[2], QStringLiteral("stop here"));
    // The first and last words are left out because writing changes their texts; they are compared
    // on their own.
    for (qsizetype i = 1; i + 1 < list.size(); ++i) {
        EXPECT_EQ(level.blocks[i].raw[0], list[i][0].toString());
        EXPECT_EQ(level.blocks[i].raw[1], list[i][1].toString());
        EXPECT_EQ(level.blocks[i].raw[2], list[i][2].toString());
    }
    EXPECT_EQ(level.blocks.last().raw[1], QStringLiteral("zho\u0304ng"));
    EXPECT_EQ(level.blocks.last().raw[2], QStringLiteral("middle  line"));
    // The written lines hold only words, so the level's name has to come from the file name.
    EXPECT_EQ(level.name(), "Twenty");
}

TEST_F(LevelFileExportTest, RefusesNamesThatAreNoFileNamesAndReportsWriteFailures)
{
    for (const QString &bad : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
                               QStringLiteral("../up"), QStringLiteral("a") + QChar(0) + QStringLiteral("b")}) {
        EXPECT_FALSE(LevelFileExport::isFileName(bad)) << bad.toStdString();
        messages.messages.clear();
        // No list has any of these names, yet the message is about the name and not a missing
        // list, so the name is checked first.
        EXPECT_FALSE(LevelFileExport::run(words, bad, home()));
        EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(ListFileTexts::BadLevelName).arg(bad)});
    }
    EXPECT_TRUE(LevelFileExport::isFileName("List1"));
    EXPECT_TRUE(LevelFileExport::isFileName("my words.v2"));

    // The list has to exist here, or the run would stop at the missing list before trying to write
    // into the missing folder.
    makeList("Words", {{"猫", "māo", "cat"}});
    messages.messages.clear();
    EXPECT_FALSE(LevelFileExport::run(words, "Words", home() + "/no/such/folder"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith("The file ")) << messages.last().toStdString();

    messages.messages.clear();
    EXPECT_FALSE(LevelFileExport::run(words, "Missing", home()));
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(ListFileTexts::NoWordList).arg("Missing")});
    EXPECT_FALSE(QFile::exists(file("Missing.lvl")));
}
