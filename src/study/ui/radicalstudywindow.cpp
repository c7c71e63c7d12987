#include "study/ui/radicalstudywindow.h"

#include "common/worddatabase.h"
#include "study/characterstudy.h"
#include "dictionary/referencedatabases.h"
#include "platform/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace brivola {

RadicalStudyWindow::RadicalStudyWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("frmradicals"), QString::fromLatin1(RadicalStudyTexts::Caption),
                  QString::fromLatin1(CharacterStudyTexts::HelpFile), parent)
{
    using namespace CharacterStudyTexts;
    using RadicalStudyTexts::AlternativeForm3;
    using RadicalStudyTexts::CharacterExamples;
    using RadicalStudyTexts::Previous;
    setClientSize(8400, 9600);
    setBackgroundPicture(QStringLiteral("background.jpg"));
    QWidget *a = area();
    m_radical = captionedBox("txtChinese", CharacterStudyTexts::Radical, twipRect(120, 420, 2800, 2700), 99);
    m_altForms[0] = captionedBox("txtRad1", AlternativeForm1, twipRect(3060, 420, 1620, 1200), 48);
    m_altForms[1] = captionedBox("txtRad2", AlternativeForm2, twipRect(4800, 420, 1620, 1200), 48);
    m_altForms[2] = captionedBox("txtRad3", AlternativeForm3, twipRect(6540, 420, 1620, 1200), 48);
    m_pinyin = captionedBox("txtPinyin", Pinyin, twipRect(3060, 2040, 2460, 480), 14);
    m_pinyin->setFont(QFont(QStringLiteral("Arial Unicode MS"), 14));
    m_translation = captionedBox("txtTranslation", Translation, twipRect(5640, 2040, 2520, 480));
    m_number = captionedBox("TxtradNr", RadicalNumber, twipRect(3060, 2940, 2460, 420));
    m_strokes = captionedBox("TxtStrokes", Strokes, twipRect(5640, 2940, 2520, 420));
    const QRect examplesPlace = twipRect(120, 3840, 8040, 4680);
    captionAbove(CharacterExamples, examplesPlace);
    m_examples = new QTextEdit(a);
    m_examples->setObjectName(QStringLiteral("TxtChar"));
    m_examples->setGeometry(examplesPlace);
    m_examples->setReadOnly(true);
    m_examples->setFont(QFont(QString::fromLatin1(CardChineseFont), 18));
    m_examples->setTabStopDistance(px(900));

    m_previous = pictureButton(QString::fromLatin1(Previous), QString(), twipRect(120, 8760, 1200, 600));
    m_previous->setObjectName(QStringLiteral("CMD5"));
    m_next = pictureButton(QString::fromLatin1(Next), QString(), twipRect(1440, 8760, 1200, 600));
    m_next->setObjectName(QStringLiteral("cmd6"));
    m_status = makeStatusLine(twipRect(2760, 8760, 5400, 600));
    addReturnAndHelp();

    connect(m_previous, &QPushButton::clicked, this, &RadicalStudyWindow::previous);
    connect(m_next, &QPushButton::clicked, this, &RadicalStudyWindow::next);
}

void RadicalStudyWindow::load()
{
    QString error;
    if (!WordDatabase::open(m_words, &error))
        Messages::show(error);
    if (!ReferenceDatabases::open(m_characters, ReferenceDatabases::Kind::Characters, &error))
        Messages::show(error);
    m_study.open(m_words, m_characters);
    ShowRadical();
}

void RadicalStudyWindow::closing()
{
    m_study = RadicalStudy();
    m_words.close();
    m_characters.close();
}

void RadicalStudyWindow::previous()
{
    m_study.previous();
    ShowRadical();
}

void RadicalStudyWindow::next()
{
    m_study.next();
    ShowRadical();
}

void RadicalStudyWindow::ShowRadical()
{
    const RadicalView v = m_study.current();
    m_radical->setText(v.radical);
    for (int i = 0; i < 3; ++i)
        m_altForms[i]->setText(v.altForms[i]);
    m_pinyin->setText(v.pinyin);
    m_translation->setText(v.meaning);
    m_translation->setCursorPosition(0);
    m_number->setText(v.number);
    m_strokes->setText(v.strokes);
    m_examples->setPlainText(QString(v.examples).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_previous->setEnabled(m_study.canGoBack());
    m_next->setEnabled(m_study.canGoOn());
    m_status->setText(m_study.status());
}

} // namespace brivola
