// Claims on characters to animate, against the stand-in service on 127.0.0.1: a claim is kept
// for the nickname that made it, for a while, and one nickname holds only a few at once.
#include "service_fixture.h"
#include "strokes/strokedata.h"
#include "strokes/strokeservice.h"
#include "proceedserver/statementshapes.h"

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
    std::optional<std::int16_t> claim(const QString &nickname)
    {
        const auto claimed = StrokeService(transport).claim(nickname);
        return claimed ? std::optional<std::int16_t>(claimed->number) : std::nullopt;
    }
    StrokeService::Upload upload(std::int16_t number, const QString &nickname)
    {
        return StrokeService(transport).upload(number, QStringLiteral("#1PR:10,10;50,10;"), nickname);
    }
};

TEST_F(AnimationClaimsTest, OnlyTheClaimantsUploadFillsAClaimedCharacter)
{
    const auto mine = claim("Anna");
    ASSERT_EQ(mine, std::optional<std::int16_t>(19968));
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE claimedby = 'Anna' AND nummer = 19968"), 1);

    EXPECT_EQ(upload(19968, "Bo"), StrokeService::Upload::Failed);
    EXPECT_TRUE(messages.last().contains("Another learner claimed that character")) << messages.last().toStdString();
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 19968 AND strokes = ''"), 1);

    // The nickname is compared as nicknames are everywhere: letter case ignored.
    EXPECT_EQ(upload(19968, "anna"), StrokeService::Upload::Delivered);
    EXPECT_EQ(serverCount("SELECT count(*) FROM chinese WHERE nummer = 19968 AND madeby = 'anna' AND strokes <> ''"), 1);
    // A character nobody claimed is anybody's to fill.
    EXPECT_EQ(upload(21475, "Bo"), StrokeService::Upload::Delivered);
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

    // A claim without a nickname is not asked for.
    messages.messages.clear();
    test::ForwardingTransport wire(transport);
    EXPECT_FALSE(StrokeService(wire).claim("  "));
    EXPECT_TRUE(wire.requests.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(StrokeServiceTexts::NicknameNeeded)});
    // Nor does the service take one.
    EXPECT_FALSE(serviceDb.execute("update chinese set taken = '2026-01-01', claimedby = '' where chineseid = 5").ok);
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
