#include "service_fixture.h"
#include "common/commontexts.h"
#include "common/worddatabase.h"
#include "webservice/listexchange.h"
#include "webservice/serviceconfig.h"

using namespace brivola;

class ListExchangeTest : public test::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        QString error;
        ASSERT_TRUE(WordDatabase::open(words, &error)) << error.toStdString();
        MainWindowHooks::set(&hooks);
        serverSql("insert into tablenames(tableid, tablename) values (12, 'Animals')");
        serverSql("insert into tableentries values (12, '29483:', 'mao1', 'cat', 2)");
        serverSql("insert into tableentries values (12, '29399:', 'gou3', 'dog', 1)");
        serverSql("insert into tableentries values (12, '20013:-27073', 'zhong1 a1', 'no closing colon', 4)");
        serverSql("insert into tablenames(tableid, tablename) values (13, 'Ani:mals')");
        serverSql("insert into tablenames(tableid, tablename) values (14, 'Two/words')");
        serverSql("insert into tablenames(tableid, tablename) values (15, 'List1')");
    }
    void TearDown() override
    {
        MainWindowHooks::set(nullptr);
        ServiceFixture::TearDown();
    }
    QStringList column(const QString &sql)
    {
        QStringList out;
        auto q = words.query(sql);
        while (q && q->next())
            out << q->value(0).toString();
        return out;
    }
    void makeLocalList(const QString &name, const QList<QStringList> &rows)
    {
        ASSERT_TRUE(words.exec(WordDatabase::createStatement(name, ListKind::Study)));
        for (const QStringList &r : rows)
            ASSERT_TRUE(words.exec("insert into " + quoteIdentifier(name) + "(Chinese, Pinyin, Translations, Weight) values (?,?,?,?)",
                                   {r.at(0), r.at(1), r.at(2), r.at(3).toInt()}));
    }

    Database words;
    test::CountingHooks hooks;
    test::ForwardingTransport wire{transport};
};

TEST(ListExchangeRules, EntriesAndCharacters)
{
    EXPECT_EQ(ListExchange::entryId("12:Animals"), "12");
    EXPECT_EQ(ListExchange::entryName("12:Animals"), "Animals");
    EXPECT_EQ(ListExchange::entryName("13:Ani:mals"), "Ani");
    EXPECT_EQ(ListExchange::entryId("Lists at Velmora server"), "Lists at Velmora server");
    EXPECT_EQ(ListExchange::entryName("Lists at Velmora server"), "");

    const QList<QPair<QString, QString>> cases = {
        {"20013:-27073:", QStringLiteral("\u4E2D\u963F")},
        {"20013:-27073", QStringLiteral("\u4E2D")}, // the text after the last colon is ignored
        {"&H4E2D:oops:70000:20013:", QStringLiteral("\u4E2D\u4E2D")},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListExchange::charactersOf(c.first), c.second) << c.first.toStdString();
}

TEST_F(ListExchangeTest, ConnectListsAndShowsOneServerList)
{
    ListExchange ex(words, wire);
    EXPECT_EQ(ex.readServerLists(), (QStringList{"12:Animals", "13:Ani:mals", "14:Two/words", "15:List1"}));
    ASSERT_TRUE(ex.readServerList("12:Animals"));
    EXPECT_EQ(wire.sqlTexts().last(), "SELECT * from tableentries where tableid =12");
    EXPECT_EQ(ex.serverRowset().rowCount(), 3);
    EXPECT_EQ(ex.serverRowset().columnCount(), 5);

    // A typed entry that carries no number is never sent.
    const auto sent = wire.requests.size();
    EXPECT_FALSE(ex.readServerList("12 or 1=1:x"));
    EXPECT_EQ(wire.requests.size(), sent);
    EXPECT_EQ(messages.last(), ExchangeTexts::ChooseServerList);
}

TEST_F(ListExchangeTest, CopyMakesAStudyListInOneStep)
{
    ListExchange ex(words, wire);
    EXPECT_EQ(ex.copyServerList("12:Animals", "Pets"), "Animals");
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(hooks.readTables, 1);
    EXPECT_EQ(words.columns("Animals"), words.columns("List1"));
    EXPECT_EQ(column("select ChineseChars from Animals order by ID"),
              (QStringList{QStringLiteral("\u732B"), QStringLiteral("\u72D7"), QStringLiteral("\u4E2D")}));
    EXPECT_EQ(column("select Chinese || '|' || Pinyin || '|' || Translations || '|' || Weight || '|' || Category || '|' "
                     "|| Correct || '|' || Wrong || '|' || (Testdate = date('now','localtime')) from Animals where ID = 1"),
              QStringList{"29483:|mao1|cat|2|0|0|0|1"});
    EXPECT_EQ(column("select categoryname from categories where listname = 'Animals'"), QStringList{"Pets"});
}

TEST_F(ListExchangeTest, CopyRefusalsChangeNothing)
{
    makeLocalList("Animals", {{"1:", "yi1", "mine", "1"}});
    struct Case {
        QString entry;
        QString category;
        QString message;
    };
    const QList<Case> cases = {
        {"12:Animals", "My Categories", ExchangeTexts::SelectCategoryFirst},
        {"12:Animals", "Texts", ExchangeTexts::SelectCategoryFirst},
        {"12:Animals", "Pets", ListKinds::nameRefusal("Animals", texts::NameTaken)},
        {"14:Two/words", "Pets", ListKinds::nameRefusal("Two/words", texts::NameBadCharacter)},
        {"15:List1", "Pets", ListKinds::nameRefusal("List1", texts::NameReserved)},
        {"Lists at Velmora server", "Pets", ListKinds::nameRefusal("", texts::NameEmpty)},
        {"12 or 1=1:Other", "Pets", ExchangeTexts::ChooseServerList},
    };
    const QStringList tablesBefore = words.tables();
    for (const Case &c : cases) {
        ListExchange ex(words, wire);
        EXPECT_TRUE(ex.copyServerList(c.entry, c.category).isEmpty()) << c.entry.toStdString();
        EXPECT_EQ(messages.last(), c.message) << c.entry.toStdString();
    }
    EXPECT_EQ(words.tables(), tablesBefore);
    EXPECT_EQ(column("select Translations from Animals"), QStringList{"mine"});
    EXPECT_EQ(column("select count(*) from categories where categoryname = 'Pets'"), QStringList{"0"});
    EXPECT_TRUE(wire.requests.isEmpty());
    EXPECT_EQ(hooks.readTables, 0);
}

TEST_F(ListExchangeTest, CopyUnderTheNameBeforeAColonAndIntoATypedCategory)
{
    ListExchange ex(words, wire);
    EXPECT_EQ(ex.copyServerList("13:Ani:mals", "New category"), "Ani");
    EXPECT_EQ(wire.sqlTexts(), QStringList{"SELECT * from tableentries where tableid =13"});
    EXPECT_TRUE(words.tableExists("Ani"));
    EXPECT_EQ(column("select listname from categories where categoryname = 'New category'"), QStringList{"Ani"});
}

TEST_F(ListExchangeTest, NamesLearnersWriteAreCopiedAndATakenNameAsksForAnother)
{
    serverSql("insert into tablenames(tableid, tablename) values (21, 'HSK 1')");
    serverSql("insert into tableentries values (21, '20320:', 'ni3', 'you', 1)");
    makeLocalList("Animals", {{"1:", "yi1", "mine", "1"}});
    ListExchange ex(words, wire);
    EXPECT_EQ(ex.copyServerList("21:HSK 1", "Pets"), "HSK 1");
    EXPECT_EQ(column("select Translations from \"HSK 1\""), QStringList{"you"});

    QStringList asked;
    QStringList answers{"animals", "Tiere"};
    ex.otherName = [&](const QString &taken) {
        asked << taken;
        return answers.takeFirst();
    };
    EXPECT_EQ(ex.copyServerList("12:Animals", "Pets"), "Tiere");
    EXPECT_EQ(asked, (QStringList{"Animals", "animals"}));
    EXPECT_EQ(column("select Translations from Animals"), QStringList{"mine"});
    EXPECT_TRUE(words.tableExists("Tiere"));
    // Giving no name (the learner cancels the question) copies nothing and says nothing more:
    // no refusal of an empty name the learner never typed.
    ex.otherName = [](const QString &) { return QString(); };
    const qsizetype shown = messages.messages.size();
    const qsizetype sent = wire.requests.size();
    EXPECT_TRUE(ex.copyServerList("12:Animals", "Pets").isEmpty());
    EXPECT_EQ(messages.messages.size(), shown) << messages.last().toStdString();
    EXPECT_EQ(wire.requests.size(), sent);
}

TEST_F(ListExchangeTest, FailedCopyLeavesNoHalfList)
{
    // The server cannot be reached for the words.
    {
        ListExchange ex(words, wire);
        wire.failAt = {1};
        EXPECT_TRUE(ex.copyServerList("12:Animals", "Pets").isEmpty());
        EXPECT_TRUE(messages.last().contains("Connection reset by peer")) << messages.last().toStdString();
    }
    // One of the words cannot be stored (longer than a list column takes): the table goes too.
    serverSql("insert into tableentries values (12, '" + QString(300, '1') + "', 'x', 'too long', 1)");
    {
        ListExchange ex(words, wire);
        wire.failAt.clear();
        EXPECT_TRUE(ex.copyServerList("12:Animals", "Pets").isEmpty());
        EXPECT_TRUE(messages.last().startsWith("The list Animals could not be copied")) << messages.last().toStdString();
    }
    EXPECT_FALSE(words.tableExists("Animals"));
    EXPECT_EQ(column("select count(*) from categories where listname = 'Animals'"), QStringList{"0"});
    EXPECT_FALSE(messages.texts().contains(ExchangeTexts::Transferred));
    EXPECT_EQ(hooks.readTables, 0);
}

TEST_F(ListExchangeTest, UploadSendsEveryWordWithQuotesDoubled)
{
    makeLocalList("Mine", {{"20013:", QStringLiteral("zh\u014Dng"), "it's the middle", "3"}, {"29483:", "mao1", "cat", "1"}});
    ASSERT_TRUE(words.exec("ALTER TABLE Mine RENAME TO \" Mine \""));
    ListExchange ex(words, wire);
    const QString id = ex.uploadList(" Mine ");
    ASSERT_EQ(id, "16");
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    // Built under a temporary name of its own, published by renaming as the last step.
    const QStringList sql = wire.sqlTexts();
    ASSERT_EQ(sql.size(), 5);
    const QString temporary = sql.at(0).section('\'', 1, 1);
    EXPECT_TRUE(temporary.startsWith("~upload-")) << temporary.toStdString();
    EXPECT_GE(temporary.size(), 40);
    EXPECT_EQ(sql.at(0), "insert into tablenames (tablename) values ('" + temporary + "')");
    EXPECT_EQ(sql.at(1), "select tableid from tablenames where tablename = '" + temporary + "'");
    EXPECT_EQ(sql.at(2), QStringLiteral("insert into tableentries (tableid,chinese,pinyin,translations,weight) select tableid,"
                                        "'20013:',N'zh\u014Dng',N'it''s the middle',3 from tablenames where tablename = '")
                             + temporary + "'");
    EXPECT_EQ(sql.at(4), "update tablenames set tablename = 'Mine' where tablename = '" + temporary + "'");
    EXPECT_EQ(serverCount("select count(*) from tablenames where tableid = 16 and tablename = 'Mine'"), 1);
    const auto stored = serverSql("select translations, pinyin from tableentries where tableid = 16 order by weight desc");
    ASSERT_EQ(stored.rows.size(), 2);
    EXPECT_EQ(stored.rows.at(0).at(0).toString(), "it's the middle");
    EXPECT_EQ(stored.rows.at(0).at(1).toString(), QStringLiteral("zh\u014Dng"));
    // Two uploads never share a temporary name.
    EXPECT_NE(ListExchange::uploadName(), ListExchange::uploadName());

    // The uploaded list copies back as it was sent.
    EXPECT_EQ(ex.copyServerList("16:Copied", "Pets"), "Copied");
    EXPECT_EQ(column("select Translations from Copied order by ID"), (QStringList{"it's the middle", "cat"}));
}

// A word that has its characters but no character codes (as imported words had) is shared with
// the codes of its characters, so that the copy shows them.
TEST_F(ListExchangeTest, UploadGivesWordsWithoutCodesTheCodesOfTheirCharacters)
{
    makeLocalList("Mine", {{"29483:", "mao1", "cat", "1"}});
    ASSERT_TRUE(words.exec(QStringLiteral("insert into Mine (ChineseChars, Pinyin, Translations) values ('\u963F\u59E8', 'a1 yi2', 'aunt')")));
    ASSERT_TRUE(words.exec("insert into Mine (Pinyin, Translations) values ('ma5', 'question')"));
    ListExchange ex(words, wire);
    const QString id = ex.uploadList("Mine");
    ASSERT_FALSE(id.isEmpty());
    const auto stored = serverSql("select chinese from tableentries where tableid = " + id + " order by translations");
    ASSERT_EQ(stored.rows.size(), 3);
    EXPECT_EQ(stored.rows.at(0).at(0).toString(), "-27073:23016:");
    EXPECT_EQ(stored.rows.at(1).at(0).toString(), "29483:");
    EXPECT_EQ(stored.rows.at(2).at(0).toString(), "");
    EXPECT_EQ(ex.copyServerList(id + ":Copied", "Pets"), "Copied");
    EXPECT_EQ(column("select ChineseChars from Copied order by Translations"),
              (QStringList{QStringLiteral("\u963F\u59E8"), QStringLiteral("\u732B"), ""}));
}

TEST_F(ListExchangeTest, UploadChecksTheLocalListFirst)
{
    ListExchange ex(words, wire);
    EXPECT_TRUE(ex.uploadList("NoSuchList").isEmpty());
    EXPECT_EQ(messages.last(), ExchangeTexts::NoSuchLocalList);
    EXPECT_TRUE(ex.uploadList("categories").isEmpty());
    EXPECT_EQ(messages.last(), texts::NotStudyList);
    EXPECT_TRUE(wire.requests.isEmpty());
    EXPECT_EQ(serverCount("select count(*) from tablenames"), 4);
}

TEST_F(ListExchangeTest, UploadFailingMidwayIsTakenBack)
{
    makeLocalList("Mine", {{"1:", "a", "one", "1"}, {"2:", "b", "two", "1"}, {"3:", "c", "three", "1"}});
    ListExchange ex(words, wire);
    wire.failAt = {4}; // name, id, first word, then the second word fails
    EXPECT_TRUE(ex.uploadList("Mine").isEmpty());
    EXPECT_TRUE(messages.last().startsWith("The upload stopped after 1 of 3 words")) << messages.last().toStdString();
    EXPECT_FALSE(messages.texts().contains(ExchangeTexts::Transferred));
    EXPECT_EQ(serverCount("select count(*) from tablenames where tableid > 15"), 0);
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid > 15"), 0);

    // Failing at the last step (publishing) leaves nothing either, and no list was ever shown.
    wire.requests.clear();
    wire.failAt = {6};
    EXPECT_TRUE(ex.uploadList("Mine").isEmpty());
    EXPECT_TRUE(messages.last().startsWith("The upload stopped after 3 of 3 words")) << messages.last().toStdString();
    EXPECT_EQ(serverCount("select count(*) from tablenames where tableid > 15"), 0);
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid > 15"), 0);
}

// On a poor line the server may publish the list and the answer to that last step go missing:
// the learner is told what the server holds, not that the upload was taken back.
TEST_F(ListExchangeTest, UploadWhoseLastAnswerIsLostTellsWhatTheServerHolds)
{
    makeLocalList("Mine", {{"1:", "a", "one", "1"}, {"2:", "b", "two", "1"}});
    ListExchange ex(words, wire);
    wire.loseAnswerAt = {5}; // name, id, two words, then the publishing's answer is lost
    const QString id = ex.uploadList("Mine");
    EXPECT_EQ(id, "16");
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(serverCount("select count(*) from tablenames where tableid = 16 and tablename = 'Mine'"), 1);
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid = 16"), 2);

    // When the server's lists cannot be read either, nothing is claimed either way.
    makeLocalList("Yours", {{"1:", "a", "one", "1"}, {"2:", "b", "two", "1"}});
    wire.requests.clear();
    wire.loseAnswerAt = {5};
    wire.failAt = {6, 7, 8};
    EXPECT_TRUE(ex.uploadList("Yours").isEmpty());
    EXPECT_EQ(messages.last(), QString::fromLatin1(ExchangeTexts::PublishingUnknown).arg("Yours"));
    EXPECT_EQ(serverCount("select count(*) from tablenames where tablename = 'Yours'"), 1);
}

// A name that a shared list has already (letter case ignored) is asked for again, as a taken
// name is when copying; giving up takes the upload back.
TEST_F(ListExchangeTest, UploadUnderASharedNameAsksForAnother)
{
    makeLocalList("animals", {{"1:", "a", "one", "1"}});
    ListExchange ex(words, wire);
    QStringList asked;
    ex.otherSharedName = [&asked](const QString &taken, const QString &) {
        asked << taken;
        return asked.size() == 1 ? QStringLiteral("ANIMALS") : QStringLiteral("Animals at home");
    };
    const QString id = ex.uploadList("animals");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(asked, (QStringList{"animals", "ANIMALS"}));
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(serverCount("select count(*) from tablenames where tablename = 'Animals at home' and tableid = " + id), 1);
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid = " + id), 1);

    // The learner cancels the prompt: brivola says the server did not take the name, with its
    // reason, and that the upload was taken back (not that the service gave no result).
    ex.otherSharedName = [](const QString &, const QString &) { return QString(); };
    EXPECT_TRUE(ex.uploadList("animals").isEmpty());
    EXPECT_EQ(messages.last(), QString::fromLatin1(ExchangeTexts::UploadNameGivenUp)
                                   .arg("animals", QString::fromUtf8(ServiceConfig::SharedNameTaken).arg("animals")));
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) = '~'"), 0);
    EXPECT_EQ(serverCount("select count(*) from tablenames where tablename = 'Animals'"), 1);
    // The same for a list without words.
    makeLocalList("Empty", {});
    serverSql("insert into tablenames(tablename) values ('Empty')");
    EXPECT_TRUE(ex.uploadList("Empty").isEmpty());
    EXPECT_EQ(messages.last(), QString::fromLatin1(ExchangeTexts::UploadNameGivenUp)
                                   .arg("Empty", QString::fromUtf8(ServiceConfig::SharedNameTaken).arg("Empty")));
}

// A word the service does not take stops the upload with the service's own reason.
TEST_F(ListExchangeTest, AWordTheServiceRefusesStopsTheUploadWithItsReason)
{
    // A word without codes is sent with the codes of its characters: 60 characters take 360.
    makeLocalList("Long", {{"1:", "a", "short", "1"}});
    ASSERT_TRUE(words.exec("insert into Long (Chinese, ChineseChars, Pinyin, Translations, Weight) values ('', ?, 'b', 'long', 1)",
                           {QString(60, QChar(0x4e2d))}));
    ListExchange ex(words, wire);
    EXPECT_TRUE(ex.uploadList("Long").isEmpty());
    EXPECT_EQ(messages.last(), ExchangeTexts::UploadStopped.form(2)
                                   .arg(1)
                                   .arg(2)
                                   .arg("The service keeps at most 255 characters in a word's characters, as a column "
                                        "of a list holds; this word's characters have 360."));
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) = '~'"), 0);
}

// A name the server does not take because it could pass for another one is asked for again too,
// with the server's reason.
TEST_F(ListExchangeTest, UploadUnderALookalikeNameAsksForAnotherWithTheReason)
{
    const QString lookalike = QStringLiteral("Anim\u0430ls"); // a Cyrillic "а"
    makeLocalList(lookalike, {{"1:", "a", "one", "1"}});
    ListExchange ex(words, wire);
    QStringList reasons;
    ex.otherSharedName = [&reasons](const QString &, const QString &reason) {
        reasons << reason;
        return QStringLiteral("My animals");
    };
    const QString id = ex.uploadList(lookalike);
    ASSERT_FALSE(id.isEmpty()) << messages.last().toStdString();
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons.first().startsWith(QString::fromUtf8(ServiceConfig::SharedNameRefused).arg(lookalike, QString())))
        << reasons.first().toStdString();
    EXPECT_TRUE(reasons.first().contains("mixes Latin and Cyrillic letters")) << reasons.first().toStdString();
    EXPECT_EQ(serverCount("select count(*) from tablenames where tablename = 'My animals' and tableid = " + id), 1);
}

TEST_F(ListExchangeTest, CategoriesAndLocalTables)
{
    words.exec("insert into categories values ('Pets', 'Cats')");
    ListExchange ex(words, wire);
    const QStringList categories = ex.categoriesForBox();
    EXPECT_TRUE(categories.contains("System"));
    EXPECT_TRUE(categories.contains("Pets"));
    EXPECT_FALSE(categories.contains("Texts"));
    EXPECT_FALSE(categories.contains("Dialogues"));
    const QStringList tables = ex.localTables();
    EXPECT_FALSE(tables.contains("categories"));
    EXPECT_FALSE(tables.contains("countnr"));
    EXPECT_TRUE(tables.contains("List1"));
    EXPECT_TRUE(tables.contains("Cats"));
}

// An upload cut short by the service going away (restarted, or the line dropped) leaves its
// unfinished list at the server, which counts among the uploads under way from the address: the
// learner is told it was not taken back, and the next upload takes it back first and goes through
// at once, even when the service takes one upload at a time from an address.
TEST_F(ListExchangeTest, AnUploadCutShortIsTakenBackAtTheNextUpload)
{
    server::ServiceDatabase::Limits limits;
    limits.uploadsPerAddress = 1;
    serviceDb.setLimits(limits);
    makeLocalList("Mine", {{"1:", "a", "one", "1"}, {"2:", "b", "two", "1"}, {"3:", "c", "three", "1"}});
    ListExchange ex(words, wire);
    const quint16 port = server->port();
    // The service stops before the second word (name, id, first word, ...) and comes back later.
    wire.before = [this](int number) {
        if (number == 4)
            server->close();
    };
    EXPECT_TRUE(ex.uploadList("Mine").isEmpty());
    EXPECT_TRUE(messages.last().startsWith("The upload stopped after 1 of 3 words: Could not reach the web service"))
        << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(". What was sent could not be taken back from the server now"))
        << messages.last().toStdString();
    EXPECT_EQ(ListExchange::unfinishedUploads().size(), 1);
    wire.before = nullptr;
    ASSERT_TRUE(server->listen(QHostAddress::LocalHost, port));
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) = '~'"), 1);

    // Sent again, the upload goes through; what the first one left is gone, and nothing is left
    // to take back.
    wire.requests.clear();
    const QString id = ex.uploadList("Mine");
    EXPECT_FALSE(id.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_TRUE(wire.sqlTexts().first().startsWith("delete from tableentries")) << wire.sqlTexts().first().toStdString();
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) = '~'"), 0);
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid = " + id), 3);
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid > 15"), 3);
    EXPECT_TRUE(ListExchange::unfinishedUploads().isEmpty());

    // A line that drops for the upload and its taking back alike: browsing takes it back later.
    wire.failAt = {static_cast<int>(wire.requests.size()) + 4, static_cast<int>(wire.requests.size()) + 5};
    EXPECT_TRUE(ex.uploadList("Mine").isEmpty());
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) = '~'"), 1);
    EXPECT_EQ(ListExchange::unfinishedUploads().size(), 1);
    EXPECT_FALSE(ex.readServerLists().isEmpty());
    EXPECT_EQ(serverCount("select count(*) from tablenames where substr(tablename, 1, 1) = '~'"), 0);
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid > " + id), 0);
    EXPECT_TRUE(ListExchange::unfinishedUploads().isEmpty());
}

// A busy answer (the service ran nothing) during an upload is followed by the same statement
// again, after the wait the answer asks for; the upload gives up only when the service stays busy.
TEST_F(ListExchangeTest, ABusyAnswerDuringAnUploadIsSentAgainAfterTheWaitItAsks)
{
    makeLocalList("Mine", {{"1:", "a", "one", "1"}, {"2:", "b", "two", "1"}});
    ListExchange ex(words, wire);
    QList<int> waits;
    ex.setBusyPause([&waits](int ms) { waits << ms; });
    wire.busyAt = {4, 5}; // name, id, first word, then the second word is answered busy twice
    const QString id = ex.uploadList("Mine");
    EXPECT_FALSE(id.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(messages.last(), ExchangeTexts::Transferred);
    EXPECT_EQ(waits, (QList<int>{1000, 1000}));
    EXPECT_EQ(serverCount("select count(*) from tableentries where tableid = " + id), 2);

    // Busy every time: after a few tries the upload stops with the service's reason, taken back.
    makeLocalList("Yours", {{"1:", "a", "one", "1"}, {"2:", "b", "two", "1"}});
    wire.requests.clear();
    waits.clear();
    wire.busyAt = {4, 5, 6, 7};
    EXPECT_TRUE(ex.uploadList("Yours").isEmpty());
    EXPECT_EQ(waits.size(), WebServiceClient::BusyTries - 1);
    EXPECT_TRUE(messages.last().startsWith("The upload stopped after 1 of 2 words and was taken back from the server: The "
                                           "web service at"))
        << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains("is busy")) << messages.last().toStdString();
    EXPECT_EQ(serverCount("select count(*) from tablenames where tablename = 'Yours' or substr(tablename, 1, 1) = '~'"), 0);
}
