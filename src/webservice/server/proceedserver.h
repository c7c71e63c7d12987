#pragma once
// The stand-in web service: HTTP on a TCP port, one SOAP 1.1 operation GetData at
// "/chatt/proceed.asmx" that runs the SQL text of its select_sql element on the service
// database and answers with the rowset in GetDataResult (empty for a statement without rows).
// Errors come back as SOAP faults with status 500.

#include "webservice/server/servicedatabase.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace brivola::server {

class ProceedServer : public QObject {
    Q_OBJECT
public:
    explicit ProceedServer(ServiceDatabase &database, QObject *parent = nullptr);

    // Listens on the address (loopback by default) and port (0: any free port).
    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    void close();
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    int requestsServed() const { return m_served; }

    // The answer to one request body (exposed for tests): HTTP status and SOAP envelope.
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    Answer answerSoap(const QByteArray &soapAction, const QByteArray &body);

    static constexpr qsizetype MaxHeaderBytes = 16 * 1024;
    static constexpr qsizetype MaxBodyBytes = 8 * 1024 * 1024;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body);

    ServiceDatabase &m_db;
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    int m_served = 0;
};

} // namespace brivola::server
