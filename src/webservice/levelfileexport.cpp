/*
 * Collects a word list from the database in memory as level-file lines, then hands the whole text
 * over for saving. The name, the columns and the query are checked before that, so a failure there
 * leaves an existing level file untouched.
 */
#include "webservice/levelfileexport.h"

#include "platform/savefile.h"
#include "platform/messages.h"
#include "skarvel/levelfile.h"
#include "webservice/listfiles.h"
#include "webservice/listfiletexts.h"

#include <QDir>

namespace brivola::LevelFileExport {

using namespace ListFileTexts;

bool isFileName(const QString &list)
{
    return !list.isEmpty() && list != QLatin1String(".") && list != QLatin1String("..")
        && !list.contains(QLatin1Char('/')) && !list.contains(QChar(0));
}

QString path(const QString &folder, const QString &list)
{
    // An absolute name would make filePath ignore the folder, so run() passes the name through
    // isFileName first.
    return QDir(folder).filePath(list + QStringLiteral(".lvl"));
}

bool run(Database &words, const QString &list, const QString &folder)
{
    if (!isFileName(list)) {
        Messages::show(QString::fromLatin1(BadLevelName).arg(list));
        return false;
    }
    if (!ListFiles::hasWordColumns(words, list)) {
        Messages::show(QString::fromLatin1(NoWordList).arg(list));
        return false;
    }
    // A table name cannot be bound as a value, so it is quoted into the statement.
    auto rows = words.query(QStringLiteral("SELECT ChineseChars, Pinyin, Translations FROM ") + quoteIdentifier(list));
    if (!rows) {
        Messages::show(QString::fromLatin1(CannotReadList).arg(list, words.error()));
        return false;
    }
    QByteArray bytes;
    while (rows->next()) // a column without a value gives empty text; "|" and control characters are replaced
        bytes += skarvel::levelExportLine(rows->value(0).toString(), rows->value(1).toString(),
                                          rows->value(2).toString());

    const QString file = path(folder, list);
    QString error;
    // A list without rows is no error: empty bytes are saved the same way.
    if (!saveWhole(file, bytes, &error)) {
        Messages::show(QString::fromLatin1(CannotWrite).arg(file, error));
        return false;
    }
    Messages::show(QLatin1String(LevelFileDone));
    return true;
}

} // namespace brivola::LevelFileExport
