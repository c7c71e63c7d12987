/*
 * Wraps one database connection from its creation to the final rename. open() comes first, then
 * statements are executed or prepared and run, and finish() comes last. Whether finish() got
 * through decides if the destructor deletes the temporary file. Errors are reported through
 * fail(), which puts the final path in front of the text.
 */
#include "sqlfile.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlError>

namespace brivola::refdata {

SqlFile::SqlFile(QString finalPath) : m_final(std::move(finalPath)), m_temp(m_final + QStringLiteral(".part")) {}

SqlFile::~SqlFile()
{
    close();
    if (!m_finished)
        QFile::remove(m_temp);
}

bool SqlFile::open(QString *error)
{
    // Each opening gets its own connection name, because Qt replaces a connection when its name is
    // used again.
    static QAtomicInt counter;
    // A file left by an interrupted run would bring its old tables into the new database.
    QFile::remove(m_temp);
    m_name = QStringLiteral("refdata-%1").arg(counter.fetchAndAddRelaxed(1));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(m_temp);
    if (!m_db.open())
        return fail(error, m_db.lastError().text());
    // Written once, read many times: no journal while building.
    for (const char *pragma : {"PRAGMA journal_mode=OFF", "PRAGMA synchronous=OFF", "PRAGMA cache_size=-65536"})
        if (!exec(QString::fromLatin1(pragma), error))
            return false;
    if (!m_db.transaction())
        return fail(error, m_db.lastError().text());
    return true;
}

bool SqlFile::exec(const QString &sql, QString *error)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        return fail(error, q.lastError().text() + QStringLiteral(" in ") + sql);
    return true;
}

QSqlQuery *SqlFile::prepare(const QString &sql, QString *error)
{
    auto q = std::make_unique<QSqlQuery>(m_db);
    if (!q->prepare(sql)) {
        fail(error, q->lastError().text() + QStringLiteral(" in ") + sql);
        return nullptr;
    }
    // The statement lives on the heap, so the pointer handed out stays valid when the vector
    // grows.
    m_queries.push_back(std::move(q));
    return m_queries.back().get();
}

bool SqlFile::run(QSqlQuery *q, const QVariantList &values, QString *error)
{
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values.at(i));
    if (!q->exec())
        return fail(error, q->lastError().text());
    return true;
}

bool SqlFile::finish(QString *error)
{
    if (!m_db.commit())
        return fail(error, m_db.lastError().text());
    close();
    // QFile::rename does not overwrite, so the old file has to go first.
    QFile::remove(m_final);
    if (!QFile::rename(m_temp, m_final))
        return fail(error, QStringLiteral("cannot move %1 into place").arg(m_temp));
    m_finished = true;
    return true;
}

bool SqlFile::fail(QString *error, const QString &text)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(m_final, text);
    return false;
}

void SqlFile::close()
{
    // Statements and the handle must be released before removeDatabase, which otherwise finds the
    // connection still in use. The empty name afterwards lets the destructor call this again
    // without effect.
    m_queries.clear();
    if (m_name.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

} // namespace brivola::refdata
