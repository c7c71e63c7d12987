#pragma once
// Builds a SOAP 1.1 request in an XML document, posts it over HTTP and keeps the answer text.
// One sender per request: take a new one, open one body part, write its elements, set the
// action and the address, Send, then read GetResponseString.

#include "platform/http.h"
#include "webservice/stack.h"
#include "webservice/xmlelement.h"

#include <QString>
#include <memory>

namespace brivola {

class SOAPSender {
public:
    SOAPSender();

    QString SoapAction() const { return m_soapAction; }
    void SoapAction(const QString &action) { m_soapAction = action; }
    QString ServiceUrl() const { return m_serviceUrl; }
    void ServiceUrl(const QString &url) { m_serviceUrl = url; }

    void BeginBodyPart(const QString &name, const QString &namespaceUri);
    void BeginElement(const QString &name, const QString &namespaceUri);
    void EndBodyPart();
    void EndElement();
    void WriteText(const QString &text);
    // Parse `xml` and append its root element to the current element / to the body.
    // Return false with `error` set when the text does not parse; nothing is appended then.
    bool WriteXml(const QString &xml, QString *error = nullptr);
    bool WriteBodyXml(const QString &xml, QString *error = nullptr);
    void AddAttribute(const QString &name, const QString &namespaceUri, const QString &value);

    // Posts the request. Returns false with `error` set when the transport failed or timed out;
    // the response text then keeps its previous value. Any completed answer, an error page or
    // a SOAP fault included, becomes the response text, and its HTTP status goes to `httpStatus`.
    bool Send(HttpTransport &transport, int timeoutMs, QString *error = nullptr,
              HttpResponse::Outcome *outcome = nullptr, int *httpStatus = nullptr);

    QString GetRequestString() const;
    QString GetResponseString() const { return m_responseText; }
    // The service's clock when it answered (its Date field), in UTC; invalid when it named none.
    QDateTime responseTime() const { return m_responseTime; }
    // The seconds a busy service asks to wait before the request is sent again (its Retry-After
    // field); -1 when it named none.
    int retryAfterSeconds() const { return m_retryAfterSeconds; }

    // Drops the request document and starts an empty envelope; action, address and answer stay.
    void CreateSOAPEnvelope();

    bool partOpen() const { return m_partOpen; }

private:
    QString m_soapAction;
    QString m_serviceUrl;
    XmlElementPtr m_partRoot;
    XmlElementPtr m_currentElement;
    XmlElementPtr m_body;
    std::unique_ptr<Stack> m_elementStack;
    XmlElementPtr m_document;
    QString m_responseText;
    QDateTime m_responseTime;
    int m_retryAfterSeconds = -1;
    bool m_partOpen = false;
};

} // namespace brivola
