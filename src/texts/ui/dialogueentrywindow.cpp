#include "texts/ui/dialogueentrywindow.h"

#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "texts/dialoguestore.h"

#include <QLineEdit>
#include <QTextEdit>

namespace brivola {

DialogueEntryWindow::DialogueEntryWindow(QWidget *parent)
    : LineEntryWindow(QStringLiteral("Person"), QStringLiteral("frmdialog.rtf"), parent)
{
    setObjectName(QStringLiteral("Frmdialog"));
}

void DialogueEntryWindow::showEvent(QShowEvent *event)
{
    setWindowTitle(CaptionPrefix + shared().CurrentList);
    LineEntryWindow::showEvent(event);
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
    loadLine(row->chinese.toString(), row->pinyin, row->translations, row->person.toString());
}

EntrySaveResult DialogueEntryWindow::store()
{
    DialogueLineToSave line;
    line.list = shared().CurrentList;
    line.codes = codes();
    line.pinyin = pinyinLine()->text();
    line.translations = translationLine()->text();
    line.person = numberBox()->text();
    line.replaceId = m_editedRowId;
    Database db;
    QString error;
    EntrySaveResult result;
    if (!WordDatabase::open(db, &error)) {
        result.message = DialogueTexts::NotSaved + error;
        return result;
    }
    result = DialogueStore(db).save(line);
    if (result.saved)
        m_editedRowId.reset();
    return result;
}

} // namespace brivola
