/*
 * Holds the translator windows' fixed wording as plain char constants, which the windows shown
 * here turn into QString with fromUtf8 at the point of use.
 */
#pragma once
// Captions and messages of the translator windows.

namespace brivola::translatortexts {

inline constexpr const char *Caption = "Chinese Auto Translator";
inline constexpr const char *PastePage = "Paste page";
inline constexpr const char *SpeakWithTranslation = "Speak with translation, automatic";
inline constexpr const char *SpeakAll = "Speak all -no translation, automatic";
inline constexpr const char *Stop = "Stop";
inline constexpr const char *StartManual = "Start manual";
// The leading spaces belong to the caption: the link row measures the whole text, so they widen
// the area that can be clicked.
inline constexpr const char *Forward = "     --->";
inline constexpr const char *SaveEntry = "Save entry";
inline constexpr const char *Help = "Help";
inline constexpr const char *Return = "Return";
inline constexpr const char *FullPage = "Full page";
inline constexpr const char *FileMenu = "File";
inline constexpr const char *HelpMenu = "Help";
inline constexpr const char *HelpFile = "autotranslator.rtf";
inline constexpr const char *FullPageHelpFile = "frmtranpage.rtf";

inline constexpr const char *NothingMarked =
    "No word is marked. Click a character of the page or use \"Start manual\" first, then save the entry.";
// The list's name goes between the quotes at %1 and the reason after the blank line at %2, so a
// rewording has to keep both markers.
inline constexpr const char *SaveFailed = "The entry could not be saved to the list \"%1\":\n\n%2";
inline constexpr const char *NoListTable = "The list does not exist or its name cannot be used.";
inline constexpr const char *PageCut = "The copied page is very long: only its first %1 characters are shown.";

} // namespace brivola::translatortexts
