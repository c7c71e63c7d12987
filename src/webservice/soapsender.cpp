/*
 * Builds a SOAP request as an XML tree and posts it. m_body stays the fixed point under the
 * envelope, while m_currentElement marks where text, attributes and children go, with its
 * ancestors on a stack. Writing calls made without a current element do nothing, so a body part
 * must be opened first. Send turns the tree into text and, after a completed exchange, stores the
 * answer in the same object.
 */
#include "webservice/soapsender.h"

#include "webservice/serviceconfig.h"

namespace brivola {

SOAPSender::SOAPSender()
{
    CreateSOAPEnvelope();
}

// An open part is ended first, so that no later write goes to an element of the dropped document.
void SOAPSender::CreateSOAPEnvelope()
{
    if (m_partOpen)
        EndBodyPart();
    const QString envelope = QStringLiteral("<soap:Envelope xmlns:xsi=\"%1\" xmlns:xsd=\"%2\" xmlns:soap=\"%3\"/>")
                                 .arg(QLatin1String(ServiceConfig::XmlSchemaInstanceNamespace),
                                      QLatin1String(ServiceConfig::XmlSchemaNamespace),
                                      QLatin1String(ServiceConfig::SoapEnvelopeNamespace));
    m_document = XmlElement::parse(envelope);
    // Kept as a member because BeginBodyPart and WriteBodyXml append to it directly.
    m_body = XmlElement::create(QStringLiteral("soap:Body"), QLatin1String(ServiceConfig::SoapEnvelopeNamespace));
    m_document->appendChild(m_body);
}

// Opening a part ends the previous one, which stays in the body as a sibling. The stack starts
// empty because the part's root has no parent to climb back to.
void SOAPSender::BeginBodyPart(const QString &name, const QString &namespaceUri)
{
    if (m_partOpen)
        EndBodyPart();
    m_partRoot = XmlElement::create(name, namespaceUri);
    m_body->appendChild(m_partRoot);
    m_currentElement = m_partRoot;
    m_elementStack = std::make_unique<Stack>();
    m_partOpen = true;
}

void SOAPSender::BeginElement(const QString &name, const QString &namespaceUri)
{
    if (!m_currentElement || !m_partOpen)
        return;
    auto element = XmlElement::create(name, namespaceUri);
    m_currentElement->appendChild(element);
    // The parent is pushed before the new element takes its place. With GetData open, beginning
    // select_sql pushes GetData, and EndElement later pops it as the current element again.
    m_elementStack->Push(m_currentElement);
    m_currentElement = element;
}

void SOAPSender::EndElement()
{
    // Ending the part's root also lands here with an empty stack: the part still counts as open,
    // but writes are ignored until BeginBodyPart is called.
    m_currentElement.reset();
    // An unbalanced EndElement (nothing left to climb back to) leaves no current element.
    if (m_partRoot && m_elementStack && m_elementStack->Count() > 0)
        m_currentElement = m_elementStack->Pop();
}

// Lets go of the handles alone; the elements written so far remain in the document through m_body.
void SOAPSender::EndBodyPart()
{
    m_partRoot.reset();
    m_currentElement.reset();
    m_elementStack.reset();
    m_partOpen = false;
}

void SOAPSender::WriteText(const QString &text)
{
    if (m_currentElement)
        m_currentElement->setText(text);
}

bool SOAPSender::WriteXml(const QString &xml, QString *error)
{
    // Without a current element the text is not even parsed, so malformed XML goes unreported and
    // the call returns true.
    if (!m_currentElement)
        return true;
    auto root = XmlElement::parse(xml, error);
    if (!root)
        return false;
    m_currentElement->appendChild(root);
    return true;
}

// Appends beside any open part and leaves the current element alone, so it works with no part
// open.
bool SOAPSender::WriteBodyXml(const QString &xml, QString *error)
{
    auto root = XmlElement::parse(xml, error);
    if (!root)
        return false;
    m_body->appendChild(root);
    return true;
}

void SOAPSender::AddAttribute(const QString &name, const QString &namespaceUri, const QString &value)
{
    if (m_currentElement)
        m_currentElement->setAttribute({name, namespaceUri, value});
}

bool SOAPSender::Send(HttpTransport &transport, int timeoutMs, QString *error, HttpResponse::Outcome *outcome,
                      int *httpStatus)
{
    HttpRequest request;
    request.url = m_serviceUrl;
    // The action goes out exactly as it was set; quotes, if wanted, must be part of it.
    request.headers.append({QByteArrayLiteral("SOAPAction"), m_soapAction.toUtf8()});
    request.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml;charset=utf-8")});
    request.body = GetRequestString().toUtf8();
    const HttpResponse response = transport.post(request, timeoutMs);
    // Set before the check for completion, so the caller can tell kinds of failure apart. The HTTP
    // status is written after a completed answer alone.
    if (outcome)
        *outcome = response.outcome;
    if (!response.completed()) {
        if (error)
            *error = response.error;
        return false;
    }
    m_responseText = QString::fromUtf8(response.body);
    m_responseTime = parseHttpDate(response.date);
    bool seconds = false;
    const int retryAfter = response.retryAfter.trimmed().toInt(&seconds);
    // A number such as "120" gives 120. A missing field, a negative number or the date form that
    // HTTP also allows gives -1.
    m_retryAfterSeconds = seconds && retryAfter >= 0 ? retryAfter : -1;
    if (httpStatus)
        *httpStatus = response.status;
    return true;
}

QString SOAPSender::GetRequestString() const
{
    return m_document->toString();
}

} // namespace brivola
