#include "common/ui/plaintext.h"

#include <QTextDocument>

namespace brivola {

QString plainTip(const QString &text)
{
    // A tip is laid out as markup whenever its text looks like it: the text goes in escaped, as
    // one paragraph of its own.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace brivola
