/*
 * Follows a web-service answer through its stages: LoadResponseText takes the result text out of
 * the envelope, XML2Vnt opens such a text as a Recordset, and RowsetXml writes a recordset in that
 * form and reads it back. The first two must leave the caller's variable alone when they fail, so
 * tests give it a known value first and look for it afterwards.
 */
#include "platform/database.h"
#include "testenv.h"
#include "webservice/rowsetxml.h"
#include "webservice/xmltranslations.h"

#include <QDateTime>

using namespace brivola;

namespace {
// The second row has no tablename attribute, which is how a Null is written. Tests make variants
// by replacing exact pieces such as tableid='12'; with other quotes or spacing here the
// replacement would find nothing, and the cases meant to fail would get a valid rowset.
const QString kRowset = QStringLiteral(
    "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
    "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
    "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>"
    "<s:AttributeType name='tableid' rs:number='1'><s:datatype dt:type='int' dt:maxLength='4'/></s:AttributeType>"
    "<s:AttributeType name='tablename' rs:number='2'><s:datatype dt:type='string' dt:maxLength='255'/></s:AttributeType>"
    "<s:extends type='rs:rowbase'/></s:ElementType></s:Schema>"
    "<rs:data><z:row tableid='12' tablename='Animals'/><z:row tableid='13'/></rs:data></xml>");
} // namespace

class AnswerReaderTest : public test::TestEnv {};

TEST_F(AnswerReaderTest, LoadResponseTextTakesFirstResultInAnyNamespace)
{
    struct Case {
        const char *name;
        QString response;
        LoadResult result;
        QString answer;
    };
    // The answer starts as "before", so the fault case shows it untouched, while the empty result
    // must overwrite it with "". Entities are decoded once: &amp;lt;b&amp;gt; would stay escaped
    // one level, &lt;b&gt; becomes a plain b in angle brackets.
    const QList<Case> cases = {
        {"service namespace",
         "<soap:Envelope xmlns:soap='urn:s'><soap:Body><GetDataResponse xmlns='urn:svc'>"
         "<GetDataResult>a &lt;b&gt; &amp; c</GetDataResult></GetDataResponse></soap:Body></soap:Envelope>",
         LoadResult::Loaded, "a <b> & c"},
        {"prefixed, first of two", "<r xmlns:p='urn:p'><p:GetDataResult>one</p:GetDataResult><GetDataResult>two</GetDataResult></r>",
         LoadResult::Loaded, "one"},
        {"empty result", "<r><GetDataResult/></r>", LoadResult::Loaded, ""},
        {"fault", "<r><faultstring>x</faultstring></r>", LoadResult::NoResult, "before"},
    };
    for (const Case &c : cases) {
        QString answer = "before";
        EXPECT_EQ(LoadResponseText(c.response, answer), c.result) << c.name;
        EXPECT_EQ(answer, c.answer) << c.name;
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(AnswerReaderTest, NonXmlAnswerShowsTheTextAndKeepsAnswer)
{
    // A long page is cut before it reaches the message box (see TransportTest).
    const QString page = "<html><body>Service unavailable " + QString(1500, 'x') + "</html>";
    // The page is not well-formed because its body is never closed. The last text breaks off
    // inside the result, after "cut off" could already have been read, so a partial result must
    // not reach the answer.
    for (const QString &response : {QString(), page, QStringLiteral("<r><GetDataResult>cut off")}) {
        QString answer = "before";
        EXPECT_EQ(LoadResponseText(response, answer), LoadResult::NotXml);
        EXPECT_EQ(answer, "before");
        EXPECT_EQ(messages.last(), "Failed to load the response text: \r\n" + response);
    }
}

TEST_F(AnswerReaderTest, XML2VntOpensRowsetByNameAndPosition)
{
    Recordset rs;
    ASSERT_TRUE(XML2Vnt(kRowset, VntRecordset, rs));
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.columnCount(), 2);
    EXPECT_EQ(rs.rowCount(), 2);
    // Names are found whatever their letter case, and positions count from 0: tablename is 1 here
    // although its rs:number is 2.
    EXPECT_EQ(rs.field("TABLEID").toLongLong(), 12);
    EXPECT_EQ(rs.text(1), "Animals");
    rs.moveNext();
    EXPECT_FALSE(rs.field("tablename").isValid()); // missing attribute: Null
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.field(0).isValid());
}

TEST_F(AnswerReaderTest, XML2VntLeavesResultAloneWhenNothingToDo)
{
    Recordset rs({{"keep"}}, {{1}});
    // True does not promise an opened recordset: an empty text, or a kind other than VntRecordset,
    // succeeds without touching rs.
    EXPECT_TRUE(XML2Vnt(QString(), VntRecordset, rs));
    EXPECT_TRUE(XML2Vnt("not xml at all", 8, rs));
    EXPECT_EQ(rs.field("keep").toInt(), 1);

    QString error;
    // In turn: no XML, two documents without a rowset, a value that does not fit its int column,
    // and an attribute the schema does not declare. They share one rs, so a failure that replaced
    // it would show at the next check of "keep".
    for (const QString &bad : {QStringLiteral("not xml"), QStringLiteral("<html/>"), QStringLiteral("<xml/>"),
                               QString(kRowset).replace("tableid='12'", "tableid='twelve'"),
                               QString(kRowset).replace("tableid='12'", "nosuch='1'")}) {
        EXPECT_FALSE(XML2Vnt(bad, VntRecordset, rs, &error)) << bad.left(40).toStdString();
        EXPECT_TRUE(error.startsWith("An error occurred in XML2Vnt: \r\n")) << error.toStdString();
        EXPECT_EQ(rs.field("keep").toInt(), 1);
    }
}

TEST_F(AnswerReaderTest, RowsWithSeparateEndTagsAfterSchemaValueOpen)
{
    // The first replacement leaves the value opened by a single quote and closed by a double one;
    // the second makes both double. The other row still closes itself, so both row forms occur in
    // one rowset.
    const QString withEndTags = QString(kRowset)
                                    .replace("tablename='Animals'/>", "tablename='Schema\"></z:row>")
                                    .replace("tablename='Schema\"></z:row>", "tablename=\"Schema\"></z:row>");
    Recordset rs;
    ASSERT_TRUE(XML2Vnt(withEndTags, VntRecordset, rs));
    EXPECT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.text("tablename"), "Schema");
}

TEST(RowsetXmlTest, RoundTripKeepsTypesNullsAndAwkwardText)
{
    const QList<RecordsetColumn> columns = {
        {"ID", FieldType::Integer, 4, false}, {"Chinese", FieldType::String, 255, true},
        {"count(*)", FieldType::Integer, 0, true}, {"Weight", FieldType::Double, 0, true},
        {"Flag", FieldType::Boolean, 0, true}, {"Testdate", FieldType::DateTime, 0, true},
    };
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 9));
    // XML parsers turn a raw tab or line break in an attribute into a space, so the first text
    // survives only if these are written as character references. The doubles are exact binary
    // fractions, which lets them be compared for equality.
    const QList<QVariantList> rows = {
        {1, QStringLiteral("it's \"a\" <b> & c\r\nline\ttab \u4E2D"), 7, 2.5, true, when},
        {2, QVariant(), QVariant(), QVariant(), false, QVariant()},
        {3, QString(""), -1, -0.125, QVariant(), QDate(2001, 1, 2).startOfDay()},
    };
    const QString text = RowsetXml::write(columns, rows);
    // A name like count(*) cannot be an XML attribute name, so the column goes by its position
    // counted from 0, and rs:name carries the real name.
    EXPECT_TRUE(text.contains("name='c2' rs:name='count(*)'"));
    QString error;
    const auto rs = RowsetXml::read(text, &error);
    ASSERT_TRUE(rs) << error.toStdString();
    ASSERT_EQ(rs->columnCount(), columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(rs->columns().at(i).name, columns.at(i).name);
        EXPECT_EQ(rs->columns().at(i).type, columns.at(i).type);
    }
    ASSERT_EQ(rs->rows().size(), rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            EXPECT_EQ(rs->rows().at(r).at(c), rows.at(r).at(c)) << r << "," << c;
    EXPECT_TRUE(rs->rows().at(2).at(1).isValid()); // empty text is not Null
}

TEST_F(AnswerReaderTest, LocalTableWritesAsRowsetAndReadsBack)
{
    Database db;
    ASSERT_TRUE(db.open(home() + "/t.db", true));
    ASSERT_TRUE(db.exec("create table t (ID INTEGER PRIMARY KEY, Chinese TEXT, Weight INTEGER, Testdate TEXT)"));
    ASSERT_TRUE(db.exec("insert into t values (1, '20013:', 3, '2024-01-05'), (2, NULL, NULL, NULL)"));
    auto q = db.query("select * from t order by ID");
    ASSERT_TRUE(q);
    const Recordset rs = Recordset::fromQuery(*q);
    ASSERT_EQ(rs.rowCount(), 2);
    const auto back = RowsetXml::read(RowsetXml::write(rs));
    ASSERT_TRUE(back);
    // The Integer type must survive the trip from the table's declaration, and the date, kept in a
    // TEXT column, is expected back as the same text.
    EXPECT_EQ(back->columns().at(2).type, FieldType::Integer);
    EXPECT_EQ(back->rows().at(0), (QVariantList{1, "20013:", 3, "2024-01-05"}));
    EXPECT_EQ(back->rows().at(1), (QVariantList{2, QVariant(), QVariant(), QVariant()}));
}
