#pragma once
// The dictionary window's stored choices: its columns of the one row of table Settings in
// ownsettings.db (common/ownsettings.h). Other windows' columns are never touched here.
// Reading is forgiving: a missing row is created with the design values, and a Null, non-numeric
// or out-of-range value gives that field's design value.

#include "common/ownsettings.h"
#include "platform/database.h"

#include <QString>
#include <optional>

namespace brivola {

struct DictionarySettings {
    // Rate and volume of the window's voice; the sliders cover exactly these ranges.
    static constexpr int MinRate = -10;
    static constexpr int MaxRate = 10;
    static constexpr int MinVolume = 0;
    static constexpr int MaxVolume = 100;
    // Font sizes in points that the size boxes accept; other texts leave the font as it is.
    static constexpr double MinFontSize = 1;
    static constexpr double MaxFontSize = 400;
    // Colours: 0x00BBGGRR, or the high bit and the index of a system colour.
    static constexpr qint64 SystemColorFlag = 0x80000000LL;
    static constexpr qint64 DesktopColor = 0x80000001LL;
    static constexpr qint64 WindowBackgroundColor = 0x80000005LL;

    QString chineseFont;
    QString chineseSize; // as typed
    bool chineseBold = false;
    bool chineseItalic = false;
    QString westernFont;
    QString westernSize; // as typed
    bool westernBold = false;
    bool westernItalic = false;
    qint64 backColor = DesktopColor;
    qint64 textColor = WindowBackgroundColor;
    bool simplified = true;
    bool viewAll = false;
    bool showRadicals = true;
    bool exactSpelling = true;
    int speechRate = 0;
    int speechVolume = 100;
    bool flagAsync = true;
    bool flagPurge = true;
    bool flagSpeakPunc = false;
    bool withSpaces = false;
    bool autoSpeech = true;

    // The speak flags of the window's voice: markup (8) always, plus the ticked flag boxes.
    int voiceFlags() const;

    // A size box's text as points: the whole text a number within MinFontSize..MaxFontSize.
    static std::optional<double> fontSize(const QString &text);
    // A colour value as stored: an RGB value or a system colour; anything else is not a colour.
    static bool isColor(qint64 value);
    static bool isSystemColor(qint64 value) { return (value & SystemColorFlag) != 0; }
};

namespace DictionarySettingsStore {
// The stored row, field by field (design values where a field cannot be read). A table without
// rows gets its design row first. nullopt only when the table cannot be read at all.
std::optional<DictionarySettings> load(Database &db);
// Writes the window's columns of the first row, creating the row when there is none. Values out
// of range are stored as their nearest allowed value.
bool save(Database &db, const DictionarySettings &s);
} // namespace DictionarySettingsStore

} // namespace brivola
