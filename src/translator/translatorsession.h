#pragma once
// What a translator window does, without the window: the page paste from the clipboard into the
// strip, the longest-match lookup word by word ("Start manual", "     --->"), clicks on cells,
// speaking (a word, the walk with translations, the whole page), "Stop" and "Save entry". The
// window shows the strip, the pinyin and the translations and forwards the learner's actions.
//
// Everything runs on the window's thread. Speaking a word waits until the voice has finished,
// running the thread's events meanwhile and never longer than a bound that grows with the text,
// so a voice that never finishes cannot freeze the window. While a paste or a lookup runs, a
// further paste (or clipboard tick) is dropped, and a click or step is kept and run afterwards.
// The same holds while the dictionary's keys are still being read aside (a window's first
// opening in a session): a page is pasted into the strip at once, and the lookups wait for the
// keys without holding the window, the last one asked for running as soon as they are read.

#include "platform/clipboard.h"
#include "translator/characterstrip.h"
#include "translator/entrysaver.h"
#include "translator/translatordictionary.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace brivola {

class SpeechComponent;

class TranslatorSession : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString speechWindow = QStringLiteral("frmkina"); // the voice options of the window
        bool lineTokens = false;   // "line" in the rich text and line ends start a new row
        int maxWordCells = 10;     // the longest word looked up
        int maxCells = 20000;      // a longer page is cut here
        int waitLimitMs = 0;       // the longest wait for a spoken word; 0: by its length
    };

    explicit TranslatorSession(Options options, QObject *parent = nullptr);
    ~TranslatorSession() override;

    // Opens the reference databases and sets the voice up; `listTable` is the list that
    // "Save entry" adds to. The window opens also when a database is missing.
    void load(const QString &listTable);
    // Starts reading the dictionary's keys beside the window (see TranslatorDictionary).
    void readKeysAside();
    // The keys are being read aside: lookups wait for them.
    bool readingKeys() const { return m_readingKeys; }
    QString listTable() const { return m_listTable; }
    TranslatorDictionary &dictionary() { return m_dictionary; }
    SpeechComponent *speech() const { return m_speech; }

    const CharacterStrip &strip() const { return m_strip; }
    void setRowWidth(int twips);

    QString pinyin() const { return m_pinyin; }
    QString translations() const { return m_translations; }
    // The learner edited a box.
    void setPinyin(const QString &text) { m_pinyin = text; }
    void setTranslations(const QString &text) { m_translations = text; }

    // Window state shared by the operations.
    int CurrentCell = 0;
    int LastClickedCell = -1;
    bool SpeakAllMode = false;
    bool StopRequested = false;

    bool busy() const { return m_busy; }

    // "Paste page": the clipboard's page becomes the strip; the clipboard is cleared when cells
    // were made. False (and the strip unchanged) when the clipboard held nothing to paste or a
    // paste or lookup is running.
    bool PastePage(Clipboard &clipboard);
    // One tick of the clipboard watch: a page on the clipboard is pasted and read from its first
    // word. `windowNormal` false (minimised) leaves the clipboard alone.
    bool ClipboardPoll(Clipboard &clipboard, bool windowNormal);

    void StartManual();
    void LookupWordAt();
    void ClickCharacter(int index);
    void SpeakWithTranslation();
    void SpeakAll();
    void Stop();
    EntrySaver::Result SaveEntry();

    // A voice reported a word of the text being spoken (charPosition, length in the spoken text).
    void WordReached(int charPosition, int length);

    // The longest wait for a spoken word of so many characters.
    int speakingBound(int characters) const
    {
        return m_options.waitLimitMs > 0 ? m_options.waitLimitMs : std::min(30000, 3000 + 1000 * characters);
    }

signals:
    void stripChanged();   // new cells or a new layout
    void marksChanged();
    void textsChanged();   // pinyin or translations
    void scrollRequested(int top); // bring this top (twips) of the strip to the top of the view
    void pasteStarting();
    void pasteFinished();
    void idle();           // no paste or lookup runs any more

private:
    struct Hit {
        enum Kind { None, Word, Character } kind = None;
        int length = 0;
        LookupRows rows;
    };
    Hit findAt(int position);
    // The word dictionary's entries of a word found in the strip, as the learner is told them.
    LookupRows rowsOf(const WordSpan &word);
    // The entries of the one character at `position` (its cell's key), as the learner is told them.
    LookupRows characterWordRows(int position);
    // The code of the character the text writes at `position` (干 itself, where its cell carries
    // 乾): the character database's row of what the learner reads.
    QString ownCode(int position) const;
    void show(const Hit &hit);
    void clearTexts();
    void unmarkAll();
    void SpeakMarkedWord();
    void lookupAtCurrentCell();
    void gatherAndSpeak(int index);
    void speak(const QString &text);
    bool enter(std::function<void()> deferred = {});
    void leave();
    void rebuildCodes();
    void yield();
    // The keys read aside are in: the cells that waited for them get their codes, and the lookup
    // kept meanwhile runs.
    void keysRead();

    Options m_options;
    TranslatorDictionary m_dictionary;
    SpeechComponent *m_speech = nullptr;
    CharacterStrip m_strip;
    QList<int> m_codes;             // per cell, its code for the segmenter
    QList<int> m_spokenCells;       // per position of the text of "Speak all", its cell (-1 between words)
    QString m_listTable;
    QString m_pinyin;
    QString m_translations;
    QString m_rejectedPage;         // a clipboard text that gave no cells (not read again)
    bool m_busy = false;
    bool m_readingKeys = false;
    bool m_cellsAwaitKeys = false;  // cells of a character outside the BMP, pasted before the keys were read
    std::function<void()> m_deferred;
};

} // namespace brivola
