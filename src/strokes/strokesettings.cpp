/*
 * The stroke settings are text columns in a single row of the Settings table, and the getters and
 * setters go through one shared read and one shared write. open() must come first, because it adds
 * the columns they name when the table lacks them. clientId() also writes: it creates the id on
 * first use and stores it before handing it out.
 */
#include "strokes/strokesettings.h"

#include "common/ownsettings.h"

#include <QRandomGenerator>

namespace brivola::StrokeSettings {

namespace {

// Column names are fixed here; nothing from outside becomes part of the SQL text.
std::optional<QString> read(Database &db, const char *column)
{
    // The row with the lowest id is taken, the same one that write() picks with min(id), so a
    // stored value is read back from where it went.
    auto q = db.query(QStringLiteral("SELECT %1 FROM Settings ORDER BY id LIMIT 1").arg(QLatin1String(column)));
    if (!q || !q->next())
        return std::nullopt;
    return q->value(0).toString();
}

bool write(Database &db, const char *column, const QString &value)
{
    return db.exec(QStringLiteral("UPDATE Settings SET %1=? WHERE id=(SELECT min(id) FROM Settings)")
                       .arg(QLatin1String(column)),
                   {value});
}

} // namespace

bool open(Database &db, QString *error)
{
    if (!OwnSettings::open(db, error))
        return false;
    const QStringList present = db.columns(QStringLiteral("Settings"));
    // Adding a column that exists would fail, so only absent ones are added; a database that has
    // them all passes through unchanged.
    for (const char *column : {"nickname", "lastpost2", "clientid"}) {
        if (!present.contains(QLatin1String(column), Qt::CaseInsensitive)
            && !db.exec(QStringLiteral("ALTER TABLE Settings ADD COLUMN %1 TEXT").arg(QLatin1String(column)))) {
            if (error)
                *error = db.error();
            return false;
        }
    }
    return true;
}

std::optional<QString> nickname(Database &db) { return read(db, "nickname"); }
std::optional<QString> lastPost(Database &db) { return read(db, "lastpost2"); }
bool setNickname(Database &db, const QString &value) { return write(db, "nickname", value); }
bool setLastPost(Database &db, const QString &stamp) { return write(db, "lastpost2", stamp); }

QString clientId(Database &db)
{
    const std::optional<QString> stored = read(db, "clientid");
    // An unreadable row yields no id rather than a new one, which could replace an id that
    // characters are already claimed under.
    if (!stored)
        return QString();
    if (!stored->isEmpty())
        return *stored;
    QString id;
    // Four 32-bit numbers, each padded to eight hex digits, always give 32 characters; 0x1a2b, for
    // example, adds 00001a2b.
    for (int i = 0; i < 4; ++i)
        id += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    // An id that could not be stored is not returned, since the next call would make a different
    // one and claims under this one could no longer be matched.
    return write(db, "clientid", id) ? id : QString();
}

} // namespace brivola::StrokeSettings
