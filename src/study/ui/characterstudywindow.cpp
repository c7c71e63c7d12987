/*
 * Builds the study card window and serves as the front end of a CharacterStudy, which picks the
 * cards and has them drawn through showCard and showStatus. load opens the word list and two
 * reference databases, creates m_study over them and opens the current list; closing takes this
 * down in the opposite order. m_study is therefore null before load and after closing, and the
 * handlers that use it test for that first. The layout is computed from measured captions and
 * boxes, so the constructor has to create the boxes from top to bottom.
 */
#include "study/ui/characterstudywindow.h"

#include "common/compoundsviewer.h"
#include "common/sharedstate.h"
#include "common/ui/htmlview.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "common/referencedatabases.h"
#include "platform/messages.h"
#include "platform/randomsource.h"
#include "strokes/strokeorderpage.h"

#include "hyperlink.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

namespace brivola {

CharacterStudyWindow::CharacterStudyWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("FrmView"), QString::fromLatin1(CharacterStudyTexts::Caption),
                  QString::fromLatin1(CharacterStudyTexts::HelpFile), parent),
      m_speaker(this)
{
    using namespace CharacterStudyTexts;
    useDesktopFontSize();
    QWidget *a = area();

    // The caption above the page is the link to the stroke-order pop-up.
    m_strokeLink = new HyperLink(QString::fromLatin1(StrokeOrder), QFont(QStringLiteral("Arial"), 9, QFont::Bold), a);
    m_strokeLink->setObjectName(QStringLiteral("lblStrokes"));
    // The link carries no target of its own; a click reaches showStrokeOrder through the Click
    // signal connected below.
    m_strokeLink->setHyperLink(QString());
    // Centres the link over the page: the page starts at 120 and is 5250 wide, so its middle is
    // 120 + 2625 = 2745 design units, less half the link's own width in pixels.
    m_strokeLink->move(px(120 + 5250 / 2) - m_strokeLink->width() / 2, px(120));
    m_browser = new HtmlView(a);
    m_browser->setObjectName(QStringLiteral("Browser"));

    // Each box stands below the one above it and its caption; a box whose large characters need
    // more room than designed moves the ones below it down.
    const int top = px(420);
    // QRect::bottom() is the last row inside the box, so + 1 gives the first free row, and px(420)
    // leaves room for the next caption. A box at row 28 that is 180 high has its bottom at 207, so
    // the next one starts at 208 plus that room.
    auto below = [](const QWidget *box) { return box->geometry().bottom() + 1 + px(420); };
    const int middle = px(5520);
    const int middleWidth = px(3600);
    m_chinese = captionedBox("txtChinese", Character, QRect(middle, top, middleWidth, px(2700)), 99);
    m_pinyin = captionedBox("txtPinyin", Pinyin, QRect(middle, below(m_chinese), middleWidth, px(500)), 14);
    // The caption can be placed now, but the box under it gets its geometry further down, once the
    // lowest edge of the radical's column is known.
    const int translationTop = below(m_pinyin);
    captionAbove(Translation, QRect(middle, translationTop, middleWidth, px(1780)));
    m_translation = new QTextEdit(a);
    m_translation->setObjectName(QStringLiteral("txtTranslation"));
    m_translation->setReadOnly(true);

    // The radical's boxes: three columns as wide as their captions need, the boxes below them in
    // halves of the same width.
    const int gap = px(120);
    const int left = px(9240);
    const int column = captionWidth({Radical, AlternativeForm1, AlternativeForm2}, px(1800));
    // With columns of 120 pixels and a gap of 8, block is 376 and half is 184, so two halves and
    // their gap fill the same 376. With columns of 121 the division rounds down: block is 379, and
    // the halves end one pixel short of it.
    const int block = 3 * column + 2 * gap;
    const int half = (block - gap) / 2;
    m_radical[0] = captionedBox("txtRad1", Radical, QRect(left, top, column, px(1200)), 48);
    m_radical[1] = captionedBox("txtrad2", AlternativeForm1, QRect(left + column + gap, top, column, px(1200)), 48);
    m_radical[2] = captionedBox("Txtrad3", AlternativeForm2, QRect(left + 2 * (column + gap), top, column, px(1200)), 48);
    m_radicalMeaning = captionedBox("txtradtext", RadicalMeaning, QRect(left, below(m_radical[0]), block, px(420)));
    // Number and stroke count both hang below the meaning, which puts them on one row; the
    // additional strokes then hang below the number.
    m_radicalNumber = captionedBox("TxtRadNr", RadicalNumber, QRect(left, below(m_radicalMeaning), half, px(420)));
    m_strokes = captionedBox("Txtstrokes", Strokes, QRect(left + half + gap, below(m_radicalMeaning), half, px(420)));
    m_additionalStrokes = captionedBox("txtrest", AdditionalStrokes, QRect(left, below(m_radicalNumber), half, px(420)));
    m_status = makeStatusLine(QRect(left, m_additionalStrokes->geometry().bottom() + 1 + px(300), block, px(600)));

    // The page and the meanings reach down to the lowest box of the card.
    const int bottom = std::max({top + px(5800), translationTop + px(1780), m_status->geometry().bottom() + 1});
    m_browser->setGeometry(px(120), top, px(5250), bottom - top);
    m_translation->setGeometry(middle, translationTop, middleWidth, bottom - translationTop);

    const int buttonTop = bottom + px(195);
    auto *nextButton = pictureButton(QString::fromLatin1(Next), QString(), QRect(px(120), buttonTop, px(1200), px(600)));
    nextButton->setObjectName(QStringLiteral("cmd6"));
    auto *compounds = pictureButton(QString::fromLatin1(ViewCompounds), QString(), QRect(px(1440), buttonTop, px(1560), px(600)));
    compounds->setObjectName(QStringLiteral("CMD5"));
    auto *listenButton = pictureButton(QString::fromLatin1(Listen), QString(), QRect(px(3120), buttonTop, px(1200), px(600)));
    listenButton->setObjectName(QStringLiteral("PListen"));
    const int optionTop = buttonTop + px(720);
    m_normalOrder = new QRadioButton(QString::fromLatin1(NormalOrder), a);
    m_normalOrder->setObjectName(QStringLiteral("RVersion0"));
    m_normalOrder->setGeometry(px(120), optionTop, px(1800), px(300));
    m_randomOrder = new QRadioButton(QString::fromLatin1(RandomOrder), a);
    m_randomOrder->setObjectName(QStringLiteral("RVersion1"));
    m_randomOrder->setGeometry(px(1980), optionTop, px(1800), px(300));
    m_normalOrder->setChecked(true);
    // setClientSize takes units of a fifteenth of a pixel, while the values here are already
    // pixels, hence the factor 15.
    setClientSize((left + block + gap) * 15, (optionTop + px(560)) * 15);
    setBackgroundPicture(QStringLiteral("background.jpg"), PictureFill::Stretch);
    addReturnAndHelp();

    connect(nextButton, &QPushButton::clicked, this, &CharacterStudyWindow::next);
    connect(compounds, &QPushButton::clicked, this, &CharacterStudyWindow::viewCompounds);
    connect(listenButton, &QPushButton::clicked, this, &CharacterStudyWindow::listen);
    connect(m_strokeLink, &HyperLink::Click, this, &CharacterStudyWindow::showStrokeOrder);
    // clicked is emitted for the user's choice but not by setChecked, so the resets in the
    // constructor and in load do not call the study.
    connect(m_normalOrder, &QRadioButton::clicked, this, [this] {
        if (m_study)
            m_study->setRandomOrder(false);
    });
    connect(m_randomOrder, &QRadioButton::clicked, this, [this] {
        if (m_study)
            m_study->setRandomOrder(true);
    });
}

// Members are destroyed in reverse order of declaration, so m_study goes before the speaker and
// the three databases it was given.
CharacterStudyWindow::~CharacterStudyWindow() = default;

// Clears the card before opening the study, because open may already put a card or a status on the
// window and a later clear would wipe it. A database that fails to open is reported in a message
// and does not stop the load: the study is still created and opened.
void CharacterStudyWindow::load()
{
    using Kind = ReferenceDatabases::Kind;
    clearCard();
    m_normalOrder->setChecked(true);
    m_pinyin->setFont(cardFont(14));
    QString error;
    if (!WordDatabase::open(m_list, &error))
        Messages::show(error);
    if (!ReferenceDatabases::open(m_characters, Kind::Characters, &error))
        Messages::show(error);
    if (!ReferenceDatabases::open(m_radicals, Kind::Radicals, &error))
        Messages::show(error);
    m_study = std::make_unique<CharacterStudy>(*this, RandomSource::instance());
    m_study->open(m_list, m_characters, m_radicals, shared().CurrentList);
    // Without a voice the window goes on silent.
    m_speaker.init();
}

// The study was given the databases, so it goes first. The reset also leaves m_study null, which
// turns Next, View compounds and the stroke link into no-ops.
void CharacterStudyWindow::closing()
{
    m_study.reset();
    m_list.close();
    m_characters.close();
    m_radicals.close();
}

// Also empties the page and the status line, so nothing of the previous card stays behind when the
// next one has no page or no radical.
void CharacterStudyWindow::clearCard()
{
    for (QLineEdit *b : {m_chinese, m_pinyin, m_radical[0], m_radical[1], m_radical[2], m_radicalMeaning, m_radicalNumber,
                         m_strokes, m_additionalStrokes})
        b->clear();
    m_translation->clear();
    m_browser->setHtml(QString());
    m_status->clear();
}

// Since clearCard wipes the status line too, a status meant for this card has to be sent after
// showCard, not before it.
void CharacterStudyWindow::showCard(const CharacterCard &card, const QString &pagePath)
{
    clearCard();
    m_chinese->setText(card.character);
    m_pinyin->setText(card.pinyin);
    m_translation->setPlainText(card.meanings);
    m_radical[0]->setText(card.radical);
    m_radical[1]->setText(card.altForm1);
    m_radical[2]->setText(card.altForm2);
    m_radicalMeaning->setText(card.radicalMeaning);
    m_radicalNumber->setText(card.radicalNumber);
    m_strokes->setText(card.strokes);
    m_additionalStrokes->setText(card.additionalStrokes);
    // With an empty path the browser keeps the blank page that clearCard gave it.
    if (!pagePath.isEmpty())
        m_browser->navigate(pagePath);
}

void CharacterStudyWindow::showStatus(const QString &text) { m_status->setText(text); }

void CharacterStudyWindow::next()
{
    if (m_study)
        m_study->next();
}

void CharacterStudyWindow::viewCompounds()
{
    // A missing study and a study without a character both end up as an empty optional, so one
    // test covers the two cases.
    const auto number = m_study ? m_study->cardCharacter() : std::nullopt;
    if (!number)
        return;
    const QString key = QString::fromLatin1(CompoundsViewerKey);
    // The cast gives null when the registry returns no window or one of another type, and then the
    // click does nothing. The viewer is filled before it is shown.
    if (auto *viewer = dynamic_cast<CompoundsViewer *>(WindowRegistry::get(key))) {
        viewer->GetCompounds(*number);
        WindowRegistry::show(key);
    }
}

// Reads the text from the box and not from the study, so it needs no test of m_study and speaks
// what the card displays.
void CharacterStudyWindow::listen() { m_speaker.speak(m_chinese->text()); }

// Writes the page for the shown character first and then brings up the pop-up. Writehtml2 gets the
// number followed by a colon, so character 57 is passed as "57:".
void CharacterStudyWindow::showStrokeOrder()
{
    if (!m_study || !m_study->shown())
        return;
    StrokeOrderPage::report(StrokeOrderPage::Writehtml2(QString::number(m_study->shown()->number) + QLatin1Char(':')));
    WindowRegistry::show(QString::fromLatin1(StrokeOrderPage::PopupWindow));
}

} // namespace brivola
