#include "study/draganddrop.h"

#include "input/pinyintrans.h"
#include "platform/messages.h"
#include "platform/randomsource.h"
#include "study/studyrows.h"
#include "study/studytexts.h"

#include <QDateTime>
#include <QSqlQuery>

namespace brivola {

void DragAndDropTest::clearPage()
{
    m_keys = {};
    m_boxWords = {};
    m_expected = {};
    m_expectedCaption = {};
    m_captions = {};
    m_pairings = {};
    m_filled = {};
    m_front.resetPage();
}

bool DragAndDropTest::start(const QString &list, const std::array<bool, 6> &piles, bool showTranslation)
{
    m_random.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    m_words.clear();
    m_pages = 0;
    m_front.setPageButtons(0);
    clearPage();
    const QString condition = StudyRows::pileCondition(piles);
    if (condition.isEmpty()) {
        Messages::show(QString::fromUtf8(studytexts::SelectOneCategory));
        return false;
    }
    std::optional<QSqlQuery> q;
    if (StudyRows::isReadableList(m_db, list))
        q = m_db.query(QStringLiteral("select Chinese, Pinyin, Translations from ") + quoteIdentifier(list)
                       + QStringLiteral(" where") + condition);
    if (!q) {
        Messages::show(QString::fromUtf8(studytexts::ListUnreadable).arg(list));
        return false;
    }
    QList<Word> rows;
    while (q->next())
        rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString()});
    const int n = static_cast<int>(rows.size());
    // Page 1 is offered even without words; a page more for each started group of 15, at most 5.
    m_pages = qBound(1, (n + PageSize - 1) / PageSize, Pages);
    m_front.setPageButtons(m_pages);
    m_words = StudyRows::scatter(m_random, rows);
    FillPage(0, showTranslation);
    return true;
}

void DragAndDropTest::FillPage(int offset, bool showTranslation)
{
    const int n = static_cast<int>(m_words.size());
    const int m = n > PageSize ? PageSize : n;
    m_pinyinCaptions = !showTranslation;
    // Pinyin as the program shows it: tone digits as marks, ü written "v" or "u:" as ü, a neutral
    // syllable without its 5.
    auto caption = [showTranslation](const Word &w) { return showTranslation ? w.translations : readingWithMarks(w.pinyin); };
    std::array<bool, PageSize> used{};
    for (int j = 1; j <= PageSize && offset + j <= n; ++j) {
        const Word &w = m_words.at(offset + j - 1);
        m_boxWords[j - 1] = StudyRows::wordCharacters(w.chinese);
        m_expected[j - 1] = w.translations;
        m_expectedCaption[j - 1] = caption(w);
        m_filled[j - 1] = true;
    }
    for (int j = 1; j <= PageSize && offset + j <= n; ++j) {
        const Word &w = m_words.at(offset + j - 1);
        // A button is taken by its flag, so an empty caption never gives its place away.
        const int r = StudyRows::drawFreeSlot(m_random, m, [&](int b) { return !used[b]; });
        if (r < 0)
            break;
        used[r] = true;
        m_captions[r] = caption(w);
        m_keys[r] = w.translations;
    }
    m_front.showPage(m_boxWords, m_captions);
}

void DragAndDropTest::showPage(int page, bool showTranslation)
{
    if (page < 0 || page >= m_pages)
        return;
    clearPage();
    FillPage(PageSize * page, showTranslation);
}

void DragAndDropTest::drop(int place, int button)
{
    if (place < 0 || place >= PageSize || button < 0 || button >= PageSize)
        return;
    // What the learner sees is what is judged: one button on one place, one place per button.
    takeAway(button);
    if (m_pairings[place]) {
        const int displaced = m_pairings[place]->button;
        m_pairings[place].reset();
        m_front.returnButton(displaced);
    }
    m_pairings[place] = Pairing{m_keys[button], button};
}

void DragAndDropTest::takeAway(int button)
{
    for (std::optional<Pairing> &p : m_pairings)
        if (p && p->button == button)
            p.reset();
}

void DragAndDropTest::check()
{
    for (int k = 0; k < PageSize; ++k) {
        // A place whose box shows no word on this page holds no question.
        if (!m_filled[k] || !m_pairings[k])
            continue;
        const Pairing p = *m_pairings[k];
        // A button that reads like the word's own answer (two words of one pinyin, or one word
        // twice with its pinyin written two ways: "xiè xie5" and "xiè xie", "nǚ" and "nv3") is
        // right too.
        const QString &caption = m_captions[p.button];
        const bool alike = !caption.isEmpty()
            && (m_pinyinCaptions ? comparedReading(caption) == comparedReading(m_expectedCaption[k])
                                 : caption == m_expectedCaption[k]);
        if (p.key == m_expected[k] || alike) {
            m_front.setButtonColour(p.button, ButtonColour::Right);
        } else {
            m_front.setButtonColour(p.button, ButtonColour::Wrong);
            m_pairings[k].reset();
        }
    }
}

} // namespace brivola
