#pragma once
// The stroke windows' two columns of the settings row in ownsettings.db: the nickname that the
// recorder credits uploads to, and lastpost2, the local time ("yyyy-mm-dd hh:mm:ss") at which the
// last animation download finished. An empty lastpost2 (a new install) means "everything".

#include "platform/database.h"

#include <QString>
#include <optional>

namespace brivola::StrokeSettings {

// Opens ownsettings.db of the program folder with its settings row and the two columns.
bool open(Database &db, QString *error = nullptr);
// The stored texts; empty for Null. nullopt when the row cannot be read.
std::optional<QString> nickname(Database &db);
std::optional<QString> lastPost(Database &db);
bool setNickname(Database &db, const QString &nickname);
bool setLastPost(Database &db, const QString &stamp);

} // namespace brivola::StrokeSettings
