#include "listfiles_fixture.h"

#include "webservice/listexport.h"
#include "webservice/listfiletexts.h"
#include "webservice/listimport.h"

using namespace brivola;
using namespace brivola::ListImportFormat;
using test::WordRow;

TEST(ImportLine, FieldsFillTheColumnsOfTheOrder)
{
    struct Case {
        const char *name;
        QString line;
        int delimiter, order;
        std::array<QString, 3> columns; // ChineseChars, Pinyin, Translations
    };
    const QList<Case> cases{
        {"commas, spaces removed", QStringLiteral("  猫 , māo ,  cat  "), 1, 0, {"猫", "māo", "cat"}},
        {"order 5", QStringLiteral("cat,māo,猫"), 1, 5, {"猫", "māo", "cat"}},
        {"order 3 puts the third field in ChineseChars", QStringLiteral("māo;cat;猫"), 3, 3, {"猫", "māo", "cat"}},
        {"two delimiters in a row count once", QStringLiteral("猫,,māo"), 1, 0, {"猫", "māo", ""}},
        {"a fourth field is ignored", QStringLiteral("a:b:c:d"), 2, 0, {"a", "b", "c"}},
        {"apostrophes stay", QStringLiteral("x\ty'\tit's"), 0, 0, {"x", "y'", "it's"}},
        {"padded export line", QStringLiteral("猫        \t\t\tmāo        \t\t\tcat"), 0, 0, {"猫", "māo", "cat"}},
        {"a field of spaces is an empty text", QStringLiteral("猫        \t           \tcat"), 0, 0, {"猫", "", "cat"}},
        {"positions outside the boxes count as 0", QStringLiteral("a\tb\tc"), 9, -1, {"a", "b", "c"}},
        // Spreadsheets put a cell in quotes when it holds the delimiter or a quote.
        {"quoted cell with commas", QStringLiteral("猫,māo,\"cat, kitty, pussycat\",\"\""), 1, 0, {"猫", "māo", "cat, kitty, pussycat"}},
        {"quoted cells, doubled quote", QStringLiteral("\"猫\";\"māo\" ; \"say \"\"miao\"\"; purr\""), 3, 0, {"猫", "māo", "say \"miao\"; purr"}},
        {"quoted cell with a tab", QStringLiteral("猫\tmāo\t\"cat\t(animal)\"\t"), 0, 0, {"猫", "māo", "cat\t(animal)"}},
        {"tab file keeps a quoted translation", QStringLiteral("猫\tmāo\t\"cat\""), 0, 0, {"猫", "māo", "\"cat\""}},
        {"quotes inside a cell stay", QStringLiteral("猫,māo,\"big\" cat"), 1, 0, {"猫", "māo", "\"big\" cat"}},
        {"an unclosed quote is text", QStringLiteral("\"猫,māo,cat"), 1, 0, {"\"猫", "māo", "cat"}},
        // A line without the delimiter is one field: the first column of the order.
        {"no delimiter: one field", QStringLiteral(" 猫 māo cat "), 0, 0, {"猫 māo cat", "", ""}},
        {"no delimiter, characters alone", QStringLiteral("学习"), 1, 0, {"学习", "", ""}},
        {"no delimiter, order 2", QStringLiteral("māo"), 3, 2, {"", "māo", ""}},
    };
    for (const Case &c : cases) {
        const Line l = parseLine(c.line, delimiter(c.delimiter), c.order);
        EXPECT_TRUE(l.problem.isEmpty()) << c.name;
        EXPECT_EQ(l.columns, c.columns) << c.name;
    }
    const Line tooLong = parseLine(QStringLiteral("a,") + QString(256, u'x'), delimiter(1), 0);
    EXPECT_EQ(tooLong.problem, "the Pinyin text is longer than 255 characters.");
    // 255 characters outside the BMP (510 units) still fit.
    QString wide;
    for (int i = 0; i < 255; ++i)
        wide += QStringLiteral("𠀀");
    EXPECT_TRUE(parseLine(wide + QStringLiteral(",a"), delimiter(1), 0).problem.isEmpty());
}

TEST(ImportDecode, ByteOrderMarkAndValidityDecide)
{
    const QString words = QStringLiteral("猫\tmāo\tcat\r\n");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const QList<Case> cases{
        {"UTF-16LE with mark", test::ListFilesFixture::utf16(words)},
        {"UTF-16LE without mark", test::ListFilesFixture::utf16(words, false)},
        {"UTF-8 without mark", words.toUtf8()},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + words.toUtf8()},
        {"UTF-16BE with mark", QByteArray("\xFE\xFF\x73\x2B\x00\x09\x00\x6D\x01\x01\x00\x6F\x00\x09\x00\x63\x00\x61\x00\x74\x00\x0D\x00\x0A", 24)},
    };
    for (const Case &c : cases) {
        QString text, problem;
        EXPECT_TRUE(decode(c.bytes, text, problem)) << c.name << " " << problem.toStdString();
        EXPECT_EQ(text, words) << c.name;
    }
    // A file in another encoding is refused rather than read as UTF-16 of other characters.
    QString text, problem;
    EXPECT_FALSE(decode(QByteArray("caf\xE9,kaf\xE9i,coffee\r\n"), text, problem));
    EXPECT_EQ(problem, "it is no text in UTF-16 or UTF-8 (save it in one of these and try again).");

    const QList<QByteArray> junk{
        QByteArray("\x7F" "ELF\x02\x01\x01\x00\x00\x00\x00\x00", 12),
        QByteArray("\xFF\xFE\x00\xD8\x41\x00", 6), // a lone surrogate
        QByteArray("\xFF\xFE\x41", 3),             // half a unit
        QByteArray("\xC3\x28\xA0", 3),             // neither UTF-8 nor whole UTF-16 units
        QByteArray("abc\x01" "def"),
    };
    for (const QByteArray &j : junk) {
        EXPECT_FALSE(decode(j, text, problem)) << j.toHex().toStdString();
        EXPECT_FALSE(problem.isEmpty());
    }
}

class ListImportTest : public test::ListFilesFixture {
protected:
    void SetUp() override
    {
        ListFilesFixture::SetUp();
        makeList(QStringLiteral("Target"));
    }
    int import(const QByteArray &bytes, int delimiter = 0, int order = 0)
    {
        writeFile(file("in.txt"), bytes);
        messages.messages.clear();
        return ListImport::run(words, file("in.txt"), QStringLiteral("Target"), delimiter, order);
    }
};

TEST_F(ListImportTest, AddsOneRowPerLineWithTheTableDefaults)
{
    EXPECT_EQ(import(utf16(QStringLiteral("猫\tmāo\tcat\r\n\r\n   \r\n狗\tgǒu\tdog\r\n"))), 2);
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::ImportDone});
    EXPECT_EQ(rowsOf("Target"), (QList<WordRow>{{"猫", "māo", "cat"}, {"狗", "gǒu", "dog"}}));
    EXPECT_EQ(words.scalar("SELECT count(*) FROM Target WHERE Weight = 1 AND Category = 0 AND Correct = 0 AND "
                           "Wrong = 0 AND Testdate = date('now','localtime')").toInt(), 2);
    // UTF-8 with LF line ends, as most programs and spreadsheets write it.
    EXPECT_EQ(import(QByteArray("a;b;c\nd;e;f"), 3), 2);
    EXPECT_EQ(rowsOf("Target").size(), 4);
}

// A plain list of characters, one word a line, fills the characters (and their codes) alone,
// also beside lines that have all three fields.
TEST_F(ListImportTest, APlainListOfCharactersImports)
{
    EXPECT_EQ(import(utf16(QStringLiteral("猫\r\n狗\r\n学习\r\n"))), 3);
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::ImportDone});
    EXPECT_EQ(import(QByteArray("a,b,c\nno delimiter here\n"), 1), 2);
    EXPECT_EQ(rowsOf("Target"), (QList<WordRow>{{"猫", "", ""}, {"狗", "", ""}, {"学习", "", ""}, {"a", "b", "c"},
                                                {"no delimiter here", "", ""}}));
    EXPECT_EQ(words.scalar("SELECT Chinese FROM Target WHERE ChineseChars = '学习'").toString(), "23398:20064:");
}

// A line with fewer than three fields leaves the other columns empty text, as an exported word
// with an empty last field comes back: not without a value, which searches and comparisons of
// the texts pass over.
TEST_F(ListImportTest, MissingFieldsAreEmptyText)
{
    EXPECT_EQ(import(utf16(QStringLiteral("猫        \tmāo        \t\r\n狗\tgǒu\r\n"))), 2);
    EXPECT_EQ(import(QByteArray("cat\t\n"), 0, 4), 1);
    EXPECT_EQ(rowsOf("Target"), (QList<WordRow>{{"猫", "māo", ""}, {"狗", "gǒu", ""}, {"", "", "cat"}}));
}

// Cards, tests and uploads show a word by its character codes: an imported word gets the codes
// of its characters, or none when it has no characters or too many for the column.
TEST_F(ListImportTest, ImportedWordsCarryTheCodesOfTheirCharacters)
{
    const QString many(200, QChar(0x4E00));
    EXPECT_EQ(import(utf16(QStringLiteral("猫\tmāo\tcat\r\n阿姨\tāyí\taunt\r\n") + many + QStringLiteral("\tyi\tone\r\n"))), 3);
    // Pinyin and translation only, in the order that leaves the characters last.
    EXPECT_EQ(import(QByteArray("ni\tyou\n"), 0, 3), 1);
    QStringList codes;
    auto q = words.query("SELECT Chinese FROM Target ORDER BY ID");
    while (q && q->next())
        codes << (q->value(0).isNull() ? QStringLiteral("(null)") : q->value(0).toString());
    EXPECT_EQ(codes, (QStringList{"29483:", "-27073:23016:", "(null)", "(null)"}));
    EXPECT_EQ(rowsOf("Target").at(2), (WordRow{many, "yi", "one"}));

    // A table with the three texts but no codes column still takes the words.
    ASSERT_TRUE(words.exec("CREATE TABLE Plain (ID INTEGER PRIMARY KEY, ChineseChars TEXT, Pinyin TEXT, Translations TEXT)"));
    writeFile(file("in.txt"), QByteArray("\xE7\x8C\xAB\tmao1\tcat\n"));
    EXPECT_EQ(ListImport::run(words, file("in.txt"), "Plain", 0, 0), 1);
    EXPECT_EQ(rowsOf("Plain"), (QList<WordRow>{{QStringLiteral("\u732B"), "mao1", "cat"}}));
}

// A file whose lines are split by another delimiter than the one chosen put each whole line into
// the characters and reported the import done: it is refused, naming the delimiter to choose.
TEST_F(ListImportTest, AFileSplitByAnotherDelimiterIsRefusedWithTheOneItUses)
{
    const struct { const char *name; QByteArray bytes; int chosen; const char *uses; } cases[] = {
        {"spreadsheet CSV read as Tab", QByteArray("\xEF\xBB\xBF") + QStringLiteral("你好,nǐ hǎo,hello\r\n谢谢,xièxie,thanks\r\n").toUtf8(), 0, ","},
        {"semicolons read as commas", QStringLiteral("猫;māo;cat\n狗;gǒu;dog\n").toUtf8(), 1, ";"},
        {"our export read as colons", utf16(QStringLiteral("猫        \tmāo        \tcat\r\n")), 2, "Tab"},
        // The lines that hold a delimiter decide, not the one line that happens to hold another.
        {"mostly tabs", QStringLiteral("猫\tmāo\tcat\n狗\tgǒu\tdog\n鱼\tyú\tfish, fishes\n").toUtf8(), 3, "Tab"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(import(c.bytes, c.chosen), 0) << c.name;
        const QString problem = QStringLiteral("no line of it holds the delimiter \"%1\" chosen, but its lines are split by \"%2\"; "
                                               "choose that delimiter and import it again.")
                                    .arg(QLatin1String(DelimiterItems[c.chosen]), QLatin1String(c.uses));
        EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(ListFileTexts::NotAText).arg("in.txt", problem)}) << c.name;
    }
    EXPECT_EQ(rowsOf("Target").size(), 0);
    // With the delimiter the file uses, the same words come in.
    EXPECT_EQ(import(cases[0].bytes, 1), 2);
    EXPECT_EQ(rowsOf("Target"), (QList<WordRow>{{"你好", "nǐ hǎo", "hello"}, {"谢谢", "xièxie", "thanks"}}));
}

// A sheet saved as CSV by a spreadsheet on Windows: UTF-8 with a mark, CR LF, cells with commas
// in quotes, traditional characters and one beyond the BMP, no line end after the last line.
TEST_F(ListImportTest, SpreadsheetCsvKeepsItsQuotedCells)
{
    const QString csv = QStringLiteral("貓,māo,\"cat, kitty\"\r\n𠮷,jí,\"lucky (\"\"good\"\")\",,\r\n說話,shuo1hua4,\"to speak; to talk\"");
    EXPECT_EQ(import(QByteArray("\xEF\xBB\xBF") + csv.toUtf8(), 1), 3);
    EXPECT_EQ(messages.texts(), QStringList{ListFileTexts::ImportDone});
    EXPECT_EQ(rowsOf("Target"), (QList<WordRow>{{"貓", "māo", "cat, kitty"},
                                                {"𠮷", "jí", "lucky (\"good\")"},
                                                {"說話", "shuo1hua4", "to speak; to talk"}}));
}

TEST_F(ListImportTest, BadFilesAndLinesAddNothing)
{
    const QString name = QStringLiteral("in.txt");
    auto lineFailed = [&](int line, const QString &problem) {
        return QString::fromLatin1(ListFileTexts::LineFailed).arg(line).arg(name, problem, "Target");
    };
    EXPECT_EQ(import(utf16(QStringLiteral("a\tb\tc\r\nd\te\tf\r\n\r\ng\t") + QString(300, u'x') + QStringLiteral("\r\n"))), 0);
    EXPECT_EQ(messages.texts(), QStringList{lineFailed(4, "the Pinyin text is longer than 255 characters.")});
    EXPECT_EQ(import(QByteArray("\x00\x01\x02\x03\xFF\xD8\x00\x00", 8)), 0);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith("The file in.txt cannot be imported: ")) << messages.last().toStdString();
    EXPECT_EQ(import(QByteArray("\r\n  \r\n")), 0);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(ListFileTexts::NoWords).arg(name)});
    EXPECT_EQ(import(QByteArray(11 * 1024 * 1024, 'a')), 0);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(ListFileTexts::FileTooLarge).arg(name, "11.0", "10")});
    EXPECT_EQ(rowsOf("Target").size(), 0);

    messages.messages.clear();
    EXPECT_EQ(ListImport::run(words, file("nothing-here.txt"), "Target", 0, 0), 0);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QString::fromLatin1(ListFileTexts::CannotOpen).arg(file("nothing-here.txt"), "")))
        << messages.last().toStdString();
    messages.messages.clear();
    EXPECT_EQ(ListImport::run(words, file("in.txt"), "NoSuchList", 0, 0), 0);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(ListFileTexts::NoWordList).arg("NoSuchList")});
}

TEST_F(ListImportTest, AFailingInsertTakesBackTheRowsBeforeIt)
{
    // A list table whose column refuses a text: the second row fails, the first is taken back.
    ASSERT_TRUE(words.exec("CREATE TRIGGER no_dogs BEFORE INSERT ON Target WHEN new.Translations = 'dog' "
                           "BEGIN SELECT RAISE(ABORT, 'no dogs'); END"));
    EXPECT_EQ(import(QByteArray("猫\tmāo\tcat\n狗\tgǒu\tdog\n")), 0);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith("Line 2 of in.txt cannot be imported: ")) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains("no dogs"));
    EXPECT_EQ(rowsOf("Target").size(), 0);
}

TEST_F(ListImportTest, AFailedImportIsToldWithTheWordDatabaseFreeForAnotherProgram)
{
    // While the learner reads why the import failed, another brivola on the same folder writes
    // at once: the import has taken its rows back before the message.
    class WritingSink : public MessageSink {
    public:
        explicit WritingSink(const QString &path) : m_path(path) {}
        MessageAnswer show(const Message &message) override
        {
            Database other;
            const bool written = other.open(m_path) && other.exec("PRAGMA busy_timeout = 0")
                                 && other.exec("INSERT INTO List1(Chinese) VALUES ('20013:')");
            shown << (written ? QStringLiteral("written: ") : QStringLiteral("blocked: ")) + message.text;
            return MessageAnswer::Ok;
        }
        QStringList shown;

    private:
        QString m_path;
    } sink(words.path());
    ASSERT_TRUE(words.exec("CREATE TRIGGER no_dogs BEFORE INSERT ON Target WHEN new.Translations = 'dog' "
                           "BEGIN SELECT RAISE(ABORT, 'no dogs'); END"));
    Messages::setSink(&sink);
    const int imported = import(QByteArray("猫\tmāo\tcat\n狗\tgǒu\tdog\n"));
    Messages::setSink(&messages);
    EXPECT_EQ(imported, 0);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.first().startsWith("written: Line 2 of in.txt cannot be imported: ")) << sink.shown.first().toStdString();
    EXPECT_EQ(rowsOf("Target").size(), 0);
}

TEST_F(ListImportTest, ExportedListsComeBackUnchanged)
{
    const QList<WordRow> list{
        {"你好", "nǐhǎo", "hello"},
        {"猫", "", "cat"},
        {"", "gǒu", "it's a dog; or: a hound, really"},
        {"𠀀", "x", ""},
        {"字", QVariant(), "character"},
        {"控", "kòng", QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + QChar(0x1B) + QStringLiteral("c")},
    };
    makeList("Source", list);
    QList<WordRow> expectedFromText = list;
    expectedFromText[4][1] = QString(); // a value-less text is written as empty text
    // Control characters, which no text file holds, are written as spaces.
    expectedFromText[5][2] = QStringLiteral("a b c");

    for (int order = 0; order < 6; ++order) {
        for (const char *tabs : {"1", "3"}) {
            const QString target = QStringLiteral("FromText%1_%2").arg(order).arg(tabs);
            makeList(target);
            const ListExport::Request request{"Source", ListExport::Output::Text, tabs,
                                              QLatin1String(ListFileTexts::ColumnOrders[order])};
            messages.answers = {MessageAnswer::Yes};
            ASSERT_TRUE(ListExport::run(words, request, file("roundtrip")));
            EXPECT_EQ(ListImport::run(words, file("roundtrip.txt"), target, 0, order), list.size());
            const QList<WordRow> back = rowsOf(target);
            ASSERT_EQ(back.size(), list.size()) << target.toStdString();
            for (qsizetype i = 0; i < list.size(); ++i)
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(back[i][c].toString(), expectedFromText[i][c].toString()) << target.toStdString() << " row " << i;
        }
    }

    makeList("FromXml");
    ASSERT_TRUE(ListExport::run(words, {"Source", ListExport::Output::Xml, "1", ""}, file("roundtrip")));
    // The delimiter and order boxes do not matter for a rowset.
    EXPECT_EQ(ListImport::run(words, file("roundtrip.XML"), "FromXml", 2, 4), list.size());
    QList<WordRow> expectedFromXml = list;
    expectedFromXml[5][2] = QStringLiteral("a b c");
    EXPECT_EQ(rowsOf("FromXml"), expectedFromXml);
}
