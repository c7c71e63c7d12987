/*
 * Runs a flash-card show over rows read in open(), which must be called first. Moves go through
 * moveTo() into CardReposition(), which fills m_view and the characters to speak, publishes the
 * view and may speak. showTick() steps by weight through m_order or in list order, and
 * revealTick() uncovers the pinyin and translation that a running show held back.
 */
#include "study/flashcards.h"

#include "platform/randomsource.h"
#include "common/charcodelist.h"
#include "study/studyrows.h"
#include "study/studyspeaker.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brivola {

void FlashCards::open(Database &list, Database *characters, const QString &listName, StudySpeaker *speaker)
{
    m_list = &list;
    m_chars = characters;
    m_speaker = speaker;
    m_listName = listName;
    m_randomized = true;
    m_showSeconds = 6;
    m_revealSeconds = 3;
    m_viewChinese = m_viewPinyin = m_viewTranslation = m_autoVoice = true;
    m_speech.clear();
    m_view = FlashCardView{};
    m_front.setShowTimer(false);
    m_front.setRevealTimer(false, m_revealSeconds * 1000);
    m_random.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));

    m_rows = StudyRows::readListRows(list, listName);
    moveTo(0);
    rebuildOrder();
}

void FlashCards::rebuildOrder()
{
    if (m_list)
        m_order.rebuild(*m_list, m_listName, m_random);
}

void FlashCards::moveTo(int pos)
{
    // The row count itself is a valid position that shows a blank card: with 5 rows, 9 becomes 5
    // and -1 becomes 0.
    m_pos = qBound(0, pos, static_cast<int>(m_rows.size()));
    CardReposition();
}

// From U+8000 up the two keys differ, 40869 and -24667 for U+9FA5, and the ascending sort prefers
// the signed one if both exist.
QChar FlashCards::spokenForm(QChar c)
{
    if (!m_chars || !m_chars->isOpen())
        return c;
    // The key is the signed code; a database keyed by the unsigned code is read as well.
    const QVariant simplified =
        m_chars->scalar(QStringLiteral("select forenklaform from chinese where nummer in (?, ?) order by nummer limit 1"),
                        {static_cast<int>(toSigned16(c.unicode())), static_cast<int>(c.unicode())});
    // No row, or a row without a simplified form: the character itself is spoken.
    if (auto unit = CharCode::parseCode(simplified.toString().trimmed()))
        return QChar(*unit);
    return c;
}

void FlashCards::CardReposition()
{
    m_view.navCaption = m_listName;
    m_view.chinese.clear();
    m_view.pinyin.clear();
    m_view.translation.clear();
    if (!m_showStarted) {
        publish();
        return;
    }
    m_speech.clear();
    if (m_pos < m_rows.size()) {
        const StudyRows::ListRow &r = m_rows.at(m_pos);
        m_view.chineseVisible = m_viewChinese;
        m_view.pinyinVisible = m_viewPinyin;
        m_view.translationVisible = m_viewTranslation;
        const QString shown = StudyRows::wordCharacters(r.chinese);
        m_view.chinese = shown;
        for (QChar c : shown)
            m_speech.append(spokenForm(c));
        m_view.pinyin = r.pinyin;
        m_view.translation = r.translations;
        // The delay applies while the show runs; a card reached by hand shows its switched-on
        // parts at once.
        if (m_revealSeconds > 0 && m_view.running) {
            m_view.pinyinVisible = false;
            m_view.translationVisible = false;
            m_front.setRevealTimer(true, m_revealSeconds * 1000);
        } else {
            m_front.setRevealTimer(false, m_revealSeconds * 1000);
        }
    }
    publish();
    if (m_autoVoice)
        speak();
}

void FlashCards::speak()
{
    if (m_speaker && !m_speech.isEmpty())
        m_speaker->speak(m_speech);
}

void FlashCards::weightedStep()
{
    const std::optional<qint64> id = m_order.WeightedStep();
    if (!id)
        return;
    // m_rows dates from open() while m_order may have been rebuilt since, so an id without a row
    // here leaves the card unchanged.
    if (const int row = StudyRows::findRow(m_rows, *id); row >= 0)
        moveTo(row);
}

// The result tells startButton() and menuStart() that the press was spent on pausing. The reveal
// timer is left alone, so held-back parts can still appear on the paused card.
bool FlashCards::pauseIfRunning()
{
    if (!m_view.running)
        return false;
    m_view.running = false;
    m_front.setShowTimer(false);
    publish();
    return true;
}

void FlashCards::beginShow()
{
    if (m_randomized)
        rebuildOrder();
    // Done while running is still false, so this move starts no reveal delay. The text is blanked
    // below; startButton() then makes its own move, while menuStart() leaves the card blank until
    // the next step.
    moveTo(0);
    m_showStarted = true;
    m_front.setShowTimer(true);
    m_view.running = true;
    m_view.chinese.clear();
    m_view.pinyin.clear();
    m_view.translation.clear();
    publish();
}

void FlashCards::startButton()
{
    if (pauseIfRunning())
        return;
    beginShow();
    if (m_randomized)
        weightedStep();
    else
        moveTo(0);
}

void FlashCards::menuStart()
{
    m_showStarted = true;
    if (!pauseIfRunning())
        beginShow();
}

void FlashCards::menuStop()
{
    moveTo(0);
    m_view.running = false;
    m_front.setShowTimer(false);
    publish();
}

void FlashCards::manualRandom()
{
    m_showStarted = true;
    weightedStep();
}

void FlashCards::showTick()
{
    if (m_randomized) {
        weightedStep();
        return;
    }
    // The last row wraps to the first: with 5 rows, 3 goes to 4 and 4 to 0.
    if (m_pos < m_rows.size() && m_pos + 1 < m_rows.size())
        moveTo(m_pos + 1);
    else
        moveTo(0);
}

void FlashCards::revealTick()
{
    if (m_viewPinyin)
        m_view.pinyinVisible = true;
    if (m_viewTranslation)
        m_view.translationVisible = true;
    m_front.setRevealTimer(false, m_revealSeconds * 1000);
    publish();
}

void FlashCards::setRandomized(bool randomized)
{
    m_randomized = randomized;
    // beginShow() rebuilds the order for a random show, so switching on needs nothing here;
    // switching off renews the order manualRandom() still draws from.
    if (!randomized)
        rebuildOrder();
}

} // namespace brivola
