/*
 * Gathers the bytes of each HTTP connection until a whole request is there, answers it once and
 * closes the connection. onReadyRead checks the header and cuts out the body, answerSoap turns the
 * body into a database statement and its result into an envelope, and respond sends it. An entry
 * in m_buffers means that the socket still awaits its answer. Everything runs in the event loop,
 * so a running statement holds up the other connections.
 */
#include "webservice/server/proceedserver.h"

#include "webservice/rowsetxml.h"
#include "webservice/serviceconfig.h"
#include "webservice/xmlelement.h"

#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamReader>

namespace brivola::server {

namespace {

// bodyContent must already be XML, with its text escaped by the caller. It is joined on after
// arg() has run, so a "%1" inside it stays as it is.
QByteArray envelope(const QString &bodyContent)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           "<soap:Envelope xmlns:soap=\"%1\" xmlns:xsi=\"%2\" xmlns:xsd=\"%3\"><soap:Body>")
                .arg(QLatin1String(ServiceConfig::SoapEnvelopeNamespace),
                     QLatin1String(ServiceConfig::XmlSchemaInstanceNamespace),
                     QLatin1String(ServiceConfig::XmlSchemaNamespace))
            + bodyContent + QLatin1String("</soap:Body></soap:Envelope>"))
        .toUtf8();
}

// Faults go out with HTTP status 500. Both values are filled in by one arg() call, so a "%1" in
// the error text is not taken for a placeholder; the text is escaped because it may quote the
// request.
ProceedServer::Answer fault(const QString &code, const QString &text)
{
    return {500, envelope(QStringLiteral("<soap:Fault><faultcode>soap:%1</faultcode><faultstring>%2</faultstring></soap:Fault>")
                              .arg(code, Xml::escapeText(text)))};
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    }
    return "Error";
}

} // namespace

ProceedServer::ProceedServer(ServiceDatabase &database, QObject *parent) : QObject(parent), m_db(database)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ProceedServer::onNewConnection);
}

bool ProceedServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

// Stops taking connections, then cuts those that still await an answer. Sockets already answered
// have left m_buffers and finish sending by themselves.
void ProceedServer::close()
{
    m_server.close();
    // The keys are copied first: abort() emits disconnected, whose handler removes the entry from
    // m_buffers and would disturb a loop over the hash itself.
    const auto sockets = m_buffers.keys();
    for (QTcpSocket *s : sockets)
        s->abort();
}

void ProceedServer::onNewConnection()
{
    // One signal can stand for several waiting connections, so the loop runs until
    // nextPendingConnection() returns null.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // The socket is still emitting its signal here, so it is deleted later from the event
            // loop. Its idle timer is its child and goes with it.
            socket->deleteLater();
        });
        // A client that sends nothing for a while is let go.
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
        // Each arrival of data starts the 60 seconds anew, so the limit is on silence and not on
        // the length of the whole request.
        connect(socket, &QTcpSocket::readyRead, idle, [idle] { idle->start(); });
        // Started at once as well, so that a client that connects and never sends a byte is also
        // let go.
        idle->start(60000);
    }
}

// Sends the one answer of a connection, error answers included, and counts it. Callers must return
// straight afterwards, because the socket's buffer is gone.
void ProceedServer::respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    // disconnectFromHost() first lets the pending bytes go out and then closes; abort() would drop
    // them.
    socket->disconnectFromHost();
    // Marks the socket as answered, so that data arriving while it closes is ignored by
    // onReadyRead.
    m_buffers.remove(socket);
    ++m_served;
}

// Runs for each arrival of data and parses the header from the start each time; no parsing state
// is kept between calls, just the bytes in the buffer. Each refusal is sent as soon as the header
// shows the reason, without waiting for the body.
void ProceedServer::onReadyRead(QTcpSocket *socket)
{
    // The check must come before operator[], which would create a new entry for an answered socket
    // and start a second request on it.
    if (!m_buffers.contains(socket))
        return; // answered already
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > MaxHeaderBytes)
            respond(socket, 400, "text/plain", "Request header too large");
        return;
    }
    // Splitting at the line feed leaves a carriage return on each line; trimmed() takes it off.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3) {
        respond(socket, 400, "text/plain", "Bad request line");
        return;
    }
    const QByteArray method = requestLine.at(0);
    QByteArray path = requestLine.at(1);
    if (const qsizetype q = path.indexOf('?'); q >= 0)
        path.truncate(q);
    // -1 means that no Content-Length was given, which differs from a given length of 0.
    qsizetype contentLength = -1;
    QByteArray soapAction;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // HTTP header names ignore letter case, so they are compared in lower case.
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) {
                respond(socket, 400, "text/plain", "Bad Content-Length");
                return;
            }
        } else if (name == "soapaction") {
            soapAction = value;
        } else if (name == "transfer-encoding") {
            // The end of the body is found by Content-Length alone, so a chunked body could not be
            // delimited.
            respond(socket, 411, "text/plain", "Send the request with a Content-Length");
            return;
        }
    }
    if (path.compare(ServiceConfig::ServicePath, Qt::CaseInsensitive) != 0) {
        respond(socket, 404, "text/plain", "Not found");
        return;
    }
    if (method == "GET") {
        respond(socket, 200, "text/html; charset=utf-8",
                "<html><body><p>GetData: post a SOAP 1.1 request to this address.</p></body></html>");
        return;
    }
    if (method != "POST") {
        respond(socket, 405, "text/plain", "Only POST is served");
        return;
    }
    if (contentLength < 0) {
        respond(socket, 411, "text/plain", "Content-Length required");
        return;
    }
    // Checked against the announced length, so an oversized body is refused before it is
    // collected.
    if (contentLength > MaxBodyBytes) {
        respond(socket, 413, "text/plain", "Request too large");
        return;
    }
    // The 4 skips the blank line's "\r\n\r\n". With headerEnd 180 and a Content-Length of 500 the
    // body starts at 184, and the request is whole once the buffer holds 684 bytes. Bytes beyond
    // that are ignored.
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < contentLength)
        return; // more to come
    const Answer answer = answerSoap(soapAction, buffer.mid(bodyStart, contentLength));
    respond(socket, answer.status, "text/xml; charset=utf-8", answer.body);
}

// Checks the action, takes the SQL text out of the XML, runs it and wraps the result. Problems
// with the request give a Client fault, a failed statement gives a Server fault.
ProceedServer::Answer ProceedServer::answerSoap(const QByteArray &soapAction, const QByteArray &body)
{
    const QString ns = QLatin1String(ServiceConfig::Namespace);
    QByteArray action = soapAction;
    // The action may come with or without quotes. The size check keeps a lone quote character from
    // counting as both the opening and the closing one.
    if (action.size() >= 2 && action.startsWith('"') && action.endsWith('"'))
        action = action.mid(1, action.size() - 2);
    if (QString::fromUtf8(action) != ns + QLatin1String(ServiceConfig::OperationName))
        return fault(QStringLiteral("Client"), QStringLiteral("Unknown SOAPAction: ") + QString::fromUtf8(soapAction));

    QXmlStreamReader reader(body);
    bool inOperation = false;
    bool found = false;
    QString sql;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.namespaceUri() == ns && reader.name() == QLatin1String(ServiceConfig::OperationName)) {
            inOperation = true;
        } else if (inOperation && !found && reader.namespaceUri() == ns
                   && reader.name() == QLatin1String(ServiceConfig::SqlElementName)) {
            // The first select_sql after the start of GetData counts, at whatever depth; later
            // ones are passed over. Text inside child elements is joined in instead of raising an
            // error.
            sql = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            found = true;
        }
    }
    // The document is read to its end before anything runs, so a request that breaks off after
    // select_sql changes nothing in the database.
    if (reader.hasError())
        return fault(QStringLiteral("Client"), QStringLiteral("The request is not well-formed XML: ") + reader.errorString());
    if (!found)
        return fault(QStringLiteral("Client"), QStringLiteral("The request holds no GetData element with a select_sql element."));

    const StatementResult result = m_db.execute(sql);
    if (!result.ok)
        return fault(QStringLiteral("Server"), result.error);
    // A SELECT without rows still goes through RowsetXml::write with its columns; a statement that
    // returns no rows gives an empty text. The rowset is escaped below because GetDataResult
    // carries it as text, not as child elements.
    const QString rowset = result.returnsRows ? RowsetXml::write(result.columns, result.rows) : QString();
    return {200, envelope(QStringLiteral("<GetDataResponse xmlns=\"%1\"><GetDataResult>%2</GetDataResult></GetDataResponse>")
                              .arg(ns, Xml::escapeText(rowset)))};
}

} // namespace brivola::server
