#pragma once
// The stand-in web service: HTTP on a TCP port, one SOAP 1.1 operation GetData at
// "/chatt/proceed.asmx" that runs the SQL text of its select_sql element on the service
// database and answers with the rowset in GetDataResult (empty for a statement without rows).
// Errors come back as SOAP faults. Many learners share one service, so no client can hold it:
// every connection is taken at once; a whole request waits for its turn, and the turns go address
// by address (the address served least lately first), so an address with many waiting requests
// waits behind one request of each other address. One address may have a bounded number of whole
// requests waiting, and while the answers it has not read yet pass a bound its next request waits.
// When more requests wait than the service serves, a connection that has sent nothing gives way
// before one that is sending (the oldest first, whatever address it comes from), and a whole
// request last; of those that are sending, the one of the client address holding the most
// connections, and between addresses holding as many, the one idle longest (then the older,
// never the order of a hash). When their unread bytes pass the budget,
// the address holding the most bytes gives way with its largest request. A connection younger than a short grace is not turned away before it passes
// it (unless the crowd grows to four times the limit), and no other address gives way meanwhile,
// so an honest request beside a crowd of idle or half-sent ones, from one address or from many,
// is answered, and a burst of honest ones is not turned away. Turned away means answered 503 with
// a SOAP fault that says the service is busy. An IPv6 client counts by its /64 network, the part
// of its address that is its own. Each request must arrive whole within a deadline that starts
// when the connection is taken (one still waiting for its turn then is told the service is busy),
// request bodies are capped one by one and together, and the database limits each statement's
// time and answer size. Answers are written without waiting for the client to read them. After
// its answer a connection is closed for sending only, and what the client still sends is read and
// dropped, so a refused client reads its fault before the connection ends.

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
        int maxWaitingPerAddress = 64;                // whole requests of one address waiting for their turn:
                                                      // its other connections are read on only as they go
        qsizetype maxUnreadAnswerBytes = 32 * 1024 * 1024; // answers one address has not read: past it,
                                                           // its next request waits until it reads
    };

    // The limits within `files` open files, which every connection takes one of: the waiting ones
    // (four times maxConnections while they are young), the closing ones (maxConnections), and a
    // few files of the service's own. maxConnections is lowered when `files` are too few for it.
    static Limits withinOpenFiles(qint64 files, Limits limits);
    static Limits withinOpenFiles(qint64 files);
    static constexpr qint64 OwnFiles = 64;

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
    // The wait a busy answer (503: nothing was run) asks for before the request comes again.
    static constexpr int BusyRetrySeconds = 2;

private:
    struct Connection {
        QByteArray buffer;
        QString client;        // the peer's address
        quint64 order = 0;     // when it was taken, counted
        qint64 takenMs = 0;    // when it was taken, on m_clock
        qint64 lastByteMs = -1; // when its latest byte came, on m_clock; -1 while it has sent nothing
        quint64 whole = 0;     // when its request was whole, counted; 0 until then
        QByteArray soapAction; // of the whole request
        qsizetype bodyStart = 0;
        qsizetype bodyLength = 0;
        bool deferred = false; // not read on while its address has as many whole requests waiting as it may
        bool answered = false;
        bool closedForSending = false;
    };
    void takeConnections();
    // Taking a connection failed (the process may open no more files): Qt takes none from then on.
    void onAcceptError();
    // Keeps the waiting and the closing connections within their cap.
    void makeRoom();
    // The waiting connection that gives way first, whatever its age: one that has sent nothing
    // (the oldest first, of any address), else one that has sent part of its request, else a
    // whole request (of the address holding the most waiting connections first, and between
    // addresses holding as many the one idle longest, then the older). Null when there is none.
    QTcpSocket *crowdedWaiting() const;
    // The closing connection whose answer is out that goes first: the oldest of the address that
    // keeps the most open. Null when there is none.
    QTcpSocket *crowdedClosing() const;
    // The whole request whose turn it is (null when none may go now); `held` is set when an
    // address waits because it has not read its answers.
    QTcpSocket *nextInTurn(bool *held) const;
    // Takes the connections and reads the bytes that have arrived, announced or not.
    void takeWhatArrived();
    // Serves whole requests in turn for a short slice, and starts the next slice.
    void serveNext();
    void scheduleServe();
    // The whole requests of `client` waiting for their turn.
    qsizetype waitingOf(const QString &client) const;
    // Reads on the connections of `client` that were left unread, while it may have more waiting.
    void readDeferred(const QString &client);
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
    QTimer m_serve;     // the next turn, once the event loop has read what came meanwhile
    bool m_makingRoom = false;
    QHash<QTcpSocket *, Connection> m_connections;
    qsizetype m_buffered = 0;
    quint64 m_taken = 0;
    quint64 m_wholeCount = 0;
    quint64 m_turns = 0;                  // requests served, counted
    QHash<QString, quint64> m_lastTurn;   // the turn each address was served last
    QElapsedTimer m_clock;
    std::function<void(const QString &)> m_log;
};

} // namespace brivola::server
