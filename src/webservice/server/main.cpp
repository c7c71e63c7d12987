// proceed-server: the stand-in web service for exchanging word lists on a local machine.
//   proceed-server [--port N] [--listen ADDRESS] [--database FILE] [--demo]
#include "webservice/server/proceedserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The application object comes first because process() and, later, the server's sockets and
    // timers rely on it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("proceed-server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in web service for exchanging word lists."));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (0 picks a free one)."),
                                  QStringLiteral("port"), QStringLiteral("8080"));
    QCommandLineOption listenOption(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    QCommandLineOption databaseOption(QStringLiteral("database"), QStringLiteral("SQLite database of the service."),
                                      QStringLiteral("file"), QStringLiteral("proceed-server.db"));
    QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("Add two shared lists when there are none."));
    parser.addOptions({portOption, listenOption, databaseOption, demoOption});
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    bool portOk = false;
    // toUInt alone would accept values beyond the TCP range, so the check below compares with
    // 65535 before the cast to quint16; 70000 would otherwise wrap to 4464.
    const uint port = parser.value(portOption).toUInt(&portOk);
    // QHostAddress parses numeric addresses and does no name lookup, so "localhost" gives a null
    // address and ends the program with code 2.
    const QHostAddress address(parser.value(listenOption));
    if (!portOk || port > 65535 || address.isNull()) {
        err << "Bad --port or --listen value\n";
        return 2;
    }

    // Declared before the server, which keeps a reference to it: locals are destroyed in reverse
    // order, so the database outlives the server.
    brivola::server::ServiceDatabase database;
    QString error;
    if (!database.open(parser.value(databaseOption), QStringLiteral(BRIVOLA_VERSION), &error)) {
        err << "Cannot open " << parser.value(databaseOption) << ": " << error << "\n";
        return 1;
    }
    // Seeding happens before listen(), so the first client already finds the demo lists.
    if (parser.isSet(demoOption) && !database.seedDemo(&error)) {
        err << "Cannot add the demo lists: " << error << "\n";
        return 1;
    }
    brivola::server::ProceedServer server(database);
    if (!server.listen(address, static_cast<quint16>(port))) {
        err << "Cannot listen on " << address.toString() << ":" << port << ": " << server.errorString() << "\n";
        return 1;
    }
    if (!address.isLoopback())
        err << "Warning: the service runs any data statement it receives; it now listens beyond this machine.\n";
    // The port is asked from the server, because with --port 0 the system chooses it during
    // listen().
    out << "Listening on http://" << address.toString() << ":" << server.port() << "/chatt/proceed.asmx\n";
    // exec() blocks until the program ends, so the line would stay in the stream's buffer without
    // this flush.
    out.flush();
    return app.exec();
}
