/*
 * Stateless helpers that decode stored words, build pile conditions, draw random slots and read or
 * write list rows in the database passed in. A table name cannot be bound as a value, so it is
 * quoted into the SQL text, while pile, date and key are bound. readListRows checks its list name
 * itself; writePile does not, so its caller has to.
 */
#include "study/studyrows.h"

#include "platform/randomsource.h"
#include "common/charcodelist.h"
#include "study/studytexts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace brivola::StudyRows {

// The last piece is never read: "&H4E00:&H4E8C:" splits into two codes and an empty rest and gives
// two characters, while a text without ":" gives none.
QString wordCharacters(const QString &chinese)
{
    QString out;
    const QStringList pieces = chinese.trimmed().split(QLatin1Char(':'));
    for (int i = 0; i + 1 < pieces.size(); ++i)
        if (auto unit = CharCode::parseCode(pieces.at(i)))
            out.append(QChar(*unit));
    return out;
}

QString pileCondition(const std::array<bool, 6> &boxes)
{
    if (boxes[0])
        return QStringLiteral(" category >-1");
    QString condition;
    for (int pile = 0; pile < 5; ++pile) {
        // Box 0 is "All", so pile k sits in box k + 1. Ticking piles 0 and 2 joins two terms with
        // "or" and no parentheses; a caller that adds an "and" has to put them around the result.
        if (!boxes[pile + 1])
            continue;
        condition += (condition.isEmpty() ? QStringLiteral(" category = %1 ") : QStringLiteral(" or category = %1 "))
                         .arg(pile);
    }
    return condition;
}

int drawFreeSlot(RandomSource &random, int n, const std::function<bool(int)> &isFree)
{
    if (n <= 0)
        return -1;
    // Bounds the random phase, for example 320 draws for 4 slots. The scan after it finds a free
    // slot that chance missed, or proves that there is none.
    const int tries = 64 * n + 64;
    for (int i = 0; i < tries; ++i) {
        const int slot = random.below(n);
        if (isFree(slot))
            return slot;
    }
    for (int slot = 0; slot < n; ++slot)
        if (isFree(slot))
            return slot;
    return -1;
}

bool isMixedList(const QString &name)
{
    return name.compare(QLatin1String(studytexts::MixedTable), Qt::CaseInsensitive) == 0;
}

bool ensureStudyTables(Database &db)
{
    return db.exec(QStringLiteral(
               "CREATE TABLE IF NOT EXISTS pilecombinations (id INTEGER PRIMARY KEY AUTOINCREMENT, "
               "chinesechars TEXT COLLATE NOCASE, chinese TEXT COLLATE NOCASE, pinyin TEXT COLLATE NOCASE, "
               "translations TEXT COLLATE NOCASE, weight INTEGER DEFAULT 1, category INTEGER DEFAULT 0, "
               "testdate TEXT, correct INTEGER DEFAULT 0, wrong INTEGER DEFAULT 0, list TEXT COLLATE NOCASE, "
               "listid INTEGER)"))
        && db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS countnr (countcode TEXT PRIMARY KEY)"));
}

bool isReadableList(Database &db, const QString &name)
{
    return isPlainTableName(name) && db.tableExists(name);
}

bool writePile(Database &db, const QString &table, qint64 key, int pile, const QString &date)
{
    return db.exec(QStringLiteral("update ") + quoteIdentifier(table)
                       + QStringLiteral(" set category = ?, testdate = ? where id = ?"),
                   {pile, date, key});
}

QList<ListRow> readListRows(Database &db, const QString &list)
{
    QList<ListRow> rows;
    // An unreadable list gives the same empty result as a list without rows, so callers cannot
    // tell the two apart here.
    if (!isReadableList(db, list))
        return rows;
    auto q = db.query(QStringLiteral("select * from ") + quoteIdentifier(list));
    if (!q)
        return rows;
    const QSqlRecord rec = q->record();
    const int idColumn = rec.indexOf(QStringLiteral("ID"));
    // Without an ID column the first column serves as the id; a missing word column keeps its -1
    // and reads as empty.
    const int id = idColumn < 0 ? 0 : idColumn, ch = rec.indexOf(QStringLiteral("Chinese")),
              py = rec.indexOf(QStringLiteral("Pinyin")), tr = rec.indexOf(QStringLiteral("Translations"));
    auto text = [&q](int column) { return column < 0 ? QString() : q->value(column).toString(); };
    while (q->next())
        rows.append({q->value(id).toLongLong(), text(ch), text(py), text(tr)});
    return rows;
}

int findRow(const QList<ListRow> &rows, qint64 id)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).id == id)
            return i;
    return -1;
}

} // namespace brivola::StudyRows
