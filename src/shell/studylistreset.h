#pragma once
// The settings window's two tools: every word of every study list back to pile 0, or every right
// and wrong counter back to 0. Lists of "Dialogues", "Radicals" and "Texts" and the list
// "Measure_words" are left alone; a catalogue row without a usable table is passed over.

#include <QString>
#include <QStringList>

namespace brivola {

class Database;

namespace StudyListReset {

enum class Change { Piles, Counters };

inline constexpr const char *DoneMessage = "Done!";
inline constexpr const char *FailedMessage = "The study lists could not be reset: ";

struct Result {
    bool ok = false;
    QStringList changed;   // tables that were reset
    QStringList passedOver; // catalogue rows without a usable table
    QString error;
};

// Runs the change on an open word database in one transaction.
Result run(Database &db, Change change);
// Opens the word database, runs the change and shows "Done!" or what went wrong.
Result runAndReport(Change change);

} // namespace StudyListReset
} // namespace brivola
