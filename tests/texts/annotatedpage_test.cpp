// The annotated pages: segmentation into steps, tone marks as entities, the four page styles
// byte by byte, and the file's encoding.

#include "annotation_fixture.h"
#include "common/referencedatabases.h"
#include "texts/annotatedpage.h"
#include "texts/annotationlookup.h"
#include "texts/clickedword.h"
#include "texts/pinyinentities.h"
#include "texts/textannotator.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

using namespace brivola;

namespace {

// Tests on the fixture's own small data share one opened lookup and build pages through page().
// Tests that need other data open a second AnnotationLookup of their own.
class AnnotatedPageTest : public test::AnnotationFixture {
protected:
    void SetUp() override
    {
        AnnotationFixture::SetUp();
        // A fatal failure in SetUp() keeps GoogleTest from running the test body, so the tests may
        // count on an open lookup.
        ASSERT_TRUE(lookup.open());
    }
    // Sets the text and the form only; the other options keep their defaults.
    QString page(AnnotatedPage::Style style, const QString &text, CharacterForm form = CharacterForm::Simplified)
    {
        AnnotatedPage::Options o;
        o.text = text;
        o.form = form;
        return AnnotatedPage::build(style, o, lookup);
    }
    AnnotationLookup lookup;
};

// The page pieces below are compared character by character, so the space before a carriage return
// counts as much as the tags do.
const QString kHeadLines = QStringLiteral(
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=unicode\"> \r<HTML> \r<HEAD> \r"
    "<META HTTP-EQUIV=\"Content-Language\" Content=\"en,zh,zh-tw,zh-cn,zh-hk,zh-sg\"> \r");
// Ends without a carriage return: the status line page puts one after it, the plain text page goes
// straight on to the style block.
const QString kBody = QStringLiteral(
    "</head><link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\" /> <body background=2.gif>");
const QString kStyle = QStringLiteral(
    "<style type=\"text/css\"> \r<!--.pinyin{font-family: \"arial unicode ms\", \"lucida sans unicode\", "
    "sans-serif;font-size: 100%; }.char2{font-size: 150%;}--> \r</style> \r");
// SCRIPT_END is a placeholder; statusScript() puts the closing tag there.
const QString kStatusScript = QStringLiteral(
    "<SCRIPT LANGUAGE=JAVASCRIPT>\r<!-- \r function Ctrans(txt) { \r  window.status=txt; \r } \r  function Cclear() { \r"
    "    window.status=\"\"; \r  } \r//--> \rSCRIPT_END");

// The meanings of the entries a word step tells, each once: what a click on it saves.
QStringList toldMeanings(AnnotationLookup &lookup, const AnnotationStep &step)
{
    // Keeps the order in which the entries are told and the first of equal meanings: entries with
    // "a, b" and "b, c" give a, b, c.
    QStringList out;
    for (int id : step.told)
        for (const QString &m : lookup.word(id).meanings)
            if (!out.contains(m))
                out << m;
    return out;
}

QString statusScript() { return QString(kStatusScript).replace(QLatin1String("SCRIPT_END"), QLatin1String("</SCRIPT> \r")); }

} // namespace

TEST(ToneDigitsToEntities, MarksEachSyllableAfterItsVowel)
{
    // The marks are Unicode combining characters, which follow the letter they sit on: 772 is the
    // macron of tone 1, 769 the acute of tone 2, 780 the caron of tone 3 and 768 the grave of tone
    // 4. Tone 5 adds none. The separator goes before each syllable, so with " " the text's own
    // space makes two between ni and hao.
    const struct {
        const char *pinyin;
        const char *separator;
        const char *expected;
    } cases[] = {
        {"ni3 hao3", "", "ni&#780; ha&#780;o"},
        {"ni3 hao3", " ", " ni&#780;  ha&#780;o"},
        {"Zhong1guo2", "", "Zho&#772;ngguo&#769;"},
        {"lü4", "", "lü&#768;"},
        {"ma5", "", "ma"},
        {"xue2", "", "xue&#769;"},
        {"gui4", "", "gui&#768;"},
        {"liu2", "", "liu&#769;"},    // the program's one rule: the last vowel of "iu"
        {"m2", "", ""},                // no vowel: carried on, nothing after it
        {"m2a1", "", "m2a&#772;"},     // ... into the next syllable, digit included
        {"hao", "", ""},               // no digit, no syllable
        {"ni3 ha", "", "ni&#780;"},    // text after the last digit is dropped
    };
    // The pinyin is read as UTF-8 because of the ü; the failing row is named by its pinyin.
    for (const auto &c : cases)
        EXPECT_EQ(ToneDigitsToEntities(QString::fromUtf8(c.pinyin), QString::fromLatin1(c.separator)),
                  QString::fromUtf8(c.expected))
            << c.pinyin;
}

TEST_F(AnnotatedPageTest, StepsCutTheTextIntoLongestWords)
{
    // The steps are checked apart from any page, so a failure here points to the segmentation and
    // not to the markup.
    TextAnnotator annotator(lookup);
    const QList<AnnotationStep> steps = annotator.steps(QStringLiteral("我们明天去北京大学学习中文 x。\n"), CharacterForm::Simplified, 10);
    using K = AnnotationStep::Kind;
    // Words and characters are compared by the form they display, other steps by the single source
    // character they hold.
    QList<std::pair<K, QString>> got;
    for (const AnnotationStep &s : steps)
        got.append({s.kind, s.kind == K::Word || s.kind == K::Character ? s.display : QString::fromUcs4(&s.character, 1)});
    // 北京大学 comes out as one step of four characters. From the space after 中文 on nothing can be
    // annotated any more, so the rest of the text is Closing, the letter x included.
    const QList<std::pair<K, QString>> expected{
        {K::Word, QStringLiteral("我们")},     {K::Word, QStringLiteral("明天")}, {K::Character, QStringLiteral("去")},
        {K::Word, QStringLiteral("北京大学")}, {K::Word, QStringLiteral("学习")}, {K::Word, QStringLiteral("中文")},
        {K::Closing, QStringLiteral(" ")},     {K::Closing, QStringLiteral("x")}, {K::Closing, QStringLiteral("。")},
        {K::Closing, QStringLiteral("\n")},
    };
    EXPECT_EQ(got, expected);
    // A link code is the hexadecimal UTF-16 code of a character followed by a colon: 我 is 6211 and
    // 们 is 4EEC.
    EXPECT_EQ(steps.at(0).linkCodes, QStringLiteral("6211:4EEC:"));
    EXPECT_EQ(steps.at(0).pinyin, QStringLiteral("wo3 men5"));
    EXPECT_EQ(steps.at(0).translations, (QStringList{"we", "us"}));
    EXPECT_EQ(steps.at(2).translations, (QStringList{"to go", "to leave"}));
    EXPECT_EQ(steps.at(2).pinyin, QStringLiteral("qu4"));

    // Traditional display codes; an unannotated character between two words splits them.
    const QList<AnnotationStep> split = annotator.steps(QStringLiteral("学 习"), CharacterForm::Traditional, 10);
    // The space keeps 学 and 习 from being found as the word 学习. It is Unannotated and not Closing
    // here, because a character with an annotation still follows it.
    ASSERT_EQ(split.size(), 3);
    EXPECT_EQ(split.at(0).kind, K::Character);
    EXPECT_EQ(split.at(0).display, QStringLiteral("學"));
    // The code is that of the displayed 學, not of the 学 in the text, so a link follows the chosen
    // form.
    EXPECT_EQ(split.at(0).linkCodes, QStringLiteral("5B78:"));
    EXPECT_EQ(split.at(1).kind, K::Unannotated);
    EXPECT_EQ(split.at(2).kind, K::Character);

    // A character without a word and without translations of its own gives an empty step.
    ASSERT_TRUE(characters.exec("DELETE FROM transl WHERE chineseid = (SELECT chineseid FROM chinese WHERE nummer = ?)",
                                {int(u'去')}));
    // The row was deleted after `lookup` had already answered for 去. A newly opened lookup makes
    // the result independent of anything the first may have kept.
    AnnotationLookup fresh;
    ASSERT_TRUE(fresh.open());
    TextAnnotator again(fresh);
    EXPECT_EQ(again.steps(QStringLiteral("去"), CharacterForm::Simplified, 7).at(0).kind, K::Empty);
}

TEST_F(AnnotatedPageTest, ACharacterOutsideTheBasicPlaneIsOnePositionAndFindsItsWords)
{
    addDioxin();
    // dioxin() is four UTF-16 units for three characters; units 1 and 2 are the surrogate pair of
    // the middle one.
    const QString e3 = dioxin().mid(1, 2); // the character outside the BMP
    AnnotationLookup fresh;
    ASSERT_TRUE(fresh.open());
    TextAnnotator annotator(fresh);
    using K = AnnotationStep::Kind;

    // Eleven UTF-16 units that must give five steps: the word, the space, the middle character
    // alone, the emoji and 中文. A split surrogate pair would give more.
    const QString text = dioxin() + QLatin1Char(' ') + e3 + QStringLiteral("😀中文");
    const QList<AnnotationStep> steps = annotator.steps(text, CharacterForm::Simplified, 7);
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps.at(0).kind, K::Word);
    // The length counts characters, not UTF-16 units, of which this word has four.
    EXPECT_EQ(steps.at(0).length, 3);
    EXPECT_EQ(steps.at(0).display, dioxin());
    // The codes do count units: U+2BAC7 is written as its surrogates D86E and DEC7, so three
    // characters give four codes.
    EXPECT_EQ(steps.at(0).linkCodes, QStringLiteral("4E8C:D86E:DEC7:82F1:"));
    EXPECT_EQ(steps.at(0).translations, QStringList{"dioxin"});
    EXPECT_EQ(steps.at(1).kind, K::Unannotated);
    EXPECT_EQ(steps.at(2).kind, K::Word); // 𫫇 alone: the entry of 噁
    EXPECT_EQ(steps.at(2).display, e3);
    EXPECT_EQ(steps.at(2).linkCodes, QStringLiteral("D86E:DEC7:"));
    EXPECT_EQ(steps.at(3).kind, K::Unannotated); // a character nothing knows is one position too
    EXPECT_EQ(steps.at(3).character, U'\U0001F600');
    EXPECT_EQ(steps.at(4).display, QStringLiteral("中文"));

    // The first four units are exactly the whole word. Its traditional form has 噁 in the middle,
    // which lies in the basic plane, so the link is down to three codes.
    const QList<AnnotationStep> traditional = annotator.steps(text.left(4), CharacterForm::Traditional, 7);
    ASSERT_EQ(traditional.size(), 1);
    EXPECT_EQ(traditional.at(0).display, QStringLiteral("二噁英"));
    EXPECT_EQ(traditional.at(0).linkCodes, QStringLiteral("4E8C:5641:82F1:"));

    AnnotatedPage::Options o;
    o.text = text;
    // The plain text page drops the space and must bring both surrogate pairs through unharmed.
    EXPECT_TRUE(AnnotatedPage::build(AnnotatedPage::Style::PlainText, o, fresh).endsWith(QString(text).remove(' ')));
    EXPECT_TRUE(AnnotatedPage::build(AnnotatedPage::Style::StatusLine, o, fresh)
                    .contains(QStringLiteral("<a href=\"#4E8C:D86E:DEC7:82F1:\"")));
}

TEST_F(AnnotatedPageTest, StatusLinePageByteForByte)
{
    // Traced from the text: 中文 becomes a link, the space after it vanishes, the carriage return
    // becomes a <br>, and 大 becomes the second link. What follows the last annotated character
    // comes after the closing </p> with its line feed kept. Below stands the list of words, with
    // tone marks as entities, while the status line shows the stored digits.
    const QString expected = kHeadLines + kBody + QLatin1Char('\r') + kStyle + statusScript() + QStringLiteral("<p class=char2>")
        + QStringLiteral("<a href=\"#4E2D:6587:\"  ONMOUSEOVER=\"Ctrans('[Zhong1 wen2] Chinese language,'); return true\" > ")
        + QStringLiteral("中文</a>")
        + QStringLiteral("<br><a href=\"#5927:\"  ONMOUSEOVER=\"Ctrans('[da4] big,'); return true\" > 大</a>")
        + QStringLiteral("</p>。\n<br><br><br><br>")
        + QStringLiteral("中文 [Zho&#772;ng we&#769;n] Chinese language,<br>大 [da&#768;] big,<br>");
    const QString got = page(AnnotatedPage::Style::StatusLine, QStringLiteral("中文 \r大。\n"));
    EXPECT_EQ(got, expected);

    // The file: byte-order mark, UTF-16 little-endian, carriage returns alone.
    ASSERT_TRUE(AnnotatedPage::write(got));
    QFile file(AnnotatedPage::path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Two bytes of byte-order mark and two for each UTF-16 unit. A line feed expanded to two
    // characters on writing would break this sum.
    EXPECT_EQ(bytes.size(), 2 + 2 * got.size());
    // The low byte comes first in little-endian order. The length is given because the literal
    // contains zero bytes, at which a plain C string would end.
    EXPECT_EQ(bytes.mid(2, 4), QByteArray("<\0m\0", 4));
    EXPECT_EQ(bytes.mid(2), AnnotatedPage::encode(got).mid(2));
    // Skips the mark and halves the byte count to get units; reading the file back must return the
    // very page that was written.
    const QString back = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(back, got);
    // Only the part before the paragraph is checked, since the text's own line feed is kept
    // further down.
    EXPECT_FALSE(back.left(back.indexOf(QStringLiteral("<p class"))).contains(QLatin1Char('\n')));
}

TEST_F(AnnotatedPageTest, BalloonPageLinksOpenTheBoxAndSaveTheWord)
{
    // One text for the three cases: a word, a single character, and an ending that has no
    // annotation (a quote, an ideographic space and a letter).
    const QString got = page(AnnotatedPage::Style::Balloon, QStringLiteral("中文 去'\u3000x"));
    EXPECT_TRUE(got.startsWith(QStringLiteral(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=unicode\"> \r<META HTTP-EQUIV=\"Content-Language\"")));
    EXPECT_TRUE(got.contains(QStringLiteral(
        "<div id=\"dhtmltooltip\"></div></head><link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\" /> "
        "<body background=2.gif> \r")));
    // The marker's script tag, space and carriage return are 11 characters, so the body starts at
    // its paragraph tag.
    const QString body = got.mid(got.indexOf(QStringLiteral("</script> \r<p class=char2>")) + 11);
    // A word's box shows the form, the reading and one meaning to a line; a single character's box
    // has the reading and the meanings joined by commas. The separator " " puts a space before
    // both syllables of the reading. Unlike on the status line page, the space between the two
    // links stays.
    EXPECT_EQ(body,
              QStringLiteral("<p class=char2>"
                             "<a href=\"#4E2D:6587: target=\"_new\" ONMOUSEOVER=\"popup('<p class=char2><font color=blue>中文"
                             "<p class=pinyin><span class=pinyin><font color=red> Zho&#772;ng  we&#769;n</span></font><br>"
                             "<span class=pinyin>Chinese language<br></span>')\"; ONMOUSEOUT=\"kill()\">中文</a>"
                             " "
                             "<a href=\"#53BB:\" ONMOUSEOVER=\"popup('<p class=pinyin> qu&#768;&nbsp;&nbsp;,to go,to leave,')\"; "
                             "ONMOUSEOUT=\"kill()\">去</a>"
                             "</p>'\u3000x"));
    // An empty text: the head alone, ending with the balloon script.
    EXPECT_TRUE(page(AnnotatedPage::Style::Balloon, QString()).endsWith(QStringLiteral("</script> \r")));
}

TEST_F(AnnotatedPageTest, QuotesInTranslationsAreReplaced)
{
    // The meanings stand in a quoted script string inside a quoted attribute, where a quote of
    // either kind would end the string or the attribute early.
    ASSERT_TRUE(words.exec("UPDATE transl SET transls = ? WHERE transls = 'big'", {QStringLiteral("the \"big\" one's")}));
    // A double quote becomes a star and an apostrophe a space; a comma follows each meaning, the
    // last one included.
    EXPECT_EQ(AnnotatedPage::commaTranslations({QStringLiteral("the \"big\" one's"), QStringLiteral("b")}),
              QStringLiteral("the *big* one s,b,"));
    // Here a double quote becomes a star with a space on both sides. With the space that replaced
    // the apostrophe, two spaces stand before the first star.
    EXPECT_EQ(AnnotatedPage::balloonTranslations({QStringLiteral("it's \"x\"")}),
              QStringLiteral("<span class=pinyin>it s  * x * <br></span>"));
    // Checks that a page built from the changed row goes through the same replacement.
    EXPECT_TRUE(page(AnnotatedPage::Style::StatusLine, QStringLiteral("大")).contains(QStringLiteral("Ctrans('[da4] the *big* one s,')")));
}

TEST_F(AnnotatedPageTest, PinyinTableBreaksRowsByStepsAndWords)
{
    QString text;
    // Sixty equal words make steps and words advance together, so the row lengths depend on the
    // two break counts alone.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("中文");
    const QString got = page(AnnotatedPage::Style::PinyinTable, text);
    // The table opener is 20 characters long; what follows it is the rows and then the word list.
    const QString body = got.mid(got.indexOf(QStringLiteral("<table border=0><tr>")) + 20);
    const QString table = body.left(body.indexOf(QStringLiteral("</tr></table>")));
    QList<int> cells;
    // Rows open in two ways, with and without valign, and the pattern splits at both. Two breaks
    // at the same place leave a row of 0 cells.
    for (const QString &row : table.split(QRegularExpression(QStringLiteral("</tr><tr( valign=middle)?>"))))
        cells.append(int(row.count(QStringLiteral("<td>"))));
    // Added up, the rows end after 6, 9, 14, 18, 22, 27, 30, 36, 38, 45, 46 and 54 cells. One
    // count breaks after every ninth cell, the other after the sixth and then every eighth. Both
    // fall on 54, which gives the empty row looked for next.
    EXPECT_EQ(cells.mid(0, 12), (QList<int>{6, 3, 5, 4, 4, 5, 3, 6, 2, 7, 1, 8}));
    EXPECT_TRUE(table.contains(QStringLiteral("</tr><tr></tr><tr valign=middle>"))); // step 55 meets both counts
    EXPECT_TRUE(body.contains(QStringLiteral("</tr></table><br><br><br><br>中文 [Zho&#772;ng we&#769;n] Chinese language,<br>")));
    // The list below the table has a line for each occurrence and does not merge equal words.
    EXPECT_EQ(body.count(QStringLiteral("中文 [")), 60);

    // A line break starts a row and restarts the word count; spaces vanish; a CR LF gives an empty row.
    const QString lines = page(AnnotatedPage::Style::PinyinTable, QStringLiteral("大 大\r\n大"));
    // The carriage return and the line feed each end a row, so the row between them has no cells.
    EXPECT_TRUE(lines.contains(QStringLiteral("大</a><p class=pinyin>da&#768;</p></td></tr><tr></tr><tr><td>")));
    // A space gets no cell of its own, although other characters without an annotation do.
    EXPECT_FALSE(lines.contains(QStringLiteral("<center> </td>")));
    // Empty: the page ends with the table opener.
    EXPECT_TRUE(page(AnnotatedPage::Style::PinyinTable, QString()).endsWith(QStringLiteral("<p class=char2><table border=0><tr>")));
}

TEST_F(AnnotatedPageTest, PlainTextShowsTheChosenForm)
{
    // The whole page is compared, so the head is put together here from the shared pieces.
    const QString head = kHeadLines + kBody + kStyle + QStringLiteral("<p class=char2>");
    // The text is converted to the chosen form, the space is dropped, and markup characters are
    // escaped. The carriage return, the line feed and the ideographic space each become a <br>.
    EXPECT_EQ(page(AnnotatedPage::Style::PlainText, QStringLiteral("學習 中文\r\nA<b>&\u3000")),
              head + QStringLiteral("学习中文<br><br>A&lt;b&gt;&amp;<br>"));
    // The same conversion the other way: simplified text on a traditional page.
    EXPECT_EQ(page(AnnotatedPage::Style::PlainText, QStringLiteral("学习"), CharacterForm::Traditional), head + QStringLiteral("學習"));
    EXPECT_EQ(page(AnnotatedPage::Style::PlainText, QString()), head);
    // With an empty text the page stops at the opened paragraph: no closing tag, line breaks or
    // word list follow.
    EXPECT_EQ(page(AnnotatedPage::Style::StatusLine, QString()),
              kHeadLines + kBody + QLatin1Char('\r') + kStyle + statusScript() + QStringLiteral("<p class=char2>"));
}

TEST_F(AnnotatedPageTest, TextsWithoutDictionariesOrChinesePassThrough)
{
    // Surrogate pairs stay whole; with no reference databases nothing is annotated.
    const QString emoji = QString::fromUtf8("😀");
    // The emoji stands between two words and must fill one cell with both its surrogates; cut in
    // two, it would show as two broken characters.
    EXPECT_TRUE(page(AnnotatedPage::Style::PinyinTable, QStringLiteral("中文") + emoji + QStringLiteral("中文"))
                    .contains(QStringLiteral("<td><p class=char2><center>") + emoji + QStringLiteral("</td>")));
    // The connections are closed before the file under one of them is removed.
    words.close();
    characters.close();
    ASSERT_TRUE(QFile::remove(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters)));
    AnnotationLookup none;
    // open() reports the failure, yet the lookup can still be handed to build(), which then finds
    // nothing to annotate.
    EXPECT_FALSE(none.open());
    AnnotatedPage::Options o;
    o.text = QStringLiteral("中文 abc");
    const QString got = AnnotatedPage::build(AnnotatedPage::Style::StatusLine, o, none);
    // The paragraph closes empty and the whole text follows it unchanged. Its space stays, as it
    // is part of the unannotated ending.
    EXPECT_TRUE(got.endsWith(QStringLiteral("<p class=char2></p>中文 abc<br><br><br><br>")));
}


TEST_F(AnnotatedPageTest, SimplifiedWordsAreFoundOnTheReferenceDataAndSavedWhenClicked)
{
    ASSERT_TRUE(useBuiltData()) << test::BuiltDataMissing;
    AnnotationLookup built;
    ASSERT_TRUE(built.open());
    TextAnnotator annotator(built);
    // 发, 干, 周 and 面 each stand for two traditional characters.
    const QList<AnnotationStep> steps = annotator.steps(QStringLiteral("我的头发很干净，周末吃面包。"), CharacterForm::Simplified, 7);
    // Keyed by the displayed form, which on a simplified page of this text is the word as written.
    QMap<QString, AnnotationStep> found;
    for (const AnnotationStep &s : steps)
        if (s.kind == AnnotationStep::Kind::Word)
            found.insert(s.display, s);
    for (const auto &[word, meaning] : {std::pair{"头发", "hair (on the head)"}, std::pair{"干净", "clean"},
                                        std::pair{"周末", "weekend"}, std::pair{"面包", "bread"}}) {
        // Asserted first, because value() of a missing key returns an empty step and the next
        // check would then fail without saying why.
        ASSERT_TRUE(found.contains(QString::fromUtf8(word))) << word;
        EXPECT_TRUE(found.value(QString::fromUtf8(word)).translations.contains(QLatin1String(meaning))) << word;
    }
    // A click on the word saves it with its meanings.
    const auto saved = ClickedWord::save(built, lists, found.value(QStringLiteral("头发")).linkCodes, CharacterForm::Simplified,
                                         QStringLiteral("List1"));
    EXPECT_EQ(saved.status, ClickedWord::Outcome::Status::Saved);
    // The highest ID is the row just saved. The meanings are stored with a comma after each, hence
    // the one at the end.
    EXPECT_EQ(lists.scalar("SELECT ChineseChars || ' ' || Translations FROM List1 ORDER BY ID DESC").toString(),
              QStringLiteral("头发 hair (on the head),"));
}

TEST_F(AnnotatedPageTest, OnTheReferenceDataThePagesAndAClickTellTheEntryTheTextWrites)
{
    ASSERT_TRUE(useBuiltData()) << test::BuiltDataMissing;
    AnnotationLookup built;
    ASSERT_TRUE(built.open());
    // 干 stands here before 吧, before 了 and alone. Most of the other words have characters that
    // stand for several traditional ones, or entries that merely refer to another.
    const QString text = QStringLiteral("我们一起干吧，衣服干了，干。关系，联系，老板，仿佛，合并，反复，尽快，答复，收获，回避，"
                                        "词汇，闲话，复苏。面，发，后，头发，大都。");
    TextAnnotator annotator(built);
    // The window changes how the text is cut into steps, so the same expectations are checked for
    // both page kinds.
    for (const int window : {AnnotatedPage::BalloonWindow, AnnotatedPage::TableWindow}) {
        QMap<QString, AnnotationStep> found;
        int words = 0;
        for (const AnnotationStep &s : annotator.steps(text, CharacterForm::Simplified, window)) {
            if (s.kind != AnnotationStep::Kind::Word)
                continue;
            ++words;
            // A later occurrence replaces an earlier one of the same form, so the checks after the
            // loop see the last.
            found.insert(s.display, s);
            // The reading and the first meanings are the entry's own, and no cross-reference.
            const AnnotationLookup::WordEntry entry = built.word(s.entry);
            // The step may go on with the meanings of other entries, so only as many as the entry
            // has itself are compared.
            EXPECT_EQ(s.pinyin, entry.pinyin) << s.display.toStdString();
            EXPECT_EQ(s.translations.mid(0, entry.meanings.size()), entry.meanings) << s.display.toStdString();
            ASSERT_FALSE(s.translations.isEmpty()) << s.display.toStdString();
            // A reader should first see a meaning, not a note that sends them to another entry.
            EXPECT_FALSE(EntryOrder::isPointer(s.translations.first())) << s.display.toStdString();
            EXPECT_EQ(s.display, text.mid(s.position, s.length));
            // A click on the word saves that entry, with the meanings of those told with it.
            const ClickedWord::Row row = ClickedWord::lookUp(built, s.display, CharacterForm::Simplified);
            // The step holds the reading with tone digits, the row to be saved the one with tone
            // marks.
            EXPECT_EQ(row.pinyin, entry.markedPinyin) << s.display.toStdString();
            EXPECT_EQ(row.meanings, toldMeanings(built, s)) << s.display.toStdString();
        }
        // Keeps the loop from passing with hardly a word checked, for example when the data lacks
        // them.
        EXPECT_GE(words, 25);
        // A lone 干 is gàn "to do", the reading the corpus counts most (not 乾 qián), and offers
        // 乾 gān "dry" and 干 gān after it.
        const AnnotationStep gan = found.value(QStringLiteral("干"));
        EXPECT_EQ(gan.pinyin, QStringLiteral("gan4"));
        EXPECT_TRUE(gan.translations.contains(QStringLiteral("to do")));
        // A meaning from another entry is marked with that entry's traditional form and reading in
        // brackets.
        EXPECT_TRUE(gan.translations.contains(QStringLiteral("[乾 gān] dry")));
        EXPECT_FALSE(gan.translations.join(' ').contains(QLatin1String("Eight Trigrams")));
        for (const auto &[word, other] : {std::pair{"面", "[麵 miàn] flour"}, std::pair{"发", "[髮 fà] hair"}, std::pair{"后", "[后 hòu] empress"}})
            EXPECT_TRUE(found.value(QString::fromUtf8(word)).translations.contains(QString::fromUtf8(other))) << word;
        // The first meaning must be that of 關係 itself and not a reference to it.
        EXPECT_EQ(found.value(QStringLiteral("关系")).translations.value(0), QStringLiteral("relation"));
        EXPECT_EQ(found.value(QStringLiteral("尽快")).pinyin, QStringLiteral("jin3 kuai4"));
        EXPECT_EQ(found.value(QStringLiteral("大都")).pinyin, QStringLiteral("da4 dou1"));
    }
    // Every annotated style shows those entries.
    for (const auto style : {AnnotatedPage::Style::Balloon, AnnotatedPage::Style::PinyinTable, AnnotatedPage::Style::StatusLine}) {
        // Built as whole pages, to show that the styles pass on what the steps contain.
        AnnotatedPage::Options o;
        o.text = text;
        const QString got = AnnotatedPage::build(style, o, built);
        for (const char *shown : {"relation", "to do", "dry", "hair (on the head)", "as quickly as possible"})
            EXPECT_TRUE(got.contains(QLatin1String(shown))) << int(style) << shown;
        // These are the texts of references and of a rejected reading; one of them on the page
        // means the wrong entry was told.
        for (const char *hidden : {"variant of 關係", "Eight Trigrams", "see 儘快"})
            EXPECT_FALSE(got.contains(QString::fromUtf8(hidden))) << int(style) << hidden;
    }
    // In traditional characters the word is written as its entry writes it (关系 as 關係), and a
    // click saves it: on its page also where the characters alone say less (a lone 干 is written
    // 幹 there, whose characters alone are also gàn).
    for (const int window : {AnnotatedPage::BalloonWindow, AnnotatedPage::TableWindow}) {
        // Hands the click the page's text, form and window, so that it can settle on the entry the
        // page showed.
        const ClickedWord::Page traditional{text, CharacterForm::Traditional, window};
        for (const AnnotationStep &s : annotator.steps(text, CharacterForm::Traditional, window)) {
            if (s.kind != AnnotationStep::Kind::Word)
                continue;
            const AnnotationLookup::WordEntry entry = built.word(s.entry);
            // Holds for this text, whose words are written in simplified characters; the next test
            // has traditional spellings that differ from the entry's.
            EXPECT_EQ(s.display, entry.traditional);
            EXPECT_EQ(ClickedWord::lookUp(built, s.display, CharacterForm::Traditional, traditional).meanings,
                      toldMeanings(built, s))
                << s.display.toStdString();
        }
        // A simplified 干 was shown as 幹, so the click arrives with a character that the text
        // itself does not contain.
        EXPECT_EQ(ClickedWord::lookUp(built, QStringLiteral("幹"), CharacterForm::Traditional, traditional).pinyin,
                  QStringLiteral("gàn"));
        EXPECT_EQ(ClickedWord::lookUp(built, QStringLiteral("關係"), CharacterForm::Traditional, traditional).meanings.value(0),
                  QStringLiteral("relation"));
    }
    // The click saves the first entry's reading and its own meanings.
    const auto saved = ClickedWord::save(built, lists, QStringLiteral("5E72:"), CharacterForm::Simplified, QStringLiteral("List1"));
    EXPECT_EQ(saved.status, ClickedWord::Outcome::Status::Saved);
    const QString row = lists.scalar("SELECT ChineseChars || ' ' || Pinyin || ' ' || Translations FROM List1 ORDER BY ID DESC").toString();
    // The saved reading has a plain a followed by the combining grave accent U+0300, so the
    // expected text spells it that way.
    EXPECT_TRUE(row.startsWith(QStringLiteral("干 ga\u0300n tree trunk,"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral(",to do,"))) << row.toStdString();
    // "dry" belongs to 乾, which the page offers in brackets as another word; it is not among the
    // meanings a click saves.
    EXPECT_FALSE(row.contains(QStringLiteral("dry"))) << row.toStdString();
}

TEST_F(AnnotatedPageTest, OnTheReferenceDataEveryStyleAndAClickTellTheEverydayWordTheTextWrites)
{
    ASSERT_TRUE(useBuiltData()) << test::BuiltDataMissing;
    AnnotationLookup built;
    ASSERT_TRUE(built.open());
    TextAnnotator annotator(built);
    const QString simplified = QStringLiteral("女人，尽量，他跑得快，慢慢地走。东西，多少，关系，头发，朋友，干活，银行。先生，台风。");
    // The second line has mixed spellings such as 關系, where one character is traditional and the
    // other is the simplified one.
    const QString traditional = QStringLiteral("女人，儘量，他跑得快，慢慢地走。東西，多少，關係，頭髮，朋友，幹活，銀行。先生，颱風。"
                                               "台灣，盡快，收獲，答復，關系，詞匯。");
    // A null meaning leaves the first meaning unchecked; the reading is compared in any case.
    const struct {
        const char *word;
        const char *reading; // as stored
        const char *meaning; // the first one told
    } everyday[] = {
        // The everyday reading of a word written the same with several.
        {"女人", "nü3 ren2", "woman"}, {"尽量", "jin3 liang4", "as much as possible"}, {"儘量", "jin3 liang4", nullptr},
        {"得", "de5", nullptr}, {"地", "de5", "-ly"},
        // Kept as they were.
        {"东西", "dong1 xi5", "thing"}, {"東西", "dong1 xi5", "thing"}, {"多少", "duo1 shao5", "how much?"},
        {"关系", "guan1 xi5", "relation"}, {"關係", "guan1 xi5", "relation"}, {"头发", "tou2 fa5", nullptr},
        {"朋友", "peng2 you5", "friend"}, {"干活", "gan4 huo2", "to work"}, {"幹活", "gan4 huo2", "to work"},
        {"银行", "yin2 hang2", "bank"},
        // One word told with all its entries written and read so.
        {"先生", "xian1 sheng5", "teacher"}, {"台风", "tai2 feng1", "stage presence, poise"},
        // A form that only refers to another is the entry it names.
        {"台灣", "Tai2 wan1", "Taiwan"}, {"盡快", "jin3 kuai4", "as quickly as possible"}, {"收獲", "shou1 huo4", nullptr},
        {"答復", "da2 fu4", nullptr}, {"關系", "guan1 xi5", "relation"}, {"詞匯", "ci2 hui4", "vocabulary"},
    };
    for (const auto &[text, form] :
         {std::pair{simplified, CharacterForm::Simplified}, std::pair{traditional, CharacterForm::Traditional}}) {
        for (const int window : {AnnotatedPage::BalloonWindow, AnnotatedPage::TableWindow}) {
            QMap<QString, AnnotationStep> found;
            for (const AnnotationStep &s : annotator.steps(text, form, window))
                if (s.kind == AnnotationStep::Kind::Word) {
                    // Keyed by the characters of the text and not by the displayed form, because
                    // the table lists the words as the texts write them.
                    found.insert(text.mid(s.position, s.length), s);
                    ASSERT_FALSE(s.translations.isEmpty());
                    EXPECT_FALSE(EntryOrder::isPointer(s.translations.first())) << text.mid(s.position, s.length).toStdString();
                }
            for (const auto &e : everyday) {
                const QString word = QString::fromUtf8(e.word);
                // The table serves both texts: 女人 occurs in both and is checked twice, 東西 only in
                // the traditional one.
                if (!text.contains(word))
                    continue;
                // The window is named as well, since a word may be cut out rightly with one window
                // and wrongly with the other.
                ASSERT_TRUE(found.contains(word)) << e.word << " window " << window;
                const AnnotationStep s = found.value(word);
                EXPECT_EQ(s.pinyin, QString::fromUtf8(e.reading)) << e.word;
                if (e.meaning) {
                    EXPECT_EQ(s.translations.value(0), QString::fromUtf8(e.meaning)) << e.word;
                }
                // A click saves what the page tells, with the reading shown.
                const ClickedWord::Row row =
                    ClickedWord::lookUp(built, s.display, form, ClickedWord::Page{text, form, window});
                // Page and click are compared through the step's entry, so both must have chosen
                // the same one, even where the table gives no meaning.
                EXPECT_EQ(row.pinyin, built.word(s.entry).markedPinyin) << e.word;
                EXPECT_EQ(row.meanings, toldMeanings(built, s)) << e.word;
                // Page and click must also agree on which meaning comes first.
                EXPECT_EQ(row.meanings.value(0), s.translations.value(0)) << e.word;
            }
            // A form that refers to another is written on a traditional page as the text writes it
            // (its characters' traditional forms), not as the entry it names.
            if (form == CharacterForm::Traditional) {
                // 盡快 must not turn into 儘快 on the page, although its reading and meanings come
                // from that entry.
                for (const char *word : {"盡快", "關系", "詞匯"})
                    EXPECT_EQ(found.value(QString::fromUtf8(word)).display, QString::fromUtf8(word));
            }
        }
    }
    // 先生 and 台风 tell every entry written and read so, on every style, and a click saves them.
    for (const auto style : {AnnotatedPage::Style::Balloon, AnnotatedPage::Style::PinyinTable, AnnotatedPage::Style::StatusLine}) {
        for (const QString &text : {simplified, traditional}) {
            AnnotatedPage::Options o;
            o.text = text;
            // The form follows from which of the two texts is being built.
            o.form = text == simplified ? CharacterForm::Simplified : CharacterForm::Traditional;
            const QString got = AnnotatedPage::build(style, o, built);
            // "Mister (Mr.)" and "typhoon" come from the second entries of 先生 and 台风; they would
            // be gone if the first entry alone were told.
            for (const char *shown : {"woman", "Mister (Mr.)", "teacher", "typhoon"})
                EXPECT_TRUE(got.contains(QLatin1String(shown))) << int(style) << shown;
            // References are to be replaced by the entry they name, so their wording must not
            // reach a page.
            for (const char *hidden : {"variant of 臺灣", "see 儘快", "variant of 關係", "variant of 收穫", "variant of 答覆",
                                       "variant of 詞彙"})
                EXPECT_FALSE(got.contains(QString::fromUtf8(hidden))) << int(style) << hidden;
        }
    }
    const ClickedWord::Page page{simplified, CharacterForm::Simplified, AnnotatedPage::BalloonWindow};
    for (const auto &[word, meanings] : {std::pair{"先生", QStringList{"teacher", "Mister (Mr.)"}},
                                         std::pair{"台风", QStringList{"stage presence, poise", "typhoon"}}}) {
        QString link;
        // Builds the link code as the pages write it: 先生 gives "5148:751F:". These characters have
        // four hexadecimal digits, so no padding is needed.
        for (QChar c : QString::fromUtf8(word))
            link += QString::number(c.unicode(), 16).toUpper() + QLatin1Char(':');
        const auto saved = ClickedWord::save(built, lists, link, CharacterForm::Simplified, QStringLiteral("List1"), page);
        EXPECT_EQ(saved.status, ClickedWord::Outcome::Status::Saved) << word;
        const QString row = lists.scalar("SELECT Translations FROM List1 ORDER BY ID DESC").toString();
        // Looks for the meaning with its comma, which keeps a longer meaning that merely begins
        // the same from passing.
        for (const QString &m : meanings)
            EXPECT_TRUE(row.contains(m + QLatin1Char(','))) << word << ": " << row.toStdString();
    }
    // The codes are those of 台灣, the spelling of the text, and the entry under it only refers to
    // 臺灣.
    const auto saved = ClickedWord::save(built, lists, QStringLiteral("53F0:7063:"), CharacterForm::Traditional,
                                         QStringLiteral("List1"), ClickedWord::Page{traditional, CharacterForm::Traditional, 7});
    EXPECT_EQ(saved.status, ClickedWord::Outcome::Status::Saved);
    // The word is saved as the learner saw it, with the meaning of the entry it refers to.
    EXPECT_EQ(lists.scalar("SELECT ChineseChars || ' ' || Translations FROM List1 ORDER BY ID DESC").toString(),
              QStringLiteral("台灣 Taiwan,"));
}
