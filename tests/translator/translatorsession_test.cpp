/*
 * Drives a TranslatorSession through the calls a window makes and checks what it then shows,
 * speaks and stores. PastePage turns the clipboard into cells; ClickCharacter, StartManual and
 * LookupWordAt mark a word in them, set the pinyin and translations and move CurrentCell past it;
 * SaveEntry writes the marked word and those texts to the loaded list. The marks, the two texts
 * and CurrentCell are thus the state the calls share, and the tests read them after each step.
 * Speech may outlast the call that starts it, so many tests drain the voice before they look at
 * what was spoken. One fixture works on a few sample rows with exact expected texts, the other on
 * the databases the build makes.
 */
#include "translator/translatorsession.h"

#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/worddatabase.h"
#include "dictionary/studylistsaver.h"
#include "input/pinyintrans.h"
#include "translator/entryorder.h"
#include "translator/translatortexts.h"
#include "translator_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QThread>

using namespace brivola;

namespace {
// Joins the marked cells without a separator, so a cell outside the BMP adds two code units. An
// empty result means that nothing is marked, which the reading tests take as the end.
QString markedText(const TranslatorSession &s)
{
    QString out;
    for (int i : s.strip().markedCells())
        out += s.strip().cell(i).text;
    return out;
}

// Runs events until the voice is silent.
void drain(TranslatorSession &s)
{
    // The wait has a limit, so a voice that hangs cannot hang the test run. Events are processed
    // after it, so that those queued while the voice spoke still reach the session. A session
    // without a voice only has its events run.
    if (s.speech() && s.speech()->voice())
        s.speech()->voice()->WaitUntilDone(5000);
    QCoreApplication::processEvents();
}
} // namespace

// Gives each test a fresh session on the sample data with List1 loaded. The session is made after
// the base fixture has filled the databases and set the fake voice, and goes before these are
// taken away.
class TranslatorSessionTest : public test::TranslatorFixture {
protected:
    void SetUp() override
    {
        TranslatorFixture::SetUp();
        session = std::make_unique<TranslatorSession>(options);
        session->load(QStringLiteral("List1"));
    }
    void TearDown() override
    {
        session.reset();
        TranslatorFixture::TearDown();
    }
    // Puts a new copy of the sample page on the clipboard each time, because a successful paste
    // empties it. The ASSERT ends this helper only, not the test that calls it.
    void pastePage()
    {
        clipboard.setText(page());
        ASSERT_TRUE(session->PastePage(clipboard));
    }
    TranslatorSession::Options options;
    std::unique_ptr<TranslatorSession> session;
};

TEST_F(TranslatorSessionTest, PasteMakesOneCellPerCharacterWithItsCodes)
{
    // A leftover click position must not outlive its page: with 4 kept, a first click on cell 4 of
    // the new page would pass for a second click and skip the lookup. The paste sets it back to
    // -1.
    session->LastClickedCell = 4;
    clipboard.setText(page());
    const int clearsBefore = clipboard.clears;
    ASSERT_TRUE(session->PastePage(clipboard));
    const CharacterStrip &strip = session->strip();
    ASSERT_EQ(strip.count(), 14);
    EXPECT_EQ(strip.cell(1).text, "们");
    // The page has 们 (U+4EEC, 20204); its traditional code comes from the pair 们/們 in the
    // character database and is what leads to the dictionary key 我們.
    EXPECT_EQ(strip.cell(1).traditionalCode, "&H5011");
    EXPECT_EQ(strip.cell(1).simplifiedCode, "&H4EEC");
    EXPECT_EQ(strip.cell(1).charNumber, "20204");
    EXPECT_TRUE(strip.cell(13).charNumber.isEmpty()); // 。 is not in the character database
    EXPECT_EQ(clipboard.clears, clearsBefore + 1);
    EXPECT_TRUE(clipboard.text().isEmpty());
    EXPECT_EQ(session->LastClickedCell, -1);
}

TEST_F(TranslatorSessionTest, RichTextPageAndNothingToPaste)
{
    clipboard.rich = "{\\rtf1\\plain\\fs24\\plain\\fs24\\u20013 ?\\u-26464 ?\\par}";
    clipboard.plain = "ignored";
    ASSERT_TRUE(session->PastePage(clipboard));
    ASSERT_EQ(session->strip().count(), 2);
    EXPECT_EQ(session->strip().cell(1).text, QString(QChar(0x98A0)));
    EXPECT_EQ(session->strip().cell(1).charNumber, "-26464");

    // An empty clipboard or a picture only: nothing happens, the strip stays.
    const int clears = clipboard.clears;
    FakeClipboard empty;
    EXPECT_FALSE(session->PastePage(empty));
    // Text that gives no cells stays on the clipboard and is not read again.
    clipboard.plain = "\r\n\t\x01";
    // What is left is a line end and a control character, so there is text on the clipboard but
    // nothing to make a cell from. The paste returns false and neither clears the clipboard nor
    // touches the strip.
    clipboard.plain.remove(QLatin1Char('\t'));
    EXPECT_FALSE(session->PastePage(clipboard));
    EXPECT_EQ(clipboard.clears, clears);
    EXPECT_EQ(session->strip().count(), 2);
}

TEST_F(TranslatorSessionTest, OddCharactersAndLongPages)
{
    // Latin text, a character outside the BMP and an unpaired surrogate.
    QString text = QStringLiteral("ab ");
    text += QString::fromUcs4(U"\U00020000");
    text += QChar(0xD800);
    text += QStringLiteral("中");
    clipboard.setText(text);
    ASSERT_TRUE(session->PastePage(clipboard));
    const CharacterStrip &strip = session->strip();
    // Six cells from seven code units: a, b, the space, the surrogate pair as one cell, the
    // unpaired surrogate shown as U+FFFD, and 中.
    ASSERT_EQ(strip.count(), 6);
    EXPECT_EQ(strip.cell(3).text, QString::fromUcs4(U"\U00020000"));
    EXPECT_EQ(strip.cell(4).text, QString(QChar(QChar::ReplacementCharacter)));
    // Clicks count cells, not code units: 中 is code unit 6 of the text but cell 5.
    session->ClickCharacter(5);
    EXPECT_EQ(markedText(*session), "中");

    // A megabyte of text is cut, with a message.
    clipboard.setText(QString(1 << 20, QChar(u'中')));
    // A cut page still counts as pasted: the call returns true, the strip holds exactly maxCells
    // cells and the message names that limit.
    ASSERT_TRUE(session->PastePage(clipboard));
    EXPECT_EQ(session->strip().count(), options.maxCells);
    EXPECT_EQ(messages.last(), QString::fromUtf8(translatortexts::PageCut).arg(options.maxCells));
}

TEST_F(TranslatorSessionTest, ACharacterOutsideTheBasicPlaneIsOneCellOfItsWords)
{
    addDioxin();
    const QString dioxin = TranslatorFixture::dioxin();

    const QString pages[] = {dioxin + QStringLiteral("。"),
                             QStringLiteral("{\\rtf1\\uc2\\u20108\\u-10130\\u-8505\\u-32015\\u12290}")};
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        if (page.startsWith(QLatin1Char('{')))
            clipboard.rich = page;
        else
            clipboard.setText(page);
        ASSERT_TRUE(session->PastePage(clipboard));
        const CharacterStrip &strip = session->strip();
        ASSERT_EQ(strip.count(), 4);
        EXPECT_EQ(strip.cell(1).text, dioxin.mid(1, 2));
        // 0x5641 is 噁. The character database has no row for the simplified form, so this pairing
        // can come only from the dictionary entries that addDioxin gave both writings.
        EXPECT_EQ(strip.cell(1).traditionalCode, "&H5641");
        session->StartManual();
        EXPECT_EQ(markedText(*session), dioxin);
        EXPECT_EQ(session->translations(), " ,dioxin");
        // The word is three cells long though it has four code units, so reading goes on at cell
        // 3, the "。".
        EXPECT_EQ(session->CurrentCell, 3);
        clipboard.rich.clear();
    }
    drain(*session);
    EXPECT_EQ(spoken(), QStringList({dioxin, dioxin}));

    // Saved as the lists keep characters: the code units, the character outside the BMP as two.
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::Saved);
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    auto q = lists.query("SELECT Chinese, ChineseChars FROM List1 ORDER BY ID DESC");
    ASSERT_TRUE(q && q->next());
    // Each code unit is stored as a signed number followed by a colon, so the character outside
    // the BMP takes two of the four numbers.
    EXPECT_EQ(q->value(0).toString(), "20108:-10130:-8505:-32015:");
    EXPECT_EQ(q->value(1).toString(), dioxin);
}

TEST_F(TranslatorSessionTest, ClicksShowTheWordsOfThePage)
{
    pastePage();
    // Expected results for clicks on the first cell of a word. Where several words begin at the
    // cell the longest is taken: cell 5 gives 北京大学, not 北京.
    struct Click {
        int cell;
        QString word, pinyin, translations;
    } clicks[] = {
        {0, "我们", "wǒ men", " ,we ,us"},
        {2, "明天", "míng tiān", " ,tomorrow"},
        {5, "北京大学", "Běi jīng Dà xué", " ,Peking University"},
        {9, "学习", "xué xí", " ,to learn ,to study"},
        {11, "中文", "Zhōng wén", " ,Chinese language"},
    };
    for (const Click &c : clicks) {
        SCOPED_TRACE(c.word.toStdString());
        session->ClickCharacter(c.cell);
        EXPECT_EQ(markedText(*session), c.word);
        // The session holds tone marks as separate combining characters, so the precomposed pinyin
        // written above is decomposed before it is compared.
        EXPECT_EQ(session->pinyin(), c.pinyin.normalized(QString::NormalizationForm_D));
        EXPECT_EQ(session->translations(), c.translations);
        // After a click CurrentCell is the cell behind the word, 5 + 4 = 9 for 北京大学, so that
        // reading on starts there.
        EXPECT_EQ(session->CurrentCell, c.cell + c.word.size());
    }
    drain(*session);
    // The clicks follow each other without waiting for the voice, so only the last word is sure to
    // have been spoken to its end.
    EXPECT_EQ(spoken().last(), "中文");

    // A single character: the word dictionary's rows, then the character database's in brackets.
    session->ClickCharacter(7);
    EXPECT_EQ(markedText(*session), "大学");
    session->ClickCharacter(4);
    EXPECT_EQ(markedText(*session), "去");
    // 去 has no entry in the word dictionary, so the part before the brackets is empty, and the
    // pinyin keeps its digit because this stage shows it as stored.
    EXPECT_EQ(session->translations(), "( ,to go ,to leave)");
    EXPECT_EQ(session->pinyin(), ", (qu4)");
    session->ClickCharacter(13); // 。 is in neither database
    EXPECT_TRUE(markedText(*session).isEmpty());
    EXPECT_TRUE(session->translations().isEmpty());
}

TEST_F(TranslatorSessionTest, ASecondClickOnTheSameCellSpeaksAgainWithoutLookingUp)
{
    pastePage();
    session->ClickCharacter(2);
    drain(*session);
    // The edited text serves as a marker: a new lookup would overwrite it, so finding it after the
    // second click proves that the click only spoke again.
    session->setTranslations("edited");
    session->ClickCharacter(2);
    EXPECT_EQ(session->translations(), "edited");
    drain(*session);
    EXPECT_EQ(spoken(), QStringList({"明天", "明天"}));
    // After a new paste the same cell is looked up again.
    pastePage();
    // The paste reset LastClickedCell, so the same cell number counts as a first click and the
    // edited text gives way to the dictionary's.
    session->ClickCharacter(2);
    EXPECT_EQ(session->translations(), " ,tomorrow");
}

TEST_F(TranslatorSessionTest, StartManualAndForwardReadWordByWord)
{
    pastePage();
    session->StartManual();
    EXPECT_EQ(session->CurrentCell, 2);
    QStringList shown{markedText(*session)};
    // StartManual showed the first word and each call shows the next one from CurrentCell. Six
    // calls give the five words left and then the "。" at cell 13, which marks nothing and leaves
    // CurrentCell where it is.
    for (int i = 0; i < 6; ++i) {
        session->LookupWordAt();
        shown << markedText(*session);
    }
    // 。 finds nothing and nothing follows it: the reading ends there.
    EXPECT_EQ(shown, QStringList({"我们", "明天", "去", "北京大学", "学习", "中文", ""}));
    EXPECT_EQ(session->CurrentCell, 13);
    EXPECT_EQ(spoken(), QStringList({"我们", "明天", "去", "北京大学", "学习", "中文"}));
}

TEST_F(TranslatorSessionTest, ReadingWordByWordStopsAtACellNoDatabaseKnows)
{
    // Latin letters and punctuation begin no word and no database knows them: the reading stops
    // there with nothing marked, shown or spoken, and "--->" finds the same nothing again.
    clipboard.setText(QStringLiteral("abc，明天“我们”去"));
    ASSERT_TRUE(session->PastePage(clipboard));
    // The old pinyin is there to be cleared: a lookup that finds nothing must not leave the texts
    // of an earlier word beside an unmarked strip.
    session->setPinyin("old");
    session->StartManual();
    EXPECT_TRUE(markedText(*session).isEmpty());
    EXPECT_TRUE(session->pinyin().isEmpty());
    EXPECT_TRUE(session->translations().isEmpty());
    EXPECT_EQ(session->CurrentCell, 0);
    session->LookupWordAt();
    EXPECT_TRUE(markedText(*session).isEmpty());
    EXPECT_EQ(session->CurrentCell, 0);

    // A click on a cell after it reads on from there, up to the next such cell.
    session->ClickCharacter(4);
    EXPECT_EQ(markedText(*session), "明天");
    EXPECT_EQ(session->CurrentCell, 6);
    session->LookupWordAt();
    EXPECT_TRUE(markedText(*session).isEmpty());
    EXPECT_TRUE(session->translations().isEmpty());
    EXPECT_EQ(session->CurrentCell, 6);
    drain(*session);
    EXPECT_EQ(spoken(), QStringList({"明天"}));
}

TEST_F(TranslatorSessionTest, TheWalkEndsAtACellNoDatabaseKnows)
{
    // Each page gives the words spoken, the words marked and the cell where the walk halts. On the
    // third page 去 is marked but not spoken, and 我们 after the "。" at cell 11 is not reached.
    struct Walk {
        QString page;
        QStringList spoken, shown;
        int currentCell;
    } walks[] = {
        {QStringLiteral("我们x明天去北京大学学习中文。"), {"我们"}, {"我们"}, 2},
        {QStringLiteral("abc，好"), {}, {}, 0},
        {QStringLiteral("明天去北京大学学习中文。我们"), {"明天", "北京大学", "学习", "中文"},
         {"明天", "去", "北京大学", "学习", "中文"}, 11},
    };
    for (const Walk &w : walks) {
        SCOPED_TRACE(w.page.toStdString());
        // The fake voice keeps its requests from page to page, so only those added by this walk
        // are compared.
        const qsizetype spokenBefore = spoken().size();
        clipboard.setText(w.page);
        ASSERT_TRUE(session->PastePage(clipboard));
        QStringList shown;
        // marksChanged may come more than once for a word, so a repeat of the last one is left
        // out. The slot fills a list that lives for one round of the loop, hence the disconnect
        // below.
        const auto watch = QObject::connect(session.get(), &TranslatorSession::marksChanged, [&] {
            if (const QString m = markedText(*session); !m.isEmpty() && (shown.isEmpty() || shown.last() != m))
                shown << m;
        });
        session->SpeakWithTranslation();
        QObject::disconnect(watch);
        EXPECT_EQ(spoken().mid(spokenBefore), w.spoken);
        EXPECT_EQ(shown, w.shown);
        // The walk runs to its end within SpeakWithTranslation. It clears marks and texts but
        // leaves CurrentCell on the unknown cell.
        EXPECT_EQ(session->CurrentCell, w.currentCell);
        EXPECT_TRUE(session->strip().markedCells().isEmpty());
        EXPECT_TRUE(session->pinyin().isEmpty());
        EXPECT_TRUE(session->translations().isEmpty());
        EXPECT_FALSE(session->busy());
    }
}

TEST_F(TranslatorSessionTest, StopEndsTheWalk)
{
    pastePage();
    // Stops from inside the signal, at the moment the second word is marked. Marking comes before
    // speaking, so 明天 is not spoken, and CurrentCell stays at 2, the start of the word that was
    // broken off.
    QObject::connect(session.get(), &TranslatorSession::marksChanged, [&] {
        if (markedText(*session) == "明天")
            session->Stop();
    });
    session->SpeakWithTranslation();
    drain(*session);
    EXPECT_EQ(spoken(), QStringList({"我们"}));
    EXPECT_EQ(session->CurrentCell, 2);
    EXPECT_FALSE(session->busy());
}

TEST_F(TranslatorSessionTest, SpeakAllMarksEachWordInTurn)
{
    pastePage();
    QStringList marked;
    QObject::connect(session.get(), &TranslatorSession::marksChanged, [&] {
        if (const QString m = markedText(*session); !m.isEmpty())
            marked << m;
    });
    QList<int> scrolls;
    QObject::connect(session.get(), &TranslatorSession::scrollRequested, [&](int top) { scrolls << top; });
    // Unlike the word-by-word walk this sends the page as one text, its words parted by spaces,
    // and the "。" is spoken and marked like a word. The call returns before the speaking is done,
    // so the marks are checked only after the drain.
    session->SpeakAll();
    EXPECT_TRUE(session->SpeakAllMode);
    drain(*session);
    EXPECT_EQ(spoken(), QStringList({"我们 明天 去 北京大学 学习 中文 。"}));
    EXPECT_EQ(marked, QStringList({"我们", "明天", "去", "北京大学", "学习", "中文", "。"}));
    EXPECT_EQ(scrolls.last(), 0); // one row: the view stays at its top

    // Stop silences and unmarks; a click ends the highlighting.
    session->Stop();
    // Stopping unmarks the strip at once. The click then has to leave the mode, or highlighting
    // and the clicked word would compete for the marks.
    EXPECT_TRUE(session->StopRequested);
    EXPECT_TRUE(session->strip().markedCells().isEmpty());
    session->ClickCharacter(0);
    EXPECT_FALSE(session->SpeakAllMode);
}

TEST_F(TranslatorSessionTest, SpeakAllSpeaksCellsWithoutASimplifiedFormByThemselves)
{
    // 們 is spoken in its simplified form 们. The letters have none and are spoken as they stand,
    // run together as one group: "们 ab", not "们 a b".
    clipboard.setText(QStringLiteral("們ab"));
    ASSERT_TRUE(session->PastePage(clipboard));
    session->SpeakAll();
    drain(*session);
    EXPECT_EQ(spoken(), QStringList({"们 ab"}));
}

TEST_F(TranslatorSessionTest, SaveEntryAddsTheMarkedWordToTheList)
{
    pastePage();
    session->ClickCharacter(5);
    // Stands for the learner's edits. Saving takes the texts as they are now, turns tone digits
    // into marks and drops the leading " ,".
    session->setPinyin("Bei3 jing1 Da4 xue2");
    session->setTranslations(" ,Peking University");
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::Saved);
    // Saving the same word twice is allowed and adds a second row; the test reads both and expects
    // no message for either.
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::Saved);
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    auto q = lists.query("SELECT Chinese, ChineseChars, Pinyin, Translations, ID FROM List1 ORDER BY ID");
    ASSERT_TRUE(q && q->next());
    // The decimal character numbers of 北京大学 in reading order, each closed by a colon, the last one
    // included.
    EXPECT_EQ(q->value(0).toString(), "21271:20140:22823:23398:");
    EXPECT_EQ(q->value(1).toString(), "北京大学");
    EXPECT_EQ(q->value(2).toString(), QStringLiteral("Běi jīng Dà xué").normalized(QString::NormalizationForm_D));
    EXPECT_EQ(q->value(3).toString(), "Peking University");
    ASSERT_TRUE(q->next());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(TranslatorSessionTest, SaveEntryWithoutAMarkOrAListSaysSo)
{
    pastePage();
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::NothingMarked);
    EXPECT_EQ(messages.last(), QString::fromUtf8(translatortexts::NothingMarked));

    // Naming a list that does not exist is no error when it is loaded or when words are looked up;
    // it shows up as Failed at the save.
    TranslatorSession other({});
    other.load(QStringLiteral("No such list"));
    clipboard.setText(page());
    ASSERT_TRUE(other.PastePage(clipboard));
    other.ClickCharacter(0);
    EXPECT_EQ(other.SaveEntry(), EntrySaver::Result::Failed);
    // The reason is filled in as empty and the start of the message compared, so the test does not
    // depend on the database's own wording.
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8(translatortexts::SaveFailed).arg("No such list", "")));

    // A word database that cannot be read: the save fails with the reason.
    QFile::remove(WordDatabase::path());
    QFile junk(WordDatabase::path());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of "x" are no SQLite header, so the file exists but cannot be read as a database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    session->ClickCharacter(0);
    messages.messages.clear();
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::Failed);
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8(translatortexts::SaveFailed).arg("List1", "")));
}

namespace {
// Stands in for the main window and counts how often it is told that the current list has changed;
// the other hooks do nothing.
struct CountingMain : MainWindowHooks {
    void ReadTables() override {}
    void CreatePiles() override {}
    void showMain() override {}
    void currentListChanged() override { ++told; }
    int told = 0;
};
} // namespace

TEST_F(TranslatorSessionTest, ASavedEntryShowsAtOnceInTheWindowsOfTheCurrentList)
{
    CountingMain main;
    MainWindowHooks::set(&main);
    // Takes the hook away when the test ends, also when an ASSERT returns early. The deleter
    // deletes nothing, because main lives on the stack; declared after main, the guard is
    // destroyed before it.
    const std::unique_ptr<CountingMain, void (*)(CountingMain *)> unset(&main, [](CountingMain *) { MainWindowHooks::set(nullptr); });
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    ASSERT_TRUE(lists.exec(WordDatabase::createStatement("Other", ListKind::Study)));
    const EntrySaver::Entry entry{"20013:", QStringLiteral("中"), "zhong", "middle"};
    struct Case {
        const char *currentList;
        const char *table;
        EntrySaver::Result result;
        int told;
    } cases[] = {
        {"List1", "List1", EntrySaver::Result::Saved, 1},
        {"list1", "List1", EntrySaver::Result::Saved, 1}, // list names ignore letter case
        {"Other", "List1", EntrySaver::Result::Saved, 0},
        {"List1", "Missing", EntrySaver::Result::Failed, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.currentList) + " / " + c.table);
        shared().CurrentList = c.currentList;
        main.told = 0;
        EXPECT_EQ(EntrySaver::save(lists, c.table, entry), c.result);
        EXPECT_EQ(main.told, c.told);
    }

    // The window's "Save entry" into the current list.
    shared().CurrentList = "List1";
    main.told = 0;
    pastePage();
    session->ClickCharacter(5);
    // The same through the session, whose loaded list is List1: one save, one notice.
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::Saved);
    EXPECT_EQ(main.told, 1);
}

TEST_F(TranslatorSessionTest, ASingleCharacterShowsItsWordDictionaryEntries)
{
    // 过 begins no word of the page: reading word by word shows its own entries in the word
    // dictionary, the grammar sense included under its own reading, with the reading of its first
    // entry; a character the word dictionary lacks shows the character database's rows.
    addCharacter(u'过', u'過', {"guo4"}, {"pass", "go across"});
    addWord(QStringLiteral("過"), "guo4", {"to cross", "to pass (time)"});
    addWord(QStringLiteral("過"), "guo5", {"(experienced action marker)"});
    clipboard.setText(QStringLiteral("过去"));
    ASSERT_TRUE(session->PastePage(clipboard));
    session->StartManual();
    EXPECT_EQ(markedText(*session), "过");
    // An entry with another reading is introduced by that reading in square brackets. Word-by-word
    // reading ends each meaning with " ,", whereas a click puts " ," before it.
    EXPECT_EQ(session->translations(), "to cross ,to pass (time) ,[guo] (experienced action marker) ,");
    EXPECT_EQ(session->pinyin(), QStringLiteral("guò").normalized(QString::NormalizationForm_D));
    session->LookupWordAt();
    EXPECT_EQ(markedText(*session), "去");
    EXPECT_EQ(session->translations(), "to go ,to leave ,");

    // The walk shows the same rows.
    QStringList shown;
    // The texts are emptied between words, so empty ones are skipped. value(0) gives an empty
    // string, not a failed access, if nothing was shown.
    QObject::connect(session.get(), &TranslatorSession::textsChanged, [&] {
        if (!session->translations().isEmpty())
            shown << session->translations();
    });
    session->SpeakWithTranslation();
    EXPECT_EQ(shown.value(0), "to cross ,to pass (time) ,[guo] (experienced action marker) ,");
}

TEST_F(TranslatorSessionTest, ReadingsOfNeutralSyllablesOnlyGetNoDigits)
{
    // Tone 5 has no mark to be written with, so a reading made only of such syllables looks the
    // same with or without conversion; its digits must go all the same. Word, lone character and
    // click are each checked.
    addCharacter(u'着', QChar(), {"zhe5"}, {"particle"});
    addCharacter(u'呢', QChar(), {"ne5"}, {"question particle"});
    addCharacter(u'了', QChar(), {"le5"}, {"finished"});
    addWord(QStringLiteral("着呢"), "zhe5 ne5", {"indeed"});
    clipboard.setText(QStringLiteral("着呢了"));
    ASSERT_TRUE(session->PastePage(clipboard));
    session->StartManual();
    EXPECT_EQ(session->pinyin(), "zhe ne");
    session->LookupWordAt();
    EXPECT_EQ(session->pinyin(), "le");
    session->ClickCharacter(0);
    EXPECT_EQ(session->pinyin(), "zhe ne");
}

TEST_F(TranslatorSessionTest, SaveEntryCutsLongMeaningsAtAMeaningAndSaysSo)
{
    QStringList meanings;
    // Ten meanings of 16 characters and thirty of 17, each after " ,", within brackets: 670 + 80 +
    // 2 = 752 characters shown, well over what a column takes.
    for (int i = 0; i < 40; ++i)
        meanings << QStringLiteral("meaning number %1").arg(i);
    addCharacter(u'的', QChar(), {"de5"}, meanings);
    clipboard.setText(QStringLiteral("的"));
    ASSERT_TRUE(session->PastePage(clipboard));
    session->ClickCharacter(0);
    ASSERT_GT(session->translations().size(), StudyListSaver::ColumnLimit);
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::Saved);
    EXPECT_EQ(messages.last(), StudyListSaver::Texts::MeaningsCut);
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    const QString saved = lists.scalar("SELECT Translations FROM List1 WHERE ChineseChars = ?", {QStringLiteral("的")}).toString();
    EXPECT_LE(saved.size(), StudyListSaver::ColumnLimit);
    EXPECT_TRUE(saved.startsWith("( ,meaning number 0 ,meaning number 1 ,")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(" ,")) << saved.toStdString(); // after the last meaning that fits
    // The saved text is an unchanged beginning of what was shown. The cut falls behind a
    // separator, so no meaning is stored in part.
    EXPECT_EQ(session->translations().left(saved.size()), saved);
}

TEST_F(TranslatorSessionTest, TheWatchLeavesTextCopiedFromTheProgramsOwnBoxes)
{
    pastePage();
    session->ClickCharacter(0);
    // The learner copies the pinyin out of the window's own box: no new page, nothing cleared.
    clipboard.setText(session->pinyin());
    // Marks the copied text as the program's own. Without that check the watch would take the
    // pinyin for a new page, replace the strip the learner is reading and empty the clipboard
    // before the text could be pasted elsewhere.
    clipboard.ownedByProgram = true;
    const int clears = clipboard.clears;
    EXPECT_FALSE(session->ClipboardPoll(clipboard, true));
    EXPECT_EQ(session->strip().count(), 14);
    EXPECT_EQ(clipboard.clears, clears);
    EXPECT_EQ(clipboard.text(), session->pinyin());
    // Text copied in another program is read as before.
    clipboard.setText(QStringLiteral("中文"));
    EXPECT_TRUE(session->ClipboardPoll(clipboard, true));
    EXPECT_EQ(session->strip().count(), 2);
}

TEST(EntrySaverTest, RowValues)
{
    // entryOf needs no session or database: a strip and two texts give the row. 文 is not marked
    // and x is marked but has no number; both are left out of the numbers and of the characters.
    CharacterStrip strip;
    const std::pair<const char *, const char *> cells[] = {{"中", "20013"}, {"x", ""}, {"文", "25991"}, {"颠", "-26464"}};
    for (auto [text, number] : cells) {
        StripCell c;
        c.text = QString::fromUtf8(text);
        c.charNumber = QString::fromUtf8(number);
        c.marked = QString::fromUtf8(text) != "文";
        strip.append(c);
    }
    const auto e = EntrySaver::entryOf(strip, "zhong1 guo2", ", a");
    EXPECT_EQ(e.chinese, "20013:-26464:");
    EXPECT_EQ(e.chineseChars, QString("中") + QChar(0x98A0));
    EXPECT_EQ(e.pinyin, QStringLiteral("zhōng guó").normalized(QString::NormalizationForm_D));
    // Only what reaches up to the leading comma is dropped: ", a" keeps the space behind the
    // comma, and " ,b" loses the one before it.
    EXPECT_EQ(e.translations, " a");
    EXPECT_EQ(EntrySaver::entryOf(strip, "ma", " ,b").translations, "b");
    EXPECT_EQ(EntrySaver::entryOf(strip, "ma", "c").pinyin, "ma");
    // Precomposed or with digits, a tone-marked ü is stored as ü and its mark.
    const QString lu = QStringLiteral("l\u00FC\u0300");
    EXPECT_EQ(EntrySaver::entryOf(strip, "lü4", "").pinyin, lu);
    EXPECT_EQ(EntrySaver::entryOf(strip, QStringLiteral("l\u01DC"), "").pinyin, lu);
}

TEST_F(TranslatorSessionTest, MissingDatabasesFindNothing)
{
    // The files must really be gone before the new session loads. Pasting still makes cells
    // without them, but no lookup can mark any, so the save reports NothingMarked and not a
    // failure.
    words.close();
    characters.close();
    QFile::remove(words.path());
    QFile::remove(characters.path());
    TranslatorSession bare({});
    bare.load(QStringLiteral("List1"));
    EXPECT_FALSE(bare.dictionary().hasWords());
    clipboard.setText(page());
    ASSERT_TRUE(bare.PastePage(clipboard));
    bare.StartManual();
    bare.ClickCharacter(3);
    EXPECT_TRUE(bare.strip().markedCells().isEmpty());
    EXPECT_EQ(bare.SaveEntry(), EntrySaver::Result::NothingMarked);
}

TEST_F(TranslatorSessionTest, APasteDuringAPasteIsDropped)
{
    FakeClipboard second;
    second.setText(QStringLiteral("中文"));
    // Starts as true, so the test fails if the slot never runs. The slot tries the poll first and,
    // when that is refused, a direct paste, while the outer paste is still under way.
    bool nested = true;
    QObject::connect(session.get(), &TranslatorSession::pasteStarting, [&] {
        nested = session->ClipboardPoll(second, true) || session->PastePage(second);
    });
    pastePage();
    EXPECT_FALSE(nested);
    // A refused paste must leave its clipboard alone, or the text would be lost without having
    // been shown.
    EXPECT_EQ(second.text(), "中文");
    EXPECT_EQ(session->strip().count(), 14);
    // A click that comes while a paste runs is kept and runs afterwards.
    session->disconnect();
    QObject::connect(session.get(), &TranslatorSession::pasteStarting, [&] { session->ClickCharacter(0); });
    ASSERT_TRUE(session->PastePage(second));
    EXPECT_EQ(session->strip().count(), 2);
    // The click was made before the new cells existed, yet it marks the new page's word.
    // LastClickedCell is 0 and not -1, so the click ran after the paste had reset it.
    EXPECT_EQ(markedText(*session), "中文");
    EXPECT_EQ(session->LastClickedCell, 0);
}

namespace {
// A voice that never finishes until it is stopped.
class EndlessEngine : public FakeSpeechEngine {
public:
    // Hands over short blocks of silence until the sink refuses more, which is the only way out of
    // the loop. The pause keeps it from flooding the sink, and returning true means that being
    // stopped is no failure.
    bool synthesize(const QString &, const SpeechParams &, const ChunkSink &sink, QString *) override
    {
        const qint16 samples[64] = {};
        while (sink(samples, 64, {}))
            QThread::msleep(5);
        return true;
    }
};
} // namespace

TEST_F(TranslatorSessionTest, AVoiceThatNeverEndsCannotHoldTheWindow)
{
    // Replaces the fixture's voice before the new session is made; the session from SetUp is not
    // used in this test.
    SpeechEngine::setShared(std::make_shared<EndlessEngine>());
    TranslatorSession::Options o;
    o.waitLimitMs = 300;
    TranslatorSession endless(o);
    endless.load(QStringLiteral("List1"));
    clipboard.setText(page());
    ASSERT_TRUE(endless.PastePage(clipboard));
    QElapsedTimer t;
    t.start();
    endless.StartManual();
    // The wait is limited to 300 ms. Ten times that leaves room for a slow machine and still
    // catches a wait that does not end.
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(endless.CurrentCell, 2);
    EXPECT_FALSE(endless.busy());
    // The voice is still going although the session is no longer busy; this ends it.
    endless.Stop();
}

// The translator on the reference data as the build makes it.
class TranslatorOnBuiltDataTest : public test::TranslatorFixture {
protected:
    void SetUp() override
    {
        TranslatorFixture::SetUp();
        // Must come before the session is made, so that it opens the copied databases. If it
        // fails, the test body is skipped but TearDown still runs, and resetting the empty pointer
        // does no harm.
        ASSERT_TRUE(useBuiltData()) << test::BuiltDataMissing;
        session = std::make_unique<TranslatorSession>(TranslatorSession::Options{});
        session->load(QStringLiteral("List1"));
    }
    void TearDown() override
    {
        session.reset();
        TranslatorFixture::TearDown();
    }
    std::unique_ptr<TranslatorSession> session;
};

TEST_F(TranslatorOnBuiltDataTest, SimplifiedWordsOfAPastedPageAreFound)
{
    // 发, 面, 表, 周, 松, 干 and 游 each stand for two traditional characters.
    clipboard.setText(QStringLiteral("周末我去理发，吃面条，买手表，很轻松；房间干净，旅游很好玩。"));
    ASSERT_TRUE(session->PastePage(clipboard));
    const struct {
        int cell;
        const char *word;
        const char *meaning;
    } clicks[] = {{0, "周末", "weekend"}, {4, "理发", "hairdressing"}, {8, "面条", "noodles"}, {12, "手表", "wrist watch"},
                  {16, "轻松", "relaxed"}, {21, "干净", "clean"}, {24, "旅游", "travel"}};
    for (const auto &c : clicks) {
        session->ClickCharacter(c.cell);
        drain(*session);
        EXPECT_EQ(markedText(*session), QString::fromUtf8(c.word)) << c.word;
        // Looks for one telling meaning and not for the whole text, since a real dictionary entry
        // holds more of them.
        EXPECT_TRUE(session->translations().contains(QLatin1String(c.meaning))) << c.word << ": " << session->translations().toStdString();
    }
}

TEST_F(TranslatorOnBuiltDataTest, ASavedCharacterKeepsItsMeaningsWhole)
{
    // 家 has more meanings than a list keeps; one of them holds commas of its own.
    clipboard.setText(QStringLiteral("家"));
    ASSERT_TRUE(session->PastePage(clipboard));
    session->ClickCharacter(0);
    drain(*session);
    ASSERT_GT(session->translations().size(), 255);
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::Saved);
    EXPECT_EQ(messages.last(), StudyListSaver::Texts::MeaningsCut);
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    const QString stored = lists.scalar("SELECT Translations FROM List1 ORDER BY ID DESC").toString();
    // The stored text must be a beginning of the shown one and end behind " ,". A comma inside a
    // meaning has no space before it and is no place to cut; "-ist" lies beyond the cut.
    EXPECT_TRUE(session->translations().startsWith(stored));
    EXPECT_TRUE(stored.endsWith(QLatin1String(" ,"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QLatin1String("-ist"))) << stored.toStdString();
}

namespace {
// What the translator shows, tone marks precomposed as the window shows them.
QString shownPinyin(const TranslatorSession &s) { return s.pinyin().normalized(QString::NormalizationForm_C); }
// The meanings shown, one by one ("a ,b ," and " ,a ,b" alike).
QStringList shownMeanings(const TranslatorSession &s)
{
    // Splits on " ," so that commas inside a meaning stay, and drops the empty pieces at either
    // end. Round brackets are kept: "( ,to go ,to leave)" gives "(", "to go" and "to leave)".
    QStringList out;
    for (const QString &m : s.translations().split(QStringLiteral(" ,")))
        if (!m.trimmed().isEmpty())
            out << m.trimmed();
    return out;
}
} // namespace

TEST_F(TranslatorOnBuiltDataTest, ALoneCharacterIsReadAsTheSimplifiedTextWritesIt)
{
    // The cell of 干 carries 乾, whose first entry is 乾 qián "one of the Eight Trigrams"; a
    // simplified text's 干 is gàn "to do" (幹), the reading the corpus counts most, with 乾 gān
    // "dry" offered after it.
    for (const auto &[text, cell] : {std::pair{"我们一起干吧", 4}, std::pair{"衣服干了", 2}, std::pair{"干", 0}}) {
        clipboard.setText(QString::fromUtf8(text));
        ASSERT_TRUE(session->PastePage(clipboard));
        session->ClickCharacter(cell);
        drain(*session);
        ASSERT_EQ(markedText(*session), QStringLiteral("干")) << text;
        // The one-character stage shows the pinyin as stored, the character database's after it:
        // the row of 干 itself, not of 乾.
        EXPECT_TRUE(session->pinyin().startsWith(QLatin1String("gan4, ("))) << text << ": " << session->pinyin().toStdString();
        EXPECT_FALSE(session->pinyin().contains(QLatin1String("qian"))) << text << ": " << session->pinyin().toStdString();
        EXPECT_FALSE(session->translations().contains(QLatin1String("first hexagram"))) << text;
        const QStringList meanings = shownMeanings(*session);
        ASSERT_FALSE(meanings.isEmpty()) << text;
        EXPECT_EQ(meanings.first(), QStringLiteral("tree trunk")) << text;
        EXPECT_TRUE(meanings.contains(QStringLiteral("to do"))) << text;
        const qsizetype dry = meanings.indexOf(QStringLiteral("[乾 gān] dry"));
        // indexOf gives -1 when the meaning is missing and 0 when it comes first; both fail here,
        // so 乾 gān has to be present and to follow the entry of 干 itself.
        EXPECT_GT(dry, 0) << text << ": " << session->translations().toStdString();
        const auto trigrams = std::find_if(meanings.begin(), meanings.end(),
                                           [](const QString &m) { return m.contains(QLatin1String("Eight Trigrams")); });
        // If no meaning names the trigrams, find_if gives the end, whose position is also greater
        // than that of "dry"; the rule is only that they do not come before it.
        EXPECT_GT(trigrams - meanings.begin(), dry) << text;
    }
    // Reading on ("Start manual") shows the same entry, pinyin with its marks.
    clipboard.setText(QStringLiteral("干"));
    ASSERT_TRUE(session->PastePage(clipboard));
    session->StartManual();
    drain(*session);
    EXPECT_EQ(shownPinyin(*session), QStringLiteral("gàn"));
    EXPECT_EQ(shownMeanings(*session).value(0), QStringLiteral("tree trunk"));

    // The senses of a character's other traditional forms follow its own.
    const struct {
        const char *character;
        const char *own;
        const char *other;
    } forms[] = {{"面", "face", "[麵 miàn] flour"}, {"发", "to send out", "[髮 fà] hair"}, {"后", "back", "[后 hòu] empress"}};
    for (const auto &f : forms) {
        clipboard.setText(QString::fromUtf8(f.character));
        ASSERT_TRUE(session->PastePage(clipboard));
        session->StartManual();
        drain(*session);
        const QStringList meanings = shownMeanings(*session);
        EXPECT_EQ(meanings.value(0), QString::fromUtf8(f.own)) << f.character;
        EXPECT_TRUE(meanings.contains(QString::fromUtf8(f.other))) << f.character << ": " << session->translations().toStdString();
    }
}

TEST_F(TranslatorOnBuiltDataTest, EachEntryIsToldUnderItsOwnReading)
{
    // The words whose first entry was a cross-reference, and words of several readings.
    const QString text = QStringLiteral("关系联系老板仿佛合并反复尽快答复收获回避词汇闲话复苏。尽量。大都。");
    clipboard.setText(text);
    ASSERT_TRUE(session->PastePage(clipboard));
    session->StartManual();
    drain(*session);
    int told = 0;
    // Reads on word by word until a lookup marks nothing, which happens at the first "。".
    // LookupWordAt at the end of the loop moves on from CurrentCell.
    while (!markedText(*session).isEmpty()) {
        const QString word = markedText(*session);
        const QStringList meanings = shownMeanings(*session);
        ASSERT_FALSE(meanings.isEmpty()) << word.toStdString();
        // Never a cross-reference first, and each meaning once under the reading shown.
        EXPECT_FALSE(EntryOrder::isPointer(meanings.first())) << word.toStdString() << ": " << meanings.first().toStdString();
        QStringList first;
        for (const QString &m : meanings) {
            // A bracket opens the next entry, so the meanings before the first one belong to the
            // pinyin shown.
            if (m.startsWith(QLatin1Char('[')))
                break;
            first << m;
        }
        EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), first.size()) << word.toStdString();
        // The reading and the meanings before the next reading are one entry's.
        bool oneEntry = false;
        // Several entries may share one simplified writing. One of them must match both in its
        // reading and in its whole list of meanings in stored order; a mix drawn from two entries
        // fits none.
        if (auto q = words.query("SELECT chinaid, pinyin FROM chinese WHERE chineseunicodesimp = ?", {word}))
            while (q->next() && !oneEntry) {
                QStringList own;
                if (auto t = words.query("SELECT transls FROM transl WHERE chinaid = ? ORDER BY rowid", {q->value(0)}))
                    while (t->next())
                        own << t->value(0).toString().trimmed();
                // Both sides are brought to precomposed marks first, since the same reading can be
                // written in two ways that do not compare equal.
                oneEntry = readingWithMarks(q->value(1).toString()).normalized(QString::NormalizationForm_C)
                               == shownPinyin(*session)
                           && own == first;
            }
        EXPECT_TRUE(oneEntry) << word.toStdString() << " " << shownPinyin(*session).toStdString() << ": "
                              << first.join(" / ").toStdString();
        ++told;
        session->LookupWordAt();
        drain(*session);
    }
    EXPECT_EQ(told, 13); // up to the first "。", which no dictionary knows

    // 尽量 has two readings with the same meanings: each shown once, under its own reading, the
    // everyday jǐn liàng first.
    session->ClickCharacter(int(text.indexOf(QStringLiteral("尽量"))));
    drain(*session);
    EXPECT_EQ(shownPinyin(*session), QStringLiteral("jǐn liàng"));
    // The bracket stands before the first meaning of an entry only, so the last "to the greatest
    // extent" still belongs to jìn liàng.
    EXPECT_EQ(shownMeanings(*session), (QStringList{"as much as possible", "to the greatest extent",
                                                    "[盡量 jìn liàng] as much as possible", "to the greatest extent"}));
    // 大都: the entry that names dū as another pronunciation of itself is told first.
    session->ClickCharacter(int(text.indexOf(QStringLiteral("大都"))));
    drain(*session);
    EXPECT_EQ(shownPinyin(*session), QStringLiteral("dà dōu"));
    EXPECT_EQ(shownMeanings(*session).value(0), QStringLiteral("for the most part"));
    // 尽快 jìn kuài only points to jǐn kuài: that reading is told first.
    session->ClickCharacter(int(text.indexOf(QStringLiteral("尽快"))));
    drain(*session);
    EXPECT_EQ(shownPinyin(*session), QStringLiteral("jǐn kuài"));
    EXPECT_EQ(shownMeanings(*session).value(0), QStringLiteral("as quickly as possible"));
    // "Save entry" keeps that entry's reading and meanings.
    EXPECT_EQ(session->SaveEntry(), EntrySaver::Result::Saved);
    Database lists;
    ASSERT_TRUE(WordDatabase::open(lists));
    EXPECT_EQ(lists.scalar("SELECT ChineseChars || ' ' || Translations FROM List1 ORDER BY ID DESC").toString(),
              QStringLiteral("尽快 as quickly as possible ,as soon as possible ,with all speed"));
}
