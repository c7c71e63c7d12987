#pragma once
// The score of the picking tests: "Correct: n" and "Wrong: n" after each pick, with a happy or a
// sad face. The numbers count the picks of one run, from 1.

#include <QString>

namespace brivola {

enum class Face { None, Happy, Sad };

class ScoreFrontEnd {
public:
    virtual ~ScoreFrontEnd() = default;
    virtual void showFace(Face face) = 0;
    virtual void setCounters(const QString &correct, const QString &wrong) = 0;
};

class ScoreBoard {
public:
    explicit ScoreBoard(ScoreFrontEnd &frontEnd) : m_front(frontEnd) {}

    // A new run: no face, the labels without numbers.
    void reset();
    void scoreRight();
    void scoreWrong();

private:
    void publish() { m_front.setCounters(m_correctLabel, m_wrongLabel); }

    ScoreFrontEnd &m_front;
    int m_rightCount = 1, m_wrongCount = 1;
    QString m_correctLabel, m_wrongLabel;
};

} // namespace brivola
