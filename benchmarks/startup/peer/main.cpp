// The peer of the process-level start-up benchmark: a bare Qt window holding only a grid over a
// list of the word database. Started as `bench_startup_peer <database file>`; with
// BRIVOLA_EXIT_WHEN_SHOWN=1 it prints "shown" once the window has been painted and quits, as
// brivola does.
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <cstdio>

namespace {
class QuitWhenPainted : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The rest of the window is painted in the same pass; report after it.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_startup_peer <database file>\n", stderr);
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (!db.open())
        return 1;
    QTableView view;
    QSqlQueryModel model;
    model.setQuery(QStringLiteral("select id,chinesechars,pinyin,translations,category,testdate,correct,wrong "
                                  "from List1"),
                   db);
    view.setModel(&model);
    view.resize(900, 600);
    if (qEnvironmentVariableIntValue("BRIVOLA_EXIT_WHEN_SHOWN") == 1)
        view.installEventFilter(new QuitWhenPainted(&view));
    view.show();
    return app.exec();
}
