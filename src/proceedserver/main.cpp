// proceed-server: the stand-in web service for exchanging word lists on a local machine.
//   proceed-server [--port N] [--listen ADDRESS] [--database FILE] [--demo] [--newest-version X.Y.Z]
// It stops cleanly on SIGTERM and SIGINT; its log (one line per request) goes to standard output.
#include "common/countedtext.h"
#include "platform/database.h"
#include "proceedserver/proceedserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes to end 1 and the event loop watches end 0. It is global because a signal
// handler gets no pointer to its context.
int g_signalPipe[2] = {-1, -1};

// May call just async-signal-safe functions such as write, so no Qt call belongs here; the real
// work waits for the event loop.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so the database is closed properly.
bool stopOnSignals(QCoreApplication &app)
{
    // The pair must exist before the handlers are installed, or an early signal would write to
    // descriptor -1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    // Runs in the event loop, where Qt calls are allowed. A signal that comes during start-up
    // leaves its byte in the socket until the loop runs. The handlers stay installed, so a second
    // signal while stopping does not kill the process.
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Lets restartable system calls resume after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

} // namespace

// Sets everything up in order, serves until a stop signal, then closes down. Returns 2 for a bad
// port or address, 1 when a set-up step fails, and otherwise the event loop's result.
int main(int argc, char **argv)
{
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
    QCommandLineOption versionOption(QStringLiteral("newest-version"),
                                     QStringLiteral("The newest program version the update check reports."),
                                     QStringLiteral("version"));
    parser.addOptions({portOption, listenOption, databaseOption, demoOption, versionOption});
    // Ends the program itself for --help and for unknown options.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    const QHostAddress address(parser.value(listenOption));
    // The upper bound matters because the port is later cast to 16 bits: 65536 would become 0 and
    // pick a free port. The address must be a literal one, since QHostAddress does not look up
    // names such as localhost.
    if (!portOk || port > 65535 || address.isNull()) {
        err << "Bad --port or --listen value\n";
        return 2;
    }
    if (!stopOnSignals(app)) {
        err << "Cannot set up the stop signals\n";
        return 1;
    }

    // Declared before the server that is given it, so it is destroyed after it.
    brivola::server::ServiceDatabase database;
    QString error;
    if (!database.open(parser.value(databaseOption), QStringLiteral(BRIVOLA_VERSION), &error)) {
        err << "Cannot open " << parser.value(databaseOption) << ": " << error << "\n";
        return 1;
    }
    if (parser.isSet(demoOption) && !database.seedDemo(&error)) {
        err << "Cannot add the demo lists: " << error << "\n";
        return 1;
    }
    if (parser.isSet(versionOption) && !database.setNewestVersion(parser.value(versionOption), &error)) {
        err << "Cannot store the newest version: " << error << "\n";
        return 1;
    }
    // Both clean-ups run before the server listens, so no request of this run can be under way.
    database.dropUnfinishedUploads(brivola::server::ServiceDatabase::UploadLifetimeSeconds);
    if (const int dropped = database.dropUnusableLists())
        out << brivola::CountedText{"Dropped %1 shared list whose name no list can have (empty, over %2 characters, or "
                                    "with characters that are not allowed).",
                                    "Dropped %1 shared lists whose names no list can have (empty, over %2 characters, or "
                                    "with characters that are not allowed)."}
                   .arg(dropped)
                   .arg(brivola::MaxTableNameLength)
            << "\n";
    // Every connection takes an open file: the service opens as many as the system lets it, and
    // serves fewer connections at once when that is not enough for its limits.
    qint64 openFiles = std::numeric_limits<qint64>::max();
    // If the limit cannot be read or is unlimited, openFiles keeps its largest value and so sets
    // no bound.
    if (struct rlimit files = {}; ::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        if (files.rlim_cur < files.rlim_max) {
            // A process may raise its soft limit up to the hard one without privileges, say from
            // 1024 to 4096. Reading the limit back afterwards gives the value in force, so a
            // refused raise still counts as 1024.
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
            ::getrlimit(RLIMIT_NOFILE, &files);
        }
        if (files.rlim_cur != RLIM_INFINITY)
            openFiles = static_cast<qint64>(files.rlim_cur);
    }
    const auto limits = brivola::server::ProceedServer::withinOpenFiles(openFiles);
    if (limits.maxConnections < brivola::server::ProceedServer::Limits().maxConnections)
        err << "Warning: this service may open " << openFiles << " files: it serves " << limits.maxConnections
            << " requests at once instead of " << brivola::server::ProceedServer::Limits().maxConnections
            << " (raise the limit on open files, ulimit -n, for more).\n";
    err.flush();
    brivola::server::ProceedServer server(database, limits);
    // The log holds a reference to out, which is declared earlier and so outlives the server.
    // Flushing after each line shows a request at once even when the output goes to a file or
    // pipe.
    server.setLog([&out](const QString &line) {
        out << line << '\n';
        out.flush();
    });
    if (!address.isLoopback()) {
        err << "Warning: listening on " << address.toString()
            << ", beyond this machine: anyone who reaches this address can read and add shared lists.\n";
        err.flush();
    }
    if (!server.listen(address, static_cast<quint16>(port))) {
        err << "Cannot listen on " << address.toString() << ":" << port << ": " << server.errorString() << "\n";
        return 1;
    }
    // Printed once listening has succeeded, with the server's own port, since with --port 0 the
    // system chooses it.
    out << "Listening on http://" << address.toString() << ":" << server.port() << "/chatt/proceed.asmx\n";
    out.flush();
    const int rc = app.exec();
    // The server closes first, so that no request can reach a closed database.
    server.close();
    database.close();
    out << "Stopped.\n";
    out.flush();
    return rc;
}
