#pragma once
// The two writing tests: "Write Pinyin" shows a word's characters and checks the typed pinyin,
// "Write Chinese" shows its translations and checks the composed characters. Words come in list
// order or in the weighted order; right and wrong answers are counted in the window only.

#include "platform/database.h"
#include "study/studyrows.h"
#include "study/weightedorder.h"

#include <QList>
#include <QString>

namespace brivola {

class RandomSource;

enum class WriteMode { Pinyin, Chinese };

struct WriteTestView {
    QString prompt;      // the word's characters (Pinyin) or translations (Chinese)
    QString yourAnswer;  // Pinyin: copy of the last answer sent with Enter; Chinese: the answer
    QString rightAnswer; // the right answer after a check
    QString entry;       // Pinyin: the answer typed; Chinese: the pinyin entry of the input method
    int entryCaret = -1; // where the caret goes in the entry; -1: at its end
    QString correctCount = QStringLiteral("0");
    QString wrongCount = QStringLiteral("0");
};

class WritingTestFrontEnd {
public:
    virtual ~WritingTestFrontEnd() = default;
    virtual void showTest(const WriteTestView &view) = 0;
    virtual void focusEntry() = 0;
};

class WritingTest {
public:
    WritingTest(WriteMode mode, WritingTestFrontEnd &frontEnd, RandomSource &random)
        : m_mode(mode), m_front(frontEnd), m_random(random) {}

    // The window's load: the list's rows, a new weighted order, counts "0", "Randomized".
    void open(Database &db, const QString &list);
    void setRandomized(bool randomized);
    void StartWriteTest();
    void CheckAnswer();
    void SkipWord();
    // Write Pinyin: a character typed at `caret` of the answer (-1: its end). Enter copies the
    // answer and checks it; a tone digit works as in every tone-key box (ToneKeys). Returns true
    // when the key was consumed.
    bool PinyinAnswerKeyPress(QChar key, int caret = -1);

    // Edits the learner makes in the window's boxes.
    void setEntry(const QString &text) { m_view.entry = text; }
    void setYourAnswer(const QString &text) { m_view.yourAnswer = text; }
    void setCorrectCount(const QString &text) { m_view.correctCount = text; }
    void setWrongCount(const QString &text) { m_view.wrongCount = text; }

    const WriteTestView &view() const { return m_view; }
    bool randomized() const { return m_randomized; }
    int position() const { return m_pos; }
    const WeightedOrder &order() const { return m_order; }

    // A counter's text plus one: the number it begins with (0 when none), as decimal text.
    static QString advanceCount(const QString &text);

private:
    bool onRow() const { return m_pos >= 0 && m_pos < m_rows.size(); }
    void moveTo(int pos);
    void WriteTestReposition();
    void NextTestWord();
    void rebuildOrder();
    void publish() { m_front.showTest(m_view); }

    WriteMode m_mode;
    WritingTestFrontEnd &m_front;
    RandomSource &m_random;
    Database *m_db = nullptr;
    QString m_list;
    QList<StudyRows::ListRow> m_rows;
    int m_pos = -1;
    bool m_randomized = true;
    WeightedOrder m_order; // kept from one opening to the next
    WriteTestView m_view;
};

} // namespace brivola
