/*
 * Takes web-service answers apart in two stages: the result text is first lifted out of the SOAP
 * envelope, then read as a rowset into a recordset. When there is no result, the fault's own text
 * can be fetched from the same answer.
 */
#include "webservice/xmltranslations.h"

#include "platform/messages.h"
#include "webservice/rowsetxml.h"
#include "webservice/serviceconfig.h"

#include <QXmlStreamReader>

namespace brivola {

LoadResult LoadResponseText(const QString &response, QString &answerText)
{
    QXmlStreamReader reader(response);
    bool found = false;
    int resultDepth = 0; // >0 while inside the first GetDataResult
    QString result;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // Counts nesting so that text in child elements is kept too: a, then c inside a child,
            // then d runs through depths 1, 2, 1 and gives acd.
            if (resultDepth > 0)
                ++resultDepth;
            else if (!found && reader.name() == QLatin1String(ServiceConfig::ResultElementName)) {
                found = true;
                resultDepth = 1;
            }
        } else if (reader.isEndElement()) {
            if (resultDepth > 0)
                --resultDepth;
        } else if (reader.isCharacters() && resultDepth > 0) {
            result += reader.text();
        }
    }
    // Tested before the result is used, so an answer cut off after a complete result still counts
    // as not XML.
    if (reader.hasError()) {
        Messages::show(QLatin1String(WebServiceTexts::FailedToLoadResponse) + QLatin1String("\r\n") + response);
        return LoadResult::NotXml;
    }
    if (!found)
        return LoadResult::NoResult;
    answerText = result;
    return LoadResult::Loaded;
}

bool XML2Vnt(const QString &text, int type, Recordset &result, QString *error)
{
    // Nothing to convert counts as success, so callers cannot tell from true that the recordset
    // was filled.
    if (text.isEmpty() || type != VntRecordset)
        return true;
    QString reason;
    auto rs = RowsetXml::read(text, &reason);
    if (!rs) {
        if (error)
            *error = QLatin1String(WebServiceTexts::XML2VntFailed) + QLatin1String("\r\n") + reason;
        return false;
    }
    result = std::move(*rs);
    return true;
}

QString soapFaultText(const QString &response)
{
    QXmlStreamReader reader(response);
    while (!reader.atEnd()) {
        reader.readNext();
        // Compares the local name, so the prefix does not matter.
        if (reader.isStartElement() && reader.name() == QLatin1String("faultstring"))
            return reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

} // namespace brivola
