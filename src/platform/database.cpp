#include "platform/database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>

namespace brivola {

namespace {
QAtomicInt g_connectionCounter;

const QSet<QString> &sqlKeywords()
{
    // SQLite's keywords plus the type and constraint words of the list-table statements.
    static const QSet<QString> words = [] {
        const char *list[] = {
            "ABORT", "ACTION", "ADD", "AFTER", "ALL", "ALTER", "ALWAYS", "ANALYZE", "AND", "AS", "ASC",
            "ATTACH", "AUTOINCREMENT", "BEFORE", "BEGIN", "BETWEEN", "BY", "CASCADE", "CASE", "CAST",
            "CHECK", "COLLATE", "COLUMN", "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE", "CROSS",
            "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATABASE", "DEFAULT",
            "DEFERRABLE", "DEFERRED", "DELETE", "DESC", "DETACH", "DISTINCT", "DO", "DROP", "EACH",
            "ELSE", "END", "ESCAPE", "EXCEPT", "EXCLUDE", "EXCLUSIVE", "EXISTS", "EXPLAIN", "FAIL",
            "FILTER", "FIRST", "FOLLOWING", "FOR", "FOREIGN", "FROM", "FULL", "GENERATED", "GLOB",
            "GROUP", "GROUPS", "HAVING", "IF", "IGNORE", "IMMEDIATE", "IN", "INDEX", "INDEXED",
            "INITIALLY", "INNER", "INSERT", "INSTEAD", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN",
            "KEY", "LAST", "LEFT", "LIKE", "LIMIT", "MATCH", "MATERIALIZED", "NATURAL", "NO", "NOT",
            "NOTHING", "NOTNULL", "NULL", "NULLS", "OF", "OFFSET", "ON", "OR", "ORDER", "OTHERS",
            "OUTER", "OVER", "PARTITION", "PLAN", "PRAGMA", "PRECEDING", "PRIMARY", "QUERY", "RAISE",
            "RANGE", "RECURSIVE", "REFERENCES", "REGEXP", "REINDEX", "RELEASE", "RENAME", "REPLACE",
            "RESTRICT", "RETURNING", "RIGHT", "ROLLBACK", "ROW", "ROWS", "SAVEPOINT", "SELECT", "SET",
            "TABLE", "TEMP", "TEMPORARY", "THEN", "TIES", "TO", "TRANSACTION", "TRIGGER", "UNBOUNDED",
            "UNION", "UNIQUE", "UPDATE", "USING", "VACUUM", "VALUES", "VIEW", "VIRTUAL", "WHEN",
            "WHERE", "WINDOW", "WITH", "WITHOUT",
            // words the original database engine reserved as well
            "COUNTER", "TEXT", "MEMO", "INTEGER", "DATETIME", "DATE", "TIME", "TIMESTAMP", "USER",
            "LEVEL", "PASSWORD", "NAME", "VALUE", "TOP", "PERCENT", "CHAR", "VARCHAR", "LONG",
            "SHORT", "SINGLE", "DOUBLE", "BYTE", "BIT", "YES", "TRUE", "FALSE", "SQLITE_MASTER",
            "SQLITE_SEQUENCE", "SQLITE_SCHEMA"};
        QSet<QString> s;
        for (const char *w : list) s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}
} // namespace

Database::~Database() { close(); }

bool Database::open(const QString &path, bool create)
{
    close();
    m_path = path;
    m_error.clear();
    QFileInfo info(path);
    if (!create && !info.exists()) {
        m_error = QStringLiteral("The database file %1 is missing.").arg(path);
        return false;
    }
    if (create && !info.exists() && !QFileInfo(info.absolutePath()).isWritable()) {
        m_error = QStringLiteral("The folder %1 is not writable.").arg(info.absolutePath());
        return false;
    }
    m_connection = QStringLiteral("brivola-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open()) {
        m_error = QStringLiteral("The database %1 could not be opened: %2").arg(path, m_db.lastError().text());
        close();
        return false;
    }
    // Touch the schema so that a file that is not a database is reported now, not at the first query.
    QSqlQuery probe(m_db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
        m_error = QStringLiteral("The file %1 is not a readable database: %2").arg(path, probe.lastError().text());
        probe = QSqlQuery();
        close();
        return false;
    }
    probe.finish();
    if (QFileInfo(path).isWritable())
        probe.exec(QStringLiteral("pragma journal_mode=WAL"));
    probe.finish();
    return true;
}

void Database::close()
{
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
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return std::nullopt;
    }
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
    QSqlQuery q = std::move(*kept);
    m_kept.erase(kept);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (q.exec())
        return q;
    // The schema may have changed under the kept statement: prepare it afresh, and report that
    // statement's error if it fails as well.
    q = QSqlQuery();
    return query(sql, values);
}

void Database::keep(const QString &sql, QSqlQuery &&q)
{
    // A finished statement holds no lock and no rows; it only stays parsed.
    q.finish();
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
    if (auto q = query(QStringLiteral("select name from pragma_table_info(?)"), {table}))
        while (q->next())
            out << q->value(0).toString();
    return out;
}

bool Database::begin()
{
    if (!isOpen())
        return false;
    if (!m_db.transaction()) {
        m_error = m_db.lastError().text();
        return false;
    }
    return true;
}

bool Database::commit()
{
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        m_db.rollback();
        return false;
    }
    return true;
}

void Database::rollback() { m_db.rollback(); }

bool isPlainTableName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!re.match(name).hasMatch())
        return false;
    return !sqlKeywords().contains(name.toUpper());
}

QString quoteIdentifier(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString quoteSqlText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return t;
}

} // namespace brivola
