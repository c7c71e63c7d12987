#pragma once
// Reading web-service answers: the GetDataResult text out of a SOAP answer, and a rowset text
// into a recordset.

#include "webservice/recordset.h"

#include <QString>

namespace brivola {

namespace WebServiceTexts {
// Followed by CR LF and the whole answer.
inline constexpr const char *FailedToLoadResponse = "Failed to load the response text: ";
// Followed by CR LF and the reason.
inline constexpr const char *XML2VntFailed = "An error occurred in XML2Vnt: ";
} // namespace WebServiceTexts

enum class LoadResult {
    Loaded,   // the answer text now holds the GetDataResult text
    NotXml,   // the answer did not parse; the message was shown
    NoResult, // the answer parsed but holds no GetDataResult element (a SOAP fault, say)
};

// Parses the answer; the text of its first GetDataResult element (in any namespace) replaces
// `answerText`. An answer that is not XML shows "Failed to load the response text: " with the
// answer. In every other case than Loaded, `answerText` keeps its value.
LoadResult LoadResponseText(const QString &response, QString &answerText);

// The kind of value XML2Vnt is asked for; a recordset is the only one it builds.
inline constexpr int VntRecordset = 9;

// Turns a rowset text into an open recordset in `result`. An empty text or a type other than 9
// leaves `result` as it was and succeeds. A text that is not a rowset leaves `result` as it was,
// returns false and sets `error` to "An error occurred in XML2Vnt: " CR LF and the reason.
bool XML2Vnt(const QString &text, int type, Recordset &result, QString *error = nullptr);

// The text of a SOAP fault's faultstring, when the answer is one (for telling the learner why).
QString soapFaultText(const QString &response);

} // namespace brivola
