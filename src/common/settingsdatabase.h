#pragma once
// settings.db: one row of machine-wide settings (fonts of printed cards and sheets, the Chinese
// screen font, the voice's rate and volume, the web-service host, the pile-ageing days).

#include "platform/database.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace brivola {

namespace SettingsDatabase {
inline constexpr const char *FileName = "settings.db";
QString path();

// Creates settings.db with its table and one row of starting values when the file or its table
// is missing (a brivola started at the same moment may have made the file and not yet the table).
bool ensure(QString *error = nullptr);
// Opens settings.db, made as ensure() makes it when needed.
bool open(Database &db, QString *error = nullptr);

// The first row, read once; a column is found by its name in any case. Its reads are empty when
// there is no row, no such column or no value.
class Row {
public:
    explicit Row(Database &db);
    std::optional<QVariant> value(const QString &column) const;
    std::optional<QString> text(const QString &column) const;
    // A 16-bit (or 32-bit) whole number; empty when missing or not a number.
    std::optional<int> integer(const QString &column) const;

private:
    QSqlRecord m_record;
};

// Reads one column of the first row; empty when there is no row, no such column or no value.
std::optional<QString> readText(Database &db, const QString &column);
// A 16-bit (or 32-bit) whole number; empty when missing or not a number.
std::optional<int> readInt(Database &db, const QString &column);

// Reads the row into the shared state as the main window's load does: an unreadable column
// leaves its shared value as it was (the ageing days stay unknown).
void loadIntoSharedState();

// One UPDATE without condition that sets the given columns (names checked against the table,
// values bound). Returns false and changes nothing when a name or a value is refused.
bool update(Database &db, const QList<QPair<QString, QVariant>> &columns);
bool update(const QList<QPair<QString, QVariant>> &columns);

// The value a column starts with in a new settings.db (the designed default); invalid for an
// unknown column.
QVariant designedDefault(const QString &column);

// What store() could not keep, for the learner to be told.
struct StoreResult {
    QStringList missing; // columns settings.db lacks
    QString error;       // why nothing was written (the file cannot be opened or written)
    bool complete() const { return missing.isEmpty() && error.isEmpty(); }
    QString message() const; // empty when complete
};
inline constexpr const char *MissingColumnsMessage =
    "settings.db has no place for some settings, so they were not stored: %1. The other settings were stored.";
inline constexpr const char *NotStoredMessage = "Your settings could not be stored in settings.db: %1";

// Stores every given column that settings.db has, in one statement naming only those; a
// missing row is added. Columns the table lacks are reported, never silently dropped.
StoreResult store(Database &db, const QList<QPair<QString, QVariant>> &columns);
StoreResult store(const QList<QPair<QString, QVariant>> &columns);
} // namespace SettingsDatabase

} // namespace brivola
