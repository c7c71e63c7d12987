/*
 * Holds the study texts as inline constants, so that the sources including them share one
 * definition. Some are whole messages with a %1 for arg() to fill; others are prefixes to which a
 * value is appended directly, so their final spaces count. Labels and messages become QString
 * through fromUtf8 and have to stay valid UTF-8.
 */
#pragma once
// Texts the study windows show, exactly as the learner sees them.

namespace brivola::studytexts {
// Pile review
inline constexpr const char *PileTestTitle = "Pile test";
inline constexpr const char *WordsLeft = "Words left: ";
// The pile card appends the stored counter without a space, so 3 reads "Correct:3"; CorrectLabel
// below gives "Correct: 3".
inline constexpr const char *CorrectPrefix = "Correct:";
inline constexpr const char *WrongPrefix = "Wrong :";
inline constexpr const char *MixedListName = "PileCombinations";
// isMixedList compares list names with this text, and ensureStudyTables spells the same table name
// in its SQL, so both have to change together.
inline constexpr const char *MixedTable = "pilecombinations";
// Mixed pile lists
inline constexpr const char *CreatePileListTitle = "Create Pile list";
inline constexpr const char *ListNowContains = "Your list now contains ";
inline constexpr const char *ListNowContainsWords = " words";
inline constexpr const char *Done = "Done";
// Statistics
inline constexpr const char *StatisticsTitle = "Statistics";
inline constexpr const char *StatLists = "Total number of study lists: ";
inline constexpr const char *StatWords = "Total number of words in your study lists: ";
inline constexpr const char *StatPileBefore = "Total number of category ";
inline constexpr const char *StatPileAfter = " words in your study lists: ";
inline constexpr const char *StatKnown = "Total number of known characters(category 1 & 2): ";
// Tests
inline constexpr const char *SelectOneCategory = "You must select at least one category";
// Four is the number of answer boxes a multiple-choice question fills.
inline constexpr const char *AtLeastFour = "There must be at least 4 entries to create a test";
inline constexpr const char *ThatWasAll = "That was all";
inline constexpr const char *ThatWasAllRestart = "That was all, you can restart now if you want to";
// Shown bare after a reset, and with the count appended from the first right pick on.
inline constexpr const char *CorrectLabel = "Correct: ";
inline constexpr const char *WrongLabel = "Wrong: ";
inline constexpr const char *ClickToListen = "Click me to listen again";
} // namespace brivola::studytexts

// Messages of this program's own (where the windows would otherwise fail silently).
namespace brivola::studytexts {
inline constexpr const char *SourceListGone = "The list \"%1\" that this word came from no longer exists. Nothing was changed.";
inline constexpr const char *ListUnreadable = "The list \"%1\" cannot be read.";
// The %1 takes the database's error text, not the word.
inline constexpr const char *MarkNotWritten = "The word could not be updated: %1";
inline constexpr const char *NotADate = "\"%1\" is not a date. Please enter a date as yyyy-mm-dd.";
inline constexpr const char *PileListFailed = "The pile list could not be created: %1. The previous pile list is kept.";
} // namespace brivola::studytexts
