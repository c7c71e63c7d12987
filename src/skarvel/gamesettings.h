#pragma once
// The game's settings in "wibbit.ini": the chosen positions of the five option submenus, the two
// check items, the column order and the three column fonts (stored as "name,size,biuS,colour").

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "inifile/inifile.h"
#include "levelfile.h"

namespace skarvel {

// The game keeps its settings through the ini-file class it shares with the program.
using inifile::IniFile;

inline constexpr char settingsFileName[] = "wibbit.ini";
inline constexpr char configSection[] = "Config";
inline constexpr char columnSection[] = "ColumnData";
inline constexpr char orderKey[] = "order";
inline constexpr char useStatsKey[] = "mnuUseStats";
inline constexpr char disableGraphicsKey[] = "mnuDisableGraphics";
inline constexpr char fontKeyPrefix[] = "colFonts";

struct ChoiceItem {
    const char *name;
    const char *caption;
    int tag;
};

// One radio submenu of the Options menu: its key, caption, default position and items.
struct ChoiceMenu {
    const char *key;
    const char *caption;
    int defaultPosition;
    QList<ChoiceItem> items;
};

enum Choice { MissPercent, CorrectPause, MissPause, PenguinSpeed, BoardRows, ChoiceCount };
const ChoiceMenu &choiceMenu(Choice which);

// A font as the settings file keeps it; the colour is a BGR colour value (0x00BBGGRR).
struct FontSpec {
    QString name;
    int size = 12;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    quint32 color = 0xFF0000; // blue

    bool operator==(const FontSpec &) const = default;
};

// The built-in column font.
FontSpec defaultColumnFont();

// A colour constant's name ("clBlue") or "$" and eight hexadecimal digits.
QString colorToString(quint32 color);
// A colour constant's name, a decimal number or "$" hexadecimal; nothing else.
std::optional<quint32> stringToColor(const QString &text);

QString fontToString(const FontSpec &font);
// Applies the text part by part; returns false (with the parts read so far applied) when the text
// does not have the form "name,size,dddd,colour".
bool stringToFont(const QString &text, FontSpec &font);
inline constexpr char fontConversionError[] = "Invalid string to font conversion.";

FontSpec readFont(const IniFile &ini, const QString &section, const QString &key, const FontSpec &defaultFont);
bool writeFont(IniFile &ini, const QString &section, const QString &key, const FontSpec &font);

// "012" and the like: each of 0, 1, 2 once. Anything else gives the default order.
ColumnOrder parseColumnOrder(const QString &text);
QString columnOrderText(const ColumnOrder &order);

struct GameSettings {
    std::array<int, ChoiceCount> positions{}; // chosen item of each submenu
    bool useStats = true;
    bool disableGraphics = false;
    ColumnOrder columnOrder = defaultColumnOrder;

    int tag(Choice which) const;
    // Reads every setting; positions outside their submenu fall back to the default.
    static GameSettings load(const IniFile &ini);
};

} // namespace skarvel
