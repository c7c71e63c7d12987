// Picking a character for the recorder from a list page, against the stand-in web service, and
// the school-grade list built from the service's kanjitable.

#include "strokes/characterpick.h"

#include "common/referencedatabases.h"
#include "service_fixture.h"
#include "strokes/strokedata.h"
#include "strokes/strokelistpages.h"
#include "strokes/strokeservice.h"
#include "webservice/rowsetxml.h"
#include "webservice/webserviceclient.h"

using namespace brivola;

namespace {

class FakeRecorder : public RecorderFrontEnd {
public:
    QString captureGlyph(const QString &text) override { captured = text; return QStringLiteral("/tmp/0.bmp"); }
    void loadPadPicture(const QString &path) override { picture = path; }
    void enableStartStroke() override { startEnabled = true; }
    void setTranslationLabel(const QString &text) override { translation = text; }
    void setPinyinLabel(const QString &text) override { pinyin = text; }
    void showRadicalForms(int r) override { radical = r; }
    QString nickname() override { return QStringLiteral("Anna"); }
    QString claimantId() override { return folder; }
    QString folder = QStringLiteral("0123456789abcdef0123");
    // The labels start as "old" so that a test can tell a label left alone from one that was set
    // to an empty text.
    QString captured, picture, translation = QStringLiteral("old"), pinyin = QStringLiteral("old");
    bool startEnabled = false;
    int radical = 0;
};

// The members are built in the order they are declared, so forwarding has to stand before client,
// which takes it; transport comes from the base class and exists before both.
class CharacterPickTest : public test::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        ChosenCharCode() = 0;
        // The rows cover three states of strokes: empty and NULL can both be picked, while 'done'
        // is refused. Numbers are signed 16-bit values, so a character above 32767 is negative:
        // 0x963F is 38463, and 38463 - 65536 = -27073.
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (chineseid, nummer, kinesisktradikal, strokes) VALUES "
                                             "(1, 20013, '2.3', ''), (2, -27073, '170.5', 'done'), (3, 22269, '31', NULL)")).ok);
        // Only character 1 gets a meaning and a reading, which leaves 22269 as the one that can be
        // picked without either.
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO transl VALUES (1, 'middle')")).ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO pinyin VALUES (1, 'zhong1')")).ok);
    }
    test::ForwardingTransport forwarding{transport};
    WebServiceClient client{forwarding};
    FakeRecorder recorder;
};

TEST_F(CharacterPickTest, PickSetsTheRecorderUp)
{
    CharacterPick pick(client);
    EXPECT_EQ(pick.pick(20013, recorder), CharacterPick::Result::Picked);
    EXPECT_EQ(ChosenCharCode(), 20013);
    // The recorder is handed the character with a blank after it, not the bare character.
    EXPECT_EQ(recorder.captured, QStringLiteral("中 "));
    // The path that captureGlyph returned is the one passed on to loadPadPicture.
    EXPECT_EQ(recorder.picture, QStringLiteral("/tmp/0.bmp"));
    EXPECT_TRUE(recorder.startEnabled);
    // The radical is the part of '2.3' before the dot.
    EXPECT_EQ(recorder.radical, 2);
    EXPECT_EQ(forwarding.sqlTexts().first(), QStringLiteral("SELECT * from chinese where nummer=20013"));
    // The pick claimed the character for this program folder, so its upload is taken.
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE nummer = 20013 AND claimant = '%1' AND "
                                         "claimedby = 'Anna'").arg(recorder.folder)),
              1);
    // Picked again, the claim is renewed.
    EXPECT_EQ(pick.pick(20013, recorder), CharacterPick::Result::Picked);
}

// Picks with nothing recorded never use up the folder's claims: each gives back the one before,
// so a fourth pick (and a fifth) is taken, and the characters given back are free again.
TEST_F(CharacterPickTest, PicksOneAfterAnotherAreNeverRefused)
{
    ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (chineseid, nummer, kinesisktradikal, strokes) VALUES "
                                         "(4, 19968, '1.0', ''), (5, 20108, '7.0', ''), (6, 19977, '1.2', '')")).ok);
    CharacterPick pick(client);
    // 20013 comes first and last: the second pick gave it back, so the fifth can claim it again.
    for (const int number : {20013, 19968, 20108, 19977, 20013}) {
        // Cleared each time round so that a failure prints only the messages of the pick that
        // failed.
        messages.messages.clear();
        EXPECT_EQ(pick.pick(std::int16_t(number), recorder), CharacterPick::Result::Picked)
            << number << messages.texts().join('|').toStdString();
        EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE claimant = '%1'").arg(recorder.folder)), 1);
        // The count query is reused to read a number, the first column of the row. That is
        // unambiguous because the line before found exactly one row.
        EXPECT_EQ(serverCount(QStringLiteral("SELECT nummer FROM chinese WHERE claimant = '%1'").arg(recorder.folder)), number);
    }
}

// A character that another program folder claimed, or that the service does not keep, is not
// put on the pad: its upload could not be taken.
TEST_F(CharacterPickTest, APickThatCannotBeClaimedSetsNothingUp)
{
    // The other folder's claim carries the current time in Unix seconds, so it cannot count as an
    // old one.
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET claimant = 'another-folder-0123', claimedat = strftime('%s', 'now') "
                                         "WHERE nummer = 20013")).ok);
    CharacterPick pick(client);
    EXPECT_EQ(pick.pick(20013, recorder), CharacterPick::Result::NotReserved);
    // The message joins the program's own refusal text and the reason, with a line break between
    // them.
    EXPECT_EQ(messages.last(), QString::fromLatin1(StrokeServiceTexts::ClaimRefused) + QStringLiteral("\r\nThat character is taken already."));
    // No row has the number 12345. The result is the same as for a taken character, so only the
    // message tells the two apart.
    EXPECT_EQ(pick.pick(12345, recorder), CharacterPick::Result::NotReserved);
    EXPECT_EQ(messages.last(), QString::fromLatin1(CharacterPickTexts::Unknown));
    EXPECT_EQ(ChosenCharCode(), 0);
    EXPECT_TRUE(recorder.captured.isEmpty());
    EXPECT_FALSE(recorder.startEnabled);
}

// The row for -27073 has strokes 'done', so the pick ends before the pad or ChosenCharCode is
// touched.
TEST_F(CharacterPickTest, AlreadyDoneIsRefused)
{
    CharacterPick pick(client);
    EXPECT_EQ(pick.pick(-27073, recorder), CharacterPick::Result::AlreadyDone);
    EXPECT_EQ(messages.last(), QStringLiteral("Sorry, that character is already done, choose another"));
    EXPECT_EQ(ChosenCharCode(), 0);
    EXPECT_TRUE(recorder.captured.isEmpty());
    EXPECT_FALSE(recorder.startEnabled);
}

TEST_F(CharacterPickTest, WithoutMeaningsTheLabelsKeepTheirTexts)
{
    CharacterPick pick(client);
    EXPECT_EQ(pick.pick(22269, recorder), CharacterPick::Result::Picked);
    EXPECT_EQ(recorder.translation, QStringLiteral("old"));
    EXPECT_EQ(recorder.pinyin, QStringLiteral("old"));
    EXPECT_EQ(recorder.radical, 0); // "31" has no "."
    EXPECT_EQ(forwarding.sqlTexts().size(), 4); // the check, the claim and two look-ups
}

TEST_F(CharacterPickTest, TransportFailureTellsAndPicksNothing)
{
    forwarding.failAt = {1};
    CharacterPick pick(client);
    EXPECT_EQ(pick.pick(20013, recorder), CharacterPick::Result::ServiceFailed);
    EXPECT_EQ(ChosenCharCode(), 0);
    // The failure must also be told to the user, not just returned.
    EXPECT_FALSE(messages.messages.isEmpty());
    EXPECT_FALSE(recorder.startEnabled);
}

// The labels from an answer that carries the meaning and the reading.
TEST(CharacterPickLabels, FilledFromTheJoinedRow)
{
    test::ensureCoreApplication();
    FakeHttpTransport transport;
    transport.handler = [](const HttpRequest &) {
        const QString rowset = RowsetXml::write({{QStringLiteral("nummer"), FieldType::Integer}, {QStringLiteral("transls")},
                                                 {QStringLiteral("pinyin")}, {QStringLiteral("kinesisktradikal")}},
                                                {{20013, QStringLiteral("middle"), QStringLiteral("zhong1"), QStringLiteral("2.3")}});
        // The rowset is itself XML but travels as text inside GetDataResult, so its markup is
        // escaped to keep it from being read as part of the envelope.
        return FakeHttpTransport::answer(
            "<soap:Envelope xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/'><soap:Body><GetDataResponse><GetDataResult>"
            + rowset.toHtmlEscaped().toUtf8() + "</GetDataResult></GetDataResponse></soap:Body></soap:Envelope>");
    };
    // This test runs without the fixture and so sets the server address itself; the handler
    // answers in place of that address.
    shared().ServerIP = QStringLiteral("127.0.0.1:9");
    WebServiceClient client(transport);
    FakeRecorder recorder;
    // LoadCharacterForAnimation is given no number, so the chosen character has to be set
    // beforehand, as a pick does.
    ChosenCharCode() = 20013;
    CharacterPick(client).LoadCharacterForAnimation(recorder);
    EXPECT_EQ(recorder.translation, QStringLiteral("Translation =middle"));
    EXPECT_EQ(recorder.pinyin, QStringLiteral("Pinyin =zhong1"));
    EXPECT_EQ(recorder.radical, 2);
    // One request has to be enough for both labels and the radical.
    ASSERT_EQ(transport.requests.size(), 1);
}

// Both a missing dot and a part before it that is no number give nullopt, not 0; after such a pick
// the recorder's radical stays as it was.
TEST(CharacterPickRadical, NumberBeforeTheDot)
{
    EXPECT_EQ(CharacterPick::radicalOf(QStringLiteral("85.5")), 85);
    EXPECT_EQ(CharacterPick::radicalOf(QStringLiteral("9.5")), 9);
    EXPECT_EQ(CharacterPick::radicalOf(QStringLiteral("85")), std::nullopt);
    EXPECT_EQ(CharacterPick::radicalOf(QStringLiteral("x.5")), std::nullopt);
}

TEST_F(CharacterPickTest, SchoolGradeListNamesCharactersWithoutLocalAnimation)
{
    Database characters;
    using ReferenceDatabases::Kind;
    ASSERT_TRUE(characters.open(ReferenceDatabases::path(Kind::Characters), true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(characters, Kind::Characters));
    // The three local rows hold no animation (NULL), a real page and an empty text, the cases the
    // list has to tell apart.
    ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (chineseid, nummer, teckenkod, strokeanimation) VALUES "
                                               "(1, 19968, '&H4E00', NULL), (2, 20013, '&H4E2D', ?), (3, 21491, '&H53F3', '')"),
                                {AnimationPage::build(QStringLiteral("#1PO:1,1;"))}));
    // The codes are hexadecimal in either case: '53f3' is 21491 and '4E2D' is 20013. The last
    // value is zz followed by a quote, so a code that is no number and could end an SQL text early
    // must be passed over.
    ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO kanjitable VALUES (2, '53f3'), (1, '4e00'), (1, '4E2D'), (1, 'zz''')")).ok);
    const auto b = StrokeListPages::buildSchoolGradeList(client, characters, QStringLiteral("List1"));
    EXPECT_EQ(b.count, 1); // 一 only: 中 has one, 右's empty text counts as done, 'zz' is no code
    EXPECT_TRUE(b.written);
    // Building the same list a second time must give the same count, not add to the first.
    const auto again = StrokeListPages::buildSchoolGradeList(client, characters, QStringLiteral("List1"));
    EXPECT_EQ(again.count, 1);
}

} // namespace
