#pragma once
// The lists the sound window can speak: the lists of the catalogue, and the two columns of a
// list that the WAV writer reads.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace brivola {

// One row of a list as the WAV writer reads it.
struct SoundRow {
    QString chinese;      // the word as character codes ("20013:22269:")
    QString translations; // translations separated by ","; empty when the row has none
};

namespace SoundList {
// Every list of the catalogue (never its "@" placeholders nor the program's own tables).
QStringList tables(Database &words);
// The rows of a list in stored order. False with a reason when the name is not a plain table
// name, the table is missing or lacks the columns Chinese and Translations.
bool readRows(Database &words, const QString &table, QList<SoundRow> &rows, QString *error = nullptr);
} // namespace SoundList

} // namespace brivola
