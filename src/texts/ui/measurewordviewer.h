#pragma once
// The measure-word viewer: pages through the measure words that come with the word database,
// each with its character, pinyin, translations and example words. "Add example" opens the
// example entry window.

#include "texts/measurewords.h"

#include <QList>
#include <QWidget>

class QPlainTextEdit;
class QTextEdit;

namespace brivola {

class PictureBox;
class PictureButton;

class MeasureWordViewer : public QWidget {
    Q_OBJECT
public:
    explicit MeasureWordViewer(QWidget *parent = nullptr);

    static inline const QString Caption = QStringLiteral("Measurewords");
    static inline const QString AddExampleCaption = QStringLiteral("Add example");
    // The registry key of the example entry window.
    static inline const QString ExampleEntryKey = QStringLiteral("frmmeasureword");

    void showNext();
    void showPrevious();
    // "Add example": the example entry window for the measure word shown.
    void addExample();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void showWord(int index);
    void refreshExamples();

    QPlainTextEdit *m_examples = nullptr;
    QTextEdit *m_character = nullptr;
    QTextEdit *m_pinyin = nullptr;
    QTextEdit *m_meaning = nullptr;
    QList<PictureButton *> m_buttons;
    QList<MeasureWord> m_words;
    MeasureWordCursor m_cursor;
    int m_shown = -1; // the index of the measure word shown
    bool m_loaded = false;
};

} // namespace brivola
