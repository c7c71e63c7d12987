/*
 * Holds the annotation window's wording and file names as plain character constants, which the
 * saving code turns into QString with fromUtf8 and, where they contain %1 or %2, completes with
 * arg.
 */
#pragma once
// Captions, prompts and messages of the annotation window, as the learner reads them.

namespace brivola::annotationtexts {

inline constexpr const char *WindowKey = "annotation";
inline constexpr const char *Caption = "Anotation";
// A file name, not wording: correcting its spelling here would change which file is asked for. The
// same goes for the page names below.
inline constexpr const char *HelpFile = "anotation.rtf";
inline constexpr const char *StartPage = "start.html";
inline constexpr const char *PageFile = "chinesetext.html";

inline constexpr const char *PasteHeading = "Paste your text below:";
inline constexpr const char *ClearInput = "Clear input text";
inline constexpr const char *PasteText = "Paste your text";
// Quotes the caption of PasteText word for word, so the two have to be changed together. The
// adjacent literals join into one string, and the space at the end of the first keeps the words
// apart.
inline constexpr const char *Instruction =
    "Click here to make me active and then hold down \"ctrl\" and press \"v\" to paste. The \"Paste your text\" "
    "button can be used with copied texts from Internet explorer etc.";
inline constexpr const char *ChooseStudyList = "Choose studylist";
inline constexpr const char *BalloonButton = "Ballon Popup";
inline constexpr const char *PinyinTableButton = "Pinyin Annotation";
inline constexpr const char *StatusLineButton = "Status bar translation";
inline constexpr const char *PlainTextButton = "Plain text";
inline constexpr const char *OpenInBrowser = "Open annotated text in your own browser";
inline constexpr const char *SettingsFrame = "Settings";
inline constexpr const char *Simplified = "Simplified";
inline constexpr const char *Traditional = "traditional";
inline constexpr const char *SaveTextsFrame = "Save texts";
inline constexpr const char *TextLevelPrompt = "Text Level";
inline constexpr const char *TextNamePrompt = "Text name";
inline constexpr const char *SaveTextButton = "Save text";
inline constexpr const char *ChooseTextFrame = "Choose text";
inline constexpr const char *FontSizesFrame = "Font sizes";
inline constexpr const char *PinyinLabel = "Pinyin";
inline constexpr const char *CharacterLabel = "Character";
// Percentages kept as text, like the sizes the learner types. Both defaults repeat those of
// AnnotatedPage::Options, 100 and 150, and should stay equal to them.
inline constexpr const char *DefaultPinyinSize = "100";
inline constexpr const char *DefaultCharacterSize = "150";
inline constexpr const char *FileMenu = "File";
inline constexpr const char *ReturnItem = "Return";
inline constexpr const char *HelpMenu = "Help";
inline constexpr const char *HelpItem = "Help";

// The three levels of the level box, in its order; the choosers compare without letter case.
inline constexpr const char *LevelBeginner = "Beginner";
inline constexpr const char *LevelIntermediate = "Intermediate";
inline constexpr const char *LevelLyrics = "Chinese Lyrics";

// The choosers' prompts when the window opens and after a text was saved.
inline constexpr const char *ChooseBeginnerText = "Choose beginners text";
inline constexpr const char *ChooseIntermediateText = "Choose Intermediate text";
inline constexpr const char *ChooseLyricsText = "Choose Chinese lyrics";
// Not the same strings as the opening prompts: this one differs in a letter, the next only in
// case. Code that has to recognise a prompt must allow for both wordings. The lyrics prompt has no
// second form.
inline constexpr const char *ChoseBeginnerAfterSave = "Chose beginners text";
inline constexpr const char *ChooseIntermediateAfterSave = "Choose intermediate text";

// Messages.
inline constexpr const char *NeedName = "Please choose a name for your text before saving it";
inline constexpr const char *NeedLevel = "Please choose a level for your text before saving it";
inline constexpr const char *TextSaved = "Text saved";
// The list name is appended directly, so the space at the end has to stay.
inline constexpr const char *EntrySaved = "Entry saved to list ";
inline constexpr const char *TextNotSaved = "The text could not be saved:\n\n%1";
// %1 is the list and %2 the reason. Both are filled by a single arg call, so a list name that
// itself contains "%2" is left as it is.
inline constexpr const char *EntryNotSaved = "The word could not be saved to the list \"%1\":\n\n%2";
// Serves as the reason in EntryNotSaved, after its blank line, and so has to read as a sentence of
// its own.
inline constexpr const char *NoSuchList = "There is no list of this name.";
inline constexpr const char *PageNotWritten = "The annotated page could not be written to %1:\n\n%2";

} // namespace brivola::annotationtexts
