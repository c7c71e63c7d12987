#include "texts/clickedword.h"

#include "common/charcodelist.h"
#include "common/commontexts.h"
#include "common/listkinds.h"
#include "dictionary/studylistsaver.h"
#include "texts/annotationtexts.h"
#include "translator/entrysaver.h"

namespace brivola::ClickedWord {

namespace {

// A list the word may go to: a table with the study columns that the catalogue does not put
// among the dialogue, text or radical lists, and not the measure words.
bool isStudyList(Database &lists, const QString &list)
{
    if (list.compare(QLatin1String("Measure_words"), Qt::CaseInsensitive) == 0)
        return false;
    const QStringList present = lists.columns(list);
    for (const char *column : {"Chinese", "ChineseChars", "Pinyin", "Translations"})
        if (!present.contains(QString::fromLatin1(column), Qt::CaseInsensitive))
            return false;
    if (auto q = lists.query(QStringLiteral("SELECT categoryname FROM categories WHERE listname = ?"), {list}))
        while (q->next())
            if (!ListKinds::isStudyCategory(q->value(0).toString()))
                return false;
    return true;
}

Outcome failed(const QString &list, const QString &why)
{
    return {Outcome::Status::Failed, QString::fromUtf8(annotationtexts::EntryNotSaved).arg(list, why)};
}

} // namespace

QString charactersOf(const QString &fragment)
{
    QStringView codes(fragment);
    if (const qsizetype hash = codes.indexOf(u'#'); hash >= 0)
        codes = codes.left(hash);
    QString out;
    const QList<QStringView> pieces = codes.split(u':');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QStringView piece = pieces.at(i).trimmed();
        bool ok = false;
        const uint value = piece.toUInt(&ok, 16);
        if (ok && !piece.isEmpty() && value > 0 && value <= 0xFFFF)
            out += QChar(char16_t(value));
    }
    return out;
}

QStringList studyLists(Database &lists)
{
    QStringList out;
    if (!lists.isOpen())
        return out;
    if (auto q = lists.query(QStringLiteral(
            "SELECT listname FROM categories WHERE lower(categoryname) NOT IN ('dialogues', 'radicals', 'texts') "
            "AND lower(listname) <> 'measure_words' AND listname <> '@' ORDER BY rowid")))
        while (q->next())
            out << q->value(0).toString();
    return out;
}

namespace {
// The entries the page tells for its first word written as `characters`, the one it shows first
// first; empty when it has none.
QList<int> entriesOnPage(TextAnnotator &annotator, const QString &characters, const Page &page)
{
    if (page.text.isEmpty() || page.window <= 0)
        return {};
    for (const AnnotationStep &step : annotator.steps(page.text, page.form, page.window))
        if (step.kind == AnnotationStep::Kind::Word && step.entry >= 0 && step.display == characters)
            return step.told.isEmpty() ? QList<int>{step.entry} : step.told;
    return {};
}
} // namespace

Row lookUp(AnnotationLookup &lookup, const QString &characters, CharacterForm form, const Page &page)
{
    Row row;
    row.chineseChars = characters;
    row.chinese = CharCodeList::fromText(characters).toDecimalText();
    TextAnnotator annotator(lookup);
    QList<int> ids = entriesOnPage(annotator, characters, page);
    if (ids.isEmpty()) {
        // The characters as one word of a page: the entries the page tells for them.
        const QList<AnnotationStep> steps = annotator.steps(characters, form, int(characters.toUcs4().size()));
        if (steps.size() == 1 && steps.first().kind == AnnotationStep::Kind::Word && steps.first().entry >= 0)
            ids = steps.first().told.isEmpty() ? QList<int>{steps.first().entry} : steps.first().told;
    }
    if (ids.isEmpty())
        return row;
    // The reading of the entry shown first, the meanings of every entry told with it.
    row.pinyin = lookup.word(ids.first()).markedPinyin;
    for (int id : std::as_const(ids))
        for (const QString &meaning : lookup.word(id).meanings)
            if (!row.meanings.contains(meaning)) {
                row.meanings.append(meaning);
                row.translations += meaning + QLatin1Char(',');
            }
    return row;
}

Outcome save(AnnotationLookup &lookup, Database &lists, const QString &fragment, CharacterForm form, const QString &list,
             const Page &page)
{
    const QString characters = charactersOf(fragment);
    if (characters.isEmpty())
        return {};
    if (!lists.isOpen())
        return failed(list, lists.error());
    if (!isPlainTableName(list) || !lists.tableExists(list))
        return failed(list, QString::fromUtf8(annotationtexts::NoSuchList));
    if (!isStudyList(lists, list))
        return {Outcome::Status::Failed, QString::fromUtf8(texts::NotStudyList)};
    const Row row = lookUp(lookup, characters, form, page);
    // Meanings longer than a list keeps are cut after the last one that fits, as everywhere else.
    bool cut = false;
    const QString translations =
        StudyListSaver::fitMeanings(row.meanings, QStringLiteral(","), StudyListSaver::ColumnLimit, &cut);
    QString error;
    const EntrySaver::Entry entry{row.chinese, row.chineseChars, row.pinyin, translations};
    if (EntrySaver::save(lists, list, entry, &error) != EntrySaver::Result::Saved)
        return failed(list, error);
    QString message = QString::fromUtf8(annotationtexts::EntrySaved) + list;
    if (cut)
        message += QStringLiteral("\n\n") + StudyListSaver::Texts::MeaningsCut;
    return {Outcome::Status::Saved, message};
}

} // namespace brivola::ClickedWord
