/*
 * Opens the settings database and brings its Settings table into a usable state. open() hands the
 * opened database to ensureSchema(), which creates the table, adds absent dictionary columns and
 * has ensureRow() supply a first row, all under one transaction. ensureRow() relies on firstRow()
 * to detect an empty table.
 */
#include "common/ownsettings.h"

#include "platform/programfolder.h"

#include <QStringList>

namespace brivola::OwnSettings {

QString path() { return ProgramFolder::path() + QLatin1Char('/') + QLatin1String(FileName); }

QVariant firstRow(Database &db)
{
    // MIN over an empty table still returns one row, holding NULL, which is why ensureRow() tests
    // isNull() too.
    return db.scalar(QStringLiteral("SELECT MIN(rowid) FROM Settings"));
}

bool ensureRow(Database &db)
{
    const QVariant first = firstRow(db);
    if (first.isValid() && !first.isNull())
        return true;
    return db.exec(QStringLiteral("INSERT INTO Settings DEFAULT VALUES"));
}

bool ensureSchema(Database &db, QString *error)
{
    Transaction t(db);
    bool ok = db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Settings (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "chinesefont TEXT, chinesesize TEXT, chinesebold INTEGER DEFAULT 0, chineseitalic INTEGER DEFAULT 0, "
        "westernfont TEXT, westernsize TEXT, westernbold INTEGER DEFAULT 0, westernitalic INTEGER DEFAULT 0, "
        "dictbackcolor INTEGER DEFAULT 2147483649, dicttextcolor INTEGER DEFAULT 2147483653, extra TEXT, "
        "simplifiedchars INTEGER DEFAULT 1, viewall INTEGER DEFAULT 0, showradicals INTEGER DEFAULT 1, "
        "exactspelling INTEGER DEFAULT 1, speechrate INTEGER DEFAULT 0, speechvolume INTEGER DEFAULT 100, "
        "flagasync INTEGER DEFAULT 1, flagpurge INTEGER DEFAULT 1, flagspeakpunc INTEGER DEFAULT 0, "
        "withspaces INTEGER DEFAULT 0, autospeech INTEGER DEFAULT 1, nickname TEXT, lastpost2 TEXT)"));
    // A table made by another window may lack the dictionary's columns.
    const QStringList present = db.columns(QStringLiteral("Settings"));
    for (const char *c : DictionaryColumns) {
        // SQLite ignores case in column names, so adding chinesefont beside ChineseFont would fail
        // as a duplicate. Added columns carry no default, so they read NULL, not the values in the
        // CREATE statement.
        if (ok && !present.contains(QString::fromLatin1(c), Qt::CaseInsensitive))
            ok = db.exec(QStringLiteral("ALTER TABLE Settings ADD COLUMN %1").arg(QString::fromLatin1(c)));
    }
    if (ok)
        ok = ensureRow(db);
    // Reached only when every step succeeded; a failed commit is reported like a failed statement.
    if (ok)
        ok = t.commit();
    if (!ok && error)
        *error = db.error();
    return ok;
}

bool open(Database &db, QString *error)
{
    if (!db.open(path(), true)) {
        if (error)
            *error = db.error();
        return false;
    }
    return ensureSchema(db, error);
}

} // namespace brivola::OwnSettings
