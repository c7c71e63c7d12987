#include "texts/ui/exampleentrywindow.h"

#include "common/worddatabase.h"
#include "texts/dialoguestore.h"
#include "texts/measurewords.h"

#include <QCloseEvent>
#include <QLineEdit>

namespace brivola {

ExampleEntryWindow::ExampleEntryWindow(QWidget *parent)
    : LineEntryWindow(NumberCaption, QStringLiteral("frmmeasureword.rtf"), parent)
{
    setObjectName(QStringLiteral("frmmeasureword"));
}

void ExampleEntryWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}

EntrySaveResult ExampleEntryWindow::store()
{
    ExampleToSave example;
    example.mid = numberBox()->text();
    example.codes = codes();
    example.pinyin = pinyinLine()->text();
    example.meaning = translationLine()->text();
    Database db;
    QString error;
    if (!WordDatabase::open(db, &error)) {
        EntrySaveResult result;
        result.message = MeasureWordTexts::NotSaved + error;
        return result;
    }
    return MeasureWords::saveExample(db, example);
}

} // namespace brivola
