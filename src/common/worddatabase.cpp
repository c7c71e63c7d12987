/*
 * Builds, upgrades and opens the word database. open() first lets restoreShipped() replace an
 * empty file, then opens or creates the database and runs ensureSchema(), which adds absent
 * tables, indexes and shipped catalogue rows in one transaction. The SQL for list tables comes
 * from small builders: createStatement() writes the opening parenthesis and columnList() the rest.
 * ensurePileIndexes() stands apart and is called by neither, so older list tables get their index
 * only when a caller asks for it.
 */
#include "common/worddatabase.h"

#include "platform/savefile.h"
#include "platform/programfolder.h"
#include "common/shippedtables.h"
#include "platform/messages.h"

#include <QFile>
#include <QFileInfo>

namespace brivola::WordDatabase {

QString path() { return ProgramFolder::file(QString::fromLatin1(FileName)); }

const QStringList &reservedCategories()
{
    static const QStringList names{QStringLiteral("System"), QStringLiteral("Dialogues"), QStringLiteral("Texts"),
                                   QStringLiteral("Radicals")};
    return names;
}

const QStringList &reservedLists()
{
    static const QStringList names{QStringLiteral("Categorylist"), QStringLiteral("List1"), QStringLiteral("Radicallist"),
                                   QStringLiteral("Measure_words"), QStringLiteral("PileCombinations")};
    return names;
}

bool isReservedCategory(const QString &name) { return reservedCategories().contains(name, Qt::CaseSensitive); }
bool isReservedList(const QString &name) { return reservedLists().contains(name, Qt::CaseSensitive); }

ListKind kindForCategory(const QString &category) { return ListKinds::kindOf(category); }

// The text includes the closing parenthesis but not the opening one. Study, radical and reserved
// lists share the last layout, the one with test results and with the Category and Testdate
// columns that pileIndexStatement() needs; a dialogue or text table has neither column.
QString columnList(ListKind kind)
{
    switch (kind) {
    case ListKind::Dialogue:
        return QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT, Chinese TEXT COLLATE NOCASE, "
                              "Pinyin TEXT COLLATE NOCASE, Translations TEXT COLLATE NOCASE, Person INTEGER DEFAULT 1)");
    case ListKind::Text:
        return QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT, Chinese TEXT COLLATE NOCASE)");
    case ListKind::Study:
    case ListKind::Radical:
    case ListKind::Reserved:
        break;
    }
    return QStringLiteral(
        "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Chinese TEXT COLLATE NOCASE CHECK (length(Chinese) <= 255), "
        "ChineseChars TEXT COLLATE NOCASE CHECK (length(ChineseChars) <= 255), "
        "Pinyin TEXT COLLATE NOCASE CHECK (length(Pinyin) <= 255), "
        "Translations TEXT COLLATE NOCASE CHECK (length(Translations) <= 255), "
        "Weight INTEGER DEFAULT 1, Category INTEGER DEFAULT 0, "
        "Testdate TEXT DEFAULT (date('now','localtime')), Correct INTEGER DEFAULT 0, Wrong INTEGER DEFAULT 0)");
}

QString createStatement(const QString &table, ListKind kind)
{
    return QStringLiteral("CREATE TABLE ") + quoteIdentifier(table) + QLatin1Char('(') + columnList(kind);
}

// For "List1" the index is named "List1/piles"; the slash is why the name has to be quoted. IF NOT
// EXISTS goes by that name, so running the statement twice does no harm. Category comes first, so
// the index serves a search by category alone or by category and date.
QString pileIndexStatement(const QString &table)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + quoteIdentifier(table + QStringLiteral("/piles"))
           + QStringLiteral(" ON ") + quoteIdentifier(table) + QStringLiteral("(Category, Testdate)");
}

bool ensurePileIndexes(Database &db)
{
    // Tables with both columns and no index that starts with Category.
    std::optional<QSqlQuery> q = db.query(QStringLiteral(
        "SELECT t.name FROM sqlite_master t WHERE t.type = 'table' "
        "AND EXISTS (SELECT 1 FROM pragma_table_info(t.name) WHERE name = 'Category' COLLATE NOCASE) "
        "AND EXISTS (SELECT 1 FROM pragma_table_info(t.name) WHERE name = 'Testdate' COLLATE NOCASE) "
        "AND NOT EXISTS (SELECT 1 FROM pragma_index_list(t.name) i, pragma_index_info(i.name) c "
        "WHERE c.seqno = 0 AND c.name = 'Category' COLLATE NOCASE)"));
    if (!q)
        return false;
    QStringList tables;
    while (q->next())
        tables.append(q->value(0).toString());
    // The names are copied out and the query is released first, so no read of the schema is still
    // open while the loop changes it.
    q.reset();
    bool ok = true;
    // exec() stands left of &&, so one table's failure does not keep the others from getting their
    // index; the result is still false.
    for (const QString &table : tables)
        ok = db.exec(pileIndexStatement(table)) && ok;
    return ok;
}

namespace {
struct ShippedTable {
    const char *name;
    const char *columns; // after "CREATE TABLE name("
};

// Tables that ship inside the word database, besides the catalogue and the list tables.
const ShippedTable kShipped[] = {
    {"categories", "categoryname TEXT COLLATE NOCASE, listname TEXT COLLATE NOCASE)"},
    {ShippedTables::PileCombinations.name, ShippedTables::PileCombinations.columns},
    {ShippedTables::Countnr.name, ShippedTables::Countnr.columns},
    {ShippedTables::Radicallist.name, ShippedTables::Radicallist.columns},
    {ShippedTables::MeasureWords.name, ShippedTables::MeasureWords.columns},
    {ShippedTables::Example.name, ShippedTables::Example.columns},
    {ShippedTables::ShortTexts.name, ShippedTables::ShortTexts.columns},
};

// The catalogue as shipped: (category, list); "@" marks an empty category.
const char *const kShippedCatalogue[][2] = {
    {"Dialogues", "@"},
    {"Radicals", "Radicallist"},
    {"System", "List1"},
    {"System", "Measure_words"},
    {"System", "PileCombinations"},
    {"Texts", "@"},
};
} // namespace

// A failing step leaves through fail() without a finished commit, with the database's own error
// text. A second run on a complete database finds everything in place and adds nothing.
bool ensureSchema(Database &db, QString *error)
{
    Transaction tx(db);
    auto fail = [&]() {
        if (error)
            *error = db.error();
        return false;
    };
    if (!tx.active())
        return fail();
    // Asked before the loop, because the loop itself creates "categories"; afterwards a new
    // database could not be told from an old one.
    const bool fresh = !db.tableExists(QStringLiteral("categories"));
    for (const ShippedTable &t : kShipped) {
        if (!db.tableExists(QString::fromLatin1(t.name))
            && !db.exec(QStringLiteral("CREATE TABLE ") + quoteIdentifier(QString::fromLatin1(t.name)) + QLatin1Char('(')
                        + QString::fromLatin1(t.columns)))
            return fail();
    }
    if (!db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS categories_listname ON categories(listname)")))
        return fail();
    for (const char *index : ShippedTables::Indexes)
        if (!db.exec(QString::fromLatin1(index)))
            return fail();
    if (fresh) {
        for (const auto &row : kShippedCatalogue)
            if (!db.exec(QStringLiteral("INSERT INTO categories (categoryname, listname) VALUES (?, ?)"),
                         {QString::fromLatin1(row[0]), QString::fromLatin1(row[1])}))
                return fail();
    } else {
        // A word database from before the shipped reference lists: give them their catalogue rows,
        // replacing the placeholder of a category that had no list yet.
        for (const auto &row : kShippedCatalogue) {
            const QString category = QString::fromLatin1(row[0]);
            const QString list = QString::fromLatin1(row[1]);
            // With an old row ("Radicals", "@") and no row for Radicallist, the placeholder goes
            // and ("Radicals", "Radicallist") takes its place. A list already catalogued under
            // another category is left there, since the count looks at the list name alone.
            // Missing "@" and List1 rows are not put back.
            if (list == QLatin1String("@") || list == QLatin1String("List1")
                || db.scalar(QStringLiteral("SELECT count(*) FROM categories WHERE listname = ?"), {list}).toInt() > 0)
                continue;
            if (!db.exec(QStringLiteral("DELETE FROM categories WHERE categoryname = ? AND listname = '@'"), {category})
                || !db.exec(QStringLiteral("INSERT INTO categories (categoryname, listname) VALUES (?, ?)"),
                            {category, list}))
                return fail();
        }
    }
    // The table is made together with its pile index, and only when absent, so words already in
    // List1 are untouched.
    if (!db.tableExists(QStringLiteral("List1"))
        && (!db.exec(createStatement(QStringLiteral("List1"), ListKind::Study))
            || !db.exec(pileIndexStatement(QStringLiteral("List1")))))
        return fail();
    if (!tx.commit())
        return fail();
    return true;
}

bool restoreShipped(const QString &file)
{
    const QFileInfo info(file);
    const QFileInfo journal(file + QStringLiteral("-wal"));
    // A file of zero bytes whose journal holds nothing is empty, not damaged: nothing is lost
    // by giving it the shipped rows. Anything else that exists is left as it is.
    const bool empty = info.exists() && info.size() == 0 && (!journal.exists() || journal.size() == 0);
    if (info.exists() && !empty)
        return false;
    const QString seed = ProgramFolder::dataDir() + QLatin1Char('/') + QLatin1String(FileName);
    if (!QFileInfo(seed).isFile() || QFileInfo(seed).size() == 0)
        return false;
    if (!copyWhole(seed, file))
        return false;
    // Side files left from the old database belong to other content, and SQLite would try to read
    // them with the new file. They go only after the copy has succeeded.
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    // The learner's database has to be writable by its owner, whatever mode the copy came with.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    Messages::show(QString::fromLatin1(empty ? RestoredEmptyMessage : RestoredMissingMessage));
    return true;
}

bool open(Database &db, QString *error)
{
    const QString file = path();
    if (QFileInfo::exists(file))
        restoreShipped(file); // an empty file; a missing one is the start-up's to restore
    // Taken after the restore and before db.open(), which may create the file. An empty file that
    // could not be restored counts as existing, so it is not removed below.
    const bool exists = QFileInfo::exists(file);
    if (!db.open(file, !exists)) {
        if (error)
            *error = db.error();
        return false;
    }
    QString reason;
    if (!ensureSchema(db, &reason)) {
        // Worked out before the clean-up, since removing the half-made files gives room back and a
        // full disk might no longer look full.
        const bool full = db.failure() == Database::Failure::DiskFull || Database::diskIsFull(file);
        // A database made here that did not get its tables holds nothing, and is not left behind
        // to be taken for the learner's own at the next start.
        const bool unmade = !exists && db.tables().isEmpty();
        if (unmade) {
            // The connection is closed first, so that it no longer holds the files being removed;
            // the empty suffix stands for the database itself.
            db.close();
            for (const char *side : {"", "-wal", "-shm", "-journal"})
                QFile::remove(file + QLatin1String(side));
        }
        // The case with both flags set comes first: testing either flag alone before it would
        // leave half the story out of the message.
        if (error) {
            if (full && unmade)
                *error = QStringLiteral("The disk is full: the word database %1 could not be made. Nothing was lost, and "
                                        "no half-made file was left behind. Make room on the disk, then start brivola "
                                        "again.")
                             .arg(file);
            else if (unmade)
                *error = QStringLiteral("The word database %1 could not be made: %2. Nothing was lost, and no half-made "
                                        "file was left behind.")
                             .arg(file, reason);
            else if (full)
                *error = QStringLiteral("The disk is full: the word database %1 could not be prepared. Nothing in it was "
                                        "changed or lost. Make room on the disk, then start brivola again.")
                             .arg(file);
            else
                *error = QStringLiteral("The word database %1 could not be prepared: %2").arg(file, reason);
        }
        return false;
    }
    return true;
}

} // namespace brivola::WordDatabase
