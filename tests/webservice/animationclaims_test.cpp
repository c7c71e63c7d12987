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
    ASSERT_TRUE(StrokeService(transport).reserve(serverCount("SELECT chineseid FROM chinese WHERE nummer = 20108"), "Bo",
                                                 folder("Bo")));
    EXPECT_EQ(upload(20108, "Anna"), StrokeService::Upload::Failed);
    EXPECT_TRUE(messages.last().contains("Another learner claimed that character")) << messages.last().toStdString();

    // Claiming its own character again (as a pick of it does) renews the claim.
    const qint64 id = serverCount("SELECT chineseid FROM chinese WHERE nummer = 20154");
    ASSERT_EQ(claim("Cy"), std::optional<std::int16_t>(20154));
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET claimedat = claimedat - %1 WHERE nummer = 20154")
                              .arg(ClaimLifetimeSeconds - 60))
                    .ok);
    EXPECT_TRUE(StrokeService(transport).reserve(id, "Cy", folder("Cy")));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 20154 AND claimant = '" + folder("Cy")
                          + "' AND claimedat > strftime('%s', 'now') - 60"),
              1);
}

// A program folder records one character at a time: each pick or "Download Character" that is
// taken gives back the folder's claims on characters it has uploaded nothing for, so picks never
// lock it out. Only the folder's own claims go back (nobody else knows its id), and a refused
// claim gives nothing back.
TEST_F(AnimationClaimsTest, AClaimGivesBackTheFoldersClaimsOnCharactersItHasNotRecorded)
{
    const auto id = [this](int nummer) {
        return serverCount(QStringLiteral("SELECT chineseid FROM chinese WHERE nummer = %1").arg(nummer));
    };
    const auto claimsOf = [this](const QString &clientId) {
        return serverSql(QStringLiteral("SELECT nummer FROM chinese WHERE claimant = '%1' AND strokes = '' AND "
                                        "claimedat IS NOT NULL ORDER BY nummer")
                             .arg(clientId))
            .rows;
    };
    const QString anna = folder("Anna");
    StrokeService service(transport);
    // Anna recorded 一; Bo holds 口.
    ASSERT_TRUE(service.reserve(id(19968), "Anna", anna));
    ASSERT_EQ(upload(19968, "Anna"), StrokeService::Upload::Delivered);
    ASSERT_TRUE(service.reserve(id(21475), "Bo", folder("Bo")));

    // Four picks with nothing recorded: each is taken and gives back the one before.
    for (const int nummer : {20108, 20154, 19977, 20108}) {
        messages.messages.clear();
        EXPECT_TRUE(service.reserve(id(nummer), "Anna", anna)) << nummer << messages.texts().join('|').toStdString();
        EXPECT_EQ(claimsOf(anna), (QList<QVariantList>{{qlonglong(nummer)}})) << nummer;
    }
    // "Download Character" too; what Anna gave back is free for others.
    EXPECT_EQ(claim("Anna"), std::optional<std::int16_t>(20154));
    EXPECT_EQ(claimsOf(anna), (QList<QVariantList>{{qlonglong(20154)}}));
    EXPECT_EQ(claim("Cy"), std::optional<std::int16_t>(20108));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimant IS NULL AND claimedat IS NULL AND claimedby IS NULL "
                          "AND claimaddress IS NULL AND nummer = 19977"),
              1);
    // Bo's claim, and the character Anna animated, are untouched; so is Anna's claim when somebody
    // else claims under her name.
    EXPECT_EQ(claimsOf(folder("Bo")), (QList<QVariantList>{{qlonglong(21475)}}));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 19968 AND madeby = 'Anna' AND strokes <> ''"), 1);
    EXPECT_EQ(claim("Anna", folder("Mallory")), std::optional<std::int16_t>(19977));
    EXPECT_EQ(claimsOf(anna), (QList<QVariantList>{{qlonglong(20154)}}));

    // A refused pick (Bo's character) gives nothing back, and Anna's upload is taken.
    messages.messages.clear();
    EXPECT_FALSE(service.reserve(id(21475), "Anna", anna));
    EXPECT_EQ(messages.last(), QString::fromLatin1(StrokeServiceTexts::ClaimRefused) + "\r\nThat character is taken already.");
    EXPECT_EQ(claimsOf(anna), (QList<QVariantList>{{qlonglong(20154)}}));
    EXPECT_EQ(upload(20154, "Anna"), StrokeService::Upload::Delivered);
}

// Every statement of the program that reads the characters, asked after a claim, by another
// learner: no answer carries the claimant's id, the address it claimed from, the claim's date
// (`taken` is always empty) or the claim's columns at all.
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
    const QString claimDate = serverSql("SELECT taken FROM chinese WHERE nummer = 19968").rows.value(0).value(0).toString();
    ASSERT_EQ(claimDate.size(), 10);
    for (const QString &statement : statements) {
        WebServiceClient client(other);
        QString answer;
        Recordset rows;
        ASSERT_TRUE(client.request(statement, answer, &rows).ok()) << statement.toStdString();
        for (const RecordsetColumn &column : rows.columns()) {
            const QString name = column.name.toLower();
            EXPECT_FALSE(name.startsWith("claim")) << statement.toStdString() << ": " << name.toStdString();
        }
        if (rows.fieldIndex("taken") >= 0) {
            for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                EXPECT_TRUE(rows.text("taken").isEmpty()) << statement.toStdString();
        }
        EXPECT_FALSE(answer.contains(claimDate)) << statement.toStdString();
        EXPECT_FALSE(answer.contains(id)) << statement.toStdString();
        EXPECT_FALSE(answer.contains("127.0.0.2")) << statement.toStdString();
    }
}

// "Download Character" pressed again and again goes on through the characters nobody has tried
// (fewest strokes first), then through those given back, instead of handing back the one left.
TEST_F(AnimationClaimsTest, ClaimingAgainAndAgainWalksThroughTheFreeCharacters)
{
    QList<int> handedOut;
    for (int i = 0; i < 7; ++i) {
        const auto claimed = claim("Anna");
        ASSERT_TRUE(claimed) << i << messages.texts().join('|').toStdString();
        handedOut << *claimed;
    }
    EXPECT_EQ(handedOut, (QList<int>{19968, 20108, 20154, 19977, 21475, 19968, 20108}));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimant IS NOT NULL"), 1);
}

// The date a claim or an upload keeps in `taken` is the service's own: the one a statement names,
// however long, is not stored.
TEST_F(AnimationClaimsTest, TheClaimDateIsTheServicesOwn)
{
    const QString huge(1900000, QLatin1Char('9'));
    const auto send = [this](const QString &sql) {
        WebServiceClient client(transport);
        QString answer;
        return client.request(sql, answer);
    };
    const qint64 id = serverCount("SELECT chineseid FROM chinese WHERE nummer = 19968");
    ASSERT_TRUE(send(QStringLiteral("UPDATE chinese set taken='%1', claimedby='Anna', claimant='%2' where chineseid=%3")
                         .arg(huge, folder("Anna"))
                         .arg(id))
                    .ok());
    const QString today = serverSql("SELECT date('now')").rows.value(0).value(0).toString();
    EXPECT_EQ(serverSql("SELECT taken FROM chinese WHERE nummer = 19968").rows.value(0).value(0).toString(), today);
    const ServiceOutcome uploaded = send(QStringLiteral("UPDATE chinese set taken='%1', madeby='Anna', uploaded='2020-01-01 00:00:00', "
                                    "strokes='%2' where nummer=19968 and claimant='%3'")
                         .arg(huge, AnimationPage::build("#1PR:10,10;50,10;").replace("'", "''"), folder("Anna")));
    ASSERT_TRUE(uploaded.ok()) << uploaded.fault.left(300).toStdString() << uploaded.message.left(300).toStdString();
    EXPECT_EQ(serverSql("SELECT taken FROM chinese WHERE nummer = 19968").rows.value(0).value(0).toString(), today);
    EXPECT_EQ(serverCount("SELECT max(length(taken)) FROM chinese"), 10);
}

// The upload statement itself fills a character only for the program folder whose claim on it
// lasts, and only while it has no animation: the checks before it are not all that guards that.
TEST_F(AnimationClaimsTest, TheUploadStatementItselfNeedsTheFoldersLastingClaim)
{
    const StatementShape *uploadShape = nullptr;
    for (const StatementShape &shape : statementShapes())
        if (QByteArray(shape.name) == "animation: upload")
            uploadShape = &shape;
    ASSERT_NE(uploadShape, nullptr);
    const QString page = AnimationPage::build("#1PR:10,10;50,10;");
    const QString anna = folder("Anna");
    struct Case {
        const char *what;
        const char *claim; // the claim's columns on 一
        bool filled;
    };
    const Case cases[] = {
        {"no claim", "claimant = NULL, claimedat = NULL", false},
        {"another folder's lasting claim", "claimant = 'ffffffffffffffffffff', claimedat = strftime('%s', 'now')", false},
        {"Anna's ended claim", "claimant = '%1', claimedat = strftime('%s', 'now') - 7201", false},
        {"Anna's lasting claim on a character with an animation",
         "claimant = '%1', claimedat = strftime('%s', 'now'), strokes = 'an animation'", false},
        {"Anna's lasting claim", "claimant = '%1', claimedat = strftime('%s', 'now')", true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes = '', madeby = '', uploaded = NULL, %1 WHERE nummer = 19968")
                                  .arg(QString::fromLatin1(c.claim).replace("%1", anna)))
                        .ok)
            << c.what;
        const StatementResult ran = serviceDb.executeTrusted(
            QString::fromUtf8(uploadShape->run),
            {QStringLiteral("2026-01-01"), QStringLiteral("Anna"), QStringLiteral("2026-01-01 00:00:00"), page, 19968, anna});
        ASSERT_TRUE(ran.ok) << c.what << ran.error.toStdString();
        EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 19968 AND madeby = 'Anna'"), c.filled ? 1 : 0)
            << c.what;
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
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE claimant = '%1' AND nummer = 20108").arg(mine)), 1);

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
// the same name. The learners of one address hold a few characters together; a folder's own
// claims there do not add up, as each new one gives back the one before.
TEST_F(AnimationClaimsTest, ClaimsAreBoundedPerAddressNotPerName)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(claim("zed", folder("Mallory"))) << i;
    messages.messages.clear();
    EXPECT_TRUE(claim("Zed", folder("zed")));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.texts().join('|').toStdString();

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
    // Each of them can still go on to another character.
    ASSERT_TRUE(claim("learner 0", folder("learner 0"), &second)) << messages.texts().join('|').toStdString();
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
// ends or byte-order marks is kept without them and offered once more; anything else leaves, and
// the character is free for a real animation. Claim dates that are no date go.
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
    ASSERT_TRUE(serviceDb.executeTrusted("UPDATE chinese SET strokes = ?1, madeby = 'z', uploaded = '2020-01-01 00:00:00', "
                                         "taken = '2019-12-31' WHERE nummer = 20108",
                                         {page})
                    .ok);
    // A byte-order mark in front (which reading the text as UTF-8 drops): once before a sound page,
    // twice before one with blanks, and before one that is no animation.
    const QString mark(1, QChar::ByteOrderMark);
    ASSERT_TRUE(serviceDb.executeTrusted("UPDATE chinese SET strokes = ?1, madeby = 'b', uploaded = '2020-01-01 00:00:00', "
                                         "taken = ?2 WHERE nummer = 19977",
                                         {mark + page, QString(1900000, QLatin1Char('7'))})
                    .ok);
    ASSERT_TRUE(serviceDb.executeTrusted("UPDATE chinese SET strokes = ?1, madeby = 'c', uploaded = '2020-01-01 00:00:00' "
                                         "WHERE nummer = 21475",
                                         {mark + mark + " " + page + "\r\n"})
                    .ok);
    ASSERT_TRUE(serverSql("INSERT INTO chinese (nummer, summa, strokes, madeby, uploaded) VALUES (40000, 1, char(65279) || "
                          "'<b>not a page</b>', 'd', '2020-01-01 00:00:00')")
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
    for (const int nummer : {19977, 21475}) {
        // Compared as stored, byte for byte.
        const StatementResult mended = serviceDb.executeTrusted(
            "SELECT count(*) FROM chinese WHERE nummer = ?1 AND CAST(strokes AS BLOB) = CAST(?2 AS BLOB) AND "
            "uploaded > '2020-01-01 00:00:00'",
            {nummer, page});
        EXPECT_EQ(mended.rows.value(0).value(0).toInt(), 1) << nummer;
    }
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 40000 AND strokes = '' AND madeby = ''"), 1);
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 19977 AND taken IS NULL"), 1);
    EXPECT_EQ(serverSql("SELECT taken FROM chinese WHERE nummer = 20108").rows.value(0).value(0).toString(),
              QStringLiteral("2019-12-31"));
    EXPECT_EQ(claim("Anna"), std::optional<std::int16_t>(19968));
}
