#include "common/listkinds.h"

#include "platform/database.h"

namespace brivola::ListKinds {

QString gridQuery(const QString &list, const QString &category)
{
    const QString table = quoteIdentifier(list);
    if (list == QLatin1String("Measure_words"))
        return QStringLiteral(" select id,chinesechars,pinyin,translations from ") + table;
    if (isStudyCategory(category))
        return QStringLiteral(" Select id,chinesechars,pinyin,translations,category,testdate,correct,wrong from ") + table;
    return QStringLiteral(" Select * from ") + table;
}

bool isStudyCategory(const QString &category)
{
    return category != QLatin1String("Radicals") && category != QLatin1String("Dialogues")
           && category != QLatin1String("Texts");
}

bool isDialogueCategory(const QString &category) { return category == QLatin1String("Dialogues"); }

} // namespace brivola::ListKinds
