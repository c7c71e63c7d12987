/*
 * Fits the shared entry window to measure-word examples: the number box is seeded with a measure
 * word's id, and store turns the boxes into one example for the database. After a successful
 * store, afterSave emits the signal on which the measure-word viewer reads its examples again.
 */
#include "texts/ui/exampleentrywindow.h"

#include "common/worddatabase.h"
#include "texts/dialoguestore.h"
#include "texts/measurewords.h"

#include <QCloseEvent>
#include <QLineEdit>

namespace brivola {

ExampleEntryWindow::ExampleEntryWindow(QWidget *parent)
    : EntryWindowBase(EntryPasteStyle::Line, NumberCaption, QStringLiteral("frmmeasureword.rtf"), parent)
{
    setObjectName(QStringLiteral("frmmeasureword"));
    setAttribute(Qt::WA_DeleteOnClose); // opened anew each time
}

void ExampleEntryWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}

void ExampleEntryWindow::setMeasureWord(qint64 id)
{
    m_startNumber = QString::number(id);
    numberBox()->setText(m_startNumber);
}

void ExampleEntryWindow::afterSave(bool stored)
{
    if (stored)
        emit exampleSaved();
}

EntryWindowBase::Stored ExampleEntryWindow::store()
{
    ExampleToSave example;
    example.mid = numberBox()->text();
    example.codes = codesInBox();
    example.pinyin = pinyinLine()->text();
    example.meaning = translationLine()->text();
    Database db;
    QString error;
    // Failing to open the database ends the save here, with the error text joined to the message.
    if (!WordDatabase::open(db, &error))
        return {false, MeasureWordTexts::NotSaved + error};
    const EntrySaveResult result = MeasureWords::saveExample(db, example);
    return {result.saved, result.message};
}

} // namespace brivola
