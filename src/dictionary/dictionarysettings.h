#pragma once
// The dictionary window's stored choices: the one row of table Settings in ownsettings.db. The
// row also carries columns of other windows (nickname, lastpost2), which are never touched here.

#include "platform/database.h"

#include <QString>

namespace brivola {

struct DictionarySettings {
    QString chineseFont;
    QString chineseSize;
    bool chineseBold = false;
    bool chineseItalic = false;
    QString westernFont;
    QString westernSize;
    bool westernBold = false;
    bool westernItalic = false;
    qint64 backColor = 0x80000001LL; // high bit: a system colour
    qint64 textColor = 0x80000005LL;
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
};

namespace OwnSettings {
inline constexpr const char *FileName = "ownsettings.db";
QString path();
// Opens ownsettings.db of the program folder, creating the table and its first row (the design
// values) when missing.
bool open(Database &db, QString *error = nullptr);
// Creates what is missing; existing rows and columns stay.
bool ensureSchema(Database &db, QString *error = nullptr);
} // namespace OwnSettings

namespace DictionarySettingsStore {
// The stored row; nullopt when it cannot be read (the window then keeps its design values).
std::optional<DictionarySettings> load(Database &db);
// Writes the window's columns of the first row; false when there is no row to write.
bool save(Database &db, const DictionarySettings &s);
} // namespace DictionarySettingsStore

} // namespace brivola
