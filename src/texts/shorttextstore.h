#pragma once
// The stored reading texts of the word database's table `shorttexts`: a text, its name and its
// level. The annotation window lists the names of a level in its choosers, loads a text by its
// name and stores new ones.

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brivola::ShortTextStore {

// The names of the texts of `level` (letter case ignored), in the order they were stored.
QStringList names(Database &lists, const QString &level);

// The text of the first stored row named `name` (blanks around the name ignored); empty when
// no text has this name.
std::optional<QString> text(Database &lists, const QString &name);

struct SaveOutcome {
    enum class Status { Saved, EmptyText, NoName, NoLevel, Failed };
    Status status = Status::Failed;
    QString error; // why a Failed save failed
};

// Stores a new row. An empty text is refused (silently, by the window); a name that is empty,
// blank or still the prompt `namePrompt` is refused, so is a level that is empty or still the
// prompt `levelPrompt`. Text, name and level are stored as they stand.
SaveOutcome save(Database &lists, const QString &text, const QString &name, const QString &level,
                 const QString &namePrompt, const QString &levelPrompt);

} // namespace brivola::ShortTextStore
