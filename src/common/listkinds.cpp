#include "common/listkinds.h"

#include "platform/database.h"

namespace brivola::ListKinds {

QString gridColumns(const QString &list, const QString &category)
{
    if (list == QLatin1String("Measure_words"))
        return QStringLiteral("id,chinesechars,pinyin,translations");
    if (isStudyCategory(category))
        return QStringLiteral("id,chinesechars,pinyin,translations,category,testdate,correct,wrong");
    return QStringLiteral("*");
}

QString gridQuery(const QString &list, const QString &category)
{
    const QString verb = list == QLatin1String("Measure_words") ? QStringLiteral(" select ") : QStringLiteral(" Select ");
    return verb + gridColumns(list, category) + QStringLiteral(" from ") + quoteIdentifier(list);
}

bool isStudyCategory(const QString &category)
{
    return category != QLatin1String("Radicals") && category != QLatin1String("Dialogues")
           && category != QLatin1String("Texts");
}

bool isDialogueCategory(const QString &category) { return category == QLatin1String("Dialogues"); }

} // namespace brivola::ListKinds
