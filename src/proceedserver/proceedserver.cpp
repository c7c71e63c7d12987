#include "proceedserver/proceedserver.h"

#include "common/countedtext.h"
#include "platform/http.h"
#include "webservice/rowsetxml.h"
#include "webservice/serviceconfig.h"
#include "webservice/xmlescape.h"

#include <QDateTime>
#include <QSet>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <iterator>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <tuple>

namespace brivola::server {

namespace {

QString envelopeHead()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:soap=\"%1\" xmlns:xsi=\"%2\" xmlns:xsd=\"%3\"><soap:Body>")
        .arg(QLatin1String(ServiceConfig::SoapEnvelopeNamespace), QLatin1String(ServiceConfig::XmlSchemaInstanceNamespace),
             QLatin1String(ServiceConfig::XmlSchemaNamespace));
}
constexpr QLatin1String EnvelopeTail("</soap:Body></soap:Envelope>");

QByteArray envelope(const QString &bodyContent)
{
    return (envelopeHead() + bodyContent + EnvelopeTail).toUtf8();
}

// The envelope of a GetData answer whose result is `rowset`: written into one text with its room
// reserved, as a large answer (a copy of the longest list) is written quickest.
QByteArray resultEnvelope(const QString &rowset)
{
    const QString head = envelopeHead() + QStringLiteral("<GetDataResponse xmlns=\"%1\"><GetDataResult>")
                                              .arg(QLatin1String(ServiceConfig::Namespace));
    const QLatin1String tail("</GetDataResult></GetDataResponse>");
    QString text;
    text.reserve(head.size() + Xml::escapedSize(rowset, Xml::Place::Text) + tail.size() + EnvelopeTail.size());
    text += head;
    Xml::appendEscaped(text, rowset, Xml::Place::Text);
    text += tail;
    text += EnvelopeTail;
    return text.toUtf8();
}

ProceedServer::Answer fault(const QString &code, const QString &text)
{
    return {500, envelope(QStringLiteral("<soap:Fault><faultcode>soap:%1</faultcode><faultstring>%2</faultstring></soap:Fault>")
                              .arg(code, Xml::escape(text, Xml::Place::Text)))};
}

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    }
    return "Error";
}

// How often an address that has not read its answers is looked at again.
constexpr int RecheckUnreadMs = 50;
// How long taking connections pauses when no connection could be let go to make room.
constexpr int AcceptRetryMs = 100;
// How long requests are served one after another before the event loop takes what came meanwhile.
constexpr int ServeSliceMs = 10;

// The fault of a request turned away to make room for others.
constexpr const char *BusyText = "The service is busy; try again in a moment.";

// What the client has not read yet of what was written to the socket: what Qt still holds and
// what the system has not had taken off by the client (its send queue).
qint64 unreadBytes(QTcpSocket *socket)
{
    qint64 unread = socket->bytesToWrite();
    int queued = 0;
    if (const qintptr fd = socket->socketDescriptor(); fd >= 0 && ::ioctl(static_cast<int>(fd), SIOCOUTQ, &queued) == 0)
        unread += queued;
    return unread;
}

} // namespace

ProceedServer::ProceedServer(ServiceDatabase &database, QObject *parent) : ProceedServer(database, Limits{}, parent)
{
}

ProceedServer::ProceedServer(ServiceDatabase &database, const Limits &limits, QObject *parent)
    : QObject(parent), m_db(database), m_limits(limits)
{
    m_clock.start();
    // A burst of learners waits in the system's queue rather than being turned away.
    m_server.setListenBacklogSize(1024);
    m_server.setMaxPendingConnections(m_limits.maxConnections);
    connect(&m_server, &QTcpServer::newConnection, this, &ProceedServer::takeConnections);
    connect(&m_server, &QTcpServer::acceptError, this, &ProceedServer::onAcceptError);
    m_graceOver.setSingleShot(true);
    connect(&m_graceOver, &QTimer::timeout, this, &ProceedServer::makeRoom);
    m_serve.setSingleShot(true);
    connect(&m_serve, &QTimer::timeout, this, &ProceedServer::serveNext);
    connect(&m_cleanup, &QTimer::timeout, this, [this] {
        if (const int dropped = m_db.dropUnfinishedUploads(ServiceDatabase::UploadLifetimeSeconds))
            log(CountedText{"dropped %1 unfinished upload", "dropped %1 unfinished uploads"}.arg(dropped));
    });
}

ProceedServer::Limits ProceedServer::withinOpenFiles(qint64 files, Limits limits)
{
    const qint64 fit = (files - OwnFiles) / 5;
    if (fit < limits.maxConnections)
        limits.maxConnections = static_cast<int>(std::max<qint64>(fit, 1));
    return limits;
}

ProceedServer::Limits ProceedServer::withinOpenFiles(qint64 files)
{
    return withinOpenFiles(files, Limits{});
}

void ProceedServer::onAcceptError()
{
    // The connection that gives way first is let go at once, so that its file is free for the
    // next one, and taking goes on (later, when there was none to let go).
    log(QStringLiteral("could not take a connection (%1); letting one go").arg(m_server.errorString()));
    QTcpSocket *out = crowdedClosing();
    if (!out)
        out = crowdedWaiting();
    if (out) {
        forget(out);
        out->abort();
        out->deleteLater();
    }
    QTimer::singleShot(out ? 0 : AcceptRetryMs, this, [this] {
        if (m_server.isListening())
            m_server.resumeAccepting();
    });
}

bool ProceedServer::listen(const QHostAddress &address, quint16 port)
{
    if (!m_server.listen(address, port))
        return false;
    m_cleanup.start(m_limits.cleanupIntervalMs);
    return true;
}

void ProceedServer::close()
{
    m_cleanup.stop();
    m_server.close();
    const auto sockets = m_connections.keys();
    for (QTcpSocket *s : sockets) {
        forget(s);
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    m_graceOver.stop();
    m_serve.stop();
}

ProceedServer::~ProceedServer()
{
    close();
}

void ProceedServer::log(const QString &line) const
{
    if (m_log)
        m_log(QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + line);
}

void ProceedServer::takeConnections()
{
    // Every connection is taken at once: a crowd that holds connections open is made room for
    // below, and never keeps a newcomer waiting in the queue.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Qt reads no more of a request than this ahead of us.
        socket->setReadBufferSize(64 * 1024);
        Connection connection;
        connection.client = clientOf(socket->peerAddress());
        connection.order = ++m_taken;
        connection.takenMs = m_clock.elapsed();
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { onBytesWritten(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
        // One deadline for the whole request: trickling bytes does not extend it.
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, socket] { onDeadline(socket); });
        deadline->start(m_limits.requestDeadlineMs);
        // What it sent already counts before room is made: a newcomer that is sending is not
        // taken for an idle one.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
        makeRoom();
    }
}

namespace {

// What one client address holds.
struct Holding {
    qsizetype connections = 0;
    qsizetype bytes = 0;
    quint64 latest = 0; // the order of its latest connection
};

// The address that gives way first: the one holding the most connections (by bytes: the most
// bytes), then the most of the other, then the one whose latest connection came later. Every
// connection has an order of its own, so two addresses are never equal and the hash's order
// never decides.
QString crowdedOf(const QHash<QString, Holding> &held, bool byBytes)
{
    const auto rank = [byBytes](const Holding &h) {
        return byBytes ? std::tuple(h.bytes, h.connections, h.latest) : std::tuple(h.connections, h.bytes, h.latest);
    };
    QString crowded;
    const Holding *most = nullptr;
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        if (!most || rank(it.value()) > rank(*most)) {
            most = &it.value();
            crowded = it.key();
        }
    return crowded;
}

} // namespace

QString ProceedServer::clientOf(const QHostAddress &peer)
{
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(v4).toString();
    if (peer.protocol() != QAbstractSocket::IPv6Protocol)
        return peer.toString();
    // One host is given a /64 network of addresses to choose from.
    Q_IPV6ADDR bytes = peer.toIPv6Address();
    std::fill(std::begin(bytes.c) + 8, std::end(bytes.c), quint8(0));
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

QTcpSocket *ProceedServer::crowdedWaiting() const
{
    // How readily a waiting connection gives way (the larger the sooner): one that has sent
    // nothing, then one that has sent part of its request, a whole request last; then the one
    // idle longest (a whole request is not idle: it waits for the service); then the older.
    const qint64 now = m_clock.elapsed();
    const auto readiness = [now](const Connection &c) {
        const int stage = c.whole ? 0 : c.lastByteMs < 0 ? 2 : 1;
        const qint64 idle = c.whole ? 0 : now - (c.lastByteMs < 0 ? c.takenMs : c.lastByteMs);
        return std::tuple(stage, idle, ~c.order);
    };
    struct Held {
        qsizetype connections = 0;
        QTcpSocket *first = nullptr; // its connection that gives way first
        std::tuple<int, qint64, quint64> readiness;
    };
    QHash<QString, Held> held;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (it->answered)
            continue;
        Held &h = held[it->client];
        ++h.connections;
        const auto r = readiness(*it);
        if (!h.first || r > h.readiness) {
            h.first = it.key();
            h.readiness = r;
        }
    }
    // Connections that have sent nothing go first, the one idle longest (the oldest) first,
    // whichever address it is of: a newcomer has had no time to send. Then those that have sent
    // part of a request, of the address holding the most connections first, and between
    // addresses holding as many the one idle longest; then whole requests likewise.
    const auto rank = [](const Held &h) {
        const auto [stage, idle, older] = h.readiness;
        return stage == 2 ? std::tuple(stage, idle, h.connections, older) : std::tuple(stage, h.connections, idle, older);
    };
    const Held *most = nullptr;
    for (const Held &h : std::as_const(held))
        if (!most || rank(h) > rank(*most))
            most = &h;
    return most ? most->first : nullptr;
}

QTcpSocket *ProceedServer::crowdedClosing() const
{
    // A closing connection gives way only once its answer is out.
    QHash<QString, Holding> held;
    for (const Connection &c : m_connections)
        if (c.answered && c.closedForSending) {
            Holding &h = held[c.client];
            ++h.connections;
            h.latest = std::max(h.latest, c.order);
        }
    const QString crowded = crowdedOf(held, false);
    QTcpSocket *oldest = nullptr;
    quint64 order = 0;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (it->answered && it->closedForSending && it->client == crowded && (!oldest || it->order < order)) {
            oldest = it.key();
            order = it->order;
        }
    return oldest;
}

void ProceedServer::makeRoom()
{
    // Refusing a connection answers it, and answering one comes back here: the loops below see
    // to every connection that has to give way.
    if (m_makingRoom)
        return;
    m_makingRoom = true;
    const auto count = [this](bool answered) {
        return std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [answered](const Connection &c) { return c.answered == answered; });
    };
    // The address holding the most waiting connections gives way, whatever their age: the
    // connection of it that gives way first, once that has waited past the grace. A young one is
    // looked at again when it passes the grace; a crowd so large that even young ones must give
    // way is bounded all the same.
    while (count(false) > m_limits.maxConnections) {
        QTcpSocket *waiting = crowdedWaiting();
        if (!waiting)
            break;
        const qint64 age = m_clock.elapsed() - m_connections.value(waiting).takenMs;
        if (age < m_limits.graceMs && count(false) <= 4 * qsizetype(m_limits.maxConnections)) {
            const qint64 left = m_limits.graceMs - age;
            if (!m_graceOver.isActive() || m_graceOver.remainingTime() > left)
                m_graceOver.start(static_cast<int>(left));
            break;
        }
        refuse(waiting, 503, QLatin1String(BusyText));
    }
    // An answered connection that is still open has had its answer; the client that keeps the
    // most of them open loses its oldest whose answer is out.
    while (count(true) > m_limits.maxConnections) {
        QTcpSocket *closing = crowdedClosing();
        if (!closing)
            break; // their answers are still on their way; checked again as they go out
        forget(closing);
        closing->abort();
        closing->deleteLater();
    }
    m_makingRoom = false;
}

bool ProceedServer::makeBufferRoom(QTcpSocket *socket, qsizetype incoming)
{
    while (m_buffered + incoming > m_limits.maxBufferedBytes) {
        // The client holding the most unread bytes gives way, with its largest request.
        const auto own = [socket, incoming](QTcpSocket *s, const Connection &c) {
            return c.buffer.size() + (s == socket ? incoming : 0);
        };
        QHash<QString, Holding> held;
        for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
            if (!it->answered) {
                Holding &h = held[it->client];
                ++h.connections;
                h.bytes += own(it.key(), *it);
                h.latest = std::max(h.latest, it->order);
            }
        const QString crowded = crowdedOf(held, true);
        QTcpSocket *largest = nullptr;
        qsizetype size = -1;
        quint64 order = 0;
        for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
            // Of two requests as large, the later one gives way.
            if (!it->answered && it->client == crowded
                && (own(it.key(), *it) > size || (own(it.key(), *it) == size && it->order > order))) {
                largest = it.key();
                size = own(it.key(), *it);
                order = it->order;
            }
        }
        refuse(largest ? largest : socket, 503, QLatin1String(BusyText));
        if (!largest || largest == socket)
            return false;
    }
    return true;
}

void ProceedServer::forget(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    m_buffered -= it->buffer.size();
    m_connections.erase(it);
    scheduleServe(); // its address may have fewer requests waiting, or fewer unread answers, now
}

void ProceedServer::onDeadline(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->answered) {
        forget(socket);
        socket->abort(); // an answer the client does not take, or a client that does not close
        socket->deleteLater();
        return;
    }
    if (it->whole || it->deferred) {
        // It came (whole, or while its address had as many waiting as it may) but its turn did
        // not come in time: the service is busy, and says so before the learner's program gives
        // up on it.
        refuse(socket, 503, QStringLiteral("The service is busy and could not take the request in time; try again in a moment."));
        return;
    }
    refuse(socket, 408, QStringLiteral("The request did not arrive within %1 seconds.")
                            .arg(QString::number(m_limits.requestDeadlineMs / 1000.0)));
}

void ProceedServer::respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // A busy service ran nothing: the client may send the request again after a short wait.
    if (status == 503)
        head += "Retry-After: " + QByteArray::number(BusyRetrySeconds) + "\r\n";
    // The service's clock: where a download's resume mark (an upload time of the service) may be.
    head += "Date: " + httpDate(QDateTime::fromSecsSinceEpoch(m_db.now(), Qt::UTC)) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    if (const auto it = m_connections.find(socket); it != m_connections.end()) {
        m_buffered -= it->buffer.size();
        it->buffer = QByteArray();
        it->answered = true;
        if (it->whole)
            scheduleServe(); // its address has one request fewer waiting
    }
    // The client has as long again to read the answer and close.
    if (auto *timer = socket->findChild<QTimer *>())
        timer->start(m_limits.requestDeadlineMs);
    makeRoom();
}

void ProceedServer::onBytesWritten(QTcpSocket *socket)
{
    // Once the answer is out, the connection is closed for sending only: what the client still
    // sends (the rest of a refused body) is read and dropped, so its fault is not lost to a reset.
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || !it->answered || it->closedForSending)
        return;
    // Its address has fewer unread answers now: a request of it that waited for that may go on.
    scheduleServe();
    if (socket->bytesToWrite() > 0)
        return;
    it->closedForSending = true;
    ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    makeRoom();
}

void ProceedServer::refuse(QTcpSocket *socket, int status, const QString &why)
{
    log(QStringLiteral("%1 refused (%2): %3").arg(m_connections.value(socket).client).arg(status).arg(why));
    const Answer answer = fault(status < 500 ? QStringLiteral("Client") : QStringLiteral("Server"), why);
    respond(socket, status, "text/xml; charset=utf-8", answer.body);
}

void ProceedServer::onReadyRead(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->answered || it->whole) {
        if (socket->isOpen())
            socket->readAll(); // answered or whole already: the rest is not looked at
        return;
    }
    if (waitingOf(it->client) >= m_limits.maxWaitingPerAddress) {
        // Its address has as many requests waiting as it may: this one is read when one of
        // them has been answered.
        it->deferred = true;
        return;
    }
    it->deferred = false;
    const QByteArray chunk = socket->readAll();
    if (chunk.isEmpty())
        return;
    if (!makeBufferRoom(socket, chunk.size()))
        return;
    Connection &connection = m_connections[socket];
    connection.lastByteMs = m_clock.elapsed();
    QByteArray &buffer = connection.buffer;
    buffer += chunk;
    m_buffered += chunk.size();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > MaxHeaderBytes)
            refuse(socket, 400, QStringLiteral("The request header is too large."));
        return;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3) {
        refuse(socket, 400, QStringLiteral("Bad request line."));
        return;
    }
    const QByteArray method = requestLine.at(0);
    QByteArray path = requestLine.at(1);
    if (const qsizetype q = path.indexOf('?'); q >= 0)
        path.truncate(q);
    qsizetype contentLength = -1;
    QByteArray soapAction;
    for (const auto &[name, value] : httpHeaderFields(lines)) {
        if (name == "content-length") {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) {
                refuse(socket, 400, QStringLiteral("Bad Content-Length."));
                return;
            }
        } else if (name == "soapaction") {
            soapAction = value;
        } else if (name == "transfer-encoding") {
            refuse(socket, 411, QStringLiteral("Send the request with a Content-Length."));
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
        refuse(socket, 405, QStringLiteral("Only POST is served."));
        return;
    }
    if (contentLength < 0) {
        refuse(socket, 411, QStringLiteral("Send the request with a Content-Length."));
        return;
    }
    if (contentLength > m_limits.maxBodyBytes) {
        refuse(socket, 413, QStringLiteral("The request is larger than the service takes (%1 KB).")
                                .arg(m_limits.maxBodyBytes / 1024));
        return;
    }
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < contentLength)
        return; // more to come
    // Whole: it waits for its address's turn.
    connection.whole = ++m_wholeCount;
    connection.soapAction = soapAction;
    connection.bodyStart = bodyStart;
    connection.bodyLength = contentLength;
    scheduleServe();
}

qsizetype ProceedServer::waitingOf(const QString &client) const
{
    return std::count_if(m_connections.cbegin(), m_connections.cend(),
                         [&client](const Connection &c) { return c.whole && !c.answered && c.client == client; });
}

void ProceedServer::readDeferred(const QString &client)
{
    QList<QTcpSocket *> deferred;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (it->deferred && it->client == client)
            deferred.append(it.key());
    // Oldest first; each may make its request whole, until the address has as many waiting again.
    std::sort(deferred.begin(), deferred.end(),
              [this](QTcpSocket *a, QTcpSocket *b) { return m_connections.value(a).order < m_connections.value(b).order; });
    for (QTcpSocket *socket : std::as_const(deferred)) {
        if (waitingOf(client) >= m_limits.maxWaitingPerAddress)
            break;
        if (m_connections.contains(socket))
            onReadyRead(socket);
    }
}

void ProceedServer::scheduleServe()
{
    if (!m_serve.isActive() || m_serve.remainingTime() > 0)
        m_serve.start(0);
}

QTcpSocket *ProceedServer::nextInTurn(bool *held) const
{
    // The address served least lately goes next (one never served, or not lately, first), with
    // its request that came whole first; an address that has not read its answers waits.
    QSet<QString> unreading;
    for (;;) {
        QTcpSocket *next = nullptr;
        std::pair<quint64, quint64> first;
        for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
            if (!it->whole || it->answered || unreading.contains(it->client))
                continue;
            const std::pair turn(m_lastTurn.value(it->client), it->whole);
            if (!next || turn < first) {
                next = it.key();
                first = turn;
            }
        }
        if (!next)
            return nullptr;
        const QString client = m_connections.value(next).client;
        qint64 unread = 0;
        for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
            if (it->answered && it->client == client && it.key()->isOpen())
                unread += unreadBytes(it.key());
        if (unread < m_limits.maxUnreadAnswerBytes)
            return next;
        unreading.insert(client);
        *held = true;
    }
}

void ProceedServer::takeWhatArrived()
{
    // Connections and bytes that arrived while a long request ran may not have been announced yet
    // when the next turn comes: they are taken now, so that a newcomer's request has its turn
    // before the next of an address that was served already.
    if (m_server.isListening())
        m_server.waitForNewConnection(0);
    QList<QTcpSocket *> sending;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        int queued = 0;
        if (!it->answered && !it->whole && !it->deferred && it.key()->socketDescriptor() >= 0
            && ::ioctl(static_cast<int>(it.key()->socketDescriptor()), FIONREAD, &queued) == 0 && queued > 0)
            sending.append(it.key());
    }
    for (QTcpSocket *socket : std::as_const(sending))
        if (m_connections.contains(socket))
            socket->waitForReadyRead(0);
}

void ProceedServer::serveNext()
{
    // Requests are served in turn for a short while; then the event loop takes what came
    // meanwhile (a newcomer's request takes its turn next), and serving goes on.
    QElapsedTimer slice;
    slice.start();
    // Connections left unread while their address had as many requests waiting as it may.
    QSet<QString> deferring;
    for (const Connection &c : std::as_const(m_connections))
        if (c.deferred)
            deferring.insert(c.client);
    for (const QString &client : std::as_const(deferring))
        readDeferred(client);
    bool held = false;
    while (QTcpSocket *next = nextInTurn(&held)) {
        const Connection connection = m_connections.value(next);
        m_lastTurn.insert(connection.client, ++m_turns);
        QString line;
        const Answer answer = answerSoap(connection.soapAction, connection.buffer.mid(connection.bodyStart, connection.bodyLength),
                                         &line, connection.client);
        log(connection.client + QLatin1Char(' ') + QString::number(answer.status) + QLatin1Char(' ') + line);
        respond(next, answer.status, "text/xml; charset=utf-8", answer.body);
        // What the system takes of the answer goes out now, not after the next request has run.
        if (m_connections.contains(next))
            next->flush();
        readDeferred(connection.client);
        if (slice.elapsed() >= ServeSliceMs) {
            // A long turn: what arrived meanwhile is taken before the next one.
            takeWhatArrived();
            scheduleServe();
            return;
        }
    }
    if (m_lastTurn.size() > 2 * m_connections.size() + 64) {
        // Forget the turns of addresses that hold no connection now.
        QSet<QString> present;
        for (const Connection &c : std::as_const(m_connections))
            present.insert(c.client);
        m_lastTurn.removeIf([&present](QHash<QString, quint64>::iterator entry) { return !present.contains(entry.key()); });
    }
    // What waits only for its client to read: what the system still holds goes out without a
    // signal, so that is looked at again in a while.
    if (held)
        m_serve.start(RecheckUnreadMs);
}

ProceedServer::Answer ProceedServer::answerSoap(const QByteArray &soapAction, const QByteArray &body, QString *logLine,
                                               const QString &client)
{
    QString ignored;
    QString &line = logLine ? *logLine : ignored;
    const QString ns = QLatin1String(ServiceConfig::Namespace);
    QByteArray action = soapAction;
    if (action.size() >= 2 && action.startsWith('"') && action.endsWith('"'))
        action = action.mid(1, action.size() - 2);
    if (QString::fromUtf8(action) != ns + QLatin1String(ServiceConfig::OperationName)) {
        line = QStringLiteral("unknown SOAPAction");
        return fault(QStringLiteral("Client"), QStringLiteral("Unknown SOAPAction: ") + QString::fromUtf8(soapAction).left(200));
    }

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
            sql = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            found = true;
        }
    }
    if (reader.hasError()) {
        line = QStringLiteral("not XML");
        return fault(QStringLiteral("Client"), QStringLiteral("The request is not well-formed XML: ") + reader.errorString());
    }
    if (!found) {
        line = QStringLiteral("no GetData");
        return fault(QStringLiteral("Client"), QStringLiteral("The request holds no GetData element with a select_sql element."));
    }

    QString shape;
    const StatementResult result = m_db.execute(sql, &shape, client);
    line = shape.isEmpty() ? QStringLiteral("refused statement") : shape;
    if (!result.ok) {
        line += QStringLiteral(": ") + result.error;
        return fault(shape.isEmpty() ? QStringLiteral("Client") : QStringLiteral("Server"), result.error);
    }
    // The statement ran within its time; its answer, within the answer limit, is written whatever
    // that takes: the limit bounds the writing (the longest answer, a copy of the longest list
    // with every character escaped, takes a few seconds on a busy machine), and a list the
    // service took is copied on a busy machine too.
    Answer answer{200, resultEnvelope(result.returnsRows ? RowsetXml::write(result.columns, result.rows) : QString())};
    return answer;
}

} // namespace brivola::server
