#include "study/listeningtest.h"

#include "platform/messages.h"
#include "platform/randomsource.h"
#include "common/charcodelist.h"
#include "input/pinyintrans.h"
#include "study/studyrows.h"
#include "study/studyspeaker.h"
#include "study/studytexts.h"

#include <QDateTime>
#include <QSet>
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
    // The pinyin as the program shows it: tone digits ("ni3 hao3", as a list copied from the web
    // service or imported from a text file may hold it) as marks, so that the boxes differ, ü
    // written "v" or "u:" as ü, and a neutral syllable without its 5.
    const QString marked = readingWithMarks(right);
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
        // A capital vowel takes its mark like a small one ("Ài" is a name's first syllable); a
        // mark is never taken for the vowel of a pair.
        if (pair.size() == 2 && pair.at(0).isLetter() && table.contains(QString(pair.at(0).toLower()) + pair.at(1))) {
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
    offerDistinctAnswers(q);
    m_front.showAnswers(m_answers);
}

void ListeningTest::offerDistinctAnswers(int q)
{
    // Boxes that read alike would leave nothing to choose (a word in the neutral tone alone has
    // no other tones, nor has a syllable without a vowel): a wrong box that reads like a box
    // before it takes the reading of another word of the list instead, drawn at random, or stays
    // empty when the list has no reading left that reads otherwise.
    QSet<QString> offered{comparedReading(m_answers[m_rightBox])};
    QList<int> alike;
    for (int box = 0; box < 4; ++box) {
        if (box == m_rightBox)
            continue;
        const QString key = comparedReading(m_answers[box]);
        if (offered.contains(key)) {
            m_answers[box].clear();
            alike.append(box);
        } else {
            offered.insert(key);
        }
    }
    if (alike.isEmpty())
        return;
    QStringList others;
    for (int k = 0; k < m_words.size(); ++k) {
        if (k == q - 1)
            continue;
        const QString reading = readingWithMarks(m_words.at(k).pinyin);
        const QString key = comparedReading(reading);
        if (!key.isEmpty() && !offered.contains(key)) {
            offered.insert(key);
            others.append(reading);
        }
    }
    for (int box : std::as_const(alike)) {
        if (others.isEmpty())
            break;
        m_answers[box] = others.takeAt(m_random.below(int(others.size())));
    }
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
    // An empty box offers nothing to pick (a list with too few readings to fill all four).
    if (box != m_rightBox && m_answers[box].isEmpty())
        return;
    if (box == m_rightBox) {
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
