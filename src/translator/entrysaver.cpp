#include "translator/entrysaver.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "dictionary/studylistsaver.h"
#include "input/clipboardpaste.h"
#include "input/pinyintrans.h"
#include "translator/translatortexts.h"

namespace brivola::EntrySaver {

Entry entryOf(const CharacterStrip &strip, const QString &pinyin, const QString &translations)
{
    Entry e;
    for (const StripCell &cell : strip.cells()) {
        if (cell.marked && cell.charNumber.isEmpty() && cell.text.size() == 2 && cell.text.at(0).isHighSurrogate()) {
            // A character outside the BMP has no number of its own: the list keeps its two code units.
            e.chinese += CharCodeList::fromText(cell.text).toDecimalText();
            e.chineseChars += cell.text;
            continue;
        }
        if (!cell.marked || cell.charNumber.isEmpty())
            continue;
        bool ok = false;
        const int number = cell.charNumber.toInt(&ok);
        if (!ok)
            continue;
        e.chinese += cell.charNumber + QLatin1Char(':');
        e.chineseChars += QChar(fromSigned16(number));
    }
    // Stored as the lists store pinyin: a letter followed by its tone mark (ü one letter).
    e.pinyin = ClipboardPaste::pinyinFromText(PinyinTrans(pinyin));
    if (translations.startsWith(QLatin1Char(',')))
        e.translations = translations.mid(1);
    else if (translations.startsWith(QLatin1String(" ,")))
        e.translations = translations.mid(2);
    else
        e.translations = translations;
    e.translations = StudyListSaver::fitMeanings(e.translations, StudyListSaver::ColumnLimit, &e.meaningsCut);
    return e;
}

Result save(Database &db, const QString &table, const Entry &entry, QString *error)
{
    if (entry.chinese.isEmpty())
        return Result::NothingMarked;
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return Result::Failed;
    };
    if (!db.isOpen())
        return fail(db.error());
    if (!isPlainTableName(table) || !db.tableExists(table))
        return fail(QString::fromUtf8(translatortexts::NoListTable));
    Transaction tx(db);
    if (!tx.active())
        return fail(db.error());
    const bool ok = db.exec(QStringLiteral("INSERT INTO %1 (Chinese, ChineseChars, Pinyin, Translations) VALUES (?, ?, ?, ?)")
                                .arg(quoteIdentifier(table)),
                            {entry.chinese, entry.chineseChars, entry.pinyin, entry.translations});
    if (!ok || !tx.commit())
        return fail(db.error());
    // The main window (and the list editor) show the current list's words and piles: the new
    // word shows there at once, not only after the list is chosen again.
    if (table.compare(shared().CurrentList, Qt::CaseInsensitive) == 0)
        SharedState::currentListChanged();
    return Result::Saved;
}

} // namespace brivola::EntrySaver
