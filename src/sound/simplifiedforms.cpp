/*
 * Turns a list of character codes into the text to show and the text to speak. scan() cuts the
 * list at its colons and passes each parsed character to a lookup, which lookup() can bind to
 * spokenForm(). That method asks the database once per character and answers repeats from the
 * cache.
 */
#include "sound/simplifiedforms.h"

#include "common/referencedatabases.h"
#include "common/charcodelist.h"

namespace brivola {

SimplifiedForms::SimplifiedForms()
    : SimplifiedForms(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters))
{
}

SimplifiedForms::SimplifiedForms(const QString &characterDatabasePath)
{
    m_open = m_db.open(characterDatabasePath);
}

char16_t SimplifiedForms::spokenForm(char16_t unit)
{
    const auto cached = m_cache.constFind(unit);
    if (cached != m_cache.constEnd())
        return *cached;
    char16_t spoken = unit;
    if (m_open) {
        // The key is the signed 16-bit value of the character: 39636 is looked up as -25900.
        const QVariant form = m_db.scalar(QStringLiteral("SELECT forenklaform FROM chinese WHERE nummer = ?"),
                                          {int(toSigned16(unit))});
        const QString text = form.toString().trimmed();
        if (!text.isEmpty())
            if (const auto code = CharCode::parseCode(text))
                spoken = *code;
    }
    // Characters without a form are cached as themselves, so they cost no second query.
    m_cache.insert(unit, spoken);
    return spoken;
}

SimplifiedForms::Lookup SimplifiedForms::lookup()
{
    // The returned function holds this object's address, so the object must outlive it.
    return [this](char16_t unit) { return spokenForm(unit); };
}

bool SimplifiedForms::scan(const QString &codes, const Lookup &lookup, ChineseUtterance &out, QString *badCode)
{
    out = {};
    const QString text = codes.trimmed();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(':'))
            continue;
        const QStringView code = QStringView(text).mid(start, i - start).trimmed();
        start = i + 1;
        if (code.isEmpty())
            continue;
        const std::optional<char16_t> unit = CharCode::parseCode(code);
        if (!unit) {
            if (badCode)
                *badCode = code.toString();
            // `out` keeps the characters that came before the bad code.
            return false;
        }
        out.shown += QChar(*unit);
        out.spoken += QChar(lookup ? lookup(*unit) : *unit);
    }
    return true;
}

} // namespace brivola
