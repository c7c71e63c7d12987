// One rule for writing text into XML, kept by every writer: the requests brivola sends, the
// stand-in service's answers and faults, and the rowset list files. What XML 1.0 can hold comes
// back from the reader as it was written; what it cannot hold comes back as a space.
#include "service_fixture.h"
#include "common/worddatabase.h"
#include "webservice/listexchange.h"
#include "webservice/rowsetxml.h"
#include "webservice/webserviceclient.h"
#include "webservice/xmlelement.h"
#include "webservice/xmlescape.h"
#include "webservice/xmltranslations.h"

using namespace brivola;

namespace {

struct RoundTrip {
    const char *name;
    QString written;
    QString read;       // what a reader gets back
    bool stored = true; // whether a list in SQLite keeps it as written (SQLite itself replaces
                        // unpaired surrogates and U+FFFE, U+FFFF)
};

QString units(std::initializer_list<char16_t> list)
{
    QString out;
    for (char16_t u : list)
        out += QChar(u);
    return out;
}

const QList<RoundTrip> &roundTrips()
{
    static const QList<RoundTrip> cases = {
        {"markup", "a & b < c > d ]]> e", "a & b < c > d ]]> e"},
        {"quotes", "it's \"quoted\"", "it's \"quoted\""},
        {"line ends and tabs", "one\r\ntwo\rthree\nfour\tfive", "one\r\ntwo\rthree\nfour\tfive"},
        {"other control characters", units({u'a', 0x0, 0x1, 0x8, 0xB, 0xC, 0xE, 0x1F, u'z'}), "a       z"},
        {"allowed beyond ASCII", units({0x7F, 0x85, 0xA0, 0x4E2D, 0xFFFD}), units({0x7F, 0x85, 0xA0, 0x4E2D, 0xFFFD})},
        {"non-characters", units({u'x', 0xFFFE, 0xFFFF, u'y'}), "x  y", false},
        {"a pair beyond the basic plane", QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\xA0\x80\x80"),
         QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\xA0\x80\x80")},
        {"unpaired surrogates", units({u'a', 0xD800, u'b', 0xDC00, u'c', 0xDC00, 0xD800, u'd', 0xD83D}), "a b c  d ", false},
    };
    return cases;
}

} // namespace

// The written forms: entities for markup, references for what a reader would change (line ends
// and tabs in an attribute, a carriage return anywhere), quotes only in an attribute, and a space
// for what XML cannot hold. The forms are those the list files have always been written with.
TEST(XmlEscapeTest, EachPlaceGetsTheFormsItNeeds)
{
    const QString text = QString::fromUtf8("<a & 'b' \"c\">\r\n\t") + QChar(0x1) + QChar(0xFFFF) + QString::fromUtf8("\u4e2d");
    EXPECT_EQ(Xml::escape(text, Xml::Place::Text), QString::fromUtf8("&lt;a &amp; 'b' \"c\"&gt;&#xD;\n\t  \u4e2d"));
    EXPECT_EQ(Xml::escape(text, Xml::Place::Attribute),
              QString::fromUtf8("&lt;a &amp; &#x27;b&#x27; &quot;c&quot;&gt;&#xD;&#xA;&#x9;  \u4e2d"));
    EXPECT_EQ(Xml::escape(u"plain \u4e2d", Xml::Place::Attribute), QString::fromUtf8("plain \u4e2d"));
}

// Each writer's document reads back, through the reader its peer uses, as the table says.
TEST(XmlEscapeTest, EveryWriterReadsBackWhatXmlCanHold)
{
    for (const RoundTrip &c : roundTrips()) {
        // A request element: its text, and an attribute in double quotes.
        auto element = XmlElement::create("e");
        element->setAttribute({"v", {}, c.written});
        element->setText(c.written);
        QString error;
        const auto parsed = XmlElement::parse(element->toString(), &error);
        ASSERT_TRUE(parsed) << c.name << ": " << error.toStdString();
        EXPECT_EQ(parsed->text(), c.read) << c.name;
        ASSERT_EQ(parsed->attributes().size(), 1) << c.name;
        EXPECT_EQ(parsed->attributes().first().value, c.read) << c.name;

        // A request as brivola sends it: the statement's text.
        const auto request = XmlElement::parse(WebServiceClient::requestText("select '" + c.written + "'"), &error);
        ASSERT_TRUE(request) << c.name << ": " << error.toStdString();
        EXPECT_EQ(request->text(), "select '" + c.read + "'") << c.name;

        // A list file: values in attributes in single quotes, as a column name too.
        const QString file = RowsetXml::write({{c.written}, {"n", FieldType::Integer}}, {{c.written, 1}});
        const auto rowset = RowsetXml::read(file, &error);
        ASSERT_TRUE(rowset) << c.name << ": " << error.toStdString();
        EXPECT_EQ(rowset->columns().at(0).name, c.read) << c.name;
        EXPECT_EQ(rowset->rows().at(0).at(0).toString(), c.read) << c.name;
    }
}

class XmlEscapeServiceTest : public test::ServiceFixture {};

// The service's fault repeats the SOAPAction header the client sent; the client reads it as a
// fault, not as an answer that is no XML.
TEST_F(XmlEscapeServiceTest, AFaultReadsBackWhateverItRepeats)
{
    for (const RoundTrip &c : roundTrips()) {
        const QByteArray header = c.written.toUtf8();
        if (QString::fromUtf8(header) != c.written)
            continue; // no header carries an unpaired surrogate
        const auto answer = server->answerSoap(header, WebServiceClient::requestText("SELECT 1").toUtf8());
        const QString body = QString::fromUtf8(answer.body);
        QString result = "before";
        EXPECT_EQ(LoadResponseText(body, result), LoadResult::NoResult) << c.name;
        EXPECT_EQ(soapFaultText(body), "Unknown SOAPAction: " + c.read) << c.name;
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// A list whose words hold every kind of awkward text goes up to the service and comes back down
// through the real transport: what XML can hold comes back as it was, the rest as spaces.
TEST_F(XmlEscapeServiceTest, AnUploadedListCopiesBackAsXmlCanHoldIt)
{
    Database words;
    QString error;
    ASSERT_TRUE(WordDatabase::open(words, &error)) << error.toStdString();
    ASSERT_TRUE(words.exec(WordDatabase::createStatement("Awkward", ListKind::Study)));
    QList<RoundTrip> cases;
    for (const RoundTrip &c : roundTrips())
        if (c.stored)
            cases << c;
    for (int i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(words.exec("insert into Awkward (Chinese, Pinyin, Translations, Weight) values ('1:', 'a', ?, ?)",
                               {cases.at(i).written, i + 1}));
    auto local = words.query("select Translations from Awkward order by Weight");
    ASSERT_TRUE(local);
    for (const RoundTrip &c : cases) {
        ASSERT_TRUE(local->next());
        ASSERT_EQ(local->value(0).toString(), c.written) << c.name;
    }
    ListExchange exchange(words, transport);
    const QString id = exchange.uploadList("Awkward");
    ASSERT_FALSE(id.isEmpty()) << messages.texts().join("\n").toStdString();

    const auto stored = serverSql("select translations from tableentries where tableid = " + id + " order by weight");
    ASSERT_EQ(stored.rows.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(stored.rows.at(i).at(0).toString(), cases.at(i).read) << cases.at(i).name;

    ASSERT_EQ(exchange.copyServerList(id + ":Copied", "Back"), "Copied") << messages.texts().join("\n").toStdString();
    auto q = words.query("select Translations from Copied order by Weight");
    ASSERT_TRUE(q);
    for (const RoundTrip &c : cases) {
        ASSERT_TRUE(q->next()) << c.name;
        EXPECT_EQ(q->value(0).toString(), c.read) << c.name;
    }
}
