#include "study/ui/characterstudywindow.h"

#include "common/compoundsviewer.h"
#include "common/sharedstate.h"
#include "common/ui/htmlview.h"
#include "common/ui/windowregistry.h"
#include "common/worddatabase.h"
#include "dictionary/referencedatabases.h"
#include "platform/messages.h"
#include "platform/randomsource.h"
#include "strokes/strokeorderpage.h"

#include "hyperlink.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace brivola {

CharacterStudyWindow::CharacterStudyWindow(QWidget *parent)
    : StudyWindow(QStringLiteral("FrmView"), QString::fromLatin1(CharacterStudyTexts::Caption),
                  QString::fromLatin1(CharacterStudyTexts::HelpFile), parent),
      m_speaker(this)
{
    using namespace CharacterStudyTexts;
    setClientSize(15000, 7700);
    setBackgroundPicture(QStringLiteral("background.jpg"));
    QWidget *a = area();

    // The caption above the page is the link to the stroke-order pop-up.
    m_strokeLink = new HyperLink(QString::fromLatin1(StrokeOrder), QFont(QStringLiteral("Arial"), 9, QFont::Bold), a);
    m_strokeLink->setObjectName(QStringLiteral("lblStrokes"));
    m_strokeLink->setHyperLink(QString());
    m_strokeLink->move(px(120 + 5250 / 2) - m_strokeLink->width() / 2, px(120));
    m_browser = new HtmlView(a);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setGeometry(twipRect(120, 420, 5250, 5800));

    m_chinese = captionedBox("txtChinese", Character, twipRect(5520, 420, 3600, 2700), 99);
    m_pinyin = captionedBox("txtPinyin", Pinyin, twipRect(5520, 3540, 3600, 500), 14);
    const QRect translationPlace = twipRect(5520, 4440, 3600, 1780);
    captionAbove(Translation, translationPlace);
    m_translation = new QTextEdit(a);
    m_translation->setObjectName(QStringLiteral("txtTranslation"));
    m_translation->setGeometry(translationPlace);
    m_translation->setReadOnly(true);

    m_radical[0] = captionedBox("txtRad1", Radical, twipRect(9240, 420, 1800, 1200), 48);
    m_radical[1] = captionedBox("txtrad2", AlternativeForm1, twipRect(11160, 420, 1800, 1200), 48);
    m_radical[2] = captionedBox("Txtrad3", AlternativeForm2, twipRect(13080, 420, 1800, 1200), 48);
    m_radicalMeaning = captionedBox("txtradtext", RadicalMeaning, twipRect(9240, 2040, 5640, 420));
    m_radicalNumber = captionedBox("TxtRadNr", RadicalNumber, twipRect(9240, 2880, 2760, 420));
    m_strokes = captionedBox("Txtstrokes", Strokes, twipRect(12120, 2880, 2760, 420));
    m_additionalStrokes = captionedBox("txtrest", AdditionalStrokes, twipRect(9240, 3720, 2760, 420));

    auto *nextButton = pictureButton(QString::fromLatin1(Next), QString(), twipRect(120, 6420, 1200, 600));
    nextButton->setObjectName(QStringLiteral("cmd6"));
    auto *compounds = pictureButton(QString::fromLatin1(ViewCompounds), QString(), twipRect(1440, 6420, 1560, 600));
    compounds->setObjectName(QStringLiteral("CMD5"));
    auto *listenButton = pictureButton(QString::fromLatin1(Listen), QString(), twipRect(3120, 6420, 1200, 600));
    listenButton->setObjectName(QStringLiteral("PListen"));
    m_normalOrder = new QRadioButton(QString::fromLatin1(NormalOrder), a);
    m_normalOrder->setObjectName(QStringLiteral("RVersion0"));
    m_normalOrder->setGeometry(twipRect(120, 7140, 1800, 300));
    m_randomOrder = new QRadioButton(QString::fromLatin1(RandomOrder), a);
    m_randomOrder->setObjectName(QStringLiteral("RVersion1"));
    m_randomOrder->setGeometry(twipRect(1980, 7140, 1800, 300));
    m_normalOrder->setChecked(true);
    m_status = makeStatusLine(twipRect(9240, 4440, 5640, 600));
    addReturnAndHelp();

    connect(nextButton, &QPushButton::clicked, this, &CharacterStudyWindow::next);
    connect(compounds, &QPushButton::clicked, this, &CharacterStudyWindow::viewCompounds);
    connect(listenButton, &QPushButton::clicked, this, &CharacterStudyWindow::listen);
    connect(m_strokeLink, &HyperLink::Click, this, &CharacterStudyWindow::showStrokeOrder);
    connect(m_normalOrder, &QRadioButton::clicked, this, [this] {
        if (m_study)
            m_study->setRandomOrder(false);
    });
    connect(m_randomOrder, &QRadioButton::clicked, this, [this] {
        if (m_study)
            m_study->setRandomOrder(true);
    });
}

CharacterStudyWindow::~CharacterStudyWindow() = default;

void CharacterStudyWindow::load()
{
    using Kind = ReferenceDatabases::Kind;
    clearCard();
    m_normalOrder->setChecked(true);
    m_pinyin->setFont(QFont(QString::fromLatin1(CardChineseFont), 14));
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

void CharacterStudyWindow::closing()
{
    m_study.reset();
    m_list.close();
    m_characters.close();
    m_radicals.close();
}

void CharacterStudyWindow::clearCard()
{
    for (QLineEdit *b : {m_chinese, m_pinyin, m_radical[0], m_radical[1], m_radical[2], m_radicalMeaning, m_radicalNumber,
                         m_strokes, m_additionalStrokes})
        b->clear();
    m_translation->clear();
    m_browser->setHtml(QString());
    m_status->clear();
}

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
    const auto number = m_study ? m_study->cardCharacter() : std::nullopt;
    if (!number)
        return;
    const QString key = QString::fromLatin1(CompoundsViewerKey);
    if (auto *viewer = dynamic_cast<CompoundsViewer *>(WindowRegistry::get(key))) {
        viewer->GetCompounds(*number);
        WindowRegistry::show(key);
    }
}

void CharacterStudyWindow::listen() { m_speaker.speak(m_chinese->text()); }

void CharacterStudyWindow::showStrokeOrder()
{
    const auto number = m_study ? m_study->cardCharacter() : std::nullopt;
    if (!number)
        return;
    StrokeOrderPage::report(StrokeOrderPage::Writehtml2(QString::number(*number) + QLatin1Char(':')));
    WindowRegistry::show(QString::fromLatin1(StrokeOrderPage::PopupWindow));
}

} // namespace brivola
