#pragma once
// A click on a word of an annotated page: the link's target names the word's characters as
// four hexadecimal digits and ":" each ("4E2D:6587:"); the word is looked up in the word
// dictionary as the annotated pages look it up, and the entry they show first is saved as a new
// row of a study list, with its tone-marked pinyin and every translation followed by "," (with
// those of the entries the page tells as the same word). A word
// the dictionary lacks is saved with empty pinyin and translations.

#include "platform/database.h"
#include "texts/textannotator.h"

#include <QString>
#include <QStringList>

namespace brivola::ClickedWord {

// The characters of a link target (the part of the address after its "#", up to a further "#"):
// every piece before the last ":" that is a hexadecimal code of a character; "4E2D" alone
// gives nothing.
QString charactersOf(const QString &fragment);

struct Row {
    QString chinese;      // CharCodeList: "20013:25991:"
    QString chineseChars; // the characters
    QString pinyin;       // `pinyin3` of the dictionary
    QString translations; // "a,b,"
    QStringList meanings; // the same one by one: "a", "b"
};

// The page a word was clicked on: its text, character form and longest word (its style's window).
struct Page {
    QString text;
    CharacterForm form = CharacterForm::Simplified;
    int window = 0;
};

// The row of `characters` as the word dictionary gives it: the entry the page shows for the first
// word written so, with its reading and its own meanings, then the meanings of the entries the
// page tells with it (先生 "teacher" and "Mister (Mr.)"). Without a page, or when the page has no
// such word, the entry an annotated page of these characters alone shows first (EntryOrder); the
// page knows more (a simplified text's 干 "dry" and 乾 qián are both 乾 on a traditional page).
Row lookUp(AnnotationLookup &lookup, const QString &characters, CharacterForm form, const Page &page = {});

struct Outcome {
    enum class Status { NoWord, Saved, Failed };
    Status status = Status::NoWord;
    QString message; // what the learner is told (empty for NoWord)
};

// The lists a clicked word may go to, as the study-list chooser offers them: every list of the
// catalogue outside the categories "Dialogues", "Radicals" and "Texts" (letter case ignored),
// without "Measure_words" and the "@" rows of empty categories, in catalogue order.
QStringList studyLists(Database &lists);

// Saves the word of the link target `fragment` into the list `list` of the word database.
// Refused with a message: a list that does not exist or whose name is no plain table name, a
// list that is no study list, translations longer than a list column keeps.
Outcome save(AnnotationLookup &lookup, Database &lists, const QString &fragment, CharacterForm form, const QString &list,
             const Page &page = {});

} // namespace brivola::ClickedWord
