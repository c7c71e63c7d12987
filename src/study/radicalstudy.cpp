/*
 * Reads the radical table once into memory and steps an index through it; stroke count, number and
 * examples are looked up only when current() builds a view. That method works in stages and
 * returns what it has so far as soon as a lookup gives nothing. open() has to run first, and the
 * character database it is given must stay alive as long as views are built, because only its
 * address is kept.
 */
#include "study/radicalstudy.h"

#include "common/charcodelist.h"
#include "input/pinyintrans.h"

namespace brivola {

namespace {
// The accepted range is that of a signed 16-bit number, where code units from 0x8000 up are
// negative. Null, zero, text that is no number and values out of range give an empty text.
QString characterOf(const QVariant &v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    if (v.isNull() || !ok || n == 0 || n < -32768 || n > 32767)
        return QString();
    return QString(QChar(fromSigned16(n)));
}

QString textOf(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
} // namespace

bool RadicalStudy::open(Database &words, Database &characters)
{
    m_characters = &characters;
    m_rows.clear();
    m_pos = 0;
    m_error.clear();
    // The columns are read by position below, 0 to 3 and then 4 to 6 for the variant forms, so
    // their order here must be kept.
    auto q = words.query(QStringLiteral("SELECT radical, radicalcode, radicalpinyin, radicalmeaning, altversion1, "
                                        "altversion2, altversion3 FROM radicallist ORDER BY rowid"));
    if (!q) {
        m_error = QString::fromLatin1(RadicalStudyTexts::NoRadicals).arg(words.error());
        return false;
    }
    while (q->next()) {
        Row r;
        r.radical = characterOf(q->value(0));
        // Trimmed because current() looks the code up by exact equality.
        r.code = textOf(q->value(1)).trimmed();
        r.pinyin = textOf(q->value(2));
        r.meaning = textOf(q->value(3));
        for (int i = 0; i < 3; ++i)
            r.altForms[i] = characterOf(q->value(4 + i));
        m_rows.append(r);
    }
    return true;
}

void RadicalStudy::previous()
{
    if (canGoBack())
        --m_pos;
}

void RadicalStudy::next()
{
    if (canGoOn())
        ++m_pos;
}

RadicalView RadicalStudy::current() const
{
    RadicalView v;
    if (m_pos >= count())
        return v;
    const Row &r = m_rows.at(m_pos);
    v.radical = r.radical;
    for (int i = 0; i < 3; ++i)
        v.altForms[i] = r.altForms[i];
    v.pinyin = r.pinyin.isEmpty() ? QString() : PinyinTrans(r.pinyin);
    v.meaning = r.meaning;
    if (!m_characters || r.code.isEmpty())
        return v;
    auto c = m_characters->query(QStringLiteral("SELECT summa, kinesisktradikal FROM chinese WHERE teckenkod = ?"), {r.code});
    if (!c || !c->next())
        return v;
    v.strokes = textOf(c->value(0));
    const QString radical = textOf(c->value(1));
    bool ok = false;
    // The part before the first point is the number: "85.4" gives 85. Without a point indexOf
    // gives -1, and left(-1) keeps the whole text.
    const int number = radical.left(radical.indexOf(QLatin1Char('.'))).trimmed().toInt(&ok);
    if (!ok || number <= 0)
        return v;
    // Together with the point in the pattern below, this keeps radical 8 from also matching
    // "85.4".
    v.number = QString::number(number);
    // The class of the radical: kinesisktradikal "number.strokes", the pattern bound as a value.
    // Characters of the common block come first, the simpler ones before the others.
    auto e = m_characters->query(QStringLiteral("SELECT c.teckenkod, (SELECT t.transls FROM transl t WHERE t.chineseid = "
                                                "c.chineseid ORDER BY t.rowid LIMIT 1) FROM chinese c "
                                                "WHERE c.kinesisktradikal LIKE ? "
                                                "ORDER BY c.teckenkod BETWEEN '&H4E00' AND '&H9FFF' DESC, c.summa, c.chineseid LIMIT ?"),
                                 {v.number + QStringLiteral(".%"), ExampleCount});
    if (!e)
        return v;
    while (e->next()) {
        const auto unit = CharCode::parseCode(textOf(e->value(0)));
        // The limit was applied in the query, so a skipped code means one line fewer, not a
        // replacement.
        if (!unit)
            continue;
        v.examples += QChar(*unit);
        if (!e->value(1).isNull())
            v.examples += QLatin1Char('\t') + e->value(1).toString().toLower();
        v.examples += QStringLiteral("\r\n");
    }
    return v;
}

QString RadicalStudy::status() const
{
    if (!m_error.isEmpty())
        return m_error;
    if (m_rows.isEmpty())
        return QString();
    // The index counts from 0 and the text from 1: index 0 of 5 rows reads "Radical 1 of 5".
    return QString::fromLatin1(RadicalStudyTexts::Position).arg(m_pos + 1).arg(count());
}

} // namespace brivola
