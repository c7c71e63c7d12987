/*
 * Keeps the program's settings as one row of one table. open() and ensure() make the file, the
 * table and its row of starting values when they are missing, all from the list in columns(),
 * which designedDefault() also answers from. Readers take a snapshot of the row in a Row and get
 * nullopt for what is absent or unreadable. Writers check column names against the table first:
 * update() refuses the whole list when one is unknown, while store() writes the known ones and
 * reports the others. loadIntoSharedState() copies the row into the state the program shares.
 */
#include "common/settingsdatabase.h"

#include "platform/programfolder.h"
#include "common/sharedstate.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <algorithm>
#include <limits>

namespace brivola::SettingsDatabase {

QString path() { return ProgramFolder::file(QString::fromLatin1(FileName)); }

namespace {
struct Column {
    const char *name;
    const char *type;
    // Goes into the first row and is also what designedDefault() returns.
    QVariant start;
};

// The one list of columns: the CREATE, the first INSERT and the defaults all come from it. An
// entry added here reaches new tables only, since openWithTable() leaves an existing table as it
// is.
const QList<Column> &columns()
{
    static const QList<Column> list{
        {"fontname", "TEXT", QStringLiteral("Noto Sans CJK SC")},
        {"fontsize", "INTEGER", 28},
        {"color", "TEXT", QStringLiteral("0")},
        {"bold", "INTEGER", 0},
        {"italic", "INTEGER", 0},
        {"fontname2", "TEXT", QStringLiteral("Noto Sans CJK SC")},
        {"fontsize2", "INTEGER", 28},
        {"color2", "TEXT", QStringLiteral("0")},
        {"bold2", "INTEGER", 0},
        {"italic2", "INTEGER", 0},
        {"fontname3", "TEXT", QStringLiteral("Noto Sans CJK SC")},
        {"fontsize3", "INTEGER", 20},
        {"color3", "TEXT", QStringLiteral("0")},
        {"bold3", "INTEGER", 0},
        {"italic3", "INTEGER", 0},
        {"Chinesefontname", "TEXT", QStringLiteral("Noto Sans CJK SC")},
        {"viewspeed", "INTEGER", 0},
        {"voicevolume", "INTEGER", 100},
        {"ip", "TEXT", QStringLiteral("127.0.0.1:8731")},
        {"d1", "INTEGER", 30},
        {"d2", "INTEGER", 90},
        {"Usedowngrade", "INTEGER", 0},
        {"chinesevoicespeed", "INTEGER", 0},
        {"othervoicespeed", "INTEGER", 0},
        {"othervoice", "TEXT", QString()},
    };
    return list;
}

// Returns false in every case, so a caller can report and leave in one statement.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

namespace {
// Opens settings.db, making the file when it is missing, and makes its table with one row of
// starting values when the table is missing. The file alone is not enough: a brivola started at
// the same moment on a new program folder may have made it and not yet its table. Whoever takes
// the write first makes the table and its row; the other finds them once that write is done.
bool openWithTable(Database &db, QString *error)
{
    const QString file = path();
    if (!db.open(file, !QFileInfo::exists(file)))
        return fail(error, db.error());
    // The usual case ends here, without starting a transaction.
    if (db.tableExists(QStringLiteral("settings")))
        return true;
    Transaction tx(db);
    if (!tx.active())
        return fail(error, db.failureText());
    // Asked again inside the transaction, because another process may have made the table since
    // the first look; creating it a second time would fail.
    if (db.tableExists(QStringLiteral("settings")))
        return true;
    QStringList defs;
    QStringList names;
    QStringList marks;
    QVariantList values;
    // The lists grow in step, so each question mark is bound to the value of the column at the
    // same position. The first definition reads "fontname TEXT COLLATE NOCASE".
    for (const Column &c : columns()) {
        defs << QStringLiteral("%1 %2 COLLATE NOCASE").arg(QString::fromLatin1(c.name), QString::fromLatin1(c.type));
        names << QString::fromLatin1(c.name);
        marks << QStringLiteral("?");
        values << c.start;
    }
    if (!db.exec(QStringLiteral("CREATE TABLE settings (%1)").arg(defs.join(QStringLiteral(", "))))
        || !db.exec(QStringLiteral("INSERT INTO settings (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), values)
        || !tx.commit())
        return fail(error, db.error());
    return true;
}
} // namespace

// Uses a database of its own, for callers that only need the file and table to exist.
bool ensure(QString *error)
{
    Database db;
    return openWithTable(db, error);
}

bool open(Database &db, QString *error)
{
    if (openWithTable(db, error))
        return true;
    // The file may have opened although its table could not be made; closing it keeps the caller
    // from working on it. The error text was already taken.
    db.close();
    return false;
}

// Reads the whole row once; later writes do not show in it. When the query fails or finds no row
// the record stays empty, and every lookup then gives nullopt.
Row::Row(Database &db)
{
    auto q = db.query(QStringLiteral("select * from settings limit 1"));
    // The record of a query standing on a row carries that row's values.
    if (q && q->next())
        m_record = q->record();
}

// A column that does not exist and one that holds Null give the same answer, so callers need only
// one fallback.
std::optional<QVariant> Row::value(const QString &column) const
{
    for (int i = 0; i < m_record.count(); ++i) {
        if (m_record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0) {
            const QVariant v = m_record.value(i);
            if (v.isNull())
                return std::nullopt;
            return v;
        }
    }
    return std::nullopt;
}

std::optional<QString> Row::text(const QString &column) const
{
    auto v = value(column);
    if (!v)
        return std::nullopt;
    return v->toString();
}

std::optional<int> Row::integer(const QString &column) const
{
    auto v = value(column);
    if (!v)
        return std::nullopt;
    bool ok = false;
    // Goes through text, so a number stored as text is read too: " 28 " gives 28, "abc" gives
    // nullopt. Parsing in 64 bits lets the range check turn down 3000000000 instead of cutting it
    // to an int.
    const qlonglong n = v->toString().trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

// Each call queries the row anew; to read several columns, make one Row and ask that.
std::optional<QString> readText(Database &db, const QString &column) { return Row(db).text(column); }
std::optional<int> readInt(Database &db, const QString &column) { return Row(db).integer(column); }

void loadIntoSharedState()
{
    SharedState &s = shared();
    Database db;
    if (!open(db)) {
        // Without a database only rate and volume are set; the other fields keep what they held.
        s.SpeakRate = designedDefault(QStringLiteral("viewspeed")).toInt();
        s.SpeakVolume = designedDefault(QStringLiteral("voicevolume")).toInt();
        return;
    }
    const Row row(db);
    // A value that is absent or unreadable leaves the field as it was.
    if (auto v = row.integer(QStringLiteral("fontsize"))) s.PrintFontSize = *v;
    if (auto v = row.text(QStringLiteral("fontname"))) s.PrintFontName = *v;
    if (auto v = row.text(QStringLiteral("Chinesefontname"))) s.ChineseDisplayFont = *v;
    // An unreadable rate or volume takes the designed value, never 0 (a muted voice).
    s.SpeakRate = std::clamp(row.integer(QStringLiteral("viewspeed")).value_or(designedDefault(QStringLiteral("viewspeed")).toInt()),
                             -10, 10);
    // Missing gives 100, a stored 150 is cut to 100, and a stored 0 stays 0.
    s.SpeakVolume = std::clamp(
        row.integer(QStringLiteral("voicevolume")).value_or(designedDefault(QStringLiteral("voicevolume")).toInt()), 0, 100);
    if (auto v = row.text(QStringLiteral("ip"))) s.ServerIP = *v;
    if (auto v = row.integer(QStringLiteral("d1"))) s.DowngradeDays1 = *v;
    if (auto v = row.integer(QStringLiteral("d2"))) s.DowngradeDays2 = *v;
    // Copied without turning it round: in spite of the column's name, a value other than 0 means
    // no downgrade, as its label in described() says.
    if (auto v = row.integer(QStringLiteral("Usedowngrade"))) s.NoDowngrade = *v;
}

bool update(Database &db, const QList<QPair<QString, QVariant>> &cols)
{
    // Nothing to write counts as success.
    if (cols.isEmpty())
        return true;
    const QStringList known = db.columns(QStringLiteral("settings"));
    QStringList sets;
    QVariantList values;
    for (const auto &c : cols) {
        // Checked before any SQL runs, so one unknown name means that no column is changed.
        if (!known.contains(c.first, Qt::CaseInsensitive))
            return false;
        sets << quoteIdentifier(c.first) + QStringLiteral(" = ?");
        values << c.second;
    }
    return db.exec(QStringLiteral("UPDATE settings SET ") + sets.join(QStringLiteral(", ")), values);
}

QVariant designedDefault(const QString &column)
{
    for (const Column &c : columns())
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.start;
    // An invalid QVariant for an unknown name; its toInt() would give 0.
    return {};
}

namespace {
// What the settings window calls a column, for messages.
QString described(const QString &column)
{
    static const QList<QPair<const char *, const char *>> labels = {
        {"viewspeed", "speech rate"}, {"voicevolume", "speech volume"}, {"ip", "web-service host"},
        {"d1", "pile downgrade 1"},   {"d2", "pile downgrade 2"},      {"Usedowngrade", "do not use pile downgrade"},
    };
    // Gives "speech rate (viewspeed)" for a listed column, and the bare column name for others.
    for (const auto &l : labels)
        if (column.compare(QLatin1String(l.first), Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1 (%2)").arg(QLatin1String(l.second), column);
    return column;
}
} // namespace

QString StoreResult::message() const
{
    // An error comes first, since then nothing was stored and the missing columns matter less. The
    // text is empty when everything was stored.
    if (!error.isEmpty())
        return QString::fromLatin1(NotStoredMessage).arg(error);
    if (!missing.isEmpty()) {
        QStringList names;
        for (const QString &m : missing)
            names << described(m);
        return QString::fromLatin1(MissingColumnsMessage).arg(names.join(QStringLiteral(", ")));
    }
    return {};
}

StoreResult store(Database &db, const QList<QPair<QString, QVariant>> &cols)
{
    StoreResult result;
    const QStringList known = db.columns(QStringLiteral("settings"));
    // An empty column list can mean a table that is not there or a database that did not open;
    // isOpen() tells which message fits.
    if (known.isEmpty()) {
        result.error = db.isOpen() ? QStringLiteral("it holds no settings table") : db.failureText();
        return result;
    }
    QStringList names;
    QVariantList values;
    for (const auto &c : cols) {
        if (known.contains(c.first, Qt::CaseInsensitive)) {
            names << quoteIdentifier(c.first);
            values << c.second;
        } else {
            // Only noted: the columns that do exist are still written, and message() names these.
            result.missing << c.first;
        }
    }
    // With no known column there is nothing to write, and the result carries just the missing
    // names.
    if (names.isEmpty())
        return result;
    Transaction tx(db);
    if (!tx.active()) {
        result.error = db.failureText();
        return result;
    }
    // Counting and writing share the transaction. An invalid result means the count itself failed,
    // and neither statement below is run.
    const QVariant rows = db.scalar(QStringLiteral("SELECT count(*) FROM settings"));
    bool ok = rows.isValid();
    if (ok && rows.toInt() == 0) {
        // An UPDATE would change nothing in a table without rows, so the row is made here. Columns
        // not given stay Null in a table made by openWithTable(), and readers treat them as
        // absent.
        ok = db.exec(QStringLiteral("INSERT INTO settings (%1) VALUES (%2)")
                         .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                     values);
    } else if (ok) {
        // The join puts " = ?, " between the names and the last " = ?" closes the list: a and b,
        // once quoted, become a = ?, b = ?.
        ok = db.exec(QStringLiteral("UPDATE settings SET ") + names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?"),
                     values);
    }
    // The commit is tried only when the write succeeded; either failure ends up in the result's
    // error.
    if (!ok || !tx.commit())
        result.error = db.failureText();
    return result;
}

// Opens the settings itself; a failure to open is reported in the result like a failed write.
StoreResult store(const QList<QPair<QString, QVariant>> &cols)
{
    Database db;
    QString error;
    if (!open(db, &error)) {
        StoreResult result;
        result.error = error;
        return result;
    }
    return store(db, cols);
}

// Gives only success or failure, with no reason; store() is the one that says what went wrong.
bool update(const QList<QPair<QString, QVariant>> &cols)
{
    Database db;
    if (!open(db))
        return false;
    return update(db, cols);
}

} // namespace brivola::SettingsDatabase
