#pragma once
// Backups of the word database: a consistent copy of dralmen.db made by SQLite itself (so a copy
// taken while the main window has the database open is never half-written), written under a
// temporary name, checked, and only then given its final name.

#include <QDate>
#include <QString>

namespace brivola {

namespace Backup {
inline constexpr const char *Done = "Done";
inline constexpr const char *FailedPrefix = "The backup could not be made.";
inline constexpr const char *ReplaceQuestion = "%1 already exists. Do you want to replace it?";
inline constexpr const char *FolderName = "backup";

struct Result {
    bool ok = false;
    QString target;
    QString error;
};

// The date part of backup names: ISO "YYYY-MM-DD", which holds no character a file name refuses.
QString dateText(const QDate &day);
// <program folder>/backup/dralmen<date>.db
QString defaultTarget(const QDate &day);
// The learner's chosen name as given, then the date and ".db" ("words" -> "words2024-05-01.db",
// "words.db" -> "words.db2024-05-01.db").
QString customTarget(const QString &chosen, const QDate &day);

// Copies the database `source` to `target`, replacing an existing target only once the new copy
// is whole and passes SQLite's quick check. The folder of the target must exist.
Result copyDatabase(const QString &source, const QString &target);
// One-click backup of the program folder's dralmen.db into its "backup" folder (created when
// missing), with today's date.
Result oneClick();
// Backup to the learner's chosen name (see customTarget) with the date of `day`.
Result toCustom(const QString &chosen, const QDate &day);
// The message for a failed backup.
QString failureText(const Result &result);
// Removes what interrupted backups left in `folder` (their temporary copies and the copies'
// journals) once they are older than a minute, so a backup still running elsewhere keeps its
// own. With `target`, only the leftovers of that one backup name. Returns how many went.
int removeLeftovers(const QString &folder, const QString &target = QString());
// The start-up's clean-up: the program folder's backup folder.
int removeLeftovers();
} // namespace Backup

} // namespace brivola
