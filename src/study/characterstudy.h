#pragma once
// Character study cards: each distinct character of the current list gets one card with its
// first reading, its meanings, its stroke count, its radical (with up to two variant forms, the
// radical's number and meaning) and the strokes beyond the radical, and a page in the program
// folder's "html" folder that plays its stroke animation. The learner steps through the cards in
// list order or in a random order. The window implements CharacterStudyFrontEnd.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace brivola {

class RandomSource;

namespace CharacterStudyTexts {
inline constexpr const char *Caption = "Study characters";
inline constexpr const char *Next = "Next";
inline constexpr const char *ViewCompounds = "View compounds";
inline constexpr const char *Listen = "Listen";
inline constexpr const char *NormalOrder = "Normal order";
inline constexpr const char *RandomOrder = "Random order";
inline constexpr const char *StrokeOrder = "Stroke order";
inline constexpr const char *Character = "Character";
inline constexpr const char *Pinyin = "Pinyin";
inline constexpr const char *Translation = "Translation";
inline constexpr const char *Radical = "Radical";
inline constexpr const char *AlternativeForm1 = "Alternative form 1";
inline constexpr const char *AlternativeForm2 = "Alternative form 2";
inline constexpr const char *RadicalMeaning = "Radical meaning";
inline constexpr const char *RadicalNumber = "Radical Number";
inline constexpr const char *Strokes = "Strokes";
inline constexpr const char *AdditionalStrokes = "Additional strokes";
inline constexpr const char *HelpFile = "frmview.rtf";
inline constexpr const char *MeaningSeparator = " , ";
// The head of a card page; the stored animation follows it.
inline constexpr const char *PageHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-16\"></head>"
    "<body bgcolor=gray><font size =+3>";
// Of this program's own.
inline constexpr const char *NoCards = "The list holds no characters to study.";
inline constexpr const char *ListUnreadable = "The list %1 cannot be read: %2";
inline constexpr const char *NotInDatabase = "%1 is not in the character database.";
inline constexpr const char *Position = "Card %1 of %2";
inline constexpr const char *AfterLast = "That was the last card.";
} // namespace CharacterStudyTexts

struct CharacterCard {
    std::int16_t number = 0;
    QString character;
    bool known = false; // the character database has a row for it
    QString pinyin;     // the first reading, with tone marks (PinyinTrans)
    QString meanings;   // every meaning followed by " , "
    QString strokes, additionalStrokes;
    QString radical, altForm1, altForm2, radicalMeaning, radicalNumber;
    QString animation;  // the stored stroke-animation page fragment, or empty
};

namespace CharacterCards {
// The distinct characters of a study list in list order (rows by ID, characters of a row in
// order), each at its first appearance. Punctuation and blanks are no cards. Nullopt with
// `error` when the list cannot be read.
std::optional<QList<std::int16_t>> cardCodes(Database &list, const QString &listName, QString *error = nullptr);
// A card from the character and radical databases (either may be closed: its boxes stay empty).
CharacterCard lookUp(Database &characters, Database &radicals, std::int16_t number);
// The page of a card: the head and the stored animation.
QString pageText(const CharacterCard &card);
// html/<CharNumber>.html in the program folder.
QString pagePath(std::int16_t number);
// Writes the card's page (UTF-16 little-endian with a byte-order mark, replaced whole; the
// folder is created when missing). False with `error` set otherwise.
bool writePage(const CharacterCard &card, QString *error);
} // namespace CharacterCards

class CharacterStudyFrontEnd {
public:
    virtual ~CharacterStudyFrontEnd() = default;
    // A card to show with its page (the page path is empty when it could not be written).
    virtual void showCard(const CharacterCard &card, const QString &pagePath) = 0;
    // Where the learner is ("Card 3 of 10", "That was the last card.", no cards at all).
    virtual void showStatus(const QString &text) = 0;
};

class CharacterStudy {
public:
    CharacterStudy(CharacterStudyFrontEnd &frontEnd, RandomSource &random) : m_front(frontEnd), m_random(random) {}
    ~CharacterStudy();

    // The window's opening: the cards of the list; the first card is shown.
    void open(Database &list, Database &characters, Database &radicals, const QString &listName);
    // "Next": the next card of the chosen order; past the last the last card stays on show.
    void next();
    // "Normal order" / "Random order": the next "Next" starts the order from its first card;
    // each choice of the random order draws a new order.
    void setRandomOrder(bool random);
    // The character "View compounds" acts on: the card shown last in the chosen order; none
    // before the first card of that order (also right after the order was chosen again) and
    // none after "Next" went past the last card, although that card stays on show.
    std::optional<std::int16_t> cardCharacter() const;
    // Deletes the page of the card shown last (when the window closes).
    void close();

    const QList<std::int16_t> &cards() const { return m_cards; }
    int position() const { return m_randomOrder ? m_randomPosition : m_position; }
    // The card on show, if any (the stroke link acts on it).
    const std::optional<CharacterCard> &shown() const { return m_shown; }

private:
    void show(const QList<std::int16_t> &order, int position);

    CharacterStudyFrontEnd &m_front;
    RandomSource &m_random;
    Database *m_characters = nullptr;
    Database *m_radicals = nullptr;
    QList<std::int16_t> m_cards;
    QList<std::int16_t> m_randomCards;
    int m_position = 0;
    int m_randomPosition = 0;
    bool m_randomOrder = false;
    std::optional<CharacterCard> m_shown;
    QString m_page; // the page written last
};

} // namespace brivola
