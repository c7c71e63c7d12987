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

QString escape(QStringView text, Place place)
{
    qsizetype first = 0;
    while (first < text.size() && !replacement(text, first, place))
        ++first;
    if (first == text.size())
        return text.toString();
    QString out;
    out.reserve(text.size() + text.size() / 8 + 8);
    out.append(text.left(first));
    for (qsizetype i = first; i < text.size(); ++i) {
        if (const char *r = replacement(text, i, place))
            out.append(QLatin1String(r));
        else
            out.append(text.at(i));
    }
    return out;
}

} // namespace brivola::Xml
