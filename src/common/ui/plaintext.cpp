#include "common/ui/plaintext.h"

#include <QTextDocument>

namespace brivola {

QString plainTip(const QString &text)
{
    // A tip is laid out as markup whenever its text looks like it: the text goes in escaped, as
    // one paragraph of its own.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(breakableRuns(text), Qt::WhiteSpaceNormal);
}

QString breakableRuns(const QString &text)
{
    constexpr int LongestRun = 60;
    QString out;
    out.reserve(text.size() + text.size() / LongestRun);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            run = 0;
        } else if (++run > LongestRun && !c.isLowSurrogate()) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

} // namespace brivola
