/*
 * Runs SQL on one SQLite file over its own Qt connection and sorts SQLite's errors into kinds of
 * failure with a message the learner can act on. open() comes first and probes the file.
 * Statements then run through query(), or through runKept() and keep(), which take a prepared
 * statement out of a cache and put it back after use. Errors met by query(), begin() and commit()
 * go to noteError(), and failureText() words them later. close() drops the cached statements
 * before the connection they belong to.
 */
#include "platform/database.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QUrl>

namespace brivola {

namespace {
QAtomicInt g_connectionCounter;

// Less room than this on a disk counts as a full disk.
constexpr qint64 kFullDiskBytes = 1024 * 1024;

// Whether the database at `path` reads as a database without anything being written: a second,
// read-only look at the file alone (its journal files are neither made nor read).
bool readsWithoutWriting(const QString &path)
{
    // Qt finds connections by name and replaces an existing one of the same name, so the counter
    // shared with open() keeps the names apart.
    const QString name = QStringLiteral("brivola-look-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    // The inner block ends the life of the handle and its query before removeDatabase(), which
    // needs both gone.
    bool readable = false;
    {
        QSqlDatabase look = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // With immutable=1 SQLite takes the file as unchanging and uses no locks or journals. The
        // path is encoded as a URL so that a question mark in a folder name is not read as the
        // start of the options.
        look.setDatabaseName(QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded()) + QStringLiteral("?immutable=1"));
        look.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (look.open()) {
            QSqlQuery q(look);
            readable = q.exec(QStringLiteral("select count(*) from sqlite_master")) && q.next();
        }
        look.close();
    }
    QSqlDatabase::removeDatabase(name);
    return readable;
}

} // namespace

Database::~Database() { close(); }

bool Database::diskIsFull(const QString &path)
{
    const qint64 room = QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable();
    // A negative figure means the free room is unknown, which does not count as full.
    return room >= 0 && room < kFullDiskBytes;
}

void Database::repairSideFiles(const QString &path)
{
    // SQLite gives its -wal and -shm files the permissions the database had when it made them.
    // A database that was read-only then and is writable now would stay unwritable through them;
    // they are given the database's permissions again.
    const QFileInfo main(path);
    // A database that is read-only now is left alone, side files included.
    if (!main.exists() || !(main.permissions() & QFileDevice::WriteOwner))
        return;
    for (const char *side : {"-wal", "-shm"}) {
        const QString file = path + QLatin1String(side);
        const QFileInfo info(file);
        // Permissions are added to the side file's own, and none are taken away.
        if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
            QFile::setPermissions(file, info.permissions() | main.permissions());
    }
}

bool Database::open(const QString &path, bool create)
{
    close();
    m_path = path;
    m_error.clear();
    QFileInfo info(path);
    // SQLite would create a missing file on opening it, so a caller that did not ask for a new one
    // is stopped here.
    if (!create && !info.exists()) {
        m_error = QStringLiteral("The database file %1 is missing.").arg(path);
        return false;
    }
    if (create && !info.exists() && !QFileInfo(info.absolutePath()).isWritable()) {
        m_error = QStringLiteral("The folder %1 is not writable.").arg(info.absolutePath());
        return false;
    }
    // This has to precede the connection, which opens the side files itself.
    repairSideFiles(path);
    m_connection = QStringLiteral("brivola-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!m_db.open()) {
        noteError(m_db.lastError());
        m_error = QStringLiteral("The database %1 could not be opened: %2").arg(path, m_db.lastError().text());
        close();
        return false;
    }
    // Touch the schema so that a file that is not a database is reported now, not at the first query.
    QSqlQuery probe(m_db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        const QSqlError error = probe.lastError();
        noteError(error);
        // The error was copied above because the probe must let go of the connection before
        // close() removes it.
        probe = QSqlQuery();
        close();
        // Reading a database may need its journal files written (SQLite's shared-memory file
        // beside it). When that is what failed, on a full disk say, the file itself is sound,
        // and the learner must not be told otherwise.
        const int code = error.nativeErrorCode().toInt() & 0xff;
        const bool writing = code == 8 || code == 10 || code == 13 || code == 14;
        if (writing && readsWithoutWriting(path)) {
            // A full disk can show up as another error, such as a file that cannot be opened, so
            // the free room is looked at as well.
            if (m_failure == Failure::DiskFull || diskIsFull(path)) {
                m_failure = Failure::DiskFull;
                m_error = QStringLiteral("The disk is full: %1 could not be opened for writing. The data in it is intact; "
                                         "make room on the disk, then start brivola again.")
                              .arg(path);
            } else {
                m_error = QStringLiteral("%1 could not be opened for writing (%2). The data in it is intact; make sure the "
                                         "disk has room and the file and its folder can be written, then start brivola again.")
                              .arg(path, error.text());
            }
            return false;
        }
        m_error = QStringLiteral("The file %1 is not a readable database: %2").arg(path, error.text());
        return false;
    }
    probe.finish();
    // Write-ahead logging is recorded in the database file, hence the check. The result is ignored
    // because the database also works in its former journal mode.
    if (QFileInfo(path).isWritable())
        probe.exec(QStringLiteral("pragma journal_mode=WAL"));
    probe.finish();
    return true;
}

void Database::close()
{
    // Prepared statements belong to the connection, so they go first. The member handle is then
    // replaced by an empty one, since removeDatabase() wants no handle left in use; queries given
    // to callers must be gone by then too.
    m_kept.clear();
    if (m_connection.isEmpty())
        return;
    if (m_db.isOpen())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

bool Database::isOpen() const { return !m_connection.isEmpty() && m_db.isOpen(); }

std::optional<QSqlQuery> Database::query(const QString &sql, const QVariantList &values)
{
    if (!isOpen()) {
        m_error = QStringLiteral("The database is not open.");
        return std::nullopt;
    }
    QSqlQuery q(m_db);
    // Rows can be read once, from first to last, which spares Qt from caching them.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        noteError(q.lastError());
        return std::nullopt;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        noteError(q.lastError());
        return std::nullopt;
    }
    m_failure = Failure::None;
    return q;
}

namespace {
// Statements kept per connection; beyond this the oldest texts are forgotten all at once.
constexpr qsizetype KeptStatements = 48;
} // namespace

std::optional<QSqlQuery> Database::runKept(const QString &sql, const QVariantList &values)
{
    if (!isOpen()) {
        m_error = QStringLiteral("The database is not open.");
        return std::nullopt;
    }
    auto kept = m_kept.find(sql);
    if (kept == m_kept.end())
        return query(sql, values);
    // The statement leaves the cache while it runs, and the caller returns it with keep(). One
    // that fails is therefore never cached again.
    QSqlQuery q = std::move(*kept);
    m_kept.erase(kept);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (q.exec()) {
        m_failure = Failure::None;
        return q;
    }
    // The schema may have changed under the kept statement: prepare it afresh, and report that
    // statement's error if it fails as well.
    q = QSqlQuery();
    // If the fresh attempt fails too, query() records its error.
    return query(sql, values);
}

void Database::keep(const QString &sql, QSqlQuery &&q)
{
    // A finished statement holds no lock and no rows; it only stays parsed.
    q.finish();
    // Dropping the cache costs no more than preparing the texts again. Rows must have been read
    // before this call, as finish() discards them.
    if (m_kept.size() >= KeptStatements)
        m_kept.clear();
    m_kept.insert(sql, std::move(q));
}

bool Database::exec(const QString &sql, const QVariantList &values)
{
    auto q = runKept(sql, values);
    if (!q)
        return false;
    keep(sql, std::move(*q));
    return true;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    auto q = runKept(sql, values);
    if (!q)
        return {};
    QVariant value;
    // The value is copied out before keep() resets the statement. No row and a failed statement
    // both give an invalid value, so tableExists() answers false to either.
    if (q->next())
        value = q->value(0);
    keep(sql, std::move(*q));
    return value;
}

bool Database::tableExists(const QString &name)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name = ? collate nocase"),
                  {name}).toInt() > 0;
}

QStringList Database::tables()
{
    QStringList out;
    if (auto q = query(QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite_%' order by name")))
        while (q->next())
            out << q->value(0).toString();
    return out;
}

QStringList Database::columns(const QString &table)
{
    QStringList out;
    for (const Column &c : columnInfo(table))
        out << c.name;
    return out;
}

QList<Database::Column> Database::columnInfo(const QString &table)
{
    QList<Column> out;
    if (auto q = query(QStringLiteral("select name, type, pk from pragma_table_info(?)"), {table}))
        while (q->next())
            out << Column{q->value(0).toString(), q->value(1).toString(), q->value(2).toInt() > 0};
    return out;
}

bool Database::begin()
{
    if (!isOpen())
        return false;
    QSqlQuery q(m_db);
    // IMMEDIATE takes the write lock now, so a competing writer is noticed here and not halfway
    // through the changes.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        noteError(q.lastError());
        return false;
    }
    return true;
}

bool Database::commit()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        noteError(q.lastError());
        // A failed COMMIT can leave the transaction open, and the next begin() would then fail.
        // rollback() records no error of its own, so the one noted above survives.
        rollback();
        return false;
    }
    return true;
}

void Database::rollback()
{
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK"));
}

void Database::noteError(const QSqlError &error)
{
    m_error = error.text();
    bool ok = false;
    // SQLite's result code; the low byte is the primary code.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    const QString text = error.text().toLower();
    // The message text decides where the code does not match. Extended codes fall in with their
    // primary: 261 & 0xff is 5, so a database busy recovering counts as Busy.
    if (code == 13 || text.contains(QLatin1String("database or disk is full")))
        m_failure = Failure::DiskFull;
    else if (code == 8 || text.contains(QLatin1String("readonly database")))
        m_failure = Failure::ReadOnly;
    else if (code == 5 || code == 6 || text.contains(QLatin1String("database is locked")))
        m_failure = Failure::Busy;
    else if (code == 11 || code == 26 || text.contains(QLatin1String("malformed")))
        m_failure = Failure::Damaged;
    else
        m_failure = Failure::Other;
}

QString Database::failureText() const { return failureText(QFileInfo(m_path).fileName()); }

QString Database::failureText(const QString &file) const
{
    switch (m_failure) {
    case Failure::DiskFull:
        return QStringLiteral("The disk is full: %1 could not be written. Make room on the disk and try again.").arg(file);
    case Failure::ReadOnly:
        return QStringLiteral("%1 is read-only: it could not be written. Make the file and its folder writable and try again.")
            .arg(file);
    case Failure::Busy:
        return QStringLiteral("%1 is being written by another program (another brivola?); try again when it has finished.")
            .arg(file);
    case Failure::Damaged:
        return QStringLiteral("%1 is damaged: %2").arg(file, m_error);
    case Failure::None:
    case Failure::Other:
        break;
    }
    return m_error;
}

bool isPlainTableName(const QString &name)
{
    if (name.isEmpty() || name.size() > MaxTableNameLength || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
    // Quotes, slashes and invisible characters are refused even where SQL would allow them. Spaces
    // pass, so an accepted name still needs quoteIdentifier().
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QLatin1Char('\'')
            || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

QString quoteIdentifier(const QString &name)
{
    QString inner = name;
    // A doubled quote stands for one inside an identifier: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString quoteSqlText(const QString &text)
{
    QString t = text;
    // The caller supplies the surrounding quotes; it's comes back as it''s.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return t;
}

} // namespace brivola
