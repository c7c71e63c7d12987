// The recorder's claim and upload and the animation download, against the stand-in service on
// the loopback address, and the whole loop from a claim to another learner's character database.

#include "strokes/strokeservice.h"

#include "common/ownsettings.h"
#include "common/referencedatabases.h"
#include "platform/clock.h"
#include "service_fixture.h"
#include "strokes/animationdownload.h"
#include "strokes/strokedata.h"
#include "strokes/strokerecorder.h"
#include "strokes/strokesettings.h"
#include "webservice/animationstatistics.h"
#include "webservice/rowsetxml.h"
#include "webservice/serviceconfig.h"
#include "webservice/webserviceclient.h"

#include <QSet>
#include <cstdlib>

using namespace brivola;

namespace {

// Answers every request with a fixed HTTP answer.
class FixedTransport : public HttpTransport {
public:
    FixedTransport(int status, QByteArray body, HttpResponse::Outcome outcome = HttpResponse::Outcome::Completed)
        : m_status(status), m_body(std::move(body)), m_outcome(outcome)
    {
    }
    HttpResponse post(const HttpRequest &, int) override
    {
        ++requests;
        HttpResponse r;
        r.outcome = m_outcome;
        r.status = m_status;
        r.body = m_body;
        return r;
    }
    int requests = 0;

private:
    int m_status;
    QByteArray m_body;
    HttpResponse::Outcome m_outcome;
};

QByteArray resultEnvelope(const QString &result)
{
    return QStringLiteral("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<soap:Body><GetDataResponse xmlns=\"%1\"><GetDataResult>%2</GetDataResult></GetDataResponse>"
                          "</soap:Body></soap:Envelope>")
        .arg(QLatin1String(ServiceConfig::Namespace), result)
        .toUtf8();
}

// One stroke, as the recorder writes it.
const QString kStroke = QStringLiteral("#1PR:40,60;200,60;");

class StrokeServiceTest : public test::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        Clock::setNow(QDateTime(QDate(2026, 3, 7), QTime(18, 5, 9)));
        ASSERT_TRUE(serverSql(QStringLiteral(
                                  "INSERT INTO chinese (chineseid, nummer, kinesisktradikal, summa, taken, strokes, uploaded) VALUES "
                                  "(1, 20013, '2.3', 4, NULL, '', NULL), (2, 19968, '1.0', 1, '2024-01-01', 'old page', "
                                  "'2024-01-01 10:00:00'), (3, 20108, '7.0', 2, NULL, '', NULL), (4, 22269, '31.8', 0, NULL, '', NULL)"))
                        .ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO transl VALUES (1, 'middle'), (2, 'one'), (3, 'two'), (4, 'country')")).ok);
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO pinyin VALUES (1, 'zhong1'), (2, 'yi1'), (3, 'er4'), (4, 'guo2')")).ok);
    }
    void TearDown() override
    {
        Clock::setNow(QDateTime());
        ServiceFixture::TearDown();
    }
    QString serverText(const QString &sql)
    {
        const auto r = serverSql(sql);
        return r.ok && !r.rows.isEmpty() ? r.rows.first().first().toString() : QStringLiteral("<none>");
    }
    // Claims the character for this program folder, as a pick does: an upload needs the claim.
    void claimHere(int nummer)
    {
        const qint64 id = serverCount(QStringLiteral("SELECT chineseid FROM chinese WHERE nummer = %1").arg(nummer));
        ASSERT_TRUE(StrokeService(transport).reserve(id, QStringLiteral("Anna"), clientId)) << nummer;
    }
    test::ForwardingTransport forwarding{transport};
    // The id this program folder's claims are kept for.
    const QString clientId = QStringLiteral("5f0e2a0c9b7d4e1f8a6c3b2d1e0f9a8b");
};

TEST_F(StrokeServiceTest, AClaimTakesTheFreeCharacterWithTheFewestStrokes)
{
    StrokeService service(forwarding);
    const auto claimed = service.claim(QStringLiteral("Anna"), clientId);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->number, 20108); // 19968 is taken, 22269 has no stroke count
    EXPECT_EQ(claimed->chineseid, 3);
    EXPECT_EQ(claimed->translation, QStringLiteral("two"));
    EXPECT_EQ(claimed->pinyin, QStringLiteral("er4"));
    EXPECT_EQ(claimed->radicalText, QStringLiteral("7.0"));
    // The claim's date is the service's own, not this learner's.
    EXPECT_EQ(serverText(QStringLiteral("SELECT taken FROM chinese WHERE chineseid=3")), serverText(QStringLiteral("SELECT date('now')")));
    // The next claim takes the next character, and gives the first back.
    EXPECT_EQ(service.claim(QStringLiteral("Anna"), clientId)->number, 20013);
    EXPECT_EQ(serverText(QStringLiteral("SELECT count(*) FROM chinese WHERE chineseid=3 AND claimant IS NULL")), QStringLiteral("1"));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(StrokeServiceTest, NoFreeCharacterOrNoServiceClaimsNothing)
{
    // Every character is claimed by somebody else, and the claims last.
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET taken='2026-01-01', claimedby='Bo', "
                                         "claimedat=strftime('%s', 'now')")).ok);
    StrokeService service(forwarding);
    EXPECT_FALSE(service.claim(QStringLiteral("Anna"), clientId));
    EXPECT_EQ(forwarding.sqlTexts().size(), 1); // no reservation without a row
    // The learner is told that none is free, rather than nothing happening at all.
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(StrokeServiceTexts::NoneFree)});
    messages.messages.clear();

    forwarding.failAt = {2};
    EXPECT_FALSE(service.claim(QStringLiteral("Anna"), clientId));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("Could not reach the web service")));
}

TEST_F(StrokeServiceTest, ARefusedOrFailedReservationClaimsNothingAndSaysWhy)
{
    const QString refused = QString::fromLatin1(StrokeServiceTexts::ClaimRefused) + QStringLiteral("\r\nThat character is taken already.");
    const QString notReserved = QString::fromLatin1(StrokeServiceTexts::ClaimNotReserved);
    // Another learner reserves the character between this learner's query and reservation.
    forwarding.before = [this](int number) {
        if (number == 2) {
            ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET taken='2026-03-06', claimedby='Bo', "
                                                 "claimedat=strftime('%s', 'now') WHERE chineseid=3")).ok);
        }
    };
    StrokeService service(forwarding);
    EXPECT_FALSE(service.claim(QStringLiteral("Anna"), clientId));
    EXPECT_EQ(messages.texts(), QStringList{refused});
    EXPECT_EQ(serverText(QStringLiteral("SELECT taken FROM chinese WHERE chineseid=3")), QStringLiteral("2026-03-06"));

    // The reservation does not arrive, or its answer is no result.
    forwarding.before = nullptr;
    messages.messages.clear();
    forwarding.failAt = {static_cast<int>(forwarding.requests.size()) + 2};
    EXPECT_FALSE(service.claim(QStringLiteral("Anna"), clientId));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("Could not reach the web service")));
    EXPECT_TRUE(messages.texts().first().endsWith(notReserved));

    messages.messages.clear();
    struct Answers : HttpTransport {
        explicit Answers(HttpTransport &inner) : inner(inner) {}
        HttpResponse post(const HttpRequest &request, int timeoutMs) override
        {
            if (++count == 1)
                return inner.post(request, timeoutMs);
            HttpResponse r; // the reservation: a result, but with an error status
            r.outcome = HttpResponse::Outcome::Completed;
            r.status = 500;
            r.body = resultEnvelope(QString());
            return r;
        }
        HttpTransport &inner;
        int count = 0;
    } errorStatus(transport);
    StrokeService withErrorStatus(errorStatus);
    EXPECT_FALSE(withErrorStatus.claim(QStringLiteral("Anna"), clientId));
    EXPECT_EQ(messages.texts(), QStringList{notReserved});
}

TEST_F(StrokeServiceTest, QuotesInTheNicknameAndTheStrokesArriveUnchanged)
{
    claimHere(20013);
    StrokeService service(forwarding);
    const QString strokes = QStringLiteral("#1PR:1,2;");
    EXPECT_EQ(service.upload(std::int16_t(20013), strokes, QStringLiteral("O'Brien '--"), clientId), StrokeService::Upload::Delivered);
    EXPECT_EQ(messages.last(), QStringLiteral("Your animations have ben delivered"));
    EXPECT_EQ(serverText(QStringLiteral("SELECT madeby FROM chinese WHERE nummer=20013")), QStringLiteral("O'Brien '--"));
    EXPECT_EQ(serverText(QStringLiteral("SELECT strokes FROM chinese WHERE nummer=20013")), AnimationPage::build(strokes));
    EXPECT_EQ(serverText(QStringLiteral("SELECT taken FROM chinese WHERE nummer=20013")), serverText(QStringLiteral("SELECT date('now')")));
    // The upload time is the service's clock in UTC, not this learner's (set to 2026-03-07 18:05:09).
    const QString uploaded = serverText(QStringLiteral("SELECT uploaded FROM chinese WHERE nummer=20013"));
    QDateTime serviceTime = QDateTime::fromString(uploaded, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    serviceTime.setTimeSpec(Qt::UTC);
    EXPECT_LE(std::abs(serviceTime.secsTo(QDateTime::currentDateTimeUtc())), 60) << uploaded.toStdString();
}

TEST_F(StrokeServiceTest, AnUploadIsDeliveredOnlyWhenTheServiceSaysSo)
{
    const QString notSent = QStringLiteral(" Something went wrong and your animations is not send. Try again");
    const QByteArray fault = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>no</faultstring>"
                             "</soap:Fault></soap:Body></soap:Envelope>";
    struct Case {
        const char *what;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"HTTP error with a result", 500, resultEnvelope(QString())},
        {"SOAP fault", 200, fault},
        {"not XML", 200, "<html>proxy error"},
        {"empty answer", 200, ""},
    };
    for (const Case &c : cases) {
        messages.messages.clear();
        FixedTransport fixed(c.status, c.body);
        StrokeService service(fixed);
        EXPECT_EQ(service.upload(std::int16_t(20013), kStroke, QString(), clientId), StrokeService::Upload::Failed) << c.what;
        EXPECT_EQ(messages.last(), c.body == fault ? notSent + QStringLiteral("\r\nno") : notSent) << c.what;
    }
    // A transport failure, and no character at all.
    claimHere(20013);
    forwarding.failAt = {1};
    StrokeService service(forwarding);
    EXPECT_EQ(service.upload(std::int16_t(20013), kStroke, QString(), clientId), StrokeService::Upload::Failed);
    EXPECT_EQ(serverText(QStringLiteral("SELECT strokes FROM chinese WHERE nummer=20013")), QString());
    EXPECT_EQ(service.upload(std::nullopt, kStroke, QString(), clientId), StrokeService::Upload::NoCharacter);
    EXPECT_EQ(messages.last(), QStringLiteral(" no stroke numer avilable"));
    // The upload, which failed before it was sent, and a look at the service's row.
    ASSERT_EQ(forwarding.requests.size(), 2);
    EXPECT_EQ(forwarding.sqlTexts().last(), QStringLiteral("SELECT * from chinese where nummer=20013"));

    // The upload arrived, but its answer was lost on the way back: the service's row shows it.
    messages.messages.clear();
    forwarding.requests.clear();
    forwarding.failAt.clear();
    forwarding.loseAnswerAt = {1};
    EXPECT_EQ(service.upload(std::int16_t(20013), kStroke, QString(), clientId), StrokeService::Upload::Delivered);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(StrokeServiceTexts::Delivered)});
    EXPECT_EQ(forwarding.requests.size(), 2);

    // The stand-in service refuses an upload to a character that has an animation, and says so.
    forwarding.failAt.clear();
    EXPECT_EQ(service.upload(std::int16_t(19968), kStroke, QString(), clientId), StrokeService::Upload::Failed);
    EXPECT_TRUE(messages.last().startsWith(notSent + QStringLiteral("\r\nThat character has an animation already")));
    EXPECT_EQ(serverText(QStringLiteral("SELECT strokes FROM chinese WHERE nummer=19968")), QStringLiteral("old page"));
}

// Other learners' programs can send any text as an animation. The service keeps only a stroke
// animation as the recorder makes it, with strokes a character can hold: anything else is
// refused with the reason and changes nothing, so the character stays free for a real one.
TEST_F(StrokeServiceTest, TheServiceKeepsOnlyStrokeAnimations)
{
    struct Case {
        const char *what;
        QString page;
        const char *reason;
    };
    const Case cases[] = {
        {"the applet followed by nested tables", AnimationPage::build(kStroke) + QStringLiteral("<table><tr><td>").repeated(5000),
         "The page is longer"},
        {"a page of line breaks", QStringLiteral("\r\n").repeated(2500), "The page is not a stroke animation"},
        {"a text of a megabyte", QStringLiteral("junk ").repeated(200000), "The page is longer"},
        {"a stroke of 75,000 points", AnimationPage::build(QStringLiteral("#1PR:") + QStringLiteral("0,0;9999,9999;").repeated(37500)),
         "The page is longer"},
        {"a point off the grid", AnimationPage::build(QStringLiteral("#1PR:0,0;9999,9999;")), "Stroke 1 has the point 9999,9999"},
        {"no strokes", AnimationPage::build(QString()), "The animation has no strokes"},
        // What is checked is what is stored: nothing around a page is passed over.
        {"a page after 1,950,000 line breaks", QString(1950000, QLatin1Char('\n')) + AnimationPage::build(kStroke),
         "The page is longer"},
        {"a page followed by 300,000 no-break spaces", AnimationPage::build(kStroke) + QString(300000, QChar(0xa0)),
         "The page is longer"},
        {"a page followed by a line break", AnimationPage::build(kStroke) + QStringLiteral("\r\n"),
         "The page is not a stroke animation"},
    };
    claimHere(20013);
    for (const Case &c : cases) {
        messages.messages.clear();
        WebServiceClient client(forwarding);
        QString answer;
        const ServiceOutcome outcome = client.request(
            StrokeService::uploadSql(std::int16_t(20013), c.page, QStringLiteral("Mallory"), clientId, Clock::now()), answer);
        EXPECT_FALSE(outcome.ok()) << c.what;
        EXPECT_TRUE(outcome.fault.contains(QString::fromUtf8(c.reason))) << c.what << ": " << outcome.fault.toStdString();
        EXPECT_EQ(serverText(QStringLiteral("SELECT strokes || '|' || madeby || '|' || coalesce(uploaded, '') FROM chinese "
                                            "WHERE nummer=20013")),
                  QStringLiteral("||"))
            << c.what;
    }
    // The recorder's upload of such strokes is refused with the service's reason, and a real
    // animation still fills the character.
    StrokeService service(forwarding);
    EXPECT_EQ(service.upload(std::int16_t(20013), QStringLiteral("#1PR:1,2;#9PR:3,4;"), QStringLiteral("Mallory"), clientId),
              StrokeService::Upload::Failed);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Stroke 2 has tags the recorder does not write"))) << messages.last().toStdString();
    EXPECT_EQ(service.upload(std::int16_t(20013), kStroke, QStringLiteral("Anna"), clientId), StrokeService::Upload::Delivered);
    EXPECT_EQ(serverText(QStringLiteral("SELECT strokes FROM chinese WHERE nummer=20013")), AnimationPage::build(kStroke));
}

class AnimationDownloadTest : public StrokeServiceTest {
protected:
    void SetUp() override
    {
        StrokeServiceTest::SetUp();
        QString error;
        ASSERT_TRUE(settings.open(home() + QStringLiteral("/other-ownsettings.db"), true));
        ASSERT_TRUE(OwnSettings::ensureSchema(settings, &error)) << error.toStdString();
        ASSERT_TRUE(characters.open(home() + QStringLiteral("/other-qrndata.db"), true));
        ASSERT_TRUE(ReferenceDatabases::createSchema(characters, ReferenceDatabases::Kind::Characters, &error))
            << error.toStdString();
        for (int n : {20013, 19968, 20108})
            ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (nummer, teckenkod) VALUES (?, 'x')"), {n}));
    }
    // Rows are set up with a short name in place of their animation: this puts a page of its own
    // in the place of each name on the service, and localAnimation() gives the name back.
    void servePages()
    {
        const auto named = serverSql(QStringLiteral("SELECT DISTINCT strokes FROM chinese WHERE strokes <> ''"));
        ASSERT_TRUE(named.ok);
        for (const QVariantList &row : named.rows) {
            const QString name = row.first().toString();
            if (name.startsWith(QStringLiteral("<applet")))
                continue;
            QString strokes = QStringLiteral("#1PO:");
            for (qsizetype i = 0; i < name.size(); ++i)
                strokes += QStringLiteral("%1,%2;").arg(name.at(i).unicode() % 256).arg(i);
            const QString page = AnimationPage::build(strokes);
            m_names.insert(page, name);
            ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("UPDATE chinese SET strokes = ?1 WHERE strokes = ?2"), {page, name}).ok);
        }
    }
    void reopenService()
    {
        serviceDb.close();
        QString error;
        ASSERT_TRUE(serviceDb.open(home() + QStringLiteral("/service.db"), QStringLiteral("1.0.0"), &error)) << error.toStdString();
    }
    QString localAnimation(int number)
    {
        auto q = characters.query(QStringLiteral("SELECT strokeanimation FROM chinese WHERE nummer=?"), {number});
        const QString page = q && q->next() ? q->value(0).toString() : QStringLiteral("<none>");
        return m_names.value(page, page);
    }
    QHash<QString, QString> m_names;
    Database settings;
    Database characters;
};

TEST_F(AnimationDownloadTest, ANewInstallGetsEverythingAndGoesOnFromTheNewestUploadRead)
{
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='it''s new', uploaded='2025-05-05 05:05:05' WHERE nummer=20013")).ok);
    ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (nummer, strokes, uploaded) VALUES "
                                         "(19968, 'newer page', '2025-06-01 00:00:00'), (30000, 'unknown here', '2025-01-01 00:00:00')")).ok);
    servePages();
    AnimationDownload download(forwarding);
    const auto numbers = download.connectToServer(settings);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->size(), 3); // 19968 twice, listed once
    EXPECT_TRUE(numbers->contains(19968));
    const AnimationDownload::Result result = download.download(settings, characters);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(messages.last(), QStringLiteral("1 animation was not stored: this character database has no such character."));
    EXPECT_EQ(localAnimation(20013), QStringLiteral("it's new"));
    EXPECT_EQ(localAnimation(19968), QStringLiteral("newer page")); // the newest upload stays
    EXPECT_EQ(localAnimation(30000), QStringLiteral("<none>")); // no row was added
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2025-06-01 00:00:00")));

    // Connected again: nothing is newer than the stored time.
    messages.messages.clear();
    const auto again = download.connectToServer(settings);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral(" There are no new animations available"));
    EXPECT_TRUE(download.download(settings, characters).ok); // nothing read: the time stays
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2025-06-01 00:00:00")));

    // An animation that reached the server after the download read its rows, stamped before this
    // machine's time (it was on its way while the answer was, or its learner's clock is behind),
    // is listed and downloaded the next time.
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='late page', uploaded='2025-07-01 00:00:00' WHERE nummer=20108")).ok);
    servePages();
    const auto late = download.connectToServer(settings);
    ASSERT_TRUE(late);
    EXPECT_EQ(*late, QList<std::int16_t>{20108});
    EXPECT_EQ(download.download(settings, characters).written, 1);
    EXPECT_EQ(localAnimation(20108), QStringLiteral("late page"));
}

// Upload times that uploaders' programs wrote before the service stamped uploads itself (in
// their own zones, far in the future, or no time at all) become the service's time when it
// starts: their animations are offered once more, and they never hold back the uploads that
// follow. A stored time in the future that an earlier download left behind asks for everything
// again.
TEST_F(AnimationDownloadTest, OldUploadTimesFromOtherClocksNeverMoveWhereTheNextDownloadGoesOn)
{
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, QStringLiteral("2025-01-01 00:00:00")));
    const QString eightHoursAhead = QDateTime::currentDateTimeUtc().addSecs(8 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='hostile page', uploaded='9999-12-31 23:59:59' WHERE nummer=20013")).ok);
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='honest page', uploaded='2026-03-07 18:00:00' WHERE nummer=19968")).ok);
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='from UTC+8', uploaded='%1' WHERE nummer=20108").arg(eightHoursAhead)).ok);
    ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (nummer, strokes, uploaded) VALUES (30002, 'no time', 'zzzz')")).ok);
    servePages();
    reopenService();
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE uploaded > " BRIVOLA_UPLOAD_STAMP_NOW)), 0);
    EXPECT_EQ(serverText(QStringLiteral("SELECT uploaded FROM chinese WHERE nummer=19968")), QStringLiteral("2026-03-07 18:00:00"));
    waitForTheServicesSecond();

    Clock::setNow(QDateTime()); // this learner's clock is right
    AnimationDownload download(forwarding);
    ASSERT_TRUE(download.connectToServer(settings));
    ASSERT_TRUE(download.download(settings, characters).ok);
    EXPECT_EQ(localAnimation(19968), QStringLiteral("honest page"));
    EXPECT_EQ(localAnimation(20013), QStringLiteral("hostile page"));
    EXPECT_EQ(localAnimation(20108), QStringLiteral("from UTC+8"));
    const QString newest = serverText(QStringLiteral("SELECT max(uploaded) FROM chinese"));
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(newest));
    EXPECT_LT(newest, eightHoursAhead);

    // A time in the future that an earlier download stored asks for everything again, and the
    // download stores a sound time in its place.
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, QStringLiteral("9999-12-31 23:59:59")));
    ASSERT_TRUE(characters.exec(QStringLiteral("UPDATE chinese SET strokeanimation=NULL WHERE nummer=20108")));
    const auto again = download.connectToServer(settings);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->contains(20108));
    EXPECT_EQ(forwarding.sqlTexts().last(), QStringLiteral("SELECT count(*),nummer from chinese where uploaded >'' group by nummer"));
    ASSERT_TRUE(download.download(settings, characters).ok);
    EXPECT_EQ(localAnimation(20108), QStringLiteral("from UTC+8"));
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(newest));
}

// The order of uploads is the service's clock: a learner whose clock runs 14 minutes fast cannot
// move anybody's resume mark past the uploads that follow, and one five hours behind (another
// zone) is offered to learners who downloaded since.
TEST_F(AnimationDownloadTest, UploadsAreOrderedByTheServicesClockWhateverTheUploadersClock)
{
    ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (nummer, teckenkod) VALUES (22269, 'x')")));
    const QDateTime realNow = QDateTime::currentDateTime();
    const auto uploadAt = [&](const QDateTime &uploadersClock, std::int16_t number, const QString &strokes) {
        claimHere(number);
        Clock::setNow(uploadersClock);
        EXPECT_EQ(StrokeService(transport).upload(number, strokes, QStringLiteral("somebody"), clientId),
                  StrokeService::Upload::Delivered);
        Clock::setNow(QDateTime());
        waitForTheServicesSecond();
    };
    Clock::setNow(QDateTime());
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, QDateTime::currentDateTimeUtc().addSecs(-60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));

    uploadAt(realNow.addSecs(14 * 60), 22269, QStringLiteral("#1PR:1,1;"));
    AnimationDownload download(forwarding);
    const auto first = download.connectToServer(settings);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, QList<std::int16_t>{22269});
    ASSERT_TRUE(download.download(settings, characters).ok);

    uploadAt(realNow.addSecs(-5 * 3600), 20108, QStringLiteral("#3PR:2,2;"));
    uploadAt(realNow, 20013, QStringLiteral("#4PR:3,3;"));
    const auto next = download.connectToServer(settings);
    ASSERT_TRUE(next);
    EXPECT_EQ(QSet<std::int16_t>(next->cbegin(), next->cend()), (QSet<std::int16_t>{20108, 20013}));
    ASSERT_TRUE(download.download(settings, characters).ok);
    EXPECT_EQ(localAnimation(20108), AnimationPage::build(QStringLiteral("#3PR:2,2;")));
    EXPECT_EQ(localAnimation(20013), AnimationPage::build(QStringLiteral("#4PR:3,3;")));
}

// However large the uploads, a download finishes: the new animations come in pieces that each fit
// the service's answer, a page too long for a piece is passed over, and the stored time moves
// piece by piece, so a download that breaks off goes on from where it stopped.
TEST_F(AnimationDownloadTest, TwoHugeUploadsNeverStopADownload)
{
    // Two pages of 1.95 million line breaks: each escapes to some 19 MB of answer.
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='before', uploaded='2026-01-01 00:00:00' WHERE nummer=20013")).ok);
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='after', uploaded='2026-01-03 00:00:00' WHERE nummer=19968")).ok);
    servePages();
    const QString huge(1950000, QLatin1Char('\n'));
    ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("UPDATE chinese SET strokes=?1, uploaded='2026-01-02 00:00:00' WHERE nummer IN (20108, 22269)"),
                                         {huge}).ok);
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, QStringLiteral("2025-12-31 00:00:00")));
    AnimationDownload download(forwarding);
    ASSERT_TRUE(download.connectToServer(settings));
    const AnimationDownload::Result result = download.download(settings, characters);
    EXPECT_TRUE(result.ok) << messages.texts().join('|').toStdString();
    EXPECT_EQ(localAnimation(20013), QStringLiteral("before"));
    EXPECT_EQ(localAnimation(19968), QStringLiteral("after"));
    EXPECT_EQ(localAnimation(20108), QString());
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2026-01-03 00:00:00")));
    // The learner is told that two of the listed animations were left out.
    EXPECT_EQ(result.withoutPage, 2);
    EXPECT_TRUE(messages.texts().contains(DownloadTexts::WithoutPage.arg(2)))
        << messages.texts().join('|').toStdString();
}

TEST_F(AnimationDownloadTest, PiecesFollowEachOtherAndTheStoredTimeMovesPieceByPiece)
{
    // Twelve new animations, seven of them uploaded in the same second; an answer holds four rows.
    ASSERT_TRUE(serverSql(QStringLiteral("DELETE FROM chinese")).ok);
    for (int n = 0; n < 12; ++n) {
        const int nummer = 25000 + n;
        ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (nummer, teckenkod) VALUES (?, 'x')"), {nummer}));
        ASSERT_TRUE(serverSql(QStringLiteral("INSERT INTO chinese (chineseid, nummer, strokes, uploaded) VALUES (%1, %2, 'page %3', '%4')")
                                  .arg(100 - n)
                                  .arg(nummer)
                                  .arg(n)
                                  .arg(n < 7 ? QStringLiteral("2026-02-01 10:00:00") : QStringLiteral("2026-02-02 10:00:%1").arg(n, 2, 10, QLatin1Char('0'))))
                        .ok);
    }
    servePages();
    // Connecting lists every character at once; the download's answers hold four rows.
    const auto connectThenFourRowsAnAnswer = [this](AnimationDownload &download) {
        serviceDb.setLimits({});
        const bool connected = download.connectToServer(settings).has_value();
        server::ServiceDatabase::Limits limits;
        limits.answerRows = 4;
        serviceDb.setLimits(limits);
        return connected;
    };
    const auto stored = [this] {
        int count = 0;
        for (int n = 0; n < 12; ++n)
            count += localAnimation(25000 + n) == QStringLiteral("page %1").arg(n);
        return count;
    };

    // The third piece does not arrive: the two before it stay stored, and the stored time is the
    // newest one whose rows all came (the first second's seven rows came in the first two pieces).
    AnimationDownload download(forwarding);
    ASSERT_TRUE(connectThenFourRowsAnAnswer(download));
    forwarding.failAt = {static_cast<int>(forwarding.requests.size()) + 3};
    EXPECT_FALSE(download.download(settings, characters).ok);
    EXPECT_EQ(stored(), 8);
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2026-02-01 10:00:00")));
    const QStringList sent = forwarding.sqlTexts();
    EXPECT_EQ(sent.at(sent.size() - 2),
              QStringLiteral("SELECT * from chinese where uploaded >'2026-02-01 10:00:00' or (uploaded ='2026-02-01 10:00:00' "
                             "and chineseid >97) order by uploaded, chineseid"));

    // The next download goes on from there and gets the rest.
    forwarding.failAt.clear();
    ASSERT_TRUE(connectThenFourRowsAnAnswer(download));
    EXPECT_TRUE(download.download(settings, characters).ok);
    EXPECT_EQ(stored(), 12);
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2026-02-02 10:00:11")));

    // Pieces are bounded by size too: pages that escape to much more than they hold come a few
    // to an answer, and a page too long for any piece comes without its text.
    // An answer of 256 KB: a page of up to 2,621 characters fits a piece, and ten of these fill it.
    server::ServiceDatabase::Limits limits;
    limits.answerBytes = 256 * 1024;
    serviceDb.setLimits(limits);
    const QString longPage = QStringLiteral("#1PR:") + QString(2590, QLatin1Char('<'));
    for (int n = 0; n < 12; ++n)
        ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("UPDATE chinese SET strokes=?1, uploaded='2026-02-03 10:00:00' WHERE nummer=?2"),
                                             {n == 5 ? QString(20000, QLatin1Char('<')) : longPage + QString::number(n), 25000 + n}).ok);
    forwarding.requests.clear();
    ASSERT_TRUE(download.connectToServer(settings));
    EXPECT_TRUE(download.download(settings, characters).ok);
    EXPECT_EQ(forwarding.requests.size(), 4); // connect, two pieces, and the empty one after them
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2026-02-03 10:00:00")));
    EXPECT_EQ(localAnimation(25005), QStringLiteral("page 5")); // too long: passed over
}

// Rows the service stored before it checked uploads, or that another service sends: only stroke
// animations reach the character database; the others are counted and the learner is told why,
// and those characters keep the animations they had.
TEST_F(AnimationDownloadTest, OnlyStrokeAnimationsReachTheCharacterDatabase)
{
    const QString shipped = AnimationPage::build(QStringLiteral("#1PO:10,140;280,140;"));
    ASSERT_TRUE(characters.exec(QStringLiteral("UPDATE chinese SET strokeanimation=? WHERE nummer=20013"), {shipped}));
    const QString tables = AnimationPage::build(kStroke) + QStringLiteral("<table><tr><td>").repeated(5000);
    ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("UPDATE chinese SET strokes=?1, uploaded='2025-05-05 05:05:05' WHERE nummer=20013"),
                                         {tables})
                    .ok);
    ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("UPDATE chinese SET strokes=?1, uploaded='2025-05-06 05:05:05' WHERE nummer=20108"),
                                         {QStringLiteral("\n").repeated(20000)})
                    .ok);
    ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("UPDATE chinese SET strokes=?1, uploaded='2025-05-07 05:05:05' WHERE nummer=19968"),
                                         {AnimationPage::build(kStroke)})
                    .ok);
    AnimationDownload download(forwarding);
    ASSERT_TRUE(download.connectToServer(settings));
    const AnimationDownload::Result result = download.download(settings, characters);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.refused, 2);
    EXPECT_EQ(localAnimation(20013), shipped);
    EXPECT_EQ(localAnimation(20108), QString());
    EXPECT_EQ(localAnimation(19968), AnimationPage::build(kStroke));
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("2 downloads were not stored"))) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("The page is longer than a stroke animation can be")));
    // The refused ones are not offered again.
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2025-05-07 05:05:05")));
}

// Other learners' animations never take the place of one that comes with the program: a download
// fills the characters that have none, and replaces only what an earlier download brought.
TEST_F(AnimationDownloadTest, AnimationsThatComeWithTheProgramStay)
{
    const QString shipped = AnimationPage::build(QStringLiteral("#1PO:10,140;280,140;#1PO:10,200;280,200;"));
    ASSERT_TRUE(characters.exec(QStringLiteral("UPDATE chinese SET strokeanimation=? WHERE nummer=20108"), {shipped}));
    const QString scribble = AnimationPage::build(QStringLiteral("#1PR:5,5;6,6;"));
    for (int nummer : {20108, 20013})
        ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("UPDATE chinese SET strokes=?1, uploaded='2025-05-05 05:05:05' "
                                                            "WHERE nummer=?2"),
                                             {scribble, nummer})
                        .ok);
    AnimationDownload download(forwarding);
    ASSERT_TRUE(download.connectToServer(settings));
    AnimationDownload::Result result = download.download(settings, characters);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.shippedKept, 1);
    EXPECT_EQ(localAnimation(20108), shipped);
    EXPECT_EQ(localAnimation(20013), scribble);
    EXPECT_TRUE(messages.texts().contains(DownloadTexts::ShippedKept.arg(1)))
        << messages.texts().join('|').toStdString();

    // A newer upload replaces what the download brought; the shipped one still stays.
    const QString better = AnimationPage::build(kStroke);
    for (int nummer : {20108, 20013})
        ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("UPDATE chinese SET strokes=?1, uploaded='2025-06-06 06:06:06' "
                                                            "WHERE nummer=?2"),
                                             {better, nummer})
                        .ok);
    ASSERT_TRUE(download.connectToServer(settings));
    result = download.download(settings, characters);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(localAnimation(20108), shipped);
    EXPECT_EQ(localAnimation(20013), better);
}

// What a download leaves out is counted, and each count is said as it reads for one row and for
// several: rows for characters this database lacks, for characters whose animation comes with the
// program, rows handed out without their page and rows that are no stroke animation.
TEST_F(AnimationDownloadTest, WhatADownloadLeavesOutIsToldRightForOneAndForMany)
{
    const QString shipped = AnimationPage::build(QStringLiteral("#1PO:10,140;280,140;"));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (nummer, teckenkod, strokeanimation) VALUES (?, 'x', ?)"),
                                    {26000 + i, shipped}));
    // An answer of 256 KB: a page of 20,000 "<" escapes to more than that and comes without it.
    server::ServiceDatabase::Limits limits;
    limits.answerBytes = 256 * 1024;
    serviceDb.setLimits(limits);
    struct Case {
        int rowsOfEachKind;
        QStringList told; // in the order the download tells them; the refusal's reason follows
    };
    const Case cases[] = {
        {1,
         {QStringLiteral("1 animation was not stored: this character database has no such character."),
          QStringLiteral("1 download was not stored: that character keeps the animation that comes with the program."),
          QStringLiteral("1 of the listed animations was left out: the service handed it out without its page, as it is "
                         "longer than one of its answers may carry."),
          QStringLiteral("1 download was not stored, as it is not a stroke animation a character can hold; that character "
                         "keeps the animation it had. ")}},
        {2,
         {QStringLiteral("2 animations were not stored: this character database has no such characters."),
          QStringLiteral("2 downloads were not stored: those characters keep the animations that come with the program."),
          QStringLiteral("2 of the listed animations were left out: the service handed them out without their page, as it "
                         "is longer than one of its answers may carry."),
          QStringLiteral("2 downloads were not stored, as they are not stroke animations a character can hold; those "
                         "characters keep the animations they had. ")}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(serverSql(QStringLiteral("DELETE FROM chinese")).ok);
        for (int i = 0; i < c.rowsOfEachKind; ++i) {
            const QString page = AnimationPage::build(QStringLiteral("#1PR:%1,5;").arg(i + 1));
            const QVariantList rows[4] = {{30000 + i, page}, {26000 + i, page}, {31000 + i, QString(20000, QLatin1Char('<'))},
                                          {32000 + i, QStringLiteral("not a page")}};
            for (const QVariantList &row : rows)
                ASSERT_TRUE(serviceDb.executeTrusted(QStringLiteral("INSERT INTO chinese (nummer, strokes, uploaded) "
                                                                    "VALUES (?1, ?2, '2026-04-04 04:04:04')"),
                                                     row)
                                .ok);
        }
        ASSERT_TRUE(StrokeSettings::setLastPost(settings, QStringLiteral("2026-01-01 00:00:00")));
        messages.messages.clear();
        AnimationDownload download(forwarding);
        ASSERT_TRUE(download.connectToServer(settings));
        EXPECT_TRUE(download.download(settings, characters).ok);
        const QStringList texts = messages.texts();
        ASSERT_EQ(texts.size(), 4) << texts.join('|').toStdString();
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(texts.at(m), c.told.at(m));
        EXPECT_EQ(texts.at(3), c.told.at(3) + AnimationPage::fault(QStringLiteral("not a page")));
    }
}

// The resume mark holds the service's time, and is compared with the service's clock (the Date
// of its answer), never this machine's: a learner whose clock is 20 minutes behind the service
// goes on from the mark, and a mark ahead of the service asks for everything again.
TEST_F(AnimationDownloadTest, TheResumeMarkIsComparedWithTheServicesClock)
{
    Clock::setNow(QDateTime());
    const QDateTime serviceNow = QDateTime::currentDateTimeUtc();
    const auto stamp = [](const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='older', uploaded='%1' WHERE nummer=20013")
                              .arg(stamp(serviceNow.addSecs(-3600))))
                    .ok);
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='newer', uploaded='%1' WHERE nummer=20108")
                              .arg(stamp(serviceNow.addSecs(-60))))
                    .ok);
    servePages();
    const QString mark = stamp(serviceNow.addSecs(-120));

    // This machine's clock is 20 minutes behind the service's: the mark is used as it stands.
    Clock::setNow(QDateTime::currentDateTime().addSecs(-20 * 60));
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, mark));
    AnimationDownload download(forwarding);
    auto listed = download.connectToServer(settings);
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, QList<std::int16_t>{20108});
    EXPECT_EQ(download.stamp(), mark);

    // A mark ten minutes ahead of the service (which this machine's clock, 15 minutes fast, would
    // have let stand) would miss every upload until then: everything is asked for again.
    Clock::setNow(QDateTime::currentDateTime().addSecs(15 * 60));
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, stamp(serviceNow.addSecs(10 * 60))));
    listed = download.connectToServer(settings);
    ASSERT_TRUE(listed);
    EXPECT_EQ(QSet<std::int16_t>(listed->cbegin(), listed->cend()), (QSet<std::int16_t>{20013, 20108, 19968}));
    EXPECT_EQ(download.stamp(), QString());
    EXPECT_EQ(forwarding.sqlTexts().last(), QStringLiteral("SELECT count(*),nummer from chinese where uploaded >'' group by nummer"));
}

// The service's clock may be far from this machine's (it runs elsewhere): the mark is measured
// against the service's alone. Here the service's clock is two days behind this machine's, and a
// mark ten minutes ahead of the service (long past by this machine's clock) asks for everything.
TEST_F(AnimationDownloadTest, TheResumeMarkIsNotComparedWithThisMachinesClock)
{
    Clock::setNow(QDateTime());
    const qint64 serviceNow = QDateTime::currentSecsSinceEpoch() - 2 * 24 * 3600;
    serviceDb.setClock([serviceNow] { return serviceNow; });
    const auto stamp = [serviceNow](qint64 secondsFromNow) {
        return QDateTime::fromSecsSinceEpoch(serviceNow + secondsFromNow, Qt::UTC)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='older', uploaded='%1' WHERE nummer=20013").arg(stamp(-3600))).ok);
    ASSERT_TRUE(serverSql(QStringLiteral("UPDATE chinese SET strokes='newer', uploaded='%1' WHERE nummer=20108").arg(stamp(-60))).ok);
    servePages();

    // A mark behind the service's clock stands.
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, stamp(-120)));
    AnimationDownload download(forwarding);
    auto listed = download.connectToServer(settings);
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, QList<std::int16_t>{20108});
    EXPECT_EQ(download.stamp(), stamp(-120));

    ASSERT_TRUE(StrokeSettings::setLastPost(settings, stamp(10 * 60)));
    listed = download.connectToServer(settings);
    ASSERT_TRUE(listed);
    EXPECT_EQ(QSet<std::int16_t>(listed->cbegin(), listed->cend()), (QSet<std::int16_t>{20013, 20108, 19968}));
    EXPECT_EQ(download.stamp(), QString());

    // Claims and uploads go by the same clock.
    claimHere(22269);
    EXPECT_EQ(StrokeService(transport).upload(std::int16_t(22269), kStroke, QStringLiteral("Anna"), clientId),
              StrokeService::Upload::Delivered);
    EXPECT_EQ(serverText(QStringLiteral("SELECT uploaded FROM chinese WHERE nummer=22269")), stamp(0));
    EXPECT_EQ(serverText(QStringLiteral("SELECT taken FROM chinese WHERE nummer=22269")), stamp(0).left(10));
}

TEST_F(AnimationDownloadTest, AFailedRequestKeepsTheStoredTime)
{
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, QStringLiteral("2023-01-01 00:00:00")));
    AnimationDownload download(forwarding);
    ASSERT_TRUE(download.connectToServer(settings));
    EXPECT_EQ(download.stamp(), QStringLiteral("2023-01-01 00:00:00"));
    forwarding.failAt = {2};
    EXPECT_FALSE(download.download(settings, characters).ok);
    EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2023-01-01 00:00:00")));
    EXPECT_EQ(localAnimation(19968), QString());
    // A quote in the time cannot change the statement (a stored time that is no time is not
    // even asked with: everything is asked for again).
    EXPECT_EQ(AnimationDownload::listSql(QStringLiteral("2023' or 1=1 --")),
              QStringLiteral("SELECT count(*),nummer from chinese where uploaded >'2023'' or 1=1 --' group by nummer"));
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, QStringLiteral("2023' or 1=1 --")));
    ASSERT_TRUE(download.connectToServer(settings));
    EXPECT_EQ(forwarding.sqlTexts().last(), QStringLiteral("SELECT count(*),nummer from chinese where uploaded >'' group by nummer"));
}

// Whatever comes back instead of a usable answer, a claim reserves nothing and a download
// stores nothing and keeps the time of the last one; the learner is told, except that an empty
// rowset just means nothing is there.
TEST_F(AnimationDownloadTest, AnswersThatAreNoUsableRowsetChangeNothing)
{
    const QString emptyRowset = RowsetXml::write({{QStringLiteral("nummer"), FieldType::Integer}, {QStringLiteral("strokes")},
                                                  {QStringLiteral("chineseid"), FieldType::Integer}},
                                                 {});
    struct Case {
        const char *what;
        HttpResponse::Outcome outcome;
        int status;
        QByteArray body;
        bool told;
    };
    const Case cases[] = {
        {"time-out", HttpResponse::Outcome::TimedOut, 0, QByteArray(), true},
        {"not XML", HttpResponse::Outcome::Completed, 200, "<html>gateway", true},
        {"a result that is no rowset", HttpResponse::Outcome::Completed, 200, resultEnvelope(QStringLiteral("gibberish")), true},
        {"an empty rowset", HttpResponse::Outcome::Completed, 200, resultEnvelope(emptyRowset.toHtmlEscaped()), false},
    };
    ASSERT_TRUE(StrokeSettings::setLastPost(settings, QStringLiteral("2023-01-01 00:00:00")));
    for (const Case &c : cases) {
        messages.messages.clear();
        FixedTransport fixed(c.status, c.body, c.outcome);
        StrokeService service(fixed);
        EXPECT_FALSE(service.claim(QStringLiteral("Anna"), clientId)) << c.what;
        EXPECT_EQ(fixed.requests, 1) << c.what; // no reservation
        ASSERT_EQ(messages.messages.size(), 1) << c.what; // why, or that no character is free
        EXPECT_EQ(messages.last() == QString::fromLatin1(StrokeServiceTexts::NoneFree), !c.told) << c.what;
        messages.messages.clear();

        AnimationDownload download(fixed);
        const auto listed = download.connectToServer(settings);
        EXPECT_EQ(listed.has_value(), !c.told) << c.what;
        EXPECT_EQ(download.download(settings, characters).written, 0) << c.what;
        if (c.told) { // an empty rowset is a download of nothing, which counts as done
            EXPECT_EQ(StrokeSettings::lastPost(settings), std::optional<QString>(QStringLiteral("2023-01-01 00:00:00"))) << c.what;
        }
        EXPECT_FALSE(messages.messages.isEmpty()) << c.what;
    }
    EXPECT_EQ(serverCount(QStringLiteral("SELECT count(*) FROM chinese WHERE taken IS NOT NULL")), 1);
}

TEST_F(AnimationDownloadTest, ARecordedAnimationReachesAnotherLearner)
{
    // Claim, record three strokes, upload.
    StrokeService service(forwarding);
    const auto claimed = service.claim(QStringLiteral("Anna"), clientId);
    ASSERT_TRUE(claimed);
    StrokeRecorder recorder;
    recorder.claimed(claimed->number);
    const QChar directions[3] = {u'1', u'3', u'4'};
    for (int s = 0; s < 3; ++s) {
        recorder.chooseDirection(directions[s]);
        ASSERT_TRUE(recorder.startStroke());
        recorder.press(16 * (s + 1), 32);
        recorder.press(16 * (s + 1), 160);
        recorder.endStroke();
        recorder.acceptStroke(recorder.dataBox());
    }
    recorder.testCharacter();
    ASSERT_EQ(service.upload(recorder.character(), recorder.strokeData(), QStringLiteral("Anna"), clientId), StrokeService::Upload::Delivered);
    recorder.uploadDelivered();

    // Another learner downloads it, once the second of its upload is over.
    waitForTheServicesSecond();
    AnimationDownload download(forwarding);
    ASSERT_TRUE(download.connectToServer(settings));
    ASSERT_TRUE(download.download(settings, characters).ok);
    const auto played = AnimationPage::read(localAnimation(claimed->number));
    ASSERT_TRUE(played);
    EXPECT_EQ(played->strokes.size(), 3);
    EXPECT_EQ(played->strokes.at(1).direction, QChar(u'3'));

    // The statistics count it.
    const QStringList lines = AnimationStatistics::run(forwarding);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("= 1 out of"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Anna")));
}

} // namespace
