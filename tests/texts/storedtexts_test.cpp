// Stored texts by name and level, the lists a clicked word may go to, and the save of a clicked
// word into a study list.

#include "annotation_fixture.h"
#include "common/commontexts.h"
#include "shell/listcatalogue.h"
#include "texts/annotationtexts.h"
#include "dictionary/studylistsaver.h"
#include "texts/clickedword.h"
#include "texts/shorttextstore.h"

using namespace brivola;

namespace {

// Runs stored texts and clicked words against the fixture's databases: texts and study lists live
// in `lists`, dictionary entries in `words`. A text is saved under a name and a level and read
// back by name, while a clicked word goes from the codes in its link through a dictionary lookup
// into a row of a study list. The tests read that row back with plain SQL, so they check what was
// stored and not only the reported status. Tests that need extra meanings or lists add them first,
// because the lookup is opened at the click.
class StoredTextsTest : public test::AnnotationFixture {
protected:
    // The newest row is the one with the highest ID. A failed query or an empty list gives an
    // empty QVariantList, so indexing the result with at() needs a save that went through first.
    QVariantList lastRow(const QString &list)
    {
        // A table name cannot be bound as a value, so it is put into the statement as a quoted
        // identifier.
        auto q = lists.query(QStringLiteral("SELECT Chinese, ChineseChars, Pinyin, Translations FROM %1 ORDER BY ID DESC LIMIT 1")
                                 .arg(quoteIdentifier(list)));
        if (!q || !q->next())
            return {};
        return {q->value(0), q->value(1), q->value(2), q->value(3)};
    }
    int rows(const QString &list)
    {
        return lists.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(list))).toInt();
    }
    // A click on a page's word, looked up as a new annotation window looks it up.
    ClickedWord::Outcome saveClicked(const QString &fragment, CharacterForm form, const QString &list)
    {
        // Each click opens its own lookup, so it cannot hold anything read before the test added
        // its rows to `words`.
        AnnotationLookup lookup;
        lookup.open();
        return ClickedWord::save(lookup, lists, fragment, form, list);
    }
    // The captions the name and level boxes show before the user fills them in. The save gets them
    // as arguments so that it can tell an untouched box from a real entry.
    const QString namePrompt = QStringLiteral("Text name");
    const QString levelPrompt = QStringLiteral("Text Level");
};

} // namespace

TEST_F(StoredTextsTest, TextsAreStoredAndFoundByNameAndLevel)
{
    using Status = ShortTextStore::SaveOutcome::Status;
    // The database may already hold beginner texts, so the names are noted first and the later
    // check compares against them instead of a fixed list.
    const QString shipped = ShortTextStore::names(lists, QStringLiteral("beginner")).join(QLatin1Char('|'));
    auto save = [&](const QString &text, const QString &name, const QString &level) {
        return ShortTextStore::save(lists, text, name, level, namePrompt, levelPrompt).status;
    };
    // Each refused call lacks one thing. A name counts as missing when it is empty, blank or still
    // the caption, a level when it is empty or still the caption.
    EXPECT_EQ(save(QString(), QStringLiteral("n"), QStringLiteral("Beginner")), Status::EmptyText);
    EXPECT_EQ(save(QStringLiteral("中"), QString(), QStringLiteral("Beginner")), Status::NoName);
    EXPECT_EQ(save(QStringLiteral("中"), QStringLiteral("  "), QStringLiteral("Beginner")), Status::NoName);
    EXPECT_EQ(save(QStringLiteral("中"), namePrompt, QStringLiteral("Beginner")), Status::NoName);
    EXPECT_EQ(save(QStringLiteral("中"), QStringLiteral("n"), levelPrompt), Status::NoLevel);
    EXPECT_EQ(save(QStringLiteral("中"), QStringLiteral("n"), QString()), Status::NoLevel);
    // Apostrophes, double quotes and a CR LF must come back unchanged; an apostrophe pasted into
    // an SQL literal would end it early.
    EXPECT_EQ(save(QStringLiteral("It's \"中\"\r\n文"), QStringLiteral("O'Neil's"), QStringLiteral("Beginner")), Status::Saved);
    EXPECT_EQ(save(QStringLiteral("歌"), QStringLiteral("Song"), QStringLiteral("Chinese Lyrics")), Status::Saved);
    EXPECT_EQ(save(QStringLiteral("x"), QStringLiteral("Hard"), QStringLiteral("Advanced")), Status::Saved);

    // Levels match without regard to case: saved as "Beginner", found as "beginner". The new name
    // comes last, and with no shipped names there is no leading bar. Texts of the other two levels
    // must not show up here.
    EXPECT_EQ(ShortTextStore::names(lists, QStringLiteral("beginner")).join(QLatin1Char('|')),
              shipped.isEmpty() ? QStringLiteral("O'Neil's") : shipped + QStringLiteral("|O'Neil's"));
    EXPECT_TRUE(ShortTextStore::names(lists, QStringLiteral("CHINESE LYRICS")).contains(QStringLiteral("Song")));
    // Blanks around the name are ignored when a text is fetched.
    EXPECT_EQ(ShortTextStore::text(lists, QStringLiteral(" O'Neil's ")), QStringLiteral("It's \"中\"\r\n文"));
    // A chooser's caption names no stored text, and the answer is nullopt, which differs from a
    // stored text that is empty.
    EXPECT_EQ(ShortTextStore::text(lists, QStringLiteral("Choose Chinese lyrics")), std::nullopt);
    EXPECT_EQ(ShortTextStore::text(lists, QStringLiteral("Hard")), QStringLiteral("x"));

    // Without its table the save says why and stores nothing.
    ASSERT_TRUE(lists.exec(QStringLiteral("DROP TABLE shorttexts")));
    const auto failed = ShortTextStore::save(lists, QStringLiteral("中"), QStringLiteral("n"), QStringLiteral("Beginner"),
                                             namePrompt, levelPrompt);
    EXPECT_EQ(failed.status, Status::Failed);
    EXPECT_FALSE(failed.error.isEmpty());
}

TEST_F(StoredTextsTest, TheListChooserOffersStudyListsOnly)
{
    ListCatalogue catalogue(lists);
    ASSERT_TRUE(catalogue.createCategory(QStringLiteral("Food")));
    // Both lists are made the same way and differ only in category: Fruit counts as a study list,
    // Talk under Dialogues does not.
    ASSERT_TRUE(catalogue.createList(QStringLiteral("Fruit"), QStringLiteral("Food")));
    ASSERT_TRUE(catalogue.createList(QStringLiteral("Talk"), QStringLiteral("Dialogues")));
    ASSERT_TRUE(catalogue.createCategory(QStringLiteral("Empty")));
    const QStringList offered = ClickedWord::studyLists(lists);
    EXPECT_TRUE(offered.contains(QStringLiteral("List1")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Fruit")));
    for (const char *refused : {"@", "Talk", "Radicallist", "Measure_words"})
        EXPECT_FALSE(offered.contains(QString::fromLatin1(refused))) << refused;
}

// Needs no fixture, since the characters come from the link's fragment alone, without a database.
TEST(ClickedWordCodes, LinkTargetsGiveTheirCharacters)
{
    // A code is hexadecimal, in either case, and counts only when a colon closes it: "4E2D:6587:"
    // gives two characters, "4E2D" none. Whatever follows the last colon is dropped, such as "
    // target=". A part that is no 16-bit hexadecimal number is skipped and the rest still read, so
    // "zz:4E2D:" gives one character and "12345:" none.
    const struct {
        const char *fragment;
        const char *characters;
    } cases[] = {
        {"4E2D:6587:", "中文"}, {"963F:", "阿"}, {"4E2D", ""}, {"4e2d:6587: target=", "中文"}, {"4E2D:6587:%20target=", "中文"},
        {"zz:4E2D:", "中"},     {"12345:", ""},  {"", ""},     {"4E2D:#6587:", "中"},            {":::", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClickedWord::charactersOf(QString::fromLatin1(c.fragment)), QString::fromUtf8(c.characters)) << c.fragment;
}

TEST_F(StoredTextsTest, AClickedWordIsSavedToTheStudyList)
{
    using Status = ClickedWord::Outcome::Status;
    // Gives the entry a second meaning with stray blanks at both ends. The SELECT finds the
    // entry's chinaid by its characters, which this table keeps as &H codes, so no id is written
    // into the test.
    ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) SELECT chinaid, '  spoken Chinese ' FROM chinese "
                           "WHERE chinese = '&H4E2D&H6587'"));
    auto outcome = saveClicked(QStringLiteral("4E2D:6587: target="), CharacterForm::Simplified,
                                     QStringLiteral("List1"));
    EXPECT_EQ(outcome.status, Status::Saved);
    EXPECT_EQ(outcome.message, QStringLiteral("Entry saved to list List1"));
    // The list stores decimal codes, each closed by a colon: 4E2D is 20013 and 6587 is 25991.
    // Meanings are trimmed and each ends in a comma, the last one too.
    EXPECT_EQ(lastRow(QStringLiteral("List1")),
              (QVariantList{"20013:25991:", "中文", QStringLiteral("Zhōngwén"), "Chinese language,spoken Chinese,"}));

    // Traditional: looked up by the traditional characters; a word the dictionary lacks is
    // saved with empty pinyin and translations.
    EXPECT_EQ(saveClicked(QStringLiteral("5B78:7FD2:"), CharacterForm::Traditional, QStringLiteral("List1")).status,
              Status::Saved);
    EXPECT_EQ(lastRow(QStringLiteral("List1")).at(3), QStringLiteral("to learn,to study,"));
    EXPECT_EQ(saveClicked(QStringLiteral("963F:"), CharacterForm::Simplified, QStringLiteral("List1")).status,
              Status::Saved);
    // Codes above 7FFF are stored as signed 16-bit numbers: 963F is 38463, and 38463 - 65536 =
    // -27073.
    EXPECT_EQ(lastRow(QStringLiteral("List1")), (QVariantList{"-27073:", "阿", "", ""}));

    // No codes: nothing happens.
    EXPECT_EQ(saveClicked(QStringLiteral("4E2D"), CharacterForm::Simplified, QStringLiteral("List1")).status,
              Status::NoWord);
}

TEST_F(StoredTextsTest, AClickedWordIsRefusedWithAReason)
{
    using Status = ClickedWord::Outcome::Status;
    ListCatalogue catalogue(lists);
    ASSERT_TRUE(catalogue.createList(QStringLiteral("Talk"), QStringLiteral("Dialogues")));
    // Counted before the refused saves, so that the last check can show none of them left a row
    // behind.
    const int before = rows(QStringLiteral("List1"));
    auto save = [&](const QString &list) {
        return saveClicked(QStringLiteral("4E2D:6587:"), CharacterForm::Simplified, list);
    };
    EXPECT_EQ(save(QStringLiteral("Talk")).message, QString::fromUtf8(texts::NotStudyList));
    EXPECT_EQ(save(QStringLiteral("Measure_words")).message, QString::fromUtf8(texts::NotStudyList));
    // An unknown name, a name holding a quote and SQL, and an empty name are all reported as lists
    // that do not exist.
    for (const char *missing : {"Nowhere", "x'; DROP TABLE List1; --", ""}) {
        const auto o = save(QString::fromUtf8(missing));
        EXPECT_EQ(o.status, Status::Failed);
        EXPECT_TRUE(o.message.contains(QString::fromUtf8(annotationtexts::NoSuchList))) << missing;
    }
    EXPECT_EQ(rows(QStringLiteral("List1")), before);
}

TEST_F(StoredTextsTest, AClickedWordWithMoreMeaningsThanAListKeepsIsSavedWithThoseThatFit)
{
    // A meaning of 300 characters cannot be kept beside the first one, so the save has to choose.
    ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) SELECT chinaid, ? FROM chinese WHERE chinese = '&H4E2D&H6587'",
                           {QString(300, QLatin1Char('x'))}));
    const auto saved = saveClicked(QStringLiteral("4E2D:6587:"), CharacterForm::Simplified,
                                         QStringLiteral("List1"));
    EXPECT_EQ(saved.status, ClickedWord::Outcome::Status::Saved);
    // Dropping a meaning is no failure: the status stays Saved and the notice follows the usual
    // message after a blank line.
    EXPECT_EQ(saved.message, QStringLiteral("Entry saved to list List1\n\n") + StudyListSaver::Texts::MeaningsCut);
    EXPECT_EQ(lastRow(QStringLiteral("List1")).at(3), QStringLiteral("Chinese language,"));

    // Commas inside a meaning are no place to cut: the meanings are kept whole.
    const QString longMeaning = QStringLiteral("noun suffix for a specialist, such as a musician, corresponding to "
                                               "English -ist, -er, -ary or -ian; 1,2-benzoquinone,")
                                    .repeated(2);
    // The short meaning goes in first and is kept with its inner comma. The 50 characters up to
    // there plus the 234 of the long one are too many, so the long one is left out whole.
    for (const QString &m : {QStringLiteral("(polite) my (sister, uncle etc)"), longMeaning})
        ASSERT_TRUE(words.exec("INSERT INTO transl (chinaid, transls) SELECT chinaid, ? FROM chinese WHERE chinese = '&H5B78&H7FD2'",
                               {m}));
    EXPECT_EQ(saveClicked(QStringLiteral("5B78:7FD2:"), CharacterForm::Traditional, QStringLiteral("List1"))
                  .message,
              QStringLiteral("Entry saved to list List1\n\n") + StudyListSaver::Texts::MeaningsCut);
    EXPECT_EQ(lastRow(QStringLiteral("List1")).at(3), QStringLiteral("to learn,to study,(polite) my (sister, uncle etc),"));
}
