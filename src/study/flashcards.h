#pragma once
// The flash cards of a study list: a show that advances by itself in list order or in the
// weighted random order, pinyin and translation held back for a while after each new card, and
// each card spoken. The window implements FlashCardFrontEnd (boxes, timers) and forwards its
// controls, menus and timer ticks here.

#include "platform/database.h"
#include "study/studyrows.h"
#include "study/weightedorder.h"

#include <QList>
#include <QString>

namespace brivola {

class RandomSource;
class StudySpeaker;

struct FlashCardView {
    QString chinese, pinyin, translation;
    bool chineseVisible = true, pinyinVisible = true, translationVisible = true;
    QString navCaption; // caption of the navigation bar: the list name
    bool running = false; // the Start button reads "Pause"
};

class FlashCardFrontEnd {
public:
    virtual ~FlashCardFrontEnd() = default;
    virtual void showCard(const FlashCardView &view) = 0;
    virtual void setShowTimer(bool on) = 0;
    virtual void setRevealTimer(bool on, int milliseconds) = 0;
};

class FlashCards {
public:
    FlashCards(FlashCardFrontEnd &frontEnd, RandomSource &random) : m_front(frontEnd), m_random(random) {}

    // The window's load: the list's rows (in table order), the character database for the
    // simplified forms the cards are spoken with (may be null or closed), and the weighted order.
    // The controls start from their design values.
    void open(Database &list, Database *characters, const QString &listName, StudySpeaker *speaker);

    // Controls.
    void startButton();
    void menuStart();
    void menuStop();
    void manualRandom();
    void showTick();
    void revealTick();
    void setRandomized(bool randomized);
    void setShowSeconds(int seconds) { m_showSeconds = seconds; }
    void setRevealSeconds(int seconds) { m_revealSeconds = seconds; }
    void setViewChinese(bool on) { m_viewChinese = on; }
    void setViewPinyin(bool on) { m_viewPinyin = on; }
    void setViewTranslation(bool on) { m_viewTranslation = on; }
    void setAutoVoice(bool on) { m_autoVoice = on; }
    void speak();
    // The navigation bar.
    void first() { moveTo(0); }
    void previous() { moveTo(m_pos > 0 ? m_pos - 1 : 0); }
    void next() { moveTo(m_pos + 1 < m_rows.size() ? m_pos + 1 : m_pos); }
    void last() { moveTo(static_cast<int>(m_rows.size()) - 1); }

    const FlashCardView &view() const { return m_view; }
    QString speechText() const { return m_speech; }
    bool showStarted() const { return m_showStarted; }
    bool randomized() const { return m_randomized; }
    int showInterval() const { return m_showSeconds * 1000; }
    int position() const { return m_pos; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const WeightedOrder &order() const { return m_order; }

private:
    void moveTo(int pos);
    void CardReposition();
    void weightedStep();
    void rebuildOrder();
    // Start and Action > Start: a running show pauses; otherwise the show begins on the first row.
    bool pauseIfRunning();
    void beginShow();
    QChar spokenForm(QChar c);
    void publish() { m_front.showCard(m_view); }

    FlashCardFrontEnd &m_front;
    RandomSource &m_random;
    Database *m_list = nullptr;
    Database *m_chars = nullptr;
    StudySpeaker *m_speaker = nullptr;
    QString m_listName;
    QList<StudyRows::ListRow> m_rows;
    int m_pos = 0; // rowCount() stands past the last row

    // Kept for the whole run of the program.
    bool m_showStarted = false;
    WeightedOrder m_order;

    // Control values, reset at every opening.
    bool m_randomized = true;
    int m_showSeconds = 6, m_revealSeconds = 3;
    bool m_viewChinese = true, m_viewPinyin = true, m_viewTranslation = true, m_autoVoice = true;
    QString m_speech;
    FlashCardView m_view;
};

} // namespace brivola
