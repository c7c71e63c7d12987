#include "dictionary/studylistsaver.h"

#include "common/charcodelist.h"

namespace brivola::StudyListSaver {

Word wordOf(Database &characters, const QStringList &infoCodes, bool simplified)
{
    CharCodeList list;
    for (const QString &entry : infoCodes) {
        std::optional<QSqlQuery> q = characters.query(
            QStringLiteral("SELECT forenklaform, traditionellform, nummer FROM chinese WHERE nummer = ?"),
            {entry.trimmed().toInt()});
        if (!q || !q->next())
            continue;
        const QString form = q->value(simplified ? 0 : 1).toString().trimmed();
        QVariant number = q->value(2);
        if (!form.isEmpty())
            number = characters.scalar(QStringLiteral("SELECT nummer FROM chinese WHERE teckenkod = ?"), {form});
        bool ok = false;
        const int n = number.toInt(&ok);
        if (ok && number.isValid())
            list.append(QChar(fromSigned16(n)));
    }
    return {list.toDecimalText(), list.toText()};
}

bool save(Database &wordDatabase, const QString &table, Database &characters, QStringList &infoCodes,
          bool simplified, const QString &pinyin, const QString &translations)
{
    const Word word = wordOf(characters, infoCodes, simplified);
    infoCodes.clear();
    if (word.codes.isEmpty() || !isPlainTableName(table) || !wordDatabase.tableExists(table))
        return false;
    const QStringList present = wordDatabase.columns(table);
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("Chinese"), word.codes},
        {QStringLiteral("Pinyin"), pinyin},
        {QStringLiteral("Translations"), translations},
        {QStringLiteral("ChineseChars"), word.chars},
    };
    QStringList names;
    QStringList marks;
    QVariantList bound;
    for (const auto &[column, value] : values) {
        for (const QString &name : present) {
            if (name.compare(column, Qt::CaseInsensitive) == 0) {
                names.append(quoteIdentifier(name));
                marks.append(QStringLiteral("?"));
                bound.append(value);
                break;
            }
        }
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return wordDatabase.exec(sql, bound);
}

} // namespace brivola::StudyListSaver
