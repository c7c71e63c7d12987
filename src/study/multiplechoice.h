#pragma once
// The multiple-choice test: every selected word of the current list asked once in random order,
// four answer boxes with the right answer in one of them. Each click is scored and written to the
// word's row (test date, right or wrong counter and, when asked, the pile); in the mixed pile
// list the source rows are written. The window implements MultipleChoiceFrontEnd.

#include "platform/database.h"
#include "study/scoreboard.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace brivola {

class RandomSource;
class StudySpeaker;

enum class QuestionKind { Characters, Pinyin, Translation, Voice };
enum class AnswerColumn { Characters = 0, Pinyin = 1, Translation = 2 };

class MultipleChoiceFrontEnd : public ScoreFrontEnd {
public:
    virtual void showQuestion(const QString &text) = 0;
    // The four answer boxes.
    virtual void showAnswers(const QStringList &answers) = 0;
    // Box `box` shows the right word's other two columns in `pointSize`.
    virtual void showSolution(int box, const QString &text, int pointSize) = 0;
    virtual void setAnswerSize(int pointSize) = 0;
    // Arms the one-shot advance after a right answer; off cancels a pending one.
    virtual void armAdvance(bool on, int milliseconds) = 0;
};

class MultipleChoiceTest {
public:
    MultipleChoiceTest(Database &db, MultipleChoiceFrontEnd &frontEnd, RandomSource &random, StudySpeaker *speaker = nullptr)
        : m_db(db), m_front(frontEnd), m_random(random), m_speaker(speaker), m_score(frontEnd) {}

    // Settings; they take effect at the next question (kinds), the next click (updates) or the
    // next start (piles).
    void setQuestionKind(QuestionKind kind) { m_questionKind = kind; }
    void setAnswerColumn(AnswerColumn column) { m_answerColumn = column; }
    void setUpdatePiles(bool on) { m_updatePiles = on; }
    // The interval text: a number below 50 sets the delay (0: 1 ms); anything else keeps it.
    void setIntervalText(const QString &text);
    int interval() const { return m_interval; }

    // Start on `list` with the pile boxes ("All", piles 0 to 4). False with a message when no
    // pile is ticked, fewer than 4 rows are selected or the list cannot be read.
    bool start(const QString &list, const std::array<bool, 6> &piles);
    // A click on answer box `box` (0 to 3).
    void answer(int box);
    void next();
    // The delayed advance after a right answer.
    void advance();
    // A click on the question while the voice is asked: speaks the word again.
    void speakQuestion();

    bool running() const { return m_active && m_question >= 1 && m_question <= m_words.size(); }
    int wordCount() const { return static_cast<int>(m_words.size()); }
    int questionNumber() const { return m_question; }
    int rightBox() const { return m_rightBox; }
    const std::array<QString, 4> &answers() const { return m_answers; }
    QString questionKey() const;

private:
    struct Word {
        QString chinese, pinyin, translations;
        qint64 key = 0;
        QString column(int c) const { return c == 0 ? chinese : c == 1 ? pinyin : translations; }
    };
    void showQuestion();
    void FillAnswers();
    QString shownAnswer(const QString &value) const;
    bool score(bool right);

    Database &m_db;
    MultipleChoiceFrontEnd &m_front;
    RandomSource &m_random;
    StudySpeaker *m_speaker;
    ScoreBoard m_score;
    QString m_list;
    QList<Word> m_words;
    std::array<QString, 4> m_answers;
    int m_question = 0;
    int m_rightBox = 0;
    bool m_missed = false;
    bool m_active = false;
    QString m_voiceText;
    QuestionKind m_questionKind = QuestionKind::Translation;
    AnswerColumn m_answerColumn = AnswerColumn::Characters;
    bool m_updatePiles = true;
    int m_interval = 3000;
};

} // namespace brivola
