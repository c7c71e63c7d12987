#include "dictionary/dictionarysettings.h"

#include "platform/programfolder.h"

#include <QVariantList>

namespace brivola {

namespace {

const char *const Columns[] = {
    "chinesefont", "chinesesize", "chinesebold", "chineseitalic", "westernfont", "westernsize",
    "westernbold", "westernitalic", "dictbackcolor", "dicttextcolor", "simplifiedchars", "viewall",
    "showradicals", "exactspelling", "speechrate", "speechvolume", "flagasync", "flagpurge",
    "flagspeakpunc", "withspaces", "autospeech",
};

QVariantList valuesOf(const DictionarySettings &s)
{
    auto b = [](bool v) { return QVariant(v ? 1 : 0); };
    return {s.chineseFont, s.chineseSize, b(s.chineseBold), b(s.chineseItalic), s.westernFont, s.westernSize,
            b(s.westernBold), b(s.westernItalic), s.backColor, s.textColor, b(s.simplified), b(s.viewAll),
            b(s.showRadicals), b(s.exactSpelling), s.speechRate, s.speechVolume, b(s.flagAsync), b(s.flagPurge),
            b(s.flagSpeakPunc), b(s.withSpaces), b(s.autoSpeech)};
}

QString columnNames()
{
    QStringList names;
    for (const char *c : Columns)
        names.append(QString::fromLatin1(c));
    return names.join(QStringLiteral(", "));
}

} // namespace

namespace OwnSettings {

QString path() { return ProgramFolder::path() + QLatin1Char('/') + QLatin1String(FileName); }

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
    for (const char *c : Columns) {
        if (ok && !present.contains(QString::fromLatin1(c), Qt::CaseInsensitive))
            ok = db.exec(QStringLiteral("ALTER TABLE Settings ADD COLUMN %1").arg(QString::fromLatin1(c)));
    }
    if (ok && db.scalar(QStringLiteral("SELECT COUNT(*) FROM Settings")).toInt() == 0)
        ok = db.exec(QStringLiteral("INSERT INTO Settings DEFAULT VALUES"));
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

} // namespace OwnSettings

namespace DictionarySettingsStore {

std::optional<DictionarySettings> load(Database &db)
{
    std::optional<QSqlQuery> q = db.query(QStringLiteral("SELECT %1 FROM Settings LIMIT 1").arg(columnNames()));
    if (!q || !q->next())
        return std::nullopt;
    auto b = [&](int i) { return q->value(i).toInt() != 0; };
    DictionarySettings s;
    s.chineseFont = q->value(0).toString();
    s.chineseSize = q->value(1).toString();
    s.chineseBold = b(2);
    s.chineseItalic = b(3);
    s.westernFont = q->value(4).toString();
    s.westernSize = q->value(5).toString();
    s.westernBold = b(6);
    s.westernItalic = b(7);
    s.backColor = q->value(8).toLongLong();
    s.textColor = q->value(9).toLongLong();
    s.simplified = b(10);
    s.viewAll = b(11);
    s.showRadicals = b(12);
    s.exactSpelling = b(13);
    s.speechRate = q->value(14).toInt();
    s.speechVolume = q->value(15).toInt();
    s.flagAsync = b(16);
    s.flagPurge = b(17);
    s.flagSpeakPunc = b(18);
    s.withSpaces = b(19);
    s.autoSpeech = b(20);
    return s;
}

bool save(Database &db, const DictionarySettings &s)
{
    QStringList sets;
    for (const char *c : Columns)
        sets.append(QString::fromLatin1(c) + QStringLiteral(" = ?"));
    const QVariant first = db.scalar(QStringLiteral("SELECT MIN(rowid) FROM Settings"));
    if (!first.isValid() || first.isNull())
        return false;
    QVariantList values = valuesOf(s);
    values.append(first);
    return db.exec(QStringLiteral("UPDATE Settings SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))), values);
}

} // namespace DictionarySettingsStore

} // namespace brivola
