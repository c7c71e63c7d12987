/*
 * Checks that each call of check() asks the service again, by raising the stored version to 99.0.0
 * between two calls on one object, and that the home page and forum addresses are given.
 */
#include "service_fixture.h"
#include "webservice/serviceconfig.h"
#include "webservice/updatecheck.h"
#include "webservice/webupdates.h"

using namespace brivola;

class WebServiceUpdatesTest : public test::ServiceFixture {};

TEST_F(WebServiceUpdatesTest, CheckSaysWhetherANewerVersionExistsAndGivesTheMakersPages)
{
    WebServiceUpdates updates(transport);
    EXPECT_EQ(updates.homePage(), ServiceConfig::HomePageUrl);
    EXPECT_TRUE(updates.forum().endsWith("/qrnforum"));
    updates.check();
    EXPECT_EQ(messages.last(), UpdateTexts::Latest);
    serverSql("update ChineseBrivolatrainer set version = '99.0.0'");
    updates.check();
    EXPECT_EQ(messages.last(), UpdateTexts::NewVersion);
}
