/*
 * Converts the dictionary window's settings between a struct and the first row of table Settings.
 * Loading selects the columns in the order of OwnSettings::DictionaryColumns and reads them by
 * position, with a fallback per field, so one bad value does not spoil the others. Saving binds
 * the values in that same order and brings numbers into range first. The column list, the indexes
 * in load() and the value list in valuesOf() therefore have to change together.
 */
#include "dictionary/dictionarysettings.h"

#include "platform/speech.h"

#include <QVariantList>
#include <algorithm>

namespace brivola {

namespace {

// Reads the fields of one row; each falls back to its design value.
class FieldReader {
public:
    // Keeps a reference, so the query must outlive the reader and already stand on a row.
    explicit FieldReader(const QSqlQuery &q) : m_q(q) {}

    QString text(int i) const
    {
        const QVariant v = m_q.value(i);
        return v.isNull() ? QString() : v.toString();
    }
    bool flag(int i, bool design) const
    {
        const QVariant v = m_q.value(i);
        if (v.isNull())
            return design;
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        // Any non-zero number is true, so -1 counts as ticked. Text that is neither a number nor
        // true or false gives the design value.
        const qint64 n = t.toLongLong(&ok);
        return ok ? n != 0 : design;
    }
    std::optional<qint64> number(int i) const
    {
        const QVariant v = m_q.value(i);
        if (v.isNull())
            return std::nullopt;
        bool ok = false;
        // The whole text must be an integer: "12.5" gives no value, and the caller falls back to
        // the design value.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    int bounded(int i, int design, int low, int high) const
    {
        const std::optional<qint64> n = number(i);
        // A number out of range is moved to the nearest limit, so a volume of 150 loads as 100.
        // The design value is for a field that holds no integer.
        return n ? int(std::clamp<qint64>(*n, low, high)) : design;
    }
    qint64 color(int i, qint64 design) const
    {
        std::optional<qint64> n = number(i);
        if (!n)
            return design;
        // A system colour may come back as a negative 32-bit value.
        if (*n < 0 && *n >= -0x80000000LL)
            *n += 0x100000000LL;
        return DictionarySettings::isColor(*n) ? *n : design;
    }

private:
    const QSqlQuery &m_q;
};

// The 21 values stand in column order, matching indexes 0 to 20 in load(). Flags are written as 1
// or 0, and an invalid colour is replaced by its design colour.
QVariantList valuesOf(const DictionarySettings &s)
{
    const DictionarySettings design;
    auto b = [](bool v) { return QVariant(v ? 1 : 0); };
    auto color = [](qint64 v, qint64 fallback) { return DictionarySettings::isColor(v) ? v : fallback; };
    return {s.chineseFont, s.chineseSize, b(s.chineseBold), b(s.chineseItalic), s.westernFont, s.westernSize,
            b(s.westernBold), b(s.westernItalic), color(s.backColor, design.backColor),
            color(s.textColor, design.textColor), b(s.simplified), b(s.viewAll), b(s.showRadicals),
            b(s.exactSpelling), std::clamp(s.speechRate, DictionarySettings::MinRate, DictionarySettings::MaxRate),
            std::clamp(s.speechVolume, DictionarySettings::MinVolume, DictionarySettings::MaxVolume),
            b(s.flagAsync), b(s.flagPurge), b(s.flagSpeakPunc), b(s.withSpaces), b(s.autoSpeech)};
}

QString columnNames()
{
    QStringList names;
    for (const char *c : OwnSettings::DictionaryColumns)
        names.append(QString::fromLatin1(c));
    return names.join(QStringLiteral(", "));
}

} // namespace

int DictionarySettings::voiceFlags() const
{
    // Starts from the markup flag, then passes the value through once per option, so each call
    // keeps the bits set before it.
    int flags = SpeakFlag::IsXml;
    flags = SetFlagBit(flagAsync, flags, SpeakFlag::Async);
    flags = SetFlagBit(flagPurge, flags, SpeakFlag::PurgeBeforeSpeak);
    return SetFlagBit(flagSpeakPunc, flags, SpeakFlag::SpeakPunctuation);
}

std::optional<double> DictionarySettings::fontSize(const QString &text)
{
    bool ok = false;
    const double size = text.trimmed().toDouble(&ok);
    if (!ok || !(size >= MinFontSize && size <= MaxFontSize))
        return std::nullopt;
    return size;
}

bool DictionarySettings::isColor(qint64 value)
{
    if (value >= 0 && value <= 0xFFFFFF)
        return true;
    // System colours run from 0x80000000 to 0x800000FF; values between the two ranges, such as
    // 0x01000000, are refused.
    return value >= SystemColorFlag && value <= SystemColorFlag + 0xFF;
}

namespace DictionarySettingsStore {

std::optional<DictionarySettings> load(Database &db)
{
    const QString select = QStringLiteral("SELECT %1 FROM Settings ORDER BY rowid LIMIT 1").arg(columnNames());
    std::optional<QSqlQuery> q = db.query(select);
    if (!q)
        return std::nullopt;
    DictionarySettings s;
    // An empty table is not an error: the design values are returned whether or not the row could
    // be created.
    if (!q->next()) {
        OwnSettings::ensureRow(db);
        return s;
    }
    const FieldReader f(*q);
    const DictionarySettings d;
    s.chineseFont = f.text(0);
    s.chineseSize = f.text(1);
    s.chineseBold = f.flag(2, d.chineseBold);
    s.chineseItalic = f.flag(3, d.chineseItalic);
    s.westernFont = f.text(4);
    s.westernSize = f.text(5);
    s.westernBold = f.flag(6, d.westernBold);
    s.westernItalic = f.flag(7, d.westernItalic);
    s.backColor = f.color(8, d.backColor);
    s.textColor = f.color(9, d.textColor);
    s.simplified = f.flag(10, d.simplified);
    s.viewAll = f.flag(11, d.viewAll);
    s.showRadicals = f.flag(12, d.showRadicals);
    s.exactSpelling = f.flag(13, d.exactSpelling);
    s.speechRate = f.bounded(14, d.speechRate, DictionarySettings::MinRate, DictionarySettings::MaxRate);
    s.speechVolume = f.bounded(15, d.speechVolume, DictionarySettings::MinVolume, DictionarySettings::MaxVolume);
    s.flagAsync = f.flag(16, d.flagAsync);
    s.flagPurge = f.flag(17, d.flagPurge);
    s.flagSpeakPunc = f.flag(18, d.flagSpeakPunc);
    s.withSpaces = f.flag(19, d.withSpaces);
    s.autoSpeech = f.flag(20, d.autoSpeech);
    return s;
}

bool save(Database &db, const DictionarySettings &s)
{
    // The row has to exist before firstRow() is asked for its rowid, as an UPDATE without a
    // matching row would change nothing.
    if (!OwnSettings::ensureRow(db))
        return false;
    QStringList sets;
    for (const char *c : OwnSettings::DictionaryColumns)
        sets.append(QString::fromLatin1(c) + QStringLiteral(" = ?"));
    QVariantList values = valuesOf(s);
    // The rowid goes last because its placeholder, in the WHERE clause, follows those of the
    // columns.
    values.append(OwnSettings::firstRow(db));
    return db.exec(QStringLiteral("UPDATE Settings SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))), values);
}

} // namespace DictionarySettingsStore

} // namespace brivola
