/*
 * Keeps both score labels of a run and hands them to the front end, after the face, at each
 * change.
 */
#include "study/scoreboard.h"

#include "study/studytexts.h"

namespace brivola {

void ScoreBoard::reset()
{
    m_front.showFace(Face::None);
    m_correctLabel = QString::fromUtf8(studytexts::CorrectLabel);
    m_wrongLabel = QString::fromUtf8(studytexts::WrongLabel);
    m_rightCount = m_wrongCount = 1;
    publish();
}

void ScoreBoard::scoreRight()
{
    m_front.showFace(Face::Happy);
    // The counter holds the number of the coming pick: the first right answer shows 1 and leaves
    // 2.
    m_correctLabel = QString::fromUtf8(studytexts::CorrectLabel) + QString::number(m_rightCount++);
    publish();
}

void ScoreBoard::scoreWrong()
{
    m_front.showFace(Face::Sad);
    m_wrongLabel = QString::fromUtf8(studytexts::WrongLabel) + QString::number(m_wrongCount++);
    publish();
}

} // namespace brivola
