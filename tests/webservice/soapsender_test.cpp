/*
 * Checks how SOAP requests are built, sent and answered, with a fake transport in place of the
 * network. A test scripts the reply through `transport.handler`, drives either `WebServiceClient`
 * or a bare `SOAPSender`, and then inspects the recorded request and the resulting text or
 * outcome. The client takes its host from `shared().ServerIP`, so that must be set before
 * `request()`, whereas tests on the sender give it an address themselves where one matters.
 * Envelopes are compared as whole strings, which makes attribute order, escaping and namespace
 * declarations part of what is pinned down.
 */
#include "platform/http.h"
#include "common/sharedstate.h"
#include "testenv.h"
#include "webservice/serviceconfig.h"
#include "webservice/soapsender.h"
#include "webservice/webserviceclient.h"

#include <QXmlStreamReader>
#include <stdexcept>

using namespace brivola;

namespace {
const QString kNs = QLatin1String(ServiceConfig::Namespace);
const QString kEnvelopeStart = QStringLiteral(
    "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">");

// The text of select_sql as an XML reader sees it on the other side.
QString sqlOnTheWire(const QByteArray &body)
{
    QXmlStreamReader r(body);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("select_sql") && r.namespaceUri() == kNs)
            return r.readElementText();
    }
    return QStringLiteral("<none>");
}
} // namespace

class WebServiceRequestTest : public test::TestEnv {
protected:
    // Rebuilt for each test along with the fixture. While no handler is set, a send fails with
    // "Connection refused", which the failure tests rely on.
    FakeHttpTransport transport;
};

TEST_F(WebServiceRequestTest, RequestBytesHeadersAndEnvelope)
{
    shared().ServerIP = QStringLiteral("example.host:8080");
    transport.handler = [](const HttpRequest &) { return FakeHttpTransport::answer("<a/>"); };
    QString answer;
    WebServiceClient(transport).request(QStringLiteral("SELECT a<b & c>d"), answer);

    // Stops the test here if nothing was sent, because `first()` on an empty list is not allowed.
    ASSERT_EQ(transport.requests.size(), 1);
    const HttpRequest &req = transport.requests.first();
    EXPECT_EQ(req.url, QStringLiteral("http://example.host:8080/chatt/proceed.asmx"));
    ASSERT_EQ(req.headers.size(), 2);
    EXPECT_EQ(req.headers.at(0).first, QByteArray("SOAPAction"));
    // The action value includes its own double quotes, and the method name follows the namespace
    // with nothing put between them.
    EXPECT_EQ(req.headers.at(0).second, ('"' + kNs + "GetData\"").toUtf8());
    EXPECT_EQ(req.headers.at(1).first, QByteArray("Content-Type"));
    EXPECT_EQ(req.headers.at(1).second, QByteArray("text/xml;charset=utf-8"));
    // The `>` in the SQL is expected as `&gt;` as well, although XML would accept it bare in this
    // position.
    EXPECT_EQ(QString::fromUtf8(req.body),
              kEnvelopeStart + "<soap:Body><GetData xmlns=\"" + kNs
                  + "\"><select_sql>SELECT a&lt;b &amp; c&gt;d</select_sql></GetData></soap:Body></soap:Envelope>");
    EXPECT_EQ(sqlOnTheWire(req.body), QStringLiteral("SELECT a<b & c>d"));
    EXPECT_EQ(transport.timeouts.first(), ServiceConfig::TimeoutMs);
}

TEST_F(WebServiceRequestTest, ChineseAndTonemarksTravelAsUtf8)
{
    const QString sql = QStringLiteral("select * from t where a='\u4E2D\u963F' and p='n\u01D0 h\u01CEo'");
    SOAPSender s;
    s.BeginBodyPart("GetData", kNs);
    s.BeginElement("select_sql", kNs);
    s.WriteText(sql);
    s.EndElement();
    s.EndBodyPart();
    s.ServiceUrl("http://h/chatt/proceed.asmx");
    transport.handler = [](const HttpRequest &) { return FakeHttpTransport::answer("ok \xE4\xB8\xAD"); };
    ASSERT_TRUE(s.Send(transport, 1000));
    // Looks for the raw UTF-8 bytes, so writing the characters as numeric references such as
    // `&#x4E2D;` would fail here even though the reader below would still decode them.
    EXPECT_TRUE(transport.requests.first().body.contains(sql.toUtf8()));
    EXPECT_EQ(sqlOnTheWire(transport.requests.first().body), sql);
    // The three bytes E4 B8 AD of the reply must decode to the single character U+4E2D.
    EXPECT_EQ(s.GetResponseString(), QStringLiteral("ok \u4E2D"));
}

TEST_F(WebServiceRequestTest, ResponseTextLifecycle)
{
    SOAPSender s;
    EXPECT_TRUE(s.GetResponseString().isEmpty());
    // A transport failure leaves the previous answer.
    QString error;
    EXPECT_FALSE(s.Send(transport, 1000, &error));
    EXPECT_EQ(error, QStringLiteral("Connection refused"));
    EXPECT_TRUE(s.GetResponseString().isEmpty());
    // Any completed answer becomes the response text, an error page included.
    transport.handler = [](const HttpRequest &) { return FakeHttpTransport::answer("<html>oops</html>", 500); };
    // True means that an answer arrived, not that the service succeeded: status 500 counts as
    // well.
    EXPECT_TRUE(s.Send(transport, 1000));
    EXPECT_EQ(s.GetResponseString(), QStringLiteral("<html>oops</html>"));
    transport.handler = nullptr;
    EXPECT_FALSE(s.Send(transport, 1000));
    EXPECT_EQ(s.GetResponseString(), QStringLiteral("<html>oops</html>"));
    // A new envelope keeps the answer, action and address but empties the body.
    s.SoapAction("\"x\"");
    s.ServiceUrl("http://h/");
    // Opened so that the new envelope has a part to discard; otherwise the `partOpen()` check
    // below would prove nothing.
    s.BeginBodyPart("GetData", kNs);
    s.CreateSOAPEnvelope();
    EXPECT_FALSE(s.partOpen());
    EXPECT_EQ(s.GetRequestString(), kEnvelopeStart + "<soap:Body/></soap:Envelope>");
    EXPECT_EQ(s.GetResponseString(), QStringLiteral("<html>oops</html>"));
    EXPECT_EQ(s.SoapAction(), QStringLiteral("\"x\""));
    EXPECT_EQ(s.ServiceUrl(), QStringLiteral("http://h/"));
}

TEST_F(WebServiceRequestTest, PartsAndElementsBuildAsDescribed)
{
    SOAPSender s;
    s.BeginElement("ignored", kNs); // no part open: nothing happens
    s.WriteText("ignored");
    s.BeginBodyPart("GetData", kNs);
    s.BeginElement("select_sql", kNs);
    s.WriteText("one");
    s.WriteText("two"); // replaces
    s.AddAttribute("a:kind", "urn:a", "x\"y");
    s.EndElement();     // back at the part root
    s.BeginElement("second", kNs);
    s.EndElement();
    s.EndElement();     // unbalanced: leaves no current element instead of failing
    s.WriteText("ignored");
    s.BeginBodyPart("Other", "urn:other"); // closes the first part, which stays in the body
    s.EndBodyPart();
    s.BeginElement("ignored", kNs);
    s.WriteText("ignored");
    // "one" is missing because the second write replaced it, and `second` stands beside select_sql
    // because `EndElement` had moved back to the part root. None of the "ignored" writes leaves a
    // trace.
    EXPECT_EQ(s.GetRequestString(),
              kEnvelopeStart + "<soap:Body><GetData xmlns=\"" + kNs
                  + "\"><select_sql xmlns:a=\"urn:a\" a:kind=\"x&quot;y\">two</select_sql><second/></GetData>"
                    "<Other xmlns=\"urn:other\"/></soap:Body></soap:Envelope>");
}

TEST_F(WebServiceRequestTest, WriteXmlParsesOrRefuses)
{
    SOAPSender s;
    QString error;
    EXPECT_FALSE(s.WriteBodyXml("<unclosed>", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(s.WriteBodyXml("<x xmlns=\"urn:x\"><y>1</y></x>"));
    s.BeginBodyPart("P", "urn:p");
    // A refused fragment adds nothing to the open part, so `z` ends up as the only child of P.
    EXPECT_FALSE(s.WriteXml("not xml"));
    EXPECT_TRUE(s.WriteXml("<z/>"));
    // `z` was parsed on its own and belongs to no namespace. Inside P it needs `xmlns=""`, or a
    // reader would place it in urn:p.
    EXPECT_EQ(s.GetRequestString(), kEnvelopeStart
                                        + "<soap:Body><x xmlns=\"urn:x\"><y>1</y></x><P xmlns=\"urn:p\"><z xmlns=\"\"/></P>"
                                          "</soap:Body></soap:Envelope>");
}

TEST(StackTest, PushPeekPopCount)
{
    Stack st;
    EXPECT_EQ(st.Count(), 0);
    EXPECT_THROW(st.Peek(), std::out_of_range);
    EXPECT_THROW(st.Pop(), std::out_of_range);
    auto a = XmlElement::create("a");
    auto b = XmlElement::create("b");
    st.Push(a);
    st.Push(b);
    EXPECT_EQ(st.Count(), 2);
    // Peek leaves the element in place, which is why the Pop that follows returns `b` again.
    EXPECT_EQ(st.Peek(), b);
    EXPECT_EQ(st.Pop(), b);
    EXPECT_EQ(st.Pop(), a);
    EXPECT_EQ(st.Count(), 0);
}

TEST_F(WebServiceRequestTest, FailuresBecomeOutcomes)
{
    struct Case {
        const char *name;
        QString host;
        std::function<HttpResponse(const HttpRequest &)> handler;
        ServiceOutcome::Status status;
        // Left empty where only the start of the message is checked.
        QString message;
    };
    // The time-out case captures this by reference, so it has to outlive the loop that runs the
    // handlers.
    HttpResponse timeout;
    timeout.outcome = HttpResponse::Outcome::TimedOut;
    const QList<Case> cases = {
        {"no host", "", nullptr, ServiceOutcome::Status::NoHost, QLatin1String(WebServiceTexts::NoHost)},
        {"refused", "h", nullptr, ServiceOutcome::Status::TransportFailed,
         QString::fromLatin1(WebServiceTexts::Unreachable).arg("h", "Connection refused")},
        {"time-out", "h", [&](const HttpRequest &) { return timeout; }, ServiceOutcome::Status::TimedOut,
         QString::fromLatin1(WebServiceTexts::TimedOut).arg("h").arg(30)},
        {"fault", "h",
         [](const HttpRequest &) {
             return FakeHttpTransport::answer("<s:Envelope xmlns:s='urn:s'><s:Body><s:Fault><faultstring>no such table"
                                              "</faultstring></s:Fault></s:Body></s:Envelope>",
                                              500);
         },
         ServiceOutcome::Status::NoResult, QLatin1String(WebServiceTexts::NoResult) + "\r\nno such table"},
        // A busy service ran nothing and says so: not a matter of the learner's connection.
        {"busy", "h",
         [](const HttpRequest &) {
             // The fault has the same shape as in the case before; status 503 instead of 500 is
             // what turns NoResult into Busy. The fault text becomes the second argument of the
             // message.
             return FakeHttpTransport::answer("<s:Envelope xmlns:s='urn:s'><s:Body><s:Fault><faultstring>Busy now."
                                              "</faultstring></s:Fault></s:Body></s:Envelope>",
                                              503);
         },
         ServiceOutcome::Status::Busy, QString::fromLatin1(WebServiceTexts::Busy).arg("h", "Busy now.")},
        {"busy without a reason", "h", [](const HttpRequest &) { return FakeHttpTransport::answer("<html>busy</html>", 503); },
         ServiceOutcome::Status::Busy, QString::fromLatin1(WebServiceTexts::Busy).arg("h", WebServiceTexts::BusyNoReason)},
        {"not a rowset", "h",
         [](const HttpRequest &) { return FakeHttpTransport::answer("<r><GetDataResult>&lt;html/&gt;</GetDataResult></r>"); },
         ServiceOutcome::Status::BadRowset, {}},
    };
    for (const Case &c : cases) {
        // The first two cases both have no handler and differ only in the host, so an empty host
        // must be reported as NoHost rather than as a refused connection.
        shared().ServerIP = c.host;
        transport.handler = c.handler;
        // The answer and the recordset start out filled, so that leftovers from before the call
        // would show up in the checks below.
        QString answer = "old";
        Recordset rows({{"a"}}, {{1}});
        const ServiceOutcome out = WebServiceClient(transport).request("SELECT 1", answer, &rows);
        EXPECT_EQ(out.status, c.status) << c.name;
        if (!c.message.isEmpty())
            EXPECT_EQ(out.message, c.message) << c.name;
        else
            EXPECT_TRUE(out.message.startsWith("An error occurred in XML2Vnt: \r\n")) << c.name;
        EXPECT_FALSE(rows.isOpen()) << c.name;
        // With BadRowset an answer did arrive and only its content was unusable, so the text is
        // not required to be empty there.
        if (c.status != ServiceOutcome::Status::BadRowset) {
            EXPECT_TRUE(answer.isEmpty()) << c.name;
        }
    }
}
