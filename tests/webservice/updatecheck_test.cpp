/*
 * Checks the version comparison and the animation statistics against the test server, by their
 * return values and the messages recorded. UpdateCheck::run reads the version stored on the
 * server, compares it with the one passed in and reports the outcome both ways.
 * AnimationStatistics::run turns the server's rows into a total, a blank line and one ranked line
 * per maker. Each also has a test for a request that cannot be made.
 */
#include "service_fixture.h"
#include "webservice/animationstatistics.h"
#include "webservice/updatecheck.h"
#include "webservice/webserviceclient.h"

using namespace brivola;

class UpdateCheckTest : public test::ServiceFixture {};

TEST_F(UpdateCheckTest, ComparesVersionsNumerically)
{
    struct Case {
        const char *server;
        UpdateCheck::Result result;
        const char *message;
    };
    // All are compared with 3.3.5, part by part: 3.2.99 is lower at its second part, 3.3 has no
    // third part and is not newer, and 336 is higher at its first part.
    const QList<Case> cases = {
        {"3.3.5", UpdateCheck::Result::Latest, UpdateTexts::Latest},
        {"  3.3.6  ", UpdateCheck::Result::NewVersion, UpdateTexts::NewVersion},
        {"3.10.0", UpdateCheck::Result::NewVersion, UpdateTexts::NewVersion}, // 10 > 3, not a text compare
        {"3.3", UpdateCheck::Result::Latest, UpdateTexts::Latest},
        {"3.2.99", UpdateCheck::Result::Latest, UpdateTexts::Latest},
        {"336", UpdateCheck::Result::NewVersion, UpdateTexts::NewVersion},
        {"soon", UpdateCheck::Result::Failed, UpdateTexts::NoVersion},
        {"", UpdateCheck::Result::Failed, UpdateTexts::NoVersion},
    };
    for (const Case &c : cases) {
        // Clearing first leaves a single version on the server, the one of this case.
        serverSql("delete from ChineseBrivolatrainer");
        serverSql(QStringLiteral("insert into ChineseBrivolatrainer values ('%1')").arg(c.server));
        EXPECT_EQ(UpdateCheck::run(transport, "3.3.5"), c.result) << c.server;
        EXPECT_EQ(messages.last(), c.message) << c.server;
    }
    serverSql("delete from ChineseBrivolatrainer");
    // A table with no row ends like a version that cannot be read.
    EXPECT_EQ(UpdateCheck::run(transport, "3.3.5"), UpdateCheck::Result::Failed);
    EXPECT_EQ(messages.last(), UpdateTexts::NoVersion);
}

TEST_F(UpdateCheckTest, FreshServiceKnowsThisVersionAndUnreachableHostIsSaid)
{
    EXPECT_EQ(UpdateCheck::run(transport, "1.0.0"), UpdateCheck::Result::Latest);
    server->close();
    EXPECT_EQ(UpdateCheck::run(transport, "1.0.0"), UpdateCheck::Result::Failed);
    // The second placeholder is filled with nothing, so the comparison covers only the text up to
    // the host.
    EXPECT_TRUE(messages.last().startsWith(QString::fromLatin1(WebServiceTexts::Unreachable).arg(shared().ServerIP, "")))
        << messages.last().toStdString();
}

TEST(AnimationStatisticsRules, ShareAndLines)
{
    // Shares are percentages of 21204 with two decimals, padded to two digits before the point:
    // 1000 / 21204 is 4.716 percent and gives 04.72.
    const QList<QPair<qint64, QString>> shares = {{0, "00.00"}, {1000, "04.72"}, {500, "02.36"}, {21204, "100.00"},
                                                  {3000, "14.15"}};
    for (const auto &s : shares)
        EXPECT_EQ(AnimationStatistics::share(s.first), s.second) << s.first;
    EXPECT_EQ(AnimationStatistics::rankLine(1, "anna", 1000), "#1 : anna     1000 = 04.72%");
}

class AnimationStatisticsTest : public test::ServiceFixture {};

TEST_F(AnimationStatisticsTest, TotalThenRankingInServerOrder)
{
    // With no animations the total and the blank line still come.
    EXPECT_EQ(AnimationStatistics::run(transport),
              (QStringList{"Total Number of aninmations in database= 0 out of 21204 possible", " "}));

    serverSql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000) "
              "INSERT INTO chinese(nummer, madeby) SELECT x, 'anna' FROM c");
    serverSql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 500) "
              "INSERT INTO chinese(nummer, madeby) SELECT x, 'bo' FROM c");
    // These two rows have no maker: 1502 rows are stored, but the total stays at 1000 + 500 =
    // 1500.
    serverSql("insert into chinese(nummer, madeby) values (1, ''), (2, '')");
    EXPECT_EQ(AnimationStatistics::run(transport),
              (QStringList{"Total Number of aninmations in database= 1500 out of 21204 possible", " ",
                           "#1 : anna     1000 = 04.72%", "#2 : bo     500 = 02.36%"}));
}

TEST_F(AnimationStatisticsTest, FailedRequestIsSaidAndGivesNoLines)
{
    shared().ServerIP.clear();
    // A failure gives no lines at all, which sets it apart from an empty table with its two.
    EXPECT_TRUE(AnimationStatistics::run(transport).isEmpty());
    EXPECT_EQ(messages.last(), WebServiceTexts::NoHost);
}
