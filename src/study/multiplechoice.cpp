/*
 * Runs a multiple choice test over the words of one list. A start selects and shuffles the words;
 * then showQuestion puts up one side of the current word and FillAnswers puts another side in four
 * boxes, one right and up to three drawn from other words. A pick goes through answer, which has
 * score write the result to the word's row before the screen reacts. A right pick arms a timer for
 * the move to the next word, while a wrong one leaves the question standing. The question number
 * counts from 1, so the current word is at index m_question - 1.
 */
#include "study/multiplechoice.h"

#include "input/pinyintrans.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/randomsource.h"
#include "common/sharedstate.h"
#include "study/studyrows.h"
#include "study/studyspeaker.h"
#include "study/studytexts.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brivola {

// Takes the pause after a right pick in seconds and keeps it in milliseconds: "2.5" becomes 2500,
// and "0" becomes 1. Text that is no number, or 50 and more, leaves the old value.
void MultipleChoiceTest::setIntervalText(const QString &text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    // Negative numbers are no interval; they keep the one there is.
    if (!ok || seconds < 0 || seconds >= 50)
        return;
    m_interval = seconds == 0 ? 1 : qRound(seconds * 1000);
}

// The old test is cleared before the first check, so a refused start leaves no test active. True
// is returned only once the first question and its answers are shown.
bool MultipleChoiceTest::start(const QString &list, const std::array<bool, 6> &piles)
{
    m_random.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    m_active = false;
    m_missed = false;
    m_score.reset();
    m_question = 1;
    m_words.clear();
    m_answers = {};
    m_list = list;

    const QString condition = StudyRows::pileCondition(piles);
    if (condition.isEmpty()) {
        Messages::show(QString::fromUtf8(studytexts::SelectOneCategory));
        return false;
    }
    QList<Word> selected;
    std::optional<QSqlQuery> q;
    if (StudyRows::isReadableList(m_db, list))
        q = m_db.query(QStringLiteral("select * from ") + quoteIdentifier(list) + QStringLiteral(" where") + condition);
    // Covers both an unreadable list and a query that failed.
    if (!q) {
        Messages::show(QString::fromUtf8(studytexts::ListUnreadable).arg(list));
        return false;
    }
    // The texts are found by column name, but the key is taken from the first column, so the table
    // must have its row id there; score finds the row again by it.
    const QSqlRecord rec = q->record();
    const int ch = rec.indexOf(QStringLiteral("Chinese")), py = rec.indexOf(QStringLiteral("Pinyin")),
              tr = rec.indexOf(QStringLiteral("Translations"));
    while (q->next())
        selected.append({q->value(ch).toString(), q->value(py).toString(), q->value(tr).toString(), q->value(0).toLongLong()});
    // Four boxes need four words.
    if (selected.size() < 4) {
        Messages::show(QString::fromUtf8(studytexts::AtLeastFour));
        return false;
    }
    m_words = StudyRows::scatter(m_random, selected);
    m_active = true;
    showQuestion();
    FillAnswers();
    return true;
}

QString MultipleChoiceTest::questionKey() const
{
    return running() ? QString::number(m_words.at(m_question - 1).key) : QString();
}

void MultipleChoiceTest::showQuestion()
{
    // Cleared for every question, so that only a voice question leaves something to speak.
    m_voiceText.clear();
    const Word &w = m_words.at(m_question - 1);
    switch (m_questionKind) {
    case QuestionKind::Characters:
        m_front.showQuestion(StudyRows::wordCharacters(w.chinese));
        break;
    case QuestionKind::Pinyin:
        m_front.showQuestion(w.pinyin);
        break;
    case QuestionKind::Translation:
        m_front.showQuestion(w.translations);
        break;
    case QuestionKind::Voice:
        m_front.showQuestion(QString());
        m_voiceText = StudyRows::wordCharacters(w.chinese);
        speakQuestion();
        m_front.showQuestion(QString::fromUtf8(studytexts::ClickToListen));
        break;
    }
}

QString MultipleChoiceTest::shownAnswer(const QString &value) const
{
    return m_answerColumn == AnswerColumn::Characters ? StudyRows::wordCharacters(value) : value;
}

// The pool holds the answer column of every word, and a slot is blanked once used, so no row fills
// two boxes. Two rows with equal text still can; answer deals with that. If only one other word
// has a value in this column, one wrong box is filled and two stay empty.
void MultipleChoiceTest::FillAnswers()
{
    const int c = static_cast<int>(m_answerColumn);
    const int n = static_cast<int>(m_words.size());
    QStringList pool;
    for (const Word &w : std::as_const(m_words))
        pool << w.column(c);
    m_answers = {};
    m_rightBox = m_random.below(4);
    m_answers[m_rightBox] = pool.at(m_question - 1);
    pool[m_question - 1].clear();
    for (int box = 0; box < 4; ++box) {
        if (box == m_rightBox)
            continue;
        // Wrong answers come only from rows with a value; when they run out the box stays empty.
        const int h = StudyRows::drawFreeSlot(m_random, n, [&](int s) { return !pool.at(s).isEmpty(); });
        if (h < 0)
            continue;
        m_answers[box] = pool.at(h);
        pool[h].clear();
    }
    // The codes become characters only for display; m_answers keeps the stored values, which
    // answer converts again before comparing.
    QStringList shown;
    for (const QString &a : m_answers)
        shown << shownAnswer(a);
    m_front.showAnswers(shown);
}

// Writes one pick to the word's row: test date, counter and, if piles are updated, the category.
// All of it is one transaction, so the counter and the pile change together or not at all.
bool MultipleChoiceTest::score(bool right)
{
    const Word &w = m_words.at(m_question - 1);
    QString table = m_list;
    qint64 id = w.key;
    const bool mixed = m_list == QLatin1String(studytexts::MixedListName);
    // A row of the mixed list is only a copy, so the mark goes to the list and row it was copied
    // from.
    if (mixed) {
        auto q = m_db.query(QStringLiteral("select list, listid from pilecombinations where id = ?"), {w.key});
        if (!q || !q->next()) {
            Messages::show(QString::fromUtf8(studytexts::MarkNotWritten).arg(m_db.error()));
            return false;
        }
        table = q->value(0).toString();
        id = q->value(1).toLongLong();
    }
    if (!StudyRows::isReadableList(m_db, table)) {
        Messages::show(QString::fromUtf8(studytexts::SourceListGone).arg(table));
        return false;
    }
    const QString t = quoteIdentifier(table);
    const QString today = Clock::todayIso();
    Transaction tx(m_db);
    bool ok = tx.active();
    bool pileMoved = false;
    if (right) {
        ok = ok && m_db.exec(QStringLiteral("update ") + t + QStringLiteral(" set Testdate = ?, Correct = coalesce(Correct, 0) + 1 where ID = ?"), {today, id});
        // The comparison sees the counter just raised above. With 2 right and 2 wrong before, 3 >
        // 2 moves the word to pile 1; with 1 right and 2 wrong, 2 > 2 fails and it stays. After a
        // miss on the same question the move is not tried.
        if (ok && m_updatePiles && !m_missed) {
            ok = m_db.exec(QStringLiteral("update ") + t + QStringLiteral(" set Category = 1 where ID = ? and Correct > coalesce(Wrong, 0)"), {id});
            pileMoved = true;
        }
    } else {
        // A wrong pick moves the word to pile 4 whatever its counters say.
        ok = ok && m_db.exec(QStringLiteral("update ") + t + QStringLiteral(" set Testdate = ?, Wrong = coalesce(Wrong, 0) + 1 where ID = ?"), {today, id});
        if (ok && m_updatePiles) {
            ok = m_db.exec(QStringLiteral("update ") + t + QStringLiteral(" set Category = 4 where ID = ?"), {id});
            pileMoved = true;
        }
    }
    ok = ok && tx.commit();
    if (!ok) {
        Messages::show(QString::fromUtf8(studytexts::MarkNotWritten).arg(m_db.error()));
        return false;
    }
    // Set only after the commit, so a mark that failed to be written does not block the later move
    // to pile 1.
    if (pileMoved && !right)
        m_missed = true;
    if (pileMoved && !mixed)
        SharedState::currentListChanged();
    return true;
}

void MultipleChoiceTest::answer(int box)
{
    if (!running() || box < 0 || box > 3)
        return;
    // A box that shows the same text as the right one (two words of one pinyin) is right too:
    // the learner cannot tell the two apart. Pinyin reads the same however it is written ("nǚ",
    // "nv3", "nu:3"; "xiè xie5" and "xiè xie").
    const QString chosen = shownAnswer(m_answers[box]), own = shownAnswer(m_answers[m_rightBox]);
    const bool alike = m_answerColumn == AnswerColumn::Pinyin ? comparedReading(chosen) == comparedReading(own) : chosen == own;
    const bool right = box == m_rightBox || alike;
    // Must run before m_missed is cleared below, because it decides with that flag whether the
    // word may move to pile 1.
    score(right);
    if (right) {
        m_missed = false;
        m_score.scoreRight();
        const Word &w = m_words.at(m_question - 1);
        const QString chars = StudyRows::wordCharacters(w.chinese);
        const QString crlf = QStringLiteral("\r\n");
        // Shows the two sides of the word that were not the answer column.
        const QString solution = m_answerColumn == AnswerColumn::Characters ? w.pinyin + crlf + w.translations
            : m_answerColumn == AnswerColumn::Pinyin                        ? chars + crlf + w.translations
                                                                            : chars + crlf + w.pinyin;
        m_front.showSolution(box, solution, 22);
        m_front.armAdvance(true, m_interval);
    } else {
        m_score.scoreWrong();
    }
}

void MultipleChoiceTest::next()
{
    // A pending advance would skip the question that Next brings up.
    m_front.armAdvance(false, m_interval);
    if (!m_active)
        return;
    // A miss blocks the move to pile 1 for its own question only, not for the word that follows.
    m_missed = false;
    ++m_question;
    if (m_questionKind == QuestionKind::Voice)
        speakQuestion();
    if (m_question <= m_words.size()) {
        showQuestion();
        FillAnswers();
    } else {
        // Holds the number at one past the last word, however often Next is pressed at the end.
        m_question = static_cast<int>(m_words.size()) + 1;
        Messages::show(QString::fromUtf8(studytexts::ThatWasAll));
    }
}

void MultipleChoiceTest::advance()
{
    // Undoes the smaller size 22 used for the solution before the next answers appear.
    m_front.setAnswerSize(28);
    next();
    m_front.showFace(Face::None);
}

void MultipleChoiceTest::speakQuestion()
{
    if (m_speaker && !m_voiceText.isEmpty())
        m_speaker->speak(m_voiceText);
}

} // namespace brivola
