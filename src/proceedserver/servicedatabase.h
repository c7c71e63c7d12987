#pragma once
// The stand-in service's own SQLite database: the shared lists (tablenames, tableentries), the
// newest program version (ChineseBrivolatrainer) and the characters of the stroke-animation
// collection (chinese, transl, pinyin, kanjitable). Statements arrive as text from the network:
// only the program's own statements are run (statementshapes.h), each within a time limit and
// an answer-size limit, and the connection is locked down besides: no ATTACH, no PRAGMA, no
// extensions, no schema changes.

#include "common/listkinds.h"
#include "webservice/recordset.h"
#include "proceedserver/statementshapes.h"

#include <QString>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace brivola::server {

struct StatementResult {
    bool ok = false;
    QString error;
    bool returnsRows = false; // a SELECT (even one with no rows)
    QList<RecordsetColumn> columns;
    QList<QVariantList> rows;
};

class ServiceDatabase {
public:
    ServiceDatabase() = default;
    ~ServiceDatabase();
    ServiceDatabase(const ServiceDatabase &) = delete;
    ServiceDatabase &operator=(const ServiceDatabase &) = delete;

    // Opens (creating when missing) the database and its tables. `programVersion` ("1.0.0") is
    // stored as the newest version when the version table is empty.
    bool open(const QString &path, const QString &programVersion, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Runs one statement as a client sent it: only when it has one of the program's shapes.
    // `shapeName` receives the name of the shape (for the log); `client` is the sender's address
    // (ProceedServer::clientOf), which the lists it makes and its claims are counted by.
    StatementResult execute(const QString &statement, QString *shapeName = nullptr, const QString &client = QString());
    // Runs any one data statement (the operator's and the tests' own set-up), within the same limits.
    StatementResult executeTrusted(const QString &sql, const QVariantList &values = {});
    // Adds a few shared lists for trying the exchange out (only when there are none).
    bool seedDemo(QString *error = nullptr);
    // Sets the newest program version that the update check reports.
    bool setNewestVersion(const QString &version, QString *error = nullptr);
    // Drops uploads that received nothing for `maxAgeSeconds` (and temporary lists of unknown
    // age). Returns the number of lists dropped.
    int dropUnfinishedUploads(qint64 maxAgeSeconds);
    // Drops the shared lists whose names break the rule for list names (published before the
    // service looked at names): no learner can copy them, and their names only slow browsing
    // down. Returns the number of lists dropped.
    int dropUnusableLists();

    struct Limits {
        int statementMs = 2000;                 // time one statement may run
        qsizetype answerBytes = 32 * 1024 * 1024; // text of one answer's values
        int answerRows = 200000;
        // Lists published from one client address within a day (ListsPeriodSeconds; its uploads
        // under way count toward them as they start), and shared lists kept in all (uploads under
        // way count apart, bounded by uploadsPerAddress): browsing shows no more than
        // `sharedLists`, so its answer stays far below `answerBytes` whatever the names are.
        int listsPerAddress = 100;
        int sharedLists = 10000;
        // Uploads under way from one address at once.
        int uploadsPerAddress = 10;
        // The text of words (their characters, pinyin and translations, in UTF-8) that the lists
        // from one address keep in all, published ones and uploads under way.
        qint64 bytesPerAddress = 16 * 1024 * 1024;
    };
    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }

    // The service's clock (seconds since the epoch, UTC): the times of the lists, of the claims
    // and of the uploads, and the Date of its answers; the system clock unless set (tests move it
    // by days).
    void setClock(std::function<qint64()> secondsSinceEpoch) { m_clock = std::move(secondsSinceEpoch); }
    qint64 now() const;

    // The most characters in each column of a word (its characters as codes, its pinyin, its
    // translations): what a column of the program's lists holds.
    static constexpr int WordFieldLength = 255;
    // The most words in one list: as many as a copy gets in one answer, whatever they hold
    // (every column full, every character escaped).
    int wordsPerList() const { return static_cast<int>(m_limits.answerBytes / (3 * WordFieldLength * 10)); }
    // The period over which the lists published from one address are counted.
    static constexpr qint64 ListsPeriodSeconds = 24 * 3600;

    // The demo's animated character (亖, an old form of 四): four strokes from left to right.
    static constexpr const char *DemoStrokes =
        "#1PR:70,62;150,60;222,62;#1PR:82,112;150,110;210,112;#1PR:78,168;150,166;214,168;#1PR:40,236;150,234;252,236;";

    // The longest text (in characters) of a column that a piece of an answer hands out: such a
    // value fills at most a tenth of the answer, however many of its characters are escaped.
    qsizetype pieceTextLimit() const { return m_limits.answerBytes / 100; }

    // How long an unpublished upload is kept after it last received something.
    static constexpr qint64 UploadLifetimeSeconds = 300;

private:
    bool run(const char *sql, QString *error);
    // The steps of opening: the file with everything that reaches beyond it switched off, the
    // tables, the columns and counts that databases of earlier versions lack, their upload times
    // and stored pages mended, and the program version when none is stored.
    bool openLockedDown(const QString &path, QString *error);
    bool createTables(QString *error);
    bool hasColumn(const char *table, const char *column);
    bool addMissingColumns(QString *error);
    bool countWordsOfEarlierLists(QString *error);
    bool mendUploadTimes(QString *error);
    // Keeps stored pages to what an upload may store.
    bool mendStoredAnimations(QString *error);
    // Drops stored claim dates that are no date.
    bool mendClaimDates(QString *error);
    void storeFirstVersion(const QString &programVersion);
    // Why a statement's values are refused before it runs; empty when they are not.
    QString checkProblem(ShapeCheck check, const QVariantList &values, const QString &client);
    // How a statement runs: `client` is bound to ClientParameter (the lists it makes and its
    // claims); a statement that names PieceTextParameter or ListsParameter gets that limit.
    struct Native {
        bool *changedNothing = nullptr; // set when a statement without rows changed none
        QString client;                 // bound to ClientParameter
        bool piece = false;             // an answer that would pass the limit ends early instead
    };
    StatementResult executeNative(const QString &sql, const QVariantList &values, const Native &native);
    // The one statement of `sql`, prepared; null with `error` set when there is none or more than one.
    sqlite3_stmt *prepareOne(const QString &sql, QString *error);
    // Binds what the service itself adds to the parameters the statement names.
    void bindServiceParameters(sqlite3_stmt *stmt, const QString &client);
    // Steps through the rows into `rows` and the kinds of their values into `seen` (one per
    // column), within the limits on an answer's rows and size; returns the last step's result.
    // `tooLarge` is set when the answer passes a limit; a piece of a longer answer ends before
    // the row that would pass it instead (unless it is the first).
    int readRows(sqlite3_stmt *stmt, bool piece, QList<QVariantList> &rows, QList<int> &seen, bool &tooLarge);
    static int progress(void *self);
    // The first row's number in `column` of a statement the service runs for a check (0 when none).
    qint64 firstNumber(const char *sql, const QVariantList &values, int column = 0);
    // The checks of the statements that have one (ShapeCheck): a published name, a new list, a
    // word of an upload, a claim on a character and an uploaded animation.
    QString publishedNameProblem(const QString &name);
    QString newListProblem(const QString &client);
    // Why no list can be published now: the service keeps as many shared lists as it may, or the
    // address has published as many as it may in a day. Empty when it can.
    QString sharedListsProblem();
    QString listsADayProblem(const QString &client);
    // The check of publishing: room for one more shared list, and the name.
    QString publishProblem(const QString &name, const QString &client);
    QString wordProblem(const QVariantList &values, const QString &client);
    QString claimProblem(const QVariantList &values, const QString &client);
    QString animationUploadProblem(const QVariantList &values);
    // Runs a claim that passed its check, giving back the claimant's other claims when it is taken.
    StatementResult takeClaim(const StatementShape &shape, const QVariantList &values, const Native &native);
    // Why a name that follows the rule for list names cannot be published; empty when it can.
    QString sharedNameProblem(const QString &name);
    // What a look-alike refusal says of the letters that make the look-alike.
    static QString lookalikeClause(const ListKinds::LookalikeLetters &differ);
    std::function<qint64()> m_clock;
    sqlite3 *m_db = nullptr;
    bool m_setup = false; // schema set-up runs without the statement guard
    Limits m_limits;
    qint64 m_deadline = 0; // ms since epoch at which the running statement is stopped
};

} // namespace brivola::server
