#include "study/writingtest.h"

#include "input/pinyintrans.h"
#include "input/tonekeys.h"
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
    // The learner types the answer straight away.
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
    // Pinyin is compared as the learner reads it (comparedReading): "bei3jing1da4xue2" answers
    // the "Běi jīng Dà xué" the dictionary saves, "xie4 xie" the "xiè xie5" Update pinyin leaves,
    // "nv3" the "nu:3" of an imported list. Characters are compared as they stand, marks typed
    // as combining characters matching the same marks stored precomposed.
    auto normal = [this](const QString &text) {
        if (m_mode == WriteMode::Pinyin)
            return comparedReading(text);
        return text.trimmed().normalized(QString::NormalizationForm_C);
    };
    if (normal(answer) == normal(m_view.rightAnswer)) {
        m_view.correctCount = advanceCount(m_view.correctCount);
        m_view.rightAnswer.clear();
        m_view.yourAnswer.clear();
        m_view.prompt.clear();
        NextTestWord();
    } else {
        m_view.wrongCount = advanceCount(m_view.wrongCount);
        // The entry box starts empty for the next try (Write Chinese: the input method's pinyin).
        m_view.entry.clear();
        if (m_mode == WriteMode::Pinyin)
            m_view.rightAnswer = onRow() ? m_rows.at(m_pos).pinyin : QString();
        publish();
    }
    m_front.focusEntry();
}

void WritingTest::SkipWord()
{
    m_view.rightAnswer.clear();
    m_view.yourAnswer.clear();
    NextTestWord();
    // Write Pinyin: the next word is answered straight away (the input method of Write
    // Chinese is left as it was).
    if (m_mode == WriteMode::Pinyin)
        m_front.focusEntry();
}

bool WritingTest::PinyinAnswerKeyPress(QChar key, int caret)
{
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n')) {
        m_view.yourAnswer = m_view.entry;
        CheckAnswer();
        return true;
    }
    // The tone keys of every pinyin box: "hao3" gives the same hǎo as in the word entry.
    const int at = caret < 0 ? int(m_view.entry.size()) : caret;
    if (const std::optional<ToneEdit> edit = ToneKeys::applyToneDigit(m_view.entry, at, key)) {
        m_view.entry = edit->text;
        m_view.entryCaret = edit->caret;
        publish();
        m_view.entryCaret = -1;
        return true;
    }
    return false;
}

} // namespace brivola
