// Claims on characters to animate, against the stand-in service on the loopback addresses: a
// claim is kept for the program folder that made it, for a while; one folder and one address
// hold only a few at once; an upload needs a lasting claim; no answer tells who claimed what.
#include "service_fixture.h"
#include "strokes/strokedata.h"
#include "strokes/strokeservice.h"
#include "proceedserver/statementshapes.h"
#include "webservice/recordset.h"
#include "webservice/webserviceclient.h"

#include "platform/database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace brivola;
using namespace brivola::server;

class AnimationClaimsTest : public test::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // Five free characters, fewest strokes first: 一 二 人 三 口.
        const QList<QPair<int, int>> characters = {{19968, 1}, {20108, 2}, {20154, 2}, {19977, 3}, {21475, 3}};
        for (const auto &[nummer, summa] : characters) {
            ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (nummer, kinesisktradikal, summa) VALUES (%1, '1.0', %2)")
                                      .arg(nummer)
                                      .arg(summa))
                            .ok);
        }
        ASSERT_TRUE(serverSql("INSERT INTO transl SELECT chineseid, 'meaning' FROM chinese").ok);
        ASSERT_TRUE(serverSql("INSERT INTO pinyin SELECT chineseid, 'pin1' FROM chinese").ok);
    }
    // Each learner's program folder has an id of its own; by default a learner is named after it.
    static QString folder(const QString &learner)
    {
        return QString::fromLatin1(QCryptographicHash::hash(learner.toUtf8(), QCryptographicHash::Md5).toHex());
    }
    std::optional<std::int16_t> claim(const QString &nickname, const QString &clientId = QString(),
                                       HttpTransport *through = nullptr)
    {
        const auto claimed = StrokeService(through ? *through : transport)
                                 .claim(nickname, clientId.isNull() ? folder(nickname) : clientId);
        return claimed ? std::optional<std::int16_t>(claimed->number) : std::nullopt;
    }
    StrokeService::Upload upload(std::int16_t number, const QString &nickname, const QString &clientId = QString())
    {
        return StrokeService(transport).upload(number, QStringLiteral("#1PR:10,10;50,10;"), nickname,
                                               clientId.isNull() ? folder(nickname) : clientId);
    }
};

TEST_F(AnimationClaimsTest, OnlyTheClaimantsUploadFillsAClaimedCharacter)
{
    const auto mine = claim("Anna");
    ASSERT_EQ(mine, std::optional<std::int16_t>(19968));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimedby = 'Anna' AND nummer = 19968"), 1);

    EXPECT_EQ(upload(19968, "Bo"), StrokeService::Upload::Failed);
    EXPECT_TRUE(messages.last().contains("Another learner claimed that character")) << messages.last().toStdString();
    // Nor does another program folder that gives the same name.
    EXPECT_EQ(upload(19968, "Anna", folder("Anna's sister")), StrokeService::Upload::Failed);
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 19968 AND strokes = ''"), 1);

    // The claim is the program folder's: its upload fills the character whatever the name box says.
    EXPECT_EQ(upload(19968, "Anna Lind", folder("Anna")), StrokeService::Upload::Delivered);
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 19968 AND madeby = 'Anna Lind' AND strokes <> ''"), 1);
}

// A script that fills every free character with well-formed but wrong animations goes through
// the claims and their bounds: the service takes an upload only from the program folder whose
// claim on the character lasts.
TEST_F(AnimationClaimsTest, AnUploadNeedsALastingClaimOfTheUploadingFolder)
{
    const auto uploadAlone = [this](std::int16_t number, const QString &clientId) {
        WebServiceClient client(transport);
        QString answer;
        return client.request(StrokeService::uploadSql(number, AnimationPage::build("#1PR:10,10;50,10;"), "Mallory",
                                                       clientId, QDateTime::currentDateTime()),
                              answer);
    };
    const QString needsClaim = "An animation is taken only for a character that this program has claimed";
    ServiceOutcome sent = uploadAlone(21475, folder("Mallory"));
    EXPECT_FALSE(sent.ok());
    EXPECT_TRUE(sent.fault.contains(needsClaim)) << sent.fault.toStdString();
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE strokes <> '' OR madeby <> ''"), 0);

    // A claim that ended no longer lets its folder upload.
    ASSERT_EQ(claim("Anna"), std::optional<std::int16_t>(19968));
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET claimedat = claimedat - %1").arg(ClaimLifetimeSeconds)).ok);
    sent = uploadAlone(19968, folder("Anna"));
    EXPECT_TRUE(sent.fault.contains(needsClaim)) << sent.fault.toStdString();
    // The recorder claims the character again while it is free, and its upload is taken; the
    // upload ends the claim, so a second one is refused.
    EXPECT_EQ(upload(19968, "Anna"), StrokeService::Upload::Delivered);
    EXPECT_FALSE(uploadAlone(19968, folder("Anna")).ok());
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE strokes <> ''"), 1);

    // Once another folder claimed the character after the claim ended, it is theirs.
    ASSERT_EQ(claim("Anna"), std::optional<std::int16_t>(20108));
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET claimedat = claimedat - %1").arg(ClaimLifetimeSeconds)).ok);
    ASSERT_EQ(claim("Bo"), std::optional<std::int16_t>(20108));
    EXPECT_EQ(upload(20108, "Anna"), StrokeService::Upload::Failed);
    EXPECT_TRUE(messages.last().contains("Another learner claimed that character")) << messages.last().toStdString();

    // Claiming its own character again (as a pick of it does) renews the claim, also for a folder
    // that holds as many characters as it may.
    const qint64 id = serverCount("SELECT chineseid FROM chinese WHERE nummer = 20154");
    ASSERT_EQ(claim("Cy"), std::optional<std::int16_t>(20154));
    ASSERT_TRUE(claim("Cy"));
    ASSERT_TRUE(claim("Cy"));
    EXPECT_TRUE(StrokeService(transport).reserve(id, "Cy", folder("Cy")));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimant = '" + folder("Cy") + "'"), 3);
}

// Every statement of the program that reads the characters, asked after a claim, by another
// learner: no answer carries the claimant's id, the address it claimed from, or the claim's
// columns at all.
TEST_F(AnimationClaimsTest, NoAnswerTellsWhoClaimedACharacterOrFromWhere)
{
    test::FromAddressTransport victim(QHostAddress(QStringLiteral("127.0.0.2")), server->port());
    test::FromAddressTransport other(QHostAddress(QStringLiteral("127.0.0.3")), server->port());
    const QString id = folder("victim");
    ASSERT_EQ(claim("victim", id, &victim), std::optional<std::int16_t>(19968));
    ASSERT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimaddress = '127.0.0.2'"), 1);
    ASSERT_TRUE(serverSql("UPDATE chinese SET uploaded = '2020-01-01 00:00:00' WHERE nummer = 19968").ok);
    ASSERT_TRUE(serverSql("INSERT INTO kanjitable VALUES (1, '&H4E00')").ok);

    const QStringList statements = {
        "SELECT * from chinese where nummer=19968",
        "SELECT top 1 * from chinese where nummer =19968",
        "SELECT  top 1 * from chinese,transl,pinyin where chinese.chineseid=pinyin.chineseid and "
        "transl.chineseid=chinese.chineseid and chinese.nummer =19968",
        QString::fromLatin1(StrokeServiceTexts::ClaimQuery),
        "SELECT count(*) from chinese where madeby <> ''",
        "SELECT count(*)as antal,madeby from chinese where madeby <> '' group by madeby order by antal desc",
        "SELECT count(*),nummer from chinese where uploaded >'' group by nummer",
        "SELECT * from chinese where uploaded >'' order by uploaded",
        "SELECT * from chinese where uploaded >'' or (uploaded ='' and chineseid >0) order by uploaded, chineseid",
        "SELECT * from kanjitable where jouyougrade =1 or jouyougrade =2 order by jouyougrade",
    };
    // Every shape that reads rows is among them, so a new one cannot slip by.
    QSet<QString> asked;
    for (const QString &statement : statements) {
        const MatchedStatement matched = matchStatement(statement);
        ASSERT_TRUE(matched.shape) << statement.toStdString();
        asked.insert(QString::fromUtf8(matched.shape->name));
    }
    for (const StatementShape &shape : statementShapes()) {
        const QString run = QString::fromUtf8(shape.run);
        if (run.startsWith("SELECT") && run.contains("FROM chinese")) {
            EXPECT_TRUE(asked.contains(QString::fromUtf8(shape.name))) << shape.name;
        }
    }

    // The victim's name is credited, as the statistics show it.
    ASSERT_TRUE(serverSql("UPDATE chinese SET madeby = 'victim' WHERE nummer = 19968").ok);
    for (const QString &statement : statements) {
        WebServiceClient client(other);
        QString answer;
        Recordset rows;
        ASSERT_TRUE(client.request(statement, answer, &rows).ok()) << statement.toStdString();
        for (const RecordsetColumn &column : rows.columns()) {
            const QString name = column.name.toLower();
            EXPECT_FALSE(name.startsWith("claim")) << statement.toStdString() << ": " << name.toStdString();
        }
        EXPECT_FALSE(answer.contains(id)) << statement.toStdString();
        EXPECT_FALSE(answer.contains("127.0.0.2")) << statement.toStdString();
    }
}

// The name box is for recognition only: a learner who typed no name gets a character all the same,
// and one who changes the name after claiming still uploads it.
TEST_F(AnimationClaimsTest, AClaimNeedsNoNameAndFollowsTheProgramFolder)
{
    const QString mine = folder("this program folder");
    EXPECT_EQ(claim(QString(), mine), std::optional<std::int16_t>(19968));
    EXPECT_EQ(claim("  ", mine), std::optional<std::int16_t>(20108));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE claimant = '%1'").arg(mine)), 2);

    EXPECT_EQ(upload(20108, "somebody", folder("somebody")), StrokeService::Upload::Failed);
    EXPECT_EQ(upload(19968, QString(), mine), StrokeService::Upload::Delivered);
    EXPECT_EQ(upload(20108, "Anna, who typed her name later", mine), StrokeService::Upload::Delivered);
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE strokes <> ''"), 2);

    // A claim that names no program folder, or one that is no id, is not taken.
    for (const QString &id : {QString(""), QStringLiteral("short"), QStringLiteral("0123456789abcdef' OR '1'='1")}) {
        messages.messages.clear();
        EXPECT_FALSE(claim("Anna", id)) << id.toStdString();
        ASSERT_FALSE(messages.messages.isEmpty());
        EXPECT_TRUE(messages.last().contains("does not say which program")) << messages.last().toStdString();
    }
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimant IS NOT NULL AND strokes = ''"), 0);
}

// A nickname names nobody's claims: a learner holding none is never refused because others gave
// the same name. One program folder and the learners of one address hold a few characters each.
TEST_F(AnimationClaimsTest, ClaimsAreBoundedPerProgramFolderAndPerAddressNotPerName)
{
    for (int i = 0; i < MaxClaimsPerClaimant; ++i)
        ASSERT_TRUE(claim("zed", folder("Mallory"))) << i;
    messages.messages.clear();
    EXPECT_FALSE(claim("somebody else", folder("Mallory")));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.last(), QString::fromLatin1(StrokeServiceTexts::ClaimRefused)
                                   + "\r\nThis program holds 3 characters already: upload one of them first, or wait "
                                     "until a claim ends (2 hours after it was made).");
    // The real zed, in a folder of their own, still gets a character.
    messages.messages.clear();
    EXPECT_TRUE(claim("Zed", folder("zed")));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.texts().join('|').toStdString();
    // An upload frees a place.
    ASSERT_EQ(upload(19968, "zed", folder("Mallory")), StrokeService::Upload::Delivered);
    EXPECT_TRUE(claim("zed", folder("Mallory")));

    // Learners at other addresses: each new name and folder from 127.0.0.2 gets a character until
    // that address holds its share; 127.0.0.3 still gets one.
    ASSERT_TRUE(serverSql("UPDATE chinese SET claimedat = NULL, claimedby = NULL, claimant = NULL").ok);
    for (int n = 0; n < 8; ++n) {
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (nummer, kinesisktradikal, summa) VALUES (%1, '1.0', 9)")
                                  .arg(22000 + n))
                        .ok);
    }
    ASSERT_TRUE(serverSql("INSERT INTO transl SELECT chineseid, 'meaning' FROM chinese WHERE nummer >= 22000").ok);
    ASSERT_TRUE(serverSql("INSERT INTO pinyin SELECT chineseid, 'pin1' FROM chinese WHERE nummer >= 22000").ok);
    test::FromAddressTransport second(QHostAddress(QStringLiteral("127.0.0.2")), server->port());
    test::FromAddressTransport third(QHostAddress(QStringLiteral("127.0.0.3")), server->port());
    for (int i = 0; i < MaxClaimsPerAddress; ++i) {
        const QString learner = QStringLiteral("learner %1").arg(i);
        ASSERT_TRUE(claim(learner, folder(learner), &second)) << i << messages.texts().join('|').toStdString();
    }
    messages.messages.clear();
    EXPECT_FALSE(claim("one more", folder("one more"), &second));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.last().contains("The learners at your address (127.0.0.2) hold 6 characters already"))
        << messages.last().toStdString();
    EXPECT_TRUE(claim("one more", folder("one more"), &third));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimaddress = '127.0.0.2' AND claimedat IS NOT NULL"),
              MaxClaimsPerAddress);
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimaddress = '127.0.0.3'"), 1);
}

// A nickname is short: a claim or an upload that gives a longer one is refused with the reason,
// so no answer (the statistics list every name) grows with it.
TEST_F(AnimationClaimsTest, ANicknameIsBounded)
{
    const QString longest(MaxNicknameLength, QChar(u'\u4eba'));
    ASSERT_EQ(claim(longest, folder("Anna")), std::optional<std::int16_t>(19968));
    for (const QString &nickname : {longest + "x", QString(1900000, QLatin1Char('z'))}) {
        messages.messages.clear();
        EXPECT_FALSE(claim(nickname, folder("Anna")));
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.last().contains(QStringLiteral("A nickname has at most 64 characters, and this one has %1.")
                                                 .arg(nickname.size())))
            << messages.last().left(300).toStdString();
        EXPECT_EQ(upload(19968, nickname, folder("Anna")), StrokeService::Upload::Failed);
        EXPECT_TRUE(messages.last().contains("A nickname has at most 64 characters")) << messages.last().left(300).toStdString();
    }
    EXPECT_EQ(upload(19968, longest, folder("Anna")), StrokeService::Upload::Delivered);
    // A long name stored before is shown cut to the bound.
    ASSERT_TRUE(serviceDb.executeTrusted("UPDATE chinese SET madeby = ?1 WHERE nummer = 20108", {QString(1900000, QLatin1Char('z'))}).ok);
    WebServiceClient client(transport);
    QString answer;
    ASSERT_TRUE(client.request("SELECT count(*)as antal,madeby from chinese where madeby <> '' group by madeby order by antal desc",
                               answer)
                    .ok());
    EXPECT_LT(answer.size(), 4000);
    EXPECT_TRUE(answer.contains(QString(MaxNicknameLength, QLatin1Char('z'))));
}

TEST_F(AnimationClaimsTest, AClaimEndsAndTheCharacterIsFreeAgain)
{
    // Six requests used to claim every free character for good.
    for (const char *who : {"a", "b", "c", "d", "e"})
        ASSERT_TRUE(claim(who)) << who;
    EXPECT_FALSE(claim("Anna"));
    // Two hours on, the claims have ended: the character is handed out again, and the first
    // claimant can no longer keep it from the new one.
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET claimedat = claimedat - %1").arg(ClaimLifetimeSeconds)).ok);
    EXPECT_EQ(claim("Anna"), std::optional<std::int16_t>(19968));
    EXPECT_EQ(upload(19968, "a"), StrokeService::Upload::Failed);
    EXPECT_EQ(upload(19968, "Anna"), StrokeService::Upload::Delivered);

    // A claim made before claims had a time (a date in `taken` alone) counts as ended.
    ASSERT_TRUE(serverSql("UPDATE chinese SET claimedby = NULL, claimedat = NULL, taken = '2024-01-01' WHERE nummer = 20108").ok);
    EXPECT_EQ(claim("Bo"), std::optional<std::int16_t>(20108));
}

TEST_F(AnimationClaimsTest, TheDemosAnimatedCharacterPlaysAndIsNotHandedOut)
{
    ASSERT_TRUE(serverSql("DELETE FROM chinese").ok);
    ASSERT_TRUE(serverSql("DELETE FROM transl").ok);
    ASSERT_TRUE(serverSql("DELETE FROM pinyin").ok);
    QString error;
    ASSERT_TRUE(serviceDb.seedDemo(&error)) << error.toStdString();
    const auto page = serverSql("SELECT strokes, madeby FROM chinese WHERE nummer = 20118").rows;
    ASSERT_EQ(page.size(), 1);
    const auto played = AnimationPage::read(page.first().first().toString());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->strokes.size(), 4);
    EXPECT_EQ(page.first().at(1).toString(), "demo");

    // No character of the demo comes with an animation in the program, which a download keeps.
    test::ensureCoreApplication();
    const QString shipped =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/brivola/qrndata.db"));
    if (QFileInfo::exists(shipped)) {
        Database characters;
        ASSERT_TRUE(characters.open(shipped, false));
        for (const QVariantList &row : serverSql("SELECT nummer FROM chinese").rows) {
            EXPECT_EQ(characters.scalar("SELECT count(*) FROM chinese WHERE nummer = ? AND strokeanimation <> ''",
                                        {row.first()})
                          .toInt(),
                      0)
                << row.first().toInt();
        }
    }
    EXPECT_EQ(claim("Anna"), std::optional<std::int16_t>(20038));
    EXPECT_EQ(upload(20118, "Anna"), StrokeService::Upload::Failed);
    EXPECT_EQ(serverSql("SELECT strokes FROM chinese WHERE nummer = 20118").rows.first().first(), page.first().first());
}

// Pages stored before the service checked the text as it stores it: a sound page padded with line
// ends is kept without them and offered once more; anything else leaves, and the character is
// free for a real animation.
TEST_F(AnimationClaimsTest, StoredPagesAreMendedWhenTheServiceStarts)
{
    const QString page = AnimationPage::build("#1PR:10,10;50,10;");
    ASSERT_TRUE(serviceDb.executeTrusted("UPDATE chinese SET strokes = ?1, madeby = 'x', uploaded = '2020-01-01 00:00:00' "
                                         "WHERE nummer = 20154",
                                         {QString(1950000, QLatin1Char('\n')) + page})
                    .ok);
    ASSERT_TRUE(serviceDb.executeTrusted("UPDATE chinese SET strokes = ?1, madeby = 'y', uploaded = '2020-01-01 00:00:00', "
                                         "claimant = 'someone', claimedat = 1 WHERE nummer = 19968",
                                         {page + QString(300000, QChar(0xa0)) + "<b>"})
                    .ok);
    ASSERT_TRUE(serviceDb.executeTrusted("UPDATE chinese SET strokes = ?1, madeby = 'z', uploaded = '2020-01-01 00:00:00' "
                                         "WHERE nummer = 20108",
                                         {page})
                    .ok);
    serviceDb.close();
    QString error;
    ASSERT_TRUE(serviceDb.open(home() + QStringLiteral("/service.db"), QStringLiteral("1.0.0"), &error)) << error.toStdString();
    EXPECT_EQ(serverSql("SELECT strokes FROM chinese WHERE nummer = 20154").rows.value(0).value(0).toString(), page);
    EXPECT_GT(serverSql("SELECT uploaded FROM chinese WHERE nummer = 20154").rows.value(0).value(0).toString(),
              QStringLiteral("2020-01-01 00:00:00"));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 19968 AND strokes = '' AND madeby = '' AND "
                          "uploaded IS NULL AND taken IS NULL AND claimant IS NULL"),
              1);
    EXPECT_EQ(serverSql("SELECT uploaded FROM chinese WHERE nummer = 20108").rows.value(0).value(0).toString(),
              QStringLiteral("2020-01-01 00:00:00"));
    EXPECT_EQ(claim("Anna"), std::optional<std::int16_t>(19968));
}
