#include "webservice/listfiles.h"

#include <QSaveFile>

namespace brivola::ListFiles {

std::optional<QStringList> lists(Database &words)
{
    // The catalogue's columns compare without regard to case, as the names in it do.
    auto q = words.query(QStringLiteral(
        "SELECT listname FROM Categories where categoryname <>'dialogues' and  categoryname <>'radicals' and  "
        "categoryname <>'texts' and listname <>'Measure_words'"));
    if (!q)
        return std::nullopt;
    QStringList names;
    while (q->next())
        names << q->value(0).toString();
    return names;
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

bool saveFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace brivola::ListFiles
