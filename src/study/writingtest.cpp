#include "study/writingtest.h"

#include "platform/messages.h"
#include "platform/randomsource.h"
#include "study/studyrows.h"
#include "study/studytexts.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brivola {

QString WritingTest::advanceCount(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    const qlonglong value = m.hasMatch() ? m.captured(1).toLongLong() : 0;
    return QString::number(value + 1);
}

QChar WritingTest::toneMark(int tone)
{
    static const char16_t marks[] = {u'\u0304', u'\u0301', u'\u030C', u'\u0300'};
    return tone >= 1 && tone <= 4 ? QChar(marks[tone - 1]) : QChar();
}

void WritingTest::open(Database &db, const QString &list)
{
    m_db = &db;
    m_list = list;
    m_randomized = true;
    m_view = WriteTestView{};
    m_random.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    m_rows = StudyRows::readListRows(db, list);
    moveTo(0);
    rebuildOrder();
    // The window opens with no word shown.
    m_view.entry.clear();
    m_view.prompt.clear();
    publish();
}

void WritingTest::rebuildOrder()
{
    if (!m_db)
        return;
    m_random.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    m_order.rebuild(*m_db, m_list, m_random);
}

void WritingTest::setRandomized(bool randomized)
{
    m_randomized = randomized;
    if (!randomized)
        rebuildOrder();
}

void WritingTest::moveTo(int pos)
{
    m_pos = m_rows.isEmpty() ? -1 : qBound(0, pos, static_cast<int>(m_rows.size()) - 1);
    WriteTestReposition();
}

void WritingTest::WriteTestReposition()
{
    m_view.entry.clear();
    m_view.prompt.clear();
    m_view.rightAnswer.clear();
    if (onRow()) {
        const StudyRows::ListRow &r = m_rows.at(m_pos);
        m_view.prompt = m_mode == WriteMode::Pinyin ? StudyRows::wordCharacters(r.chinese) : r.translations;
    }
    publish();
}

void WritingTest::StartWriteTest()
{
    m_view.entry.clear();
    m_view.prompt.clear();
    m_view.correctCount = m_view.wrongCount = QStringLiteral("0");
    if (m_randomized)
        rebuildOrder();
    moveTo(0);
    if (m_randomized) {
        if (const std::optional<qint64> id = m_order.WeightedStep())
            if (const int row = StudyRows::findRow(m_rows, *id); row >= 0)
                moveTo(row);
    }
    if (m_mode == WriteMode::Chinese)
        m_front.focusEntry();
}

void WritingTest::NextTestWord()
{
    if (m_randomized) {
        const std::optional<qint64> id = m_order.WeightedStep();
        if (!id) {
            publish();
            Messages::show(QString::fromUtf8(studytexts::ThatWasAllRestart));
            return;
        }
        if (const int row = StudyRows::findRow(m_rows, *id); row >= 0)
            moveTo(row);
        else
            publish(); // an id without a row leaves the word in place
        return;
    }
    if (!onRow()) {
        moveTo(0);
        Messages::show(QString::fromUtf8(studytexts::ThatWasAllRestart));
        return;
    }
    moveTo(m_pos + 1 < m_rows.size() ? m_pos + 1 : 0);
}

void WritingTest::CheckAnswer()
{
    m_view.rightAnswer.clear();
    if (onRow()) {
        const StudyRows::ListRow &r = m_rows.at(m_pos);
        m_view.rightAnswer = m_mode == WriteMode::Pinyin ? r.pinyin : StudyRows::wordCharacters(r.chinese);
    }
    const QString answer = m_mode == WriteMode::Pinyin ? m_view.entry : m_view.yourAnswer;
    if (answer.trimmed() == m_view.rightAnswer.trimmed()) {
        m_view.correctCount = advanceCount(m_view.correctCount);
        m_view.rightAnswer.clear();
        m_view.yourAnswer.clear();
        m_view.prompt.clear();
        NextTestWord();
    } else {
        m_view.wrongCount = advanceCount(m_view.wrongCount);
        if (m_mode == WriteMode::Pinyin) {
            m_view.entry.clear();
            m_view.rightAnswer = onRow() ? m_rows.at(m_pos).pinyin : QString();
        }
        publish();
    }
    m_front.focusEntry();
}

void WritingTest::SkipWord()
{
    m_view.rightAnswer.clear();
    m_view.yourAnswer.clear();
    NextTestWord();
}

bool WritingTest::PinyinAnswerKeyPress(QChar key)
{
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n')) {
        m_view.yourAnswer = m_view.entry;
        CheckAnswer();
        return true;
    }
    if (key >= QLatin1Char('1') && key <= QLatin1Char('4')) {
        m_view.entry += toneMark(key.digitValue());
        publish();
        return true;
    }
    return false;
}

} // namespace brivola
