#pragma once
// The dialogue reader: it shows the lines of the current dialogue list one by one in a grid of
// characters, points the speech bubble's tail at the speaker and speaks the line, colouring
// red the character the voice has reached.

#include "texts/dialoguereader.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace brivola {

class PictureBox;
class PictureButton;
class SpeechComponent;

class DialogueReaderWindow : public QWidget {
    Q_OBJECT
public:
    explicit DialogueReaderWindow(QWidget *parent = nullptr);

    static inline const QString Caption = QStringLiteral("Read dialogues");

    void showNextLine();     // "Next" (and the first line at opening)
    void showFirstLine();    // "Beginning"
    void showPreviousLine(); // "Previous"
    void speakLine();        // "Speak"

    // For tests.
    QString spokenText() const { return m_spoken; }
    int speaker() const { return m_speaker; }
    SpeechComponent *speech() const { return m_speech; }
    void HighlightSpokenChar(int position);
    void streamEnded();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void load();
    void clearCells();
    void showRow(int index);
    void applyColours(const QList<SpokenHighlight::Change> &changes);

    QList<QLabel *> m_cells;
    QList<PictureBox *> m_buttonBoxes;
    QList<PictureButton *> m_buttons;
    SpeechComponent *m_speech = nullptr;
    DialogueCursor m_cursor;
    SpokenHighlight m_highlight;
    QString m_spoken;
    int m_speaker = 1;
    int m_top = 0; // height of the menu bar
    bool m_loaded = false;
};

} // namespace brivola
