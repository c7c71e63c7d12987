#pragma once
// One SQLite file of the data build, written under a temporary name (".part") in one transaction
// and renamed into place by finish(); a file that is never finished is removed again, so a failed
// build leaves no half-written database behind.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

namespace brivola::refdata {

class SqlFile {
public:
    explicit SqlFile(QString finalPath);
    ~SqlFile();
    SqlFile(const SqlFile &) = delete;
    SqlFile &operator=(const SqlFile &) = delete;

    bool open(QString *error);
    bool exec(const QString &sql, QString *error);
    template <std::size_t N> bool execAll(const char *const (&statements)[N], QString *error)
    {
        for (const char *s : statements)
            if (!exec(QString::fromUtf8(s), error))
                return false;
        return true;
    }
    // A prepared statement, kept by the file until it closes; nullptr with the error set on failure.
    QSqlQuery *prepare(const QString &sql, QString *error);
    // Runs a prepared statement with positional values.
    bool run(QSqlQuery *q, const QVariantList &values, QString *error);
    bool finish(QString *error);

private:
    bool fail(QString *error, const QString &text);
    void close();

    QString m_final;
    QString m_temp;
    QString m_name;
    QSqlDatabase m_db;
    std::vector<std::unique_ptr<QSqlQuery>> m_queries;
    bool m_finished = false;
};

} // namespace brivola::refdata
