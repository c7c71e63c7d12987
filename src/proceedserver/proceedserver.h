#pragma once
// The stand-in web service: HTTP on a TCP port, one SOAP 1.1 operation GetData at
// "/chatt/proceed.asmx" that runs the SQL text of its select_sql element on the service
// database and answers with the rowset in GetDataResult (empty for a statement without rows).
// Errors come back as SOAP faults. Many learners share one service, so no client can hold it:
// every connection is taken at once, and when more requests wait than the service serves, or
// their unread bytes pass the budget, the client address that holds the most (connections, or
// bytes) gives way first, whatever the age of its connections: its oldest connection that has
// waited past a short grace, or its largest request, is answered "busy". A crowd whose
// connections are all younger than the grace is not turned away before they pass it (unless it
// grows to four times the limit), and no other address gives way meanwhile, so an honest
// request beside a crowd of idle or half-sent ones from elsewhere is answered, and a burst of
// honest ones is not turned away. Two addresses holding as much give way in a fixed order (the
// one whose latest connection came later first), never by the order of a hash. An IPv6 client
// counts by its /64 network, the part of its address that is its own. Each request must arrive
// whole within a deadline that starts when the connection is taken, request bodies are capped
// one by one and together, and the database limits each statement's time and answer size.
// After its answer a connection is closed for sending only, and what the client still sends is
// read and dropped, so a refused client reads its fault before the connection ends.

#include "proceedserver/servicedatabase.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <functional>

class QTcpSocket;

namespace brivola::server {

class ProceedServer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int maxConnections = 256;                     // requests waiting at once (and answered ones closing)
        int graceMs = 1000;                           // a waiting request this young is not turned away,
                                                      // unless four times maxConnections wait
        qsizetype maxBodyBytes = 2 * 1024 * 1024;     // one request body
        qsizetype maxBufferedBytes = 64 * 1024 * 1024; // every connection's unread request together
        int requestDeadlineMs = 15000;                // from taking the connection to the whole request,
                                                      // and from the answer to the client's close
        int cleanupIntervalMs = 10 * 60 * 1000;       // how often unfinished uploads are looked for
    };

    explicit ProceedServer(ServiceDatabase &database, QObject *parent = nullptr);
    ProceedServer(ServiceDatabase &database, const Limits &limits, QObject *parent = nullptr);
    ~ProceedServer() override;

    // Listens on the address (loopback by default) and port (0: any free port).
    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    void close();
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    int openConnections() const { return static_cast<int>(m_connections.size()); }
    // Bytes of requests read but not answered yet, over every connection.
    qsizetype bufferedBytes() const { return m_buffered; }
    // One line per request and per refusal; flushed by whoever prints it.
    void setLog(std::function<void(const QString &)> log) { m_log = std::move(log); }

    // The answer to one request body from the address `client` (exposed for tests): HTTP status
    // and SOAP envelope.
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    // `client` is the sender's address as the service counts it (clientOf), for the statements
    // whose limits go by address.
    Answer answerSoap(const QByteArray &soapAction, const QByteArray &body, QString *logLine = nullptr,
                      const QString &client = QString());
    // The address a peer counts as: an IPv4 address (one that reaches us mapped into IPv6 too)
    // as itself, an IPv6 address by its /64 network.
    static QString clientOf(const QHostAddress &peer);

    static constexpr qsizetype MaxHeaderBytes = 16 * 1024;

private:
    struct Connection {
        QByteArray buffer;
        QString client;     // the peer's address
        quint64 order = 0;  // when it was taken, counted
        qint64 takenMs = 0; // when it was taken, on m_clock
        bool answered = false;
        bool closedForSending = false;
    };
    void takeConnections();
    // Keeps the waiting and the closing connections within their cap.
    void makeRoom();
    // The client address that gives way first among the waiting connections (answered false),
    // whatever their age, or among the closing ones whose answer is out (answered true): the one
    // holding the most connections (then the most unread bytes); empty when there is none.
    QString crowdedClient(bool answered) const;
    // The oldest connection of that client that may give way (a closing one only once its answer
    // is out); null when there is none.
    QTcpSocket *crowdedOut(bool answered) const;
    // Keeps the unread bytes within the budget when `socket` adds `incoming`; false when it is
    // `socket` that gave way.
    bool makeBufferRoom(QTcpSocket *socket, qsizetype incoming);
    void onBytesWritten(QTcpSocket *socket);
    void onReadyRead(QTcpSocket *socket);
    void onDeadline(QTcpSocket *socket);
    void forget(QTcpSocket *socket);
    void respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body);
    void refuse(QTcpSocket *socket, int status, const QString &why);
    void log(const QString &line) const;

    ServiceDatabase &m_db;
    Limits m_limits;
    QTcpServer m_server;
    QTimer m_cleanup;
    QTimer m_graceOver; // looks again when a crowd's oldest connection passes the grace
    bool m_makingRoom = false;
    QHash<QTcpSocket *, Connection> m_connections;
    qsizetype m_buffered = 0;
    quint64 m_taken = 0;
    QElapsedTimer m_clock;
    std::function<void(const QString &)> m_log;
};

} // namespace brivola::server
