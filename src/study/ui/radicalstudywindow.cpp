/*
 * Lays out a read-only window for one radical at a time and refills it from a RadicalStudy engine.
 * The constructor places the controls once; load opens two databases and hands them to the engine.
 * The two buttons only move the engine, and ShowRadical then copies its current view into the
 * boxes, so the position lives in the engine and not in the window.
 */
#include "study/ui/radicalstudywindow.h"

#include "common/worddatabase.h"
#include "study/characterstudy.h"
#include "common/referencedatabases.h"
#include "platform/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>

namespace brivola {

RadicalStudyWindow::RadicalStudyWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("frmradicals"), QString::fromLatin1(RadicalStudyTexts::Caption),
                  QString::fromLatin1(CharacterStudyTexts::HelpFile), parent)
{
    using namespace CharacterStudyTexts;
    using RadicalStudyTexts::AlternativeForm3;
    using RadicalStudyTexts::CharacterExamples;
    using RadicalStudyTexts::Previous;
    // Comes before the boxes are made: captionedBox measures their height from their font, which a
    // box without its own Chinese font inherits from the area.
    useDesktopFontSize();
    QWidget *a = area();
    // Each box stands below the one above it and its caption; a box whose large characters need
    // more room than designed moves the ones below it down.
    const int top = px(420);
    // QRect::bottom() is the last pixel row inside the box, so 1 is added to get the first row
    // below it; the px(420) then leaves room for the 300 twips of the next caption.
    auto below = [](const QWidget *box) { return box->geometry().bottom() + 1 + px(420); };
    m_radical = captionedBox("txtChinese", CharacterStudyTexts::Radical, QRect(px(120), top, px(2800), px(2700)), 99);
    // Beside the radical: three columns as wide as their captions need, the boxes below them in
    // halves of the same width.
    const int gap = px(120);
    const int left = px(3060);
    const int column = captionWidth({AlternativeForm1, AlternativeForm2, AlternativeForm3}, px(1620));
    const int block = 3 * column + 2 * gap;
    // With columns of 109 and gaps of 8 pixels, block is 343 and half is 167. The right-hand boxes
    // are placed from `right` backwards, so the odd pixel goes into the space between the halves
    // and the outer edges stay in line.
    const int half = (block - gap) / 2;
    const int right = left + block;
    static const char *const names[] = {"txtRad1", "txtRad2", "txtRad3"};
    static const char *const captions[] = {AlternativeForm1, AlternativeForm2, AlternativeForm3};
    for (int i = 0; i < 3; ++i)
        m_altForms[i] = captionedBox(names[i], captions[i], QRect(left + i * (column + gap), top, column, px(1200)), 48);
    m_pinyin = captionedBox("txtPinyin", Pinyin, QRect(left, below(m_altForms[0]), half, px(480)), 14);
    // The box height was already fixed from the card font at 14 points; this changes the font
    // without measuring again.
    m_pinyin->setFont(QFont(QStringLiteral("Arial Unicode MS"), 14));
    m_translation = captionedBox("txtTranslation", Translation, QRect(right - half, below(m_altForms[0]), half, px(480)));
    m_number = captionedBox("TxtradNr", RadicalNumber, QRect(left, below(m_pinyin), half, px(420)));
    m_strokes = captionedBox("TxtStrokes", Strokes, QRect(right - half, below(m_pinyin), half, px(420)));
    // The examples start below the lower of the two sides. m_strokes has the top, height and font
    // of m_number, so measuring one covers both.
    const int examplesTop = std::max(m_radical->geometry().bottom(), m_number->geometry().bottom()) + 1 + px(480);
    const QRect examplesPlace(px(120), examplesTop, right - px(120), px(4680));
    captionAbove(CharacterExamples, examplesPlace);
    m_examples = new QTextEdit(a);
    m_examples->setObjectName(QStringLiteral("TxtChar"));
    m_examples->setGeometry(examplesPlace);
    m_examples->setReadOnly(true);
    m_examples->setFont(cardFont(18));
    m_examples->setTabStopDistance(px(900));

    const int buttonTop = examplesPlace.bottom() + 1 + px(240);
    m_previous = pictureButton(QString::fromLatin1(Previous), QString(), QRect(px(120), buttonTop, px(1200), px(600)));
    m_previous->setObjectName(QStringLiteral("CMD5"));
    m_next = pictureButton(QString::fromLatin1(Next), QString(), QRect(px(1440), buttonTop, px(1200), px(600)));
    m_next->setObjectName(QStringLiteral("cmd6"));
    m_status = makeStatusLine(QRect(px(2760), buttonTop, right - px(2760), px(600)));
    // The layout above is summed in pixels but setClientSize takes twips, hence the factor 15.
    setClientSize((right + px(240)) * 15, (buttonTop + px(840)) * 15);
    setBackgroundPicture(QStringLiteral("background.jpg"), PictureFill::Stretch);
    addReturnAndHelp();

    connect(m_previous, &QPushButton::clicked, this, &RadicalStudyWindow::previous);
    connect(m_next, &QPushButton::clicked, this, &RadicalStudyWindow::next);
}

// A database that fails to open is reported and the load goes on to the next step.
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
    // The engine is replaced by an empty one first, so none that was opened on these databases
    // remains when they close.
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
    // The view is const and replace works in place, so a copy is changed; each CR LF pair becomes
    // the single newline of a QTextEdit line.
    m_examples->setPlainText(QString(v.examples).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_previous->setEnabled(m_study.canGoBack());
    m_next->setEnabled(m_study.canGoOn());
    m_status->setText(m_study.status());
}

} // namespace brivola
