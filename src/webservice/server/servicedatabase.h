#pragma once
// The stand-in service's own SQLite database: the shared lists (tablenames, tableentries), the
// newest program version (ChineseBrivolatrainer) and the characters of the stroke-animation
// collection (chinese, transl, pinyin, kanjitable). Statements arrive as text from the network,
// so the connection is locked down: one data statement at a time, no ATTACH, no PRAGMA, no
// extensions, no schema changes.

#include "webservice/recordset.h"

#include <QString>

struct sqlite3;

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

    // Runs one statement as the service's clients write it.
    StatementResult execute(const QString &statement);
    // Adds a few shared lists for trying the exchange out (only when there are none).
    bool seedDemo(QString *error = nullptr);

    // Largest answer in rows; a statement that would give more is refused.
    static constexpr int MaxRows = 200000;

private:
    bool run(const char *sql, QString *error);
    StatementResult executeNative(const QString &sql);
    sqlite3 *m_db = nullptr;
    bool m_setup = false; // schema set-up runs without the statement guard
};

} // namespace brivola::server
