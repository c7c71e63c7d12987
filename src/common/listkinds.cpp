#include "common/listkinds.h"

#include "common/commontexts.h"
#include "common/worddatabase.h"
#include "platform/database.h"

#include <algorithm>

namespace brivola::ListKinds {

namespace {
bool same(const QString &a, const char *b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
} // namespace

ListKind kindOf(const QString &category, const QString &list)
{
    if (same(list, "Measure_words") || same(list, "PileCombinations") || same(list, "Categorylist"))
        return ListKind::Reserved;
    if (same(list, "Radicallist") || same(category, "Radicals"))
        return ListKind::Radical;
    if (same(category, "Dialogues"))
        return ListKind::Dialogue;
    if (same(category, "Texts"))
        return ListKind::Text;
    return ListKind::Study;
}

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

bool isStudyCategory(const QString &category) { return kindOf(category) == ListKind::Study; }
bool isDialogueCategory(const QString &category) { return kindOf(category) == ListKind::Dialogue; }

QStringList catalogueLists(Database &db)
{
    QStringList out;
    if (auto q = db.query(QStringLiteral("select listname from categories order by categoryname, listname")))
        while (q->next()) {
            const QString list = q->value(0).toString();
            if (!list.trimmed().isEmpty() && list != QLatin1String("@") && !out.contains(list))
                out << list;
        }
    return out;
}

QStringList listsOfKind(Database &db, ListKind kind)
{
    QStringList out;
    if (auto q = db.query(QStringLiteral("select categoryname, listname from categories order by categoryname, listname")))
        while (q->next()) {
            const QString list = q->value(1).toString();
            if (!list.trimmed().isEmpty() && list != QLatin1String("@") && !out.contains(list)
                && kindOf(q->value(0).toString(), list) == kind)
                out << list;
        }
    return out;
}

QStringList listsWithPiles(Database &db)
{
    QStringList out = listsOfKind(db, ListKind::Study);
    for (const QString &list : listsOfKind(db, ListKind::Reserved))
        if (list.compare(QLatin1String("PileCombinations"), Qt::CaseInsensitive) == 0)
            out << list;
    return out;
}

QString nameFormProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("the name is empty");
    if (name != name.trimmed())
        return QStringLiteral("the name starts or ends with a blank");
    if (!isPlainTableName(name))
        return QStringLiteral("the name holds a character that is not allowed or is too long");
    return QString();
}

QString newNameProblem(Database &db, const QString &name)
{
    if (const QString problem = nameFormProblem(name); !problem.isEmpty())
        return problem;
    for (const QStringList *reserved : {&WordDatabase::reservedLists(), &WordDatabase::reservedCategories()})
        if (reserved->contains(name, Qt::CaseInsensitive))
            return QStringLiteral("the name is reserved");
    if (nameTaken(db, name))
        return QStringLiteral("a table, list or category of that name exists");
    return QString();
}

bool nameTaken(Database &db, const QString &name)
{
    if (db.tableExists(name))
        return true;
    // The database folds the case of ASCII letters only: Ärzte and ärzte are compared here.
    const QString folded = name.toCaseFolded();
    const auto same = [&folded](const QString &other) { return other.toCaseFolded() == folded; };
    const QStringList tables = db.tables();
    if (std::any_of(tables.cbegin(), tables.cend(), same))
        return true;
    if (auto q = db.query(QStringLiteral("select listname, categoryname from categories")))
        while (q->next())
            if (same(q->value(0).toString()) || same(q->value(1).toString()))
                return true;
    return false;
}

QString nameRefusal()
{
    return QString::fromUtf8(texts::NameNotAccepted) + QLatin1Char('\n') + QString::fromUtf8(texts::NamesAllowed);
}

} // namespace brivola::ListKinds
