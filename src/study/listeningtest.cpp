#include "study/listeningtest.h"

#include "platform/messages.h"
#include "platform/randomsource.h"
#include "common/charcodelist.h"
#include "input/pinyintrans.h"
#include "study/studyrows.h"
#include "study/studyspeaker.h"
#include "study/studytexts.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brivola {

namespace {
const char16_t kMarks[] = {u'\u0304', u'\u0301', u'\u030C', u'\u0300'};

int toneOf(QChar mark)
{
    for (int t = 0; t < 4; ++t)
        if (mark.unicode() == kMarks[t])
            return t + 1;
    return 0;
}

// Pinyin stored with precomposed toned letters (as the pinyin update writes it) is walked as
// letter and combining mark, the form of the tone table; ü stays one character.
QString toneTableForm(const QString &pinyin)
{
    QString out = pinyin.normalized(QString::NormalizationForm_D);
    out.replace(QStringLiteral("u\u0308"), QStringLiteral("\u00FC"));
    out.replace(QStringLiteral("U\u0308"), QStringLiteral("\u00DC"));
    return out;
}
} // namespace

QString ListeningTest::PinyinTrans()
{
    QString table;
    for (QChar vowel : {QChar(u'u'), QChar(u'e'), QChar(u'i'), QChar(u'o'), QChar(u'a'), QChar(u'\u00FC')})
        for (char16_t mark : kMarks)
            table.append(vowel).append(QChar(mark));
    return table;
}

std::array<QString, 4> ListeningTest::BuildDistractors(const QString &right, int rightBox)
{
    static const QString table = PinyinTrans();
    // Pinyin with tone digits ("ni3 hao3", as a list copied from the web service or imported
    // from a text file may hold it) is asked in tone marks, so that the boxes differ.
    const QString marked = brivola::PinyinTrans(right);
    std::array<QString, 4> boxes;
    boxes[rightBox] = marked;
    const QString p = toneTableForm(marked);
    std::array<int, 3> wrong{};
    for (int box = 0, i = 0; box < 4; ++box)
        if (box != rightBox)
            wrong[i++] = box;
    const qsizetype length = p.size();
    for (qsizetype k = 0; k < length; ++k) {
        const QString pair = p.mid(k, 2);
        if (pair.size() == 2 && table.contains(pair)) {
            ++k;
            const QChar base = pair.at(0);
            const int tone = toneOf(pair.at(1));
            if (tone == 0)
                continue;
            // The three other tones in ascending order, lowest to the lowest-numbered box.
            int slot = 0;
            for (int other = 1; other <= 4; ++other)
                if (other != tone)
                    boxes[wrong[slot++]].append(base).append(QChar(kMarks[other - 1]));
        } else {
            for (int box : wrong)
                boxes[box].append(p.at(k));
        }
    }
    return boxes;
}

void ListeningTest::start(const QString &list)
{
    m_random.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    m_score.reset();
    m_question = 1;
    m_words.clear();
    QList<Word> rows;
    if (StudyRows::isReadableList(m_db, list)) {
        if (auto q = m_db.query(QStringLiteral("select Chinese, Pinyin from ") + quoteIdentifier(list)))
            while (q->next())
                rows.append({q->value(0).toString(), q->value(1).toString()});
    } else {
        Messages::show(QString::fromUtf8(studytexts::ListUnreadable).arg(list));
    }
    m_words = StudyRows::scatter(m_random, rows);
    // An empty list has no first word to show or speak.
    if (m_words.isEmpty())
        return;
    ShowQuestion(m_question);
    listen();
}

void ListeningTest::ShowQuestion(int q)
{
    m_readText.clear();
    m_rightBox = m_random.below(4);
    const Word &w = m_words.at(q - 1);
    for (const QString &part : w.chinese.split(QLatin1Char(':')))
        if (!part.isEmpty())
            if (auto unit = CharCode::parseCode(part))
                m_readText.append(QChar(*unit));
    m_answers = BuildDistractors(w.pinyin, m_rightBox);
    m_front.showAnswers(m_answers);
}

void ListeningTest::listen()
{
    if (m_speaker && !m_readText.isEmpty())
        m_speaker->speak(m_readText);
}

void ListeningTest::pick(int box)
{
    if (m_question > m_words.size() || box < 0 || box > 3)
        return;
    // A box that reads like the right one (a word without tones offers four equal boxes) is right.
    if (box == m_rightBox || m_answers[box] == m_answers[m_rightBox]) {
        m_score.scoreRight();
        m_front.setTimer(true);
    } else {
        m_score.scoreWrong();
    }
}

void ListeningTest::next()
{
    // A pending move after a right pick would skip the word shown now.
    m_front.setTimer(false);
    if (m_question <= m_words.size())
        ++m_question;
    if (m_question <= m_words.size()) {
        ShowQuestion(m_question);
        listen();
    } else {
        Messages::show(QString::fromUtf8(studytexts::ThatWasAll));
    }
}

void ListeningTest::timerFired()
{
    m_front.setTimer(false);
    next();
    m_front.showFace(Face::None);
}

} // namespace brivola
