/*
 * Converts between characters and the stored text of their codes. Reading goes through
 * parseCode(), which turns an entry into one UTF-16 unit or rejects it; CharCodeList collects
 * those units and writes them out again in decimal or hex. A character outside the basic plane
 * therefore takes two entries.
 */
#include "common/charcodelist.h"

#include <algorithm>

namespace brivola {

namespace CharCode {
QString charNumber(QChar c) { return QString::number(toSigned16(c.unicode())); }

QString hexCharCode(QChar c)
{
    return QStringLiteral("&H") + QStringLiteral("%1").arg(static_cast<unsigned>(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<char16_t> parseCode(QStringView code)
{
    QStringView t = code.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const QStringView digits = t.mid(2);
        if (digits.isEmpty() || digits.size() > 4)
            return std::nullopt;
        const uint v = digits.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        return static_cast<char16_t>(v);
    }
    const int v = t.toInt(&ok, 10);
    // Signed and unsigned spellings are both accepted and meet in one unit: -27073 and 38463 both
    // give U+963F.
    if (!ok || v < -32768 || v > 65535)
        return std::nullopt;
    return fromSigned16(v);
}

QStringList stillIn(const QStringList &codes, QStringView text)
{
    // The longest run of codes, in their order, whose characters appear in the text in the
    // same order (a longest common subsequence; entries and text are a few dozen long).
    const qsizetype n = codes.size(), m = text.size();
    // -1 equals no code unit, so an unreadable entry can never match the text.
    QList<int> unit(n, -1);
    for (qsizetype i = 0; i < n; ++i)
        if (const auto u = parseCode(codes[i]))
            unit[i] = *u;
    // best[i][j]: the longest match of codes from i on with the text from j on.
    QList<QList<int>> best(n + 1, QList<int>(m + 1, 0));
    // Filled from the end, because each cell needs its right and lower neighbours; the extra row
    // and column of zeros stand for nothing left.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            best[i][j] = unit[i] == text[j].unicode() ? best[i + 1][j + 1] + 1
                                                      : std::max(best[i + 1][j], best[i][j + 1]);
    QStringList standing;
    // Follows the table from the front. For codes 20320 and 22909 with the text "好", skipping the
    // first code keeps a match of length 1, so only "22909" is returned, in its original spelling.
    for (qsizetype i = 0, j = 0; i < n && j < m;) {
        if (unit[i] == text[j].unicode()) {
            standing << codes[i];
            ++i;
            ++j;
        } else if (best[i + 1][j] >= best[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return standing;
}
} // namespace CharCode

CharCodeList CharCodeList::parse(const QString &text)
{
    CharCodeList out;
    // The ":" after the last code yields an empty part, which parseCode() rejects, so it adds no
    // unit.
    for (QStringView part : QStringView(text).split(QLatin1Char(':'))) {
        if (auto unit = CharCode::parseCode(part))
            out.m_units.append(*unit);
    }
    return out;
}

CharCodeList CharCodeList::fromText(const QString &chars)
{
    CharCodeList out;
    for (QChar c : chars)
        out.append(c);
    return out;
}

QString CharCodeList::toText() const
{
    QString s;
    s.reserve(m_units.size());
    for (char16_t u : m_units)
        s.append(QChar(u));
    return s;
}

QString CharCodeList::toDecimalText() const
{
    QString s;
    for (char16_t u : m_units)
        s += QString::number(toSigned16(u)) + QLatin1Char(':');
    return s;
}

QString CharCodeList::toHexText() const
{
    QString s;
    for (char16_t u : m_units)
        s += CharCode::hexCharCode(QChar(u)) + QLatin1Char(':');
    return s;
}

QVariant CharCode::storedCodes(const QString &characters)
{
    const QString codes = CharCodeList::fromText(characters).toDecimalText();
    // The limit counts the code text, not the characters: 36 codes of the form "-27073:" take 252
    // places and fit, 37 take 259 and do not.
    if (codes.isEmpty() || codes.size() > MaxWordColumnLength)
        return QVariant(QMetaType::fromType<QString>());
    return codes;
}

} // namespace brivola
