#include "webservice/listfiles.h"

#include "common/listkinds.h"

namespace brivola::ListFiles {

std::optional<QStringList> lists(Database &words)
{
    if (!words.query(QStringLiteral("SELECT count(*) FROM categories")))
        return std::nullopt;
    // The lists whose words carry pinyin and piles: never a dialogue, text, radical or reserved
    // table, nor the "@" placeholder of an empty category.
    return ListKinds::listsWithPiles(words);
}

bool hasWordColumns(Database &words, const QString &list)
{
    if (list.isEmpty() || !words.tableExists(list))
        return false;
    const QStringList columns = words.columns(list);
    for (const char *wanted : {"ChineseChars", "Pinyin", "Translations"})
        if (!columns.contains(QLatin1String(wanted), Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace brivola::ListFiles
