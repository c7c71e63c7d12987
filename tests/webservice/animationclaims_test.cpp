// Claims on characters to animate, against the stand-in service on the loopback addresses: a
// claim is kept for the program folder that made it, for a while, and one folder, one nickname
// and one address hold only a few at once.
#include "service_fixture.h"
#include "strokes/strokedata.h"
#include "strokes/strokeservice.h"
#include "proceedserver/statementshapes.h"

#include <QCryptographicHash>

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
    // A character nobody claimed is anybody's to fill.
    EXPECT_EQ(upload(21475, "Bo"), StrokeService::Upload::Delivered);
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

// The limit of claims counts a nickname as the program compares names, and the learners of one
// address together: several spellings of one name, or many names and folders behind one address,
// cannot hold every free character.
TEST_F(AnimationClaimsTest, ClaimsAreBoundedPerNameAsNamesCompareAndPerAddress)
{
    for (const char *spelling : {"zed", "zed ", "Zed"})
        ASSERT_TRUE(claim(spelling)) << spelling;
    messages.messages.clear();
    EXPECT_FALSE(claim(" ZED"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.last(), QString::fromLatin1(StrokeServiceTexts::ClaimRefused)
                                   + "\r\nZED holds 3 characters already: upload one of them first, or wait until a "
                                     "claim ends (2 hours after it was made).");
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimedby IS NOT NULL"), 3);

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
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimaddress = '127.0.0.2'"), MaxClaimsPerAddress);
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimaddress = '127.0.0.3'"), 1);
}

TEST_F(AnimationClaimsTest, ANicknameHoldsABoundedNumberOfCharactersAtOnce)
{
    for (int i = 0; i < MaxClaimsPerClaimant; ++i)
        ASSERT_TRUE(claim("Anna")) << i;
    messages.messages.clear();
    EXPECT_FALSE(claim("Anna"));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.last(), QString::fromLatin1(StrokeServiceTexts::ClaimRefused)
                                   + "\r\nAnna holds 3 characters already: upload one of them first, or wait until a "
                                     "claim ends (2 hours after it was made).");
    // Others still find free characters, and an upload frees a place.
    EXPECT_TRUE(claim("Bo"));
    ASSERT_EQ(upload(19968, "Anna"), StrokeService::Upload::Delivered);
    EXPECT_TRUE(claim("Anna"));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimedby IS NULL"), 0);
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
    const auto page = serverSql("SELECT strokes, madeby FROM chinese WHERE nummer = 19968").rows;
    ASSERT_EQ(page.size(), 1);
    const auto played = AnimationPage::read(page.first().first().toString());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->strokes.size(), 1);
    EXPECT_EQ(page.first().at(1).toString(), "demo");

    EXPECT_EQ(claim("Anna"), std::optional<std::int16_t>(20108));
    EXPECT_EQ(upload(19968, "Anna"), StrokeService::Upload::Failed);
    EXPECT_EQ(serverSql("SELECT strokes FROM chinese WHERE nummer = 19968").rows.first().first(), page.first().first());
}
