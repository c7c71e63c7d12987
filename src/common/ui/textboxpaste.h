#pragma once
// Every paste into a text box of the program goes through here instead of Qt's own: line edits,
// plain and rich text boxes and every box made from them, by Ctrl+V, Shift+Insert,
// Ctrl+Shift+Insert, a middle click and the box's context menu "Paste".
//
// Qt 6.4 on X11 (Debian 12's Qt) ends the program when a text box pastes while the clipboard
// holds nothing: its paste hands the box the clipboard's empty contents, and the box reads past
// them (a crash in QWidgetTextControl::insertFromMimeData). The clipboard holds nothing after a
// log-in, after the program that copied has closed, and right after the translator took a page
// (it empties the clipboard). Here the clipboard is read through the platform's Clipboard, which
// asks only for its text and HTML, and the box is given what was read; an empty clipboard
// pastes nothing. What a box gets is what Qt's paste gives it: plain text in a line edit (a
// selection is replaced, even by nothing) and a plain text box, the HTML in a text box that
// takes rich text, else the plain text.

class QWidget;

namespace brivola {

namespace TextBoxPaste {
enum class Source { Clipboard, Selection };
// Installs the guard on the application, once. StartApplication() does it.
void install();
// Pastes into `box` (a line edit, text box or plain text box, or the view of one) from the
// clipboard or X11's selection, as the guard does. False when `box` is no text box that can be
// edited.
bool pasteInto(QWidget *box, Source source = Source::Clipboard);
} // namespace TextBoxPaste

} // namespace brivola
