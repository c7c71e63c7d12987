// Runs the answer reader's fuzz entry without a fuzzing engine (tests/support/fuzzdriver.h): known
// answers, then a bounded number of mutated ones.
//   webservice_answer_fuzz [--iterations N] [--seconds S] [--seed N] [files...]
#include "fuzzdriver.h"
#include "webservice/rowsetxml.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <cstdint>

// Defined in answerreader_fuzz.cpp, with C linkage on both sides so that the names match.
// importparser_fuzz.cpp defines the same symbol, so one program can link only one of the two.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

QList<QByteArray> seeds()
{
    using namespace brivola;
    const QString rowset = RowsetXml::write(
        {{"tableid", FieldType::Integer, 4, false}, {"tablename", FieldType::String, 255, true},
         {"count(*)", FieldType::Double, 0, true}, {"when", FieldType::DateTime, 0, true}, {"b", FieldType::Boolean, 0, true}},
        {{1, QStringLiteral("Animals & <pets> 'x'"), 2.5, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), true},
         {2, QVariant(), QVariant(), QVariant(), false}});
    QString escaped = rowset;
    // The ampersand has to go first. Done last, it would escape the new entities again: a
    // less-than sign would become &lt; and then &amp;lt;, and one decoding would no longer give
    // the rowset back for XML2Vnt to open.
    escaped.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    const QByteArray envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><GetDataResponse xmlns=\"http://brivola.example.org/webservices/\"><GetDataResult>"
        + escaped.toUtf8() + "</GetDataResult></GetDataResponse></soap:Body></soap:Envelope>";
    // Besides answers there is a select statement, because the entry also passes its input to
    // matchStatement. The nested entities expand to 80 characters, 8 times 10.
    return {
        rowset.toUtf8(),
        envelope,
        QByteArray("<r><GetDataResult/></r>"),
        QByteArray("<soap:Envelope xmlns:soap='urn:s'><soap:Body><soap:Fault><faultstring>x</faultstring></soap:Fault>"
                   "</soap:Body></soap:Envelope>"),
        QByteArray("<html><body>502 Bad Gateway</body></html>"),
        QByteArray("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><x>&b;</x>"),
        QByteArray("select top 1 tableid from tablenames where tablename = N'it''s' order by tableid desc"),
        QByteArray(),
    };
}

// Pieces that matter to the readers: &#x0; and &#xD800; name characters XML forbids, and the byte
// FF is never valid in UTF-8.
const char *const kTokens[] = {
    "<", ">", "/>", "</z:row>", "<z:row ", "'", "\"", "&", "&amp;", "&#x0;", "&#xD800;", "]]>", "<![CDATA[",
    "<!DOCTYPE", "Schema\"></z:row>", "<rs:data>", "</rs:data>", "<s:AttributeType name='a'>", "dt:type='int'",
    "dt:type='dateTime'", "rs:name='", "xmlns:z='#RowsetSchema'", "GetDataResult", ":", ";", "--", "/*", "N'", "top 9",
    "\xC3\xA4", "\xE4\xB8\xAD", "\xFF", "\x00",
};

} // namespace

int main(int argc, char **argv)
{
    return brivola::test::runFuzzDriver(argc, argv, LLVMFuzzerTestOneInput, seeds(), kTokens, "answers");
}
