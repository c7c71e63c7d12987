/*
 * Turns the text of the settings file into checked values, and fonts and colours back into text.
 * GameSettings::load checks each stored submenu position against the table from choiceMenu and
 * replaces one that is out of range; tag() later turns the position into the number its item
 * carries. Fonts travel separately through readFont and writeFont, which need fontToString and
 * stringToFont to agree on one layout. Unusable text for a position, the column order or a font
 * leads to a default, not to an error.
 */
#include "gamesettings.h"

#include "inifile/inifile.h"

namespace skarvel {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Its rows must stand in the order of the Choice enum, because the value serves as the
// index. The number after each submenu caption is a position, not a tag: the 2 in the first row
// picks the third item, whose tag is 75.
const ChoiceMenu &choiceMenu(Choice which)
{
    static const std::array<ChoiceMenu, ChoiceCount> menus{{
        {"mnuMissPerc", "Pull From Missed Percent", 2,
         {{"N251", "25%", 25}, {"N501", "50%", 50}, {"N751", "75%", 75}, {"N801", "80%", 80},
          {"N901", "90%", 90}, {"N1001", "100%", 100}}},
        {"mnuCorrectPause", "Correct Answer Delay", 2,
         {{"mnuSubCorrectPause", "0 Sec", 0}, {"N1Sec1", "1 Sec", 1}, {"N2Sec1", "2 Sec", 2},
          {"N3Sec1", "3 Sec", 3}, {"N4Sec1", "4 Sec", 4}, {"N5Sec1", "5 Sec", 5}, {"N10Sec1", "10 Sec", 10}}},
        {"mnuMissPause", "Missed Delay", 2,
         {{"mnuSubMissPause", "0 Sec", 0}, {"N1Sec2", "1 Sec", 1}, {"N2Sec2", "2 Sec", 2},
          {"N3Sec2", "3 Sec", 3}, {"N4Sec2", "4 Sec", 4}, {"N5Sec2", "5 Sec", 5}, {"N10Sec2", "10 Sec", 10}}},
        {"mnuPenguinSpeed", "Wibbit Speed", 1,
         {{"mnuSubPenguinSpeed", "Waddle, Actually Moving?", 15}, {"AveragePenguinSpeed1", "Standard Penguin Speed", 6},
          {"Cruisin1", "Cruisin'", 4}, {"Warp61", "Warp 9", 2}, {"Ludicrous1", "Ludicrous", 0}}},
        {"mnuSubBoardRows", "Number of Rows", 6,
         {{"mnuSubBoardRows", "4", 4}, {"N51", "5", 5}, {"N61", "6", 6}, {"N71", "7", 7},
          {"N81", "8", 8}, {"N91", "9", 9}, {"N101", "10", 10}}},
    }};
    return menus[std::size_t(which)];
}

FontSpec defaultColumnFont()
{
    FontSpec font;
    font.name = QStringLiteral("ＭＳ ゴシック");
    font.size = 12;
    font.color = 0xFF0000;
    return font;
}

namespace {

struct NamedColor {
    const char *name;
    quint32 value;
};

constexpr NamedColor namedColors[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},  {"clPurple", 0x800080}, {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},   {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

} // namespace

QString colorToString(quint32 color)
{
    for (const NamedColor &c : namedColors)
        if (c.value == color)
            return QString::fromLatin1(c.name);
    // Padding to eight digits writes 0x123456 as $00123456, which stringToColor reads back.
    return QLatin1Char('$') + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint32> stringToColor(const QString &text)
{
    const QString t = text.trimmed();
    for (const NamedColor &c : namedColors)
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    bool ok = false;
    qlonglong value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    // Negative numbers down to -2147483648 pass and wrap in the cast, so -1 becomes 0xFFFFFFFF.
    if (!ok || value < -0x80000000LL || value > 0xFFFFFFFFLL)
        return std::nullopt;
    return quint32(value);
}

QString fontToString(const FontSpec &font)
{
    return QStringLiteral("%1,%2,%3%4%5%6,%7")
        .arg(font.name)
        .arg(font.size)
        .arg(int(font.bold)).arg(int(font.italic)).arg(int(font.underline)).arg(int(font.strikeOut))
        .arg(colorToString(font.color));
}

bool stringToFont(const QString &text, FontSpec &font)
{
    QString rest = text;
    qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    font.name = rest.left(comma);
    rest.remove(0, comma + 1);

    comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    bool ok = false;
    const int size = rest.left(comma).trimmed().toInt(&ok);
    if (!ok)
        return false;
    font.size = size;
    rest.remove(0, comma + 1);

    // A comma at index 4 proves that four style characters come first, so rest[0] to rest[3]
    // exist. For "Name,12,1000,clBlue" the rest is now "1000,clBlue": bold is on, the other three
    // are off, and removing five characters leaves the colour.
    if (rest.indexOf(QLatin1Char(',')) != 4)
        return false;
    font.bold = font.italic = font.underline = font.strikeOut = false;
    bool *styles[] = {&font.bold, &font.italic, &font.underline, &font.strikeOut};
    for (int i = 0; i < 4; ++i) {
        if (!rest[i].isDigit())
            return false;
        *styles[i] = rest[i].digitValue() != 0;
    }
    rest.remove(0, 5);
    const auto color = stringToColor(rest);
    if (!color)
        return false;
    font.color = *color;
    return true;
}

FontSpec readFont(const IniFile &ini, const QString &section, const QString &key, const FontSpec &defaultFont)
{
    const QString text = ini.readString(section, key, fontToString(defaultFont));
    // Parsing works on a copy, and a failure returns the untouched default, because stringToFont
    // may have changed the name or size before it fails.
    FontSpec font = defaultFont;
    if (!stringToFont(text, font))
        return defaultFont;
    if (font.size <= 0 || font.name.trimmed().isEmpty())
        return defaultFont; // a font that cannot be shown
    return font;
}

bool writeFont(IniFile &ini, const QString &section, const QString &key, const FontSpec &font)
{
    return ini.writeString(section, key, fontToString(font));
}

// Refusing digits above 2 and repeats leaves a true permutation, so each column slot receives
// exactly one field. "021" gives {0, 2, 1}, while "011" falls back at its last character.
ColumnOrder parseColumnOrder(const QString &text)
{
    if (text.size() != 3)
        return defaultColumnOrder;
    ColumnOrder order{};
    bool seen[3] = {false, false, false};
    for (int k = 0; k < 3; ++k) {
        const int digit = text[k].digitValue();
        if (digit < 0 || digit > 2 || seen[digit])
            return defaultColumnOrder;
        seen[digit] = true;
        order[std::size_t(k)] = digit;
    }
    return order;
}

QString columnOrderText(const ColumnOrder &order)
{
    return QStringLiteral("%1%2%3").arg(order[0]).arg(order[1]).arg(order[2]);
}

// The position must lie inside its submenu, as load makes sure, since no check is made here. A
// GameSettings made without load holds 0 for each submenu, which means the first items (25
// percent), not the menu defaults.
int GameSettings::tag(Choice which) const
{
    const ChoiceMenu &menu = choiceMenu(which);
    return menu.items[positions[std::size_t(which)]].tag;
}

GameSettings GameSettings::load(const IniFile &ini)
{
    GameSettings s;
    const QString config = QString::fromLatin1(configSection);
    for (int c = 0; c < ChoiceCount; ++c) {
        const ChoiceMenu &menu = choiceMenu(Choice(c));
        int position = ini.readInteger(config, QString::fromLatin1(menu.key), menu.defaultPosition);
        // The first submenu has six items, so a stored 6 is already outside and becomes 2.
        if (position < 0 || position >= menu.items.size())
            position = menu.defaultPosition;
        s.positions[std::size_t(c)] = position;
    }
    s.useStats = ini.readBool(config, QString::fromLatin1(useStatsKey), true);
    s.disableGraphics = ini.readBool(config, QString::fromLatin1(disableGraphicsKey), false);
    s.columnOrder = parseColumnOrder(
        ini.readString(QString::fromLatin1(columnSection), QString::fromLatin1(orderKey), QStringLiteral("012")));
    return s;
}

} // namespace skarvel
