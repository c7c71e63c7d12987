#pragma once
// The stand-in web service: HTTP on a TCP port, one SOAP 1.1 operation GetData at
// "/chatt/proceed.asmx" that runs the SQL text of its select_sql element on the service
// database and answers with the rowset in GetDataResult (empty for a statement without rows).
// Errors come back as SOAP faults. Many learners share one service, so no client can hold it:
// connections are capped (more wait until one is free), each request must arrive whole within
// a deadline that starts when the connection is taken, request bodies are capped one by one
// and together, and the database limits each statement's time and answer size.

#include "webservice/server/servicedatabase.h"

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
        int maxConnections = 256;                     // served at once; more wait to be taken
        qsizetype maxBodyBytes = 2 * 1024 * 1024;     // one request body
        qsizetype maxBufferedBytes = 64 * 1024 * 1024; // every connection's unread request together
        int requestDeadlineMs = 15000;                // from taking the connection to the whole request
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
    int requestsServed() const { return m_served; }
    int openConnections() const { return static_cast<int>(m_connections.size()); }
    // One line per request and per refusal; flushed by whoever prints it.
    void setLog(std::function<void(const QString &)> log) { m_log = std::move(log); }

    // The answer to one request body (exposed for tests): HTTP status and SOAP envelope.
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    Answer answerSoap(const QByteArray &soapAction, const QByteArray &body, QString *logLine = nullptr);

    static constexpr qsizetype MaxHeaderBytes = 16 * 1024;

private:
    struct Connection {
        QByteArray buffer;
        bool answered = false;
    };
    void takeConnections();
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
    QHash<QTcpSocket *, Connection> m_connections;
    qsizetype m_buffered = 0;
    int m_served = 0;
    std::function<void(const QString &)> m_log;
};

} // namespace brivola::server
