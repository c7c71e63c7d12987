/*
 * Loads the rows of one pile into memory and walks a position over them, from -1 before the first
 * row to the row count after the last. StartTest has to come first, since it sets the list, pile
 * and rows the other calls use. Each move rebuilds the card view and hands it to the front end,
 * while reveals and view switches alter only the view on show. A mark writes to the database and
 * steps on, but the loaded rows stay as they were, so going back still reaches a marked word.
 */
#include "study/pilereview.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "common/sharedstate.h"
#include "study/studyrows.h"
#include "study/studyspeaker.h"
#include "study/studytexts.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace brivola {

namespace {
QString textOf(const QSqlQuery &q, const QSqlRecord &rec, const char *column)
{
    const int i = rec.indexOf(QString::fromLatin1(column));
    return i < 0 ? QString() : q.value(i).toString();
}
} // namespace

bool PileReview::StartTest(const QString &list, int pile)
{
    m_list = list;
    m_pile = pile;
    m_mixed = StudyRows::isMixedList(list);
    // Emptied before the read, so that a list that cannot be read leaves no cards of the previous
    // run behind.
    m_rows.clear();
    m_pos = -1;
    bool ok = StudyRows::isReadableList(m_db, list);
    if (ok) {
        auto q = m_db.query(QStringLiteral("select * from ") + quoteIdentifier(list)
                                + QStringLiteral(" where category = ?"),
                            {pile});
        ok = q.has_value();
        if (ok) {
            const QSqlRecord rec = q->record();
            while (q->next()) {
                Row r;
                r.key = q->value(rec.indexOf(QStringLiteral("ID"))).toLongLong();
                r.chinese = textOf(*q, rec, "Chinese");
                r.pinyin = textOf(*q, rec, "Pinyin");
                r.translations = textOf(*q, rec, "Translations");
                r.correct = textOf(*q, rec, "Correct");
                r.wrong = textOf(*q, rec, "Wrong");
                if (m_mixed) {
                    // A mixed row carries the name of its source list and the row's id there;
                    // mark() needs both to write the pile back.
                    r.sourceList = textOf(*q, rec, "list");
                    r.sourceId = q->value(rec.indexOf(QStringLiteral("listid"))).toLongLong();
                }
                m_rows.append(r);
            }
        }
    }
    if (!ok)
        Messages::show(QString::fromUtf8(studytexts::ListUnreadable).arg(list));
    // With no rows, after a failed read or for an empty pile, the position stays at -1 and
    // ShowCard publishes a blank card.
    if (!m_rows.isEmpty())
        m_pos = 0;
    ShowCard();
    return ok;
}

void PileReview::ShowCard()
{
    m_view.chinese.clear();
    m_view.pinyin.clear();
    m_view.translation.clear();
    m_view.pinyinVisible = false;
    m_view.translationVisible = false;
    m_view.hasCard = onCard();
    if (!onCard()) {
        m_view.caption = QString::fromUtf8(studytexts::WordsLeft) + QLatin1Char('0');
    } else {
        const Row &r = m_rows.at(m_pos);
        m_view.correctLabel = QString::fromUtf8(studytexts::CorrectPrefix) + r.correct;
        m_view.wrongLabel = QString::fromUtf8(studytexts::WrongPrefix) + r.wrong;
        // Counted afresh in the database, not from m_rows, so words marked into another pile drop
        // out: with 5 words in pile 0, marking the first one known makes the next card show 4.
        const QVariant left = m_db.scalar(QStringLiteral("select count(*) from ") + quoteIdentifier(m_list)
                                              + QStringLiteral(" where category = ?"),
                                          {m_pile});
        m_view.caption = QString::fromUtf8(studytexts::WordsLeft) + QString::number(left.toLongLong());
        m_view.chinese = StudyRows::wordCharacters(r.chinese);
    }
    if (m_viewReading) {
        m_view.pinyin = onCard() ? m_rows.at(m_pos).pinyin : QString();
        m_view.pinyinVisible = true;
    }
    if (m_viewTranslation) {
        m_view.translation = onCard() ? m_rows.at(m_pos).translations : QString();
        m_view.translationVisible = true;
    }
    publish();
    if (m_autoSpeak)
        speak();
}

void PileReview::next()
{
    // The position may go one step past the end: with 3 rows it moves from 2 to 3, shows the blank
    // card and then stays there.
    if (m_pos >= m_rows.size())
        return;
    ++m_pos;
    ShowCard();
}

void PileReview::previous()
{
    if (m_pos < 0)
        return;
    --m_pos;
    ShowCard();
}

void PileReview::revealPinyin()
{
    m_view.pinyin = onCard() ? m_rows.at(m_pos).pinyin : QString();
    m_view.pinyinVisible = true;
    publish();
}

void PileReview::revealTranslation()
{
    m_view.translation = onCard() ? m_rows.at(m_pos).translations : QString();
    m_view.translationVisible = true;
    publish();
}

void PileReview::setViewReading(bool on)
{
    m_viewReading = on;
    if (on) {
        revealPinyin();
    } else {
        m_view.pinyin.clear();
        publish();
    }
}

void PileReview::setViewTranslation(bool on)
{
    m_viewTranslation = on;
    if (on) {
        revealTranslation();
    } else {
        m_view.translation.clear();
        publish();
    }
}

void PileReview::setAutoSpeak(bool on)
{
    m_autoSpeak = on;
    if (on)
        speak();
}

void PileReview::speak()
{
    // Takes the decoded characters from the view, not the stored codes of the row; a blank card is
    // silent.
    if (m_speaker && !m_view.chinese.isEmpty())
        m_speaker->speak(m_view.chinese);
}

QString PileReview::currentChinese() const { return onCard() ? m_rows.at(m_pos).chinese : QString(); }

void PileReview::mark(int pile)
{
    if (!onCard())
        return;
    const Row &r = m_rows.at(m_pos);
    const QString today = Clock::todayIso();
    // Checked before the transaction opens, so a source list that has gone leaves the mixed row
    // unchanged too.
    if (m_mixed && !StudyRows::isReadableList(m_db, r.sourceList)) {
        Messages::show(QString::fromUtf8(studytexts::SourceListGone).arg(r.sourceList));
        return;
    }
    Transaction tx(m_db);
    // Source row and list row change together: commit is reached only when each write before it
    // succeeded. A plain list skips the source write.
    const bool ok = tx.active()
        && (!m_mixed || StudyRows::writePile(m_db, r.sourceList, r.sourceId, pile, today))
        && StudyRows::writePile(m_db, m_list, r.key, pile, today) && tx.commit();
    // The position does not move on failure, so the same card can be marked again.
    if (!ok) {
        Messages::show(QString::fromUtf8(studytexts::MarkNotWritten).arg(m_db.error()));
        return;
    }
    SharedState::currentListChanged();
    next();
}

} // namespace brivola
