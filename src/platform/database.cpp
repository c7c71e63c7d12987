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

bool Database::exec(const QString &sql, const QVariantList &values)
{
    auto q = query(sql, values);
    return q.has_value();
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    auto q = query(sql, values);
    if (q && q->next())
        return q->value(0);
    return {};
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
    if (name.isEmpty() || name.size() > 64 || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return false;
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
