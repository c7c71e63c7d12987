/*
 * Fits the general entry window to dialogue lines: EditRow() fills its fields from a stored row,
 * and store() gathers the fields into a line and saves it through DialogueStore. m_editedRowId
 * links the two, since the id set on loading goes back to the store as the row to replace. The
 * list is read from the shared state at each step and not kept here.
 */
#include "texts/ui/dialogueentrywindow.h"

#include "common/charcodelist.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "texts/dialoguestore.h"

#include <QLineEdit>

namespace brivola {

DialogueEntryWindow::DialogueEntryWindow(QWidget *parent)
    : EntryWindowBase(EntryPasteStyle::Line, QStringLiteral("Person"), QStringLiteral("frmdialog.rtf"), parent)
{
    setObjectName(QStringLiteral("Frmdialog"));
    setAttribute(Qt::WA_DeleteOnClose); // opened anew each time
}

// The title is set at showing, so it names the list that is current at that moment.
void DialogueEntryWindow::showEvent(QShowEvent *event)
{
    setWindowTitle(CaptionPrefix + shared().CurrentList);
    EntryWindowBase::showEvent(event);
}

void DialogueEntryWindow::EditRow(qint64 rowId)
{
    m_editedRowId = rowId;
    Database db;
    if (!WordDatabase::open(db))
        return;
    const auto row = DialogueStore(db).row(shared().CurrentList, rowId);
    if (!row)
        return;
    QString chars;
    QStringList codes;
    // The characters are stored as codes joined by ":". Empty pieces and pieces that do not parse
    // are skipped in both results, so chars and codes stay equally long and in the same order.
    for (const QString &piece : row->chinese.toString().split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (const auto unit = CharCode::parseCode(piece)) {
            chars += QChar(*unit);
            codes << piece.trimmed();
        }
    loadEntry(chars, codes, row->pinyin, row->translations, row->person.toString());
}

EntryWindowBase::Stored DialogueEntryWindow::store()
{
    DialogueLineToSave line;
    line.list = shared().CurrentList;
    line.codes = codesInBox();
    line.pinyin = pinyinLine()->text();
    line.translations = translationLine()->text();
    line.person = numberBox()->text();
    line.replaceId = m_editedRowId;
    Database db;
    QString error;
    // A failed open is returned as an unsaved result with the database's error added; no message
    // is shown from here.
    if (!WordDatabase::open(db, &error))
        return {false, DialogueTexts::NotSaved + error};
    const EntrySaveResult result = DialogueStore(db).save(line);
    return {result.saved, result.message};
}

} // namespace brivola
