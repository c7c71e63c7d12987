#pragma once
// The drag-and-drop test: up to 75 words of the chosen piles in random order, 15 to a page; the
// learner drops answer buttons (translations or pinyin) on the words and checks them. Nothing of
// the list is written.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace brivola {

class RandomSource;

enum class ButtonColour { Rest, Right, Wrong };

class DragAndDropFrontEnd {
public:
    virtual ~DragAndDropFrontEnd() = default;
    // Answer buttons back to their rest places, yellow and empty; word boxes empty.
    virtual void resetPage() = 0;
    // The words of the page (box k) and the answer captions (button i).
    virtual void showPage(const std::array<QString, 15> &words, const std::array<QString, 15> &captions) = 0;
    // Page buttons 1 to `count` enabled, the others disabled.
    virtual void setPageButtons(int count) = 0;
    virtual void setButtonColour(int button, ButtonColour colour) = 0;
    // The answer button goes back to its rest place in the answer column (caption and colour kept).
    virtual void returnButton(int button) = 0;
};

class DragAndDropTest {
public:
    static constexpr int PageSize = 15;
    static constexpr int Pages = 5;

    struct Pairing {
        QString key; // the translation the dropped button answers
        int button = -1;
    };

    DragAndDropTest(Database &db, DragAndDropFrontEnd &frontEnd, RandomSource &random)
        : m_db(db), m_front(frontEnd), m_random(random) {}

    // "Start": loads the words of the ticked piles ("All", piles 0 to 4) of `list` and shows
    // page 1. `showTranslation`: the buttons carry translations, else pinyin.
    bool start(const QString &list, const std::array<bool, 6> &piles, bool showTranslation);
    // Page button `page` (0 to 4).
    void showPage(int page, bool showTranslation);
    // Answer button `button` dropped on the label or word box of place `place`. The button leaves
    // the place it held before; a button already on `place` goes back to the answer column.
    void drop(int place, int button);
    // Answer button `button` was dropped away from every place: it answers nothing any more.
    void takeAway(int button);
    // "Check result": right answers green, wrong ones red (and their places free again).
    void check();

    int wordCount() const { return static_cast<int>(m_words.size()); }
    const std::array<QString, 15> &captions() const { return m_captions; }
    const std::array<QString, 16> &buttonKeys() const { return m_keys; }
    const std::optional<Pairing> &pairing(int place) const { return m_pairings.at(place); }
    // The translation of the word on box `place`.
    QString expected(int place) const { return m_expected.at(place); }

private:
    struct Word {
        QString chinese, pinyin, translations;
    };
    void clearPage();
    void FillPage(int offset, bool showTranslation);

    Database &m_db;
    DragAndDropFrontEnd &m_front;
    RandomSource &m_random;
    QList<Word> m_words;
    int m_pages = 0;
    std::array<QString, 16> m_keys;
    std::array<QString, 15> m_boxWords, m_expected, m_captions;
    std::array<QString, 15> m_expectedCaption; // what the answer of word box k shows on its button
    std::array<bool, 15> m_filled{}; // the box shows a word of this page
    bool m_pinyinCaptions = false;   // the buttons of this page show pinyin
    std::array<std::optional<Pairing>, 15> m_pairings;
};

} // namespace brivola
