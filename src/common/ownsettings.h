#pragma once
// ownsettings.db of the program folder: one table Settings whose first row holds the choices of
// several windows (the dictionary window's fonts, colours and voice; the stroke exchange's
// nickname and client id). Each window reads and writes only its own columns.

#include "platform/database.h"

#include <QString>
#include <QVariant>

namespace brivola::OwnSettings {

inline constexpr const char *FileName = "ownsettings.db";

// The dictionary window's columns, in the order it reads and writes them.
inline constexpr const char *DictionaryColumns[] = {
    "chinesefont", "chinesesize", "chinesebold", "chineseitalic", "westernfont", "westernsize",
    "westernbold", "westernitalic", "dictbackcolor", "dicttextcolor", "simplifiedchars", "viewall",
    "showradicals", "exactspelling", "speechrate", "speechvolume", "flagasync", "flagpurge",
    "flagspeakpunc", "withspaces", "autospeech",
};

QString path();
// Opens ownsettings.db of the program folder, creating the file, the table and its first row
// (the design values) when missing.
bool open(Database &db, QString *error = nullptr);
// Creates what is missing; existing rows and columns stay.
bool ensureSchema(Database &db, QString *error = nullptr);
// The rowid of the first row (Null when the table has none), and that row made when missing.
QVariant firstRow(Database &db);
bool ensureRow(Database &db);

} // namespace brivola::OwnSettings
