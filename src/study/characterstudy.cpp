/*
 * Turns a list's Chinese column into distinct character codes and steps through them one card at a
 * time. open() gathers the codes and calls next(), which hands the current order and position to
 * show(); show() looks the card up, writes its page and passes both to the front end. The
 * character and radical databases are kept as pointers, so they must outlive the stepping. m_page
 * tracks one page file, removed when a card with another path replaces it or on close().
 */
#include "study/characterstudy.h"

#include "common/charcodelist.h"
#include "input/pinyintrans.h"
#include "platform/randomsource.h"
#include "strokes/strokelistpages.h"
#include "study/studyrows.h"

#include <QFile>

namespace brivola {

namespace {
// The character of a CharNumber column; empty for Null or a value that is no CharNumber.
QString characterOf(const QVariant &v)
{
    if (v.isNull())
        return QString();
    bool ok = false;
    const int n = v.toInt(&ok);
    // Codes are stored as signed 16-bit numbers, so characters from U+8000 up are negative: -24667
    // gives U+9FA5. Zero counts as no character.
    if (!ok || n < -32768 || n > 32767 || n == 0)
        return QString();
    return QString(QChar(fromSigned16(n)));
}

QString textOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// Letters and digits pass as study characters. Surrogates are refused because one 16-bit code
// holds just half of such a character.
bool isStudyCharacter(QChar c) { return !(c.isPunct() || c.isSpace() || c.isSymbol() || c.isSurrogate() || c.isNull()); }
} // namespace

std::optional<QList<std::int16_t>> CharacterCards::cardCodes(Database &list, const QString &listName, QString *error)
{
    auto fail = [&](const QString &reason) -> std::optional<QList<std::int16_t>> {
        if (error)
            *error = QString::fromLatin1(CharacterStudyTexts::ListUnreadable).arg(listName, reason);
        return std::nullopt;
    };
    // A table name cannot be a bound value and goes into the SQL text, so it is checked here and
    // quoted below.
    if (!isPlainTableName(listName) || !list.tableExists(listName))
        return fail(QStringLiteral("it is not a list table"));
    auto q = list.query(QStringLiteral("SELECT Chinese FROM %1").arg(quoteIdentifier(listName)));
    if (!q)
        return fail(list.error());
    QList<std::int16_t> codes;
    while (q->next()) {
        const QStringList pieces = textOf(q->value(0)).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString &piece : pieces) {
            const auto unit = CharCode::parseCode(piece);
            if (!unit || !isStudyCharacter(QChar(*unit)))
                continue;
            const std::int16_t n = toSigned16(*unit);
            if (!codes.contains(n))
                codes.append(n);
        }
    }
    // An empty result is still a success; open() tells it from a failed read by the empty error
    // text.
    return codes;
}

CharacterCard CharacterCards::lookUp(Database &characters, Database &radicals, std::int16_t number)
{
    CharacterCard card;
    card.number = number;
    card.character = QString(QChar(fromSigned16(number)));
    auto row = characters.query(
        QStringLiteral("SELECT chineseid, summa, kinesisktradikal, strokeanimation FROM chinese WHERE nummer = ?"),
        {static_cast<int>(number)});
    // Without a row the card keeps its number and character, and known stays false, which show()
    // reports.
    if (!row || !row->next())
        return card;
    card.known = true;
    const qint64 id = row->value(0).toLongLong();
    card.strokes = textOf(row->value(1));
    card.animation = textOf(row->value(3));
    const QString radical = textOf(row->value(2));
    // The field joins the radical's number and the strokes beyond it: "85.3" gives radical 85 and
    // 3 additional strokes, while "85" leaves the additional strokes empty.
    const int point = radical.indexOf(QLatin1Char('.'));
    const QString radicalNumber = point < 0 ? radical : radical.left(point);
    card.additionalStrokes = point < 0 ? QString() : radical.mid(point + 1);

    if (auto q = characters.query(QStringLiteral("SELECT pinyin FROM pinyin WHERE chineseid = ? ORDER BY rowid LIMIT 1"), {id});
        q && q->next())
        card.pinyin = readingWithMarks(textOf(q->value(0)));
    if (auto q = characters.query(QStringLiteral("SELECT transls FROM transl WHERE chineseid = ? ORDER BY rowid"), {id}))
        while (q->next())
            if (!q->value(0).isNull())
                card.meanings += q->value(0).toString() + QLatin1String(CharacterStudyTexts::MeaningSeparator);

    bool ok = false;
    const int radicalId = radicalNumber.trimmed().toInt(&ok);
    if (!ok)
        return card;
    auto r = radicals.query(
        QStringLiteral("SELECT id, radical, radicalmeaning, altform1, altform2 FROM radicals WHERE id = ?"), {radicalId});
    if (r && r->next()) {
        // The number comes from the row found, not from the parsed text, so without such a radical
        // its box stays empty like the others.
        card.radicalNumber = textOf(r->value(0));
        card.radical = characterOf(r->value(1));
        card.radicalMeaning = textOf(r->value(2));
        card.altForm1 = characterOf(r->value(3));
        card.altForm2 = characterOf(r->value(4));
    }
    return card;
}

QString CharacterCards::pageText(const CharacterCard &card)
{
    return QString::fromLatin1(CharacterStudyTexts::PageHead) + card.animation;
}

QString CharacterCards::pagePath(std::int16_t number) { return StrokeListPages::characterPagePath(number); }

bool CharacterCards::writePage(const CharacterCard &card, QString *error)
{
    return StrokeListPages::writePage(pagePath(card.number), pageText(card), error);
}

CharacterStudy::~CharacterStudy() { close(); }

void CharacterStudy::open(Database &list, Database &characters, Database &radicals, const QString &listName)
{
    m_characters = &characters;
    m_radicals = &radicals;
    m_cards.clear();
    m_randomCards.clear();
    m_position = m_randomPosition = 0;
    m_randomOrder = false;
    m_shown.reset();
    QString error;
    if (auto codes = CharacterCards::cardCodes(list, listName, &error))
        m_cards = *codes;
    if (m_cards.isEmpty()) {
        m_front.showStatus(error.isEmpty() ? QString::fromLatin1(CharacterStudyTexts::NoCards) : error);
        return;
    }
    next();
}

void CharacterStudy::next()
{
    // Past the last card the position stops one beyond it: nothing is shown there, and
    // "View compounds" has no card to act on.
    if (m_randomOrder) {
        // The position is advanced after showing, so it runs one ahead of the index: with 3 cards
        // it becomes 1, 2, 3, then a further step shows the end message and leaves 4, where the
        // cap holds it.
        show(m_randomCards, m_randomPosition);
        m_randomPosition = std::min(m_randomPosition + 1, static_cast<int>(m_randomCards.size()) + 1);
    } else {
        show(m_cards, m_position);
        m_position = std::min(m_position + 1, static_cast<int>(m_cards.size()) + 1);
    }
}

void CharacterStudy::setRandomOrder(bool random)
{
    m_randomOrder = random;
    if (random) {
        m_randomCards = StudyRows::scatter(m_random, m_cards);
        m_randomPosition = 0;
    } else {
        m_position = 0;
    }
}

std::optional<std::int16_t> CharacterStudy::cardCharacter() const
{
    const QList<std::int16_t> &order = m_randomOrder ? m_randomCards : m_cards;
    // Steps back to the card shown last. Position 0 gives -1, before the first card; position 4
    // with 3 cards gives 3, beyond the end; both yield nothing.
    const int index = (m_randomOrder ? m_randomPosition : m_position) - 1;
    if (index < 0 || index >= order.size())
        return std::nullopt;
    return order.at(index);
}

void CharacterStudy::show(const QList<std::int16_t> &order, int position)
{
    if (order.isEmpty()) {
        m_front.showStatus(QString::fromLatin1(CharacterStudyTexts::NoCards));
        return;
    }
    // Returns before m_page and m_shown are touched, so the last card and its page file remain.
    if (position < 0 || position >= order.size()) {
        m_front.showStatus(QString::fromLatin1(CharacterStudyTexts::AfterLast));
        return;
    }
    const CharacterCard card = CharacterCards::lookUp(*m_characters, *m_radicals, order.at(position));
    const QString path = CharacterCards::pagePath(card.number);
    // A card with the same path overwrites its page; a different path means the previous card's
    // file must go first.
    if (!m_page.isEmpty() && m_page != path)
        QFile::remove(m_page);
    QString error;
    const bool written = CharacterCards::writePage(card, &error);
    m_page = written ? path : QString();
    m_shown = card;
    m_front.showCard(card, m_page);
    if (!written)
        m_front.showStatus(error);
    else if (!card.known)
        m_front.showStatus(QString::fromLatin1(CharacterStudyTexts::NotInDatabase).arg(card.character));
    else
        m_front.showStatus(QString::fromLatin1(CharacterStudyTexts::Position).arg(position + 1).arg(order.size()));
}

void CharacterStudy::close()
{
    if (!m_page.isEmpty())
        QFile::remove(m_page);
    // Cleared so that a second call, such as the destructor's after an explicit close, removes
    // nothing.
    m_page.clear();
}

} // namespace brivola
