#include "common/listkinds.h"

#include "common/commontexts.h"
#include "common/worddatabase.h"
#include "platform/database.h"

#include <algorithm>

namespace brivola::ListKinds {

namespace {
bool same(const QString &a, const char *b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// The learner's text of why a name cannot name a list or category.
QString problemText(const char *text) { return QString::fromUtf8(text); }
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

bool isStudyCategory(const QString &category) { return kindOf(category) == ListKind::Study; }
bool isDialogueCategory(const QString &category) { return kindOf(category) == ListKind::Dialogue; }

namespace {
// The lists of the catalogue (catalogue order, each once, without the "@" placeholder) whose
// category and name pass `keep`.
template <typename Keep>
QStringList listsWhere(Database &db, Keep keep)
{
    QStringList out;
    if (auto q = db.query(QStringLiteral("select categoryname, listname from categories order by categoryname, listname")))
        while (q->next()) {
            const QString list = q->value(1).toString();
            if (!list.trimmed().isEmpty() && list != QLatin1String("@") && !out.contains(list)
                && keep(q->value(0).toString(), list))
                out << list;
        }
    return out;
}
} // namespace

QStringList catalogueLists(Database &db)
{
    return listsWhere(db, [](const QString &, const QString &) { return true; });
}

QStringList listsOfKind(Database &db, ListKind kind)
{
    return listsWhere(db, [kind](const QString &category, const QString &list) { return kindOf(category, list) == kind; });
}

bool isCompoundsTable(const QString &category, const QString &list)
{
    return same(category, "System") && list.trimmed().endsWith(CompoundsSuffix, Qt::CaseInsensitive);
}

QStringList countedStudyLists(Database &db)
{
    return listsWhere(db, [](const QString &category, const QString &list) {
        return kindOf(category, list) == ListKind::Study && !isCompoundsTable(category, list);
    });
}

QStringList listsWithPiles(Database &db)
{
    QStringList out = listsOfKind(db, ListKind::Study);
    for (const QString &list : listsOfKind(db, ListKind::Reserved))
        if (list.compare(QLatin1String("PileCombinations"), Qt::CaseInsensitive) == 0)
            out << list;
    return out;
}

QString newName(const QString &typed) { return typed.trimmed(); }

QString nameFormProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return problemText(texts::NameEmpty);
    if (name != name.trimmed())
        return problemText(texts::NameHasBlanksAround);
    if (name.size() > MaxTableNameLength)
        return problemText(texts::NameTooLong);
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return problemText(texts::NameSqlitePrefix);
    if (!isPlainTableName(name))
        return problemText(texts::NameBadCharacter);
    return QString();
}

QString newNameProblem(Database &db, const QString &name)
{
    if (const QString formProblem = nameFormProblem(name); !formProblem.isEmpty())
        return formProblem;
    for (const QStringList *reserved : {&WordDatabase::reservedLists(), &WordDatabase::reservedCategories()})
        if (reserved->contains(name, Qt::CaseInsensitive))
            return problemText(texts::NameReserved);
    if (nameTaken(db, name))
        return problemText(texts::NameTaken);
    return QString();
}

QString nameKey(const QString &name)
{
    return name.normalized(QString::NormalizationForm_D).toCaseFolded().normalized(QString::NormalizationForm_C);
}

bool nameTaken(Database &db, const QString &name)
{
    if (db.tableExists(name))
        return true;
    // The database folds the case of ASCII letters only: Ärzte and ärzte are compared here.
    const QString key = nameKey(name);
    const auto same = [&key](const QString &other) { return nameKey(other) == key; };
    const QStringList tables = db.tables();
    if (std::any_of(tables.cbegin(), tables.cend(), same))
        return true;
    if (auto q = db.query(QStringLiteral("select listname, categoryname from categories")))
        while (q->next())
            if (same(q->value(0).toString()) || same(q->value(1).toString()))
                return true;
    return false;
}

QString nameRefusal(const QString &name, const QString &problem)
{
    QString text = QString::fromUtf8(texts::NameNotAccepted) + QLatin1Char('\n');
    if (!problem.isEmpty())
        text += QString::fromUtf8(texts::NameRefusedBecause).arg(name, problem) + QLatin1Char('\n');
    const QStringList own = WordDatabase::reservedCategories() + WordDatabase::reservedLists();
    return text + QString::fromUtf8(texts::NamesAllowed).arg(own.join(QStringLiteral(", ")));
}

} // namespace brivola::ListKinds
