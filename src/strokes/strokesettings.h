#pragma once
// The stroke windows' columns of the settings row in ownsettings.db: the nickname that the
// recorder credits uploads to; lastpost2, the service's upload time ("yyyy-mm-dd hh:mm:ss", UTC)
// up to which every animation has been downloaded (empty for a new install: "everything"); and
// clientid, the random id by which the service keeps the characters this program folder
// claimed (made the first time it is asked for, never shown).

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
// The program folder's claimant id; made and stored when there is none. Empty when it cannot be
// read or stored.
QString clientId(Database &db);

} // namespace brivola::StrokeSettings
