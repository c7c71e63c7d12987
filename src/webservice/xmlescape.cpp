#include "webservice/xmlescape.h"

namespace brivola::Xml {

namespace {

// What a UTF-16 unit at `i` stands for in `place`: nullptr when it is written as it is.
const char *replacement(QStringView text, qsizetype i, Place place)
{
    const char16_t u = text.at(i).unicode();
    switch (u) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'\r': return "&#xD;";
    case u'"': return place == Place::Attribute ? "&quot;" : nullptr;
    case u'\'': return place == Place::Attribute ? "&#x27;" : nullptr;
    case u'\n': return place == Place::Attribute ? "&#xA;" : nullptr;
    case u'\t': return place == Place::Attribute ? "&#x9;" : nullptr;
    default: break;
    }
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
        return nullptr; // the first half of a pair; the second half is looked at on its own
    if (QChar::isLowSurrogate(u) && i > 0 && QChar::isHighSurrogate(text.at(i - 1).unicode()))
        return nullptr;
    return isXmlCharacter(u) ? nullptr : " ";
}

} // namespace

qsizetype escapedSize(QStringView text, Place place)
{
    qsizetype size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char *r = replacement(text, i, place);
        size += r ? qsizetype(qstrlen(r)) : 1;
    }
    return size;
}

void appendEscaped(QString &out, QStringView text, Place place)
{
    // Runs written as they are go in whole, between the characters that are replaced.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const char *r = replacement(text, i, place)) {
            out.append(text.sliced(run, i - run));
            out.append(QLatin1String(r));
            run = i + 1;
        }
    }
    out.append(text.sliced(run));
}

QString escape(QStringView text, Place place)
{
    QString out;
    out.reserve(escapedSize(text, place));
    appendEscaped(out, text, place);
    return out;
}

} // namespace brivola::Xml
