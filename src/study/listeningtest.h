#pragma once
// The listening test: each word of the current list is spoken in random order and the learner
// picks its toned pinyin among four boxes; the three wrong boxes hold the same pinyin with every
// tone changed. Nothing of the list is written.

#include "platform/database.h"
#include "study/scoreboard.h"

#include <QList>
#include <QString>
#include <array>

namespace brivola {

class RandomSource;
class StudySpeaker;

class ListeningFrontEnd : public ScoreFrontEnd {
public:
    virtual void showAnswers(const std::array<QString, 4> &answers) = 0;
    // The one-shot move to the next word after a right pick (2 seconds).
    virtual void setTimer(bool on) = 0;
};

class ListeningTest {
public:
    ListeningTest(Database &db, ListeningFrontEnd &frontEnd, RandomSource &random, StudySpeaker *speaker = nullptr)
        : m_db(db), m_front(frontEnd), m_random(random), m_speaker(speaker), m_score(frontEnd) {}

    // The toned vowels: u, e, i, o, a, ü each followed by the four tone marks.
    static QString PinyinTrans();
    // The four boxes for the right pinyin in box `rightBox`, shown as the program shows pinyin
    // (readingWithMarks): the other three take every toned vowel in another tone, the
    // lowest-numbered box the lowest of the other tones. Toned letters count alike whether stored
    // as letter and mark or precomposed.
    static std::array<QString, 4> BuildDistractors(const QString &right, int rightBox);

    // Start on `list`, then the first word is shown and spoken (an empty list asks nothing).
    void start(const QString &list);
    void listen();
    void pick(int box);
    void next();
    void timerFired();

    int questionCount() const { return static_cast<int>(m_words.size()); }
    int questionNumber() const { return m_question; }
    int rightBox() const { return m_rightBox; }
    const std::array<QString, 4> &answers() const { return m_answers; }
    QString readText() const { return m_readText; }

private:
    struct Word {
        QString chinese, pinyin;
    };
    void ShowQuestion(int q);
    // No two boxes of question `q` read alike (comparedReading).
    void offerDistinctAnswers(int q);

    Database &m_db;
    ListeningFrontEnd &m_front;
    RandomSource &m_random;
    StudySpeaker *m_speaker;
    ScoreBoard m_score;
    QList<Word> m_words;
    int m_question = 1;
    int m_rightBox = 0;
    std::array<QString, 4> m_answers;
    QString m_readText;
};

} // namespace brivola
