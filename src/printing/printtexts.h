/*
 * Holds the fixed wording of the print windows as constants, with no code of its own. The print
 * runs turn the messages they show into strings with fromLatin1(), so those texts must stay within
 * Latin-1. A %1 or %2 in a message is a place the caller fills, and its number decides which value
 * lands there.
 */
#pragma once
// Captions and messages of the print windows, each written once.

namespace brivola::PrintTexts {

// Window captions (the load appends " :  " and the list name).
inline constexpr const char *PracticeCaption = "Print Practice  Pages";
inline constexpr const char *InfoCaption = "Print Info Pages";
inline constexpr const char *CardCaption = "Print Cards";
inline constexpr const char *CaptionSeparator = " :  ";
inline constexpr const char *FontWindowCaption = "Thumb font";

// Buttons, boxes and labels.
inline constexpr const char *CreateCharacterList = "Create Character list";
inline constexpr const char *CreatePinyinList = "Create Pinyin list";
inline constexpr const char *CreateTranslationList = "Create translation list";
inline constexpr const char *RemovePicture = "Remove picture";
inline constexpr const char *Print = "Print";
inline constexpr const char *SimplifiedRadical = "Simplified    Radical";
inline constexpr const char *TraditionalRadical = "Traditional  Radical";
inline constexpr const char *RowCountStart = "Nr. of rows";
inline constexpr const char *CardCountStart = "Nr. of cards";
inline constexpr const char *ImagesPrefix = "Images: ";
// Shares the text of the card window's caption, so a change to that caption changes this title
// too.
inline constexpr const char *PrinterDialogTitle = CardCaption;
inline constexpr const char *ScreenCapture = "Screen capture";

// Menus.
inline constexpr const char *FileMenu = "File";
inline constexpr const char *HelpMenu = "Help";
inline constexpr const char *SheetFontItem = "Card Font";
inline constexpr const char *CardFontItem = FontWindowCaption;
inline constexpr const char *ReturnItem = "Return";
inline constexpr const char *HelpItem = HelpMenu;

// The font window.
inline constexpr const char *FontNameLabel = "Chinese Font Name";
inline constexpr const char *FontSizeLabel = "Chinese Font Size";
inline constexpr const char *FontColorLabel = "Font Color";
inline constexpr const char *Bold = "Bold";
inline constexpr const char *Italic = "Italic";
inline constexpr const char *ChooseFont = "Choose Chinese Font settings";
inline constexpr const char *ChooseColor = "Choose color";

// Help files of the program folder.
inline constexpr const char *PracticeHelp = "printframe.rtf";
inline constexpr const char *InfoHelp = "printframe2.rtf";
inline constexpr const char *PinyinCardHelp = "printpinyin.rtf";
inline constexpr const char *CharacterCardHelp = "frmprint.rtf";

// Messages.
inline constexpr const char *WaitForPrior = "Wait for prior operation to finish";
// %1 is the path of the picture and %2 the reason. Pictures saved earlier in the run are still in
// the folder at this point.
inline constexpr const char *PictureNotSaved = "The picture %1 could not be saved (%2). The run stopped; make the pictures again.";
// %1 is the list name and %2 the reason. The old pictures have already been deleted when this
// appears.
inline constexpr const char *ListNotOpened = "The list \"%1\" could not be read (%2). No pictures were made.";
// The one message here after which a run goes on. Only the reason is passed, as %1; a %2 would be
// filled with an empty text.
inline constexpr const char *CharacterDatabaseMissing =
    "The character database could not be opened (%1). The rows show the characters without radicals, "
    "traditional forms or meanings.";
// %1 is the folder and %2 the reason; the list has not been read yet.
inline constexpr const char *CaptureFolderNotCleared = "The old pictures in %1 could not be deleted (%2). No pictures were made.";
inline constexpr const char *FontNotStored = "The font applies to the next pictures, but it could not be stored (%1).";
inline constexpr const char *ColorNotStored = "The colour applies to the next pictures, but it could not be stored (%1).";
inline constexpr const char *NothingToPrint = "There are no pictures to print. Make them first.";
// %1 takes a short phrase that reads well in brackets, such as "the printer could not be started".
inline constexpr const char *PrintFailed = "The pages could not be printed (%1).";

} // namespace brivola::PrintTexts
