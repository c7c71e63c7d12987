#pragma once
// The review of one pile of one list, one card at a time. Marks move the word of the card to
// pile 1 (known) or 4 (unknown) with today's test date; in the mixed pile list the mark is
// written to the source row as well. The window implements PileReviewFrontEnd.

#include "platform/database.h"

#include <QList>
#include <QString>

namespace brivola {

class StudySpeaker;

struct PileCardView {
    QString caption;        // "Words left: n"
    QString chinese;
    QString pinyin;
    QString translation;
    bool pinyinVisible = false;
    bool translationVisible = false;
    QString correctLabel = QStringLiteral("Correct");
    QString wrongLabel = QStringLiteral("Wrong");
    bool hasCard = false;
};

class PileReviewFrontEnd {
public:
    virtual ~PileReviewFrontEnd() = default;
    virtual void showCard(const PileCardView &view) = 0;
};

class PileReview {
public:
    PileReview(Database &db, PileReviewFrontEnd &frontEnd, StudySpeaker *speaker = nullptr)
        : m_db(db), m_front(frontEnd), m_speaker(speaker) {}

    // Opens the rows of `list` in `pile` and shows the first card. False (with a message) when the
    // list cannot be read; the window then shows no card.
    bool StartTest(const QString &list, int pile);

    void next();
    void previous();
    void markKnown() { mark(1); }
    void markUnknown() { mark(4); }
    void revealPinyin();
    void revealTranslation();
    void setViewReading(bool on);
    void setViewTranslation(bool on);
    void setAutoSpeak(bool on);
    void speak();

    const PileCardView &view() const { return m_view; }
    bool isMixedList() const { return m_mixed; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // Current position: -1 before the first row, rowCount() after the last.
    int position() const { return m_pos; }
    // The stored word of the current card (for the stroke-order page); empty without a card.
    QString currentChinese() const;

private:
    struct Row {
        qint64 key = 0;
        QString chinese, pinyin, translations;
        QString correct, wrong;
        QString sourceList;
        qint64 sourceId = 0;
    };
    bool onCard() const { return m_pos >= 0 && m_pos < m_rows.size(); }
    void ShowCard();
    void mark(int pile);
    void publish() { m_front.showCard(m_view); }

    Database &m_db;
    PileReviewFrontEnd &m_front;
    StudySpeaker *m_speaker;
    QString m_list;
    int m_pile = 0;
    bool m_mixed = false;
    QList<Row> m_rows;
    int m_pos = -1;
    bool m_viewReading = false, m_viewTranslation = false, m_autoSpeak = false;
    PileCardView m_view;
};

} // namespace brivola
