// Every request the program really sends has its row in the service's table of statement
// shapes, and the service answers it: the program's own code is driven against the stand-in
// service on 127.0.0.1 and each SQL text on the wire is checked.
#include "service_fixture.h"
#include "common/worddatabase.h"
#include "strokes/characterpick.h"
#include "strokes/strokelistpages.h"
#include "webservice/animationstatistics.h"
#include "webservice/listexchange.h"
#include "proceedserver/statementshapes.h"
#include "webservice/updatecheck.h"
#include "webservice/webserviceclient.h"

#include <QSet>

using namespace brivola;

namespace {
class QuietRecorder : public RecorderFrontEnd {
public:
    QString captureGlyph(const QString &) override { return {}; }
    void loadPadPicture(const QString &) override {}
    void enableStartStroke() override {}
    void setTranslationLabel(const QString &) override {}
    void setPinyinLabel(const QString &) override {}
    void showRadicalForms(int) override {}
    QString claimantId() override { return QStringLiteral("0123456789abcdef"); }
};
} // namespace

class RequestShapesTest : public test::ServiceFixture {};

TEST_F(RequestShapesTest, EveryRequestOfTheProgramHasAShapeAndIsAnswered)
{
    serverSql("insert into tablenames(tableid, tablename) values (12, 'Animals')");
    serverSql("insert into tableentries values (12, '29483:', 'mao1', 'cat', 2)");
    serverSql("insert into chinese(nummer, summa, madeby) values (-27073, 8, 'me')");
    Database words;
    QString error;
    ASSERT_TRUE(WordDatabase::open(words, &error)) << error.toStdString();
    ASSERT_TRUE(words.exec(WordDatabase::createStatement("Mine", ListKind::Study)));
    ASSERT_TRUE(words.exec("insert into Mine(Chinese, Pinyin, Translations, Weight) values ('1:', 'a', 'it''s', -2)"));
    test::ForwardingTransport wire(transport);

    // List exchange: browse, show, copy, upload, and an upload taken back.
    {
        ListExchange ex(words, wire);
        ex.readServerLists();
        ex.readServerList("12:Animals");
        ex.copyServerList("12:Animals", "Pets");
        ASSERT_FALSE(ex.uploadList("Mine").isEmpty());
        wire.failAt = {static_cast<int>(wire.requests.size()) + 3}; // the first word of the next upload
        EXPECT_TRUE(ex.uploadList("Mine").isEmpty());
        wire.failAt.clear();
    }
    // About: the update check. Stroke animations: statistics, the school-grade list, a pick (which
    // claims the character).
    UpdateCheck::run(wire, "1.0.0");
    AnimationStatistics::run(wire);
    WebServiceClient client(wire);
    Database characters;
    ASSERT_TRUE(characters.open(home() + "/characters.db", true));
    StrokeListPages::buildSchoolGradeList(client, characters, "School");
    QuietRecorder recorder;
    CharacterPick(client).pick(-27073, recorder);

    QSet<QString> used;
    for (const QString &sql : wire.sqlTexts()) {
        const server::MatchedStatement m = server::matchStatement(sql);
        ASSERT_NE(m.shape, nullptr) << sql.toStdString() << ": " << m.error.toStdString();
        used.insert(QString::fromUtf8(m.shape->name));
    }
    // Nothing the program sent was refused by the service.
    for (const Message &shown : messages.messages)
        EXPECT_FALSE(shown.text.contains("does not run this statement")) << shown.text.toStdString();
    // Every shape in the table belongs to a request of the program; those whose windows are not
    // driven here are named.
    const QSet<QString> notDrivenHere = {"animation: free character", "animation: upload",
                                         "animation: new since", "animation: download since",
                                         "animation: download after"};
    for (const server::StatementShape &shape : server::statementShapes()) {
        const QString name = QString::fromUtf8(shape.name);
        EXPECT_TRUE(used.contains(name) != notDrivenHere.contains(name)) << shape.name;
    }
}
