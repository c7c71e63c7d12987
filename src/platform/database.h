#pragma once
// A connection to one of the program's SQLite databases.
// Every window or engine opens its own Database; statements are prepared with bound values,
// and table names that come from the learner are checked and quoted as identifiers.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace brivola {

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens (and with create=true creates) the SQLite file. Returns false with error() set when the
    // file is missing (create=false), unreadable, not a database or the folder is read-only. A
    // database that was read-only and is writable again is opened for writing: its journal files
    // get its permissions back. A sound file that cannot be opened because its journal files
    // cannot be written (a full disk) is reported as such, saying that its data is intact, with
    // failure() DiskFull when the disk is full.
    bool open(const QString &path, bool create = false);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }
    QString error() const { return m_error; }
    // Why the last statement failed, in the learner's words where the cause is known: a full
    // disk, a read-only file or folder, another program holding the file, a damaged file.
    enum class Failure { None, DiskFull, ReadOnly, Busy, Damaged, Other };
    Failure failure() const { return m_failure; }
    QString failureText() const;
    // The same, naming `file` in place of this database: a file the statement wrote (the copy
    // that VACUUM INTO makes). Without a known cause it is SQLite's reason, as error().
    QString failureText(const QString &file) const;
    // Whether the disk that holds `path` has (next to) no room left: a write that failed there,
    // whatever SQLite called it (the journal's shared memory that could not grow, say), failed
    // for want of room.
    static bool diskIsFull(const QString &path);
    QSqlDatabase &handle() { return m_db; }

    // Runs one statement with bound positional values ("?"). Returns false and sets error() on failure.
    // The statement is kept prepared for the next call with the same text (see scalar()).
    bool exec(const QString &sql, const QVariantList &values = {});
    // Prepares and runs a statement and hands back the query positioned before the first row.
    std::optional<QSqlQuery> query(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid QVariant. Like exec(), it reuses the prepared
    // statement of an earlier call with the same text, so loops of either parse their SQL once.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    bool tableExists(const QString &name);
    QStringList tables();
    QStringList columns(const QString &table);
    // A column as the table declares it.
    struct Column {
        QString name;
        QString type; // the declared type ("INTEGER", "TEXT", ...), empty when none
        bool key = false;
    };
    QList<Column> columnInfo(const QString &table);

    // Transactions take the write lock at once (BEGIN IMMEDIATE): a second program working on
    // the same file waits for the first one's write (up to BusyTimeoutMs) instead of failing.
    bool begin();
    bool commit();
    void rollback();
    static constexpr int BusyTimeoutMs = 10000;

private:
    static void repairSideFiles(const QString &path);
    void noteError(const class QSqlError &error);
    Failure m_failure = Failure::None;
    // A prepared statement kept for reuse, taken out of the cache while it runs so that a nested
    // call with the same text prepares its own; nullopt with error() set on failure.
    std::optional<QSqlQuery> runKept(const QString &sql, const QVariantList &values);
    void keep(const QString &sql, QSqlQuery &&q);

    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_kept;
    QString m_connection;
    QString m_path;
    QString m_error;
};

// Commits on commit(), rolls back when it goes out of scope without one.
class Transaction {
public:
    explicit Transaction(Database &db) : m_db(db), m_active(db.begin()) {}
    ~Transaction() { if (m_active) m_db.rollback(); }
    bool active() const { return m_active; }
    bool commit() { if (!m_active) return false; m_active = false; return m_db.commit(); }
private:
    Database &m_db;
    bool m_active;
};

// A name the learner gave a list: it becomes a table name, always quoted as an identifier, so
// any text of 1 to 64 characters will do that holds no control character, quote (' " `), slash or
// backslash and does not start with "sqlite_" (letter case ignored).
bool isPlainTableName(const QString &name);
inline constexpr int MaxTableNameLength = 64;
// "name" with inner quotes doubled; use for every table name in a statement.
QString quoteIdentifier(const QString &name);
// Text with single quotes doubled, for SQL text that travels to the web service.
QString quoteSqlText(const QString &text);

} // namespace brivola
