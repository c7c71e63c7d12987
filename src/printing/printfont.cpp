/*
 * Keeps one set of print-font values for the process and moves fonts to and from the settings row,
 * where each of the three fonts has its own five columns. load() fills the values in use through
 * read() and then copies the name and size into the shared state. storeFont() and storeColor()
 * write the row and leave the values in use as they are, so a caller that changes a font has to
 * set current() itself.
 */
#include "printing/printfont.h"

#include "common/settingsdatabase.h"
#include "common/sharedstate.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace brivola::PrintFont {

PrintFontColumns columns(PrintFontKind kind)
{
    // The suffix selects the font: the card columns have none, so the size is in "fontsize" for
    // cards, "fontsize2" for write sheets and "fontsize3" for info sheets.
    const QString suffix = kind == PrintFontKind::Card         ? QString()
                           : kind == PrintFontKind::WriteSheet ? QStringLiteral("2")
                                                               : QStringLiteral("3");
    return {QStringLiteral("fontname") + suffix, QStringLiteral("fontsize") + suffix, QStringLiteral("color") + suffix,
            QStringLiteral("bold") + suffix, QStringLiteral("italic") + suffix};
}

PrintFontValues &current()
{
    static PrintFontValues values;
    return values;
}

int &EditInfoSheetFont()
{
    static int value = 0;
    return value;
}

PrintFontKind sheetFontKind()
{
    return EditInfoSheetFont() >= 1 ? PrintFontKind::InfoSheet : PrintFontKind::WriteSheet;
}

bool read(PrintFontKind kind, PrintFontValues &values, QString *error)
{
    Database db;
    if (!SettingsDatabase::open(db, error))
        return false;
    const PrintFontColumns c = columns(kind);
    // A size outside -32768 to 32767 is treated like an unreadable one: a stored 40000 leaves the
    // size that came in.
    if (auto v = SettingsDatabase::readInt(db, c.size); v && *v >= std::numeric_limits<std::int16_t>::min()
                                                          && *v <= std::numeric_limits<std::int16_t>::max())
        values.size = *v;
    if (auto v = SettingsDatabase::readText(db, c.name))
        values.name = *v;
    if (auto v = SettingsDatabase::readText(db, c.color))
        values.color = *v;
    if (auto v = SettingsDatabase::readInt(db, c.bold))
        values.bold = *v != 0;
    if (auto v = SettingsDatabase::readInt(db, c.italic))
        values.italic = *v != 0;
    return true;
}

bool load(PrintFontKind kind, QString *error)
{
    PrintFontValues &values = current();
    // read() works directly on the values in use, so when the database does not open they stay as
    // they were, and the copies below still agree with them.
    const bool ok = read(kind, values, error);
    // The main window's copy of the name and size follows the values in use.
    shared().PrintFontName = values.name;
    shared().PrintFontSize = values.size;
    return ok;
}

namespace {
bool store(const QList<QPair<QString, QVariant>> &cols, QString *error)
{
    Database db;
    if (!SettingsDatabase::open(db, error))
        return false;
    if (!SettingsDatabase::update(db, cols)) {
        // An update can fail without an error text from the database, and the caller still needs a
        // reason to show.
        if (error)
            *error = db.error().isEmpty() ? QStringLiteral("the settings table has no such column") : db.error();
        return false;
    }
    return true;
}
} // namespace

bool storeFont(PrintFontKind kind, const PrintFontValues &values, QString *error)
{
    const PrintFontColumns c = columns(kind);
    // The colour is left out, so storing a font does not overwrite what storeColor() wrote.
    return store({{c.bold, values.bold ? 1 : 0},
                  {c.italic, values.italic ? 1 : 0},
                  {c.size, values.size},
                  {c.name, values.name}},
                 error);
}

bool storeColor(PrintFontKind kind, const QString &colorValue, QString *error)
{
    return store({{columns(kind).color, colorValue}}, error);
}

int roundPointSize(double points)
{
    const double r = std::nearbyint(points); // the default rounding mode takes halves to even
    // A size beyond the 16-bit range becomes 0 and is not cut to the limit: 40000 gives 0.
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return 0;
    return static_cast<int>(r);
}

QColor toColor(const QString &colorValue)
{
    bool ok = false;
    const qlonglong v = colorValue.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > 0xFFFFFF)
        return QColor(Qt::black);
    // Red is in the lowest byte: 255 is pure red, 65280 pure green and 16711680 pure blue.
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

QString toColorValue(const QColor &color)
{
    // The reverse of toColor(); the alpha part of the colour is dropped.
    const long v = static_cast<long>(color.red()) | (static_cast<long>(color.green()) << 8)
                   | (static_cast<long>(color.blue()) << 16);
    return QString::number(v);
}

} // namespace brivola::PrintFont
