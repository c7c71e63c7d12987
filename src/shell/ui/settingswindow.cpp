/*
 * Builds the settings window with computed geometry, fills it on show and stores its values on
 * close. The constructor only creates the controls; showing the window runs load, which reads the
 * form values and the shared voice settings, and closing it runs saveAndRelease. The m_loaded flag
 * ties the two together: a save needs a finished load, and it clears the flag so that the next
 * show loads afresh. Some controls act before the close: a mouse release on a slider updates the
 * shared rate or volume, the tips box stores its state, and the reset buttons run on the click.
 */
#include "shell/ui/settingswindow.h"
#include "common/ui/twips.h"

#include "shell/settingsform.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "shell/studylistreset.h"
#include "shell/tipsatstartup.h"
#include "common/ui/speechcontrols.h"
#include "common/ui/windowhabits.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace brivola {

const QString SettingsWindow::TestPhrase = QStringLiteral(u"\u4E2D\u56FD\u7F8E\u56FD");

namespace {

// The columns keep their places of the design (in twips); the rows follow from the fonts. The
// contents of a frame start below its caption, which stands above the frame's border here.
constexpr int FrameTop = 22;
// In pixels, like FrameTop: both are added to y directly, while the design's numbers pass through
// px() first.
constexpr int RowGap = 6;

// One step serves as page step and as tick spacing, so a page key moves the handle by one mark.
// Volume, 0 to 100 by 10, gets 11 marks; rate, -10 to 10 by 1, gets 21.
QSlider *slider(QWidget *parent, const QRect &place, int minimum, int maximum, int step, const QString &tip)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setGeometry(place);
    s->setRange(minimum, maximum);
    s->setPageStep(step);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(step);
    s->setToolTip(tip);
    return s;
}

// Returns the label so that the caller can give it another font; without that it inherits the font
// set on the client widget.
QLabel *label(QWidget *parent, const QString &text, const QRect &place, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(align);
    l->setWordWrap(true);
    return l;
}

// A push button whose caption wraps onto several lines, as the tool buttons need.
QPushButton *wrappingButton(QWidget *parent, const QString &text, const QRect &place)
{
    // QPushButton does not wrap its own text, so the button stays empty and a word-wrapping label
    // inside it shows the caption.
    auto *b = new QPushButton(parent);
    b->setGeometry(place);
    // With no text on the button itself, assistive tools would otherwise find no name for it.
    b->setAccessibleName(text);
    b->setToolTip(QString());
    auto *caption = new QLabel(text, b);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    // Mouse events over the words go to the button beneath, so the whole face reacts to a click.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(b);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(caption);
    return b;
}
} // namespace

SettingsWindow::SettingsWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral(" "));
    // CustomizeWindowHint switches off the default title bar set, leaving just the title and the
    // close box named here, with no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Owned by this window through Qt parentage, as are the widgets that build() creates, so the
    // destructor has nothing to release by hand.
    m_speech = new SpeechComponent(SpeechOptions::forWindow(QStringLiteral("Settings")), this);
    build();
}

SettingsWindow::~SettingsWindow() = default;

// Lays the rows out with a running y, because their heights depend on fonts and widget style. The
// order matters: the software frame is placed from the finished voice frame, the tools frame from
// the software frame, and the client size comes last from both.
void SettingsWindow::build()
{
    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Return"), this, [this] { ReturnToMain(this); });
    auto *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [] { ShowHelpFile(QStringLiteral("settings.rtf")); });

    auto *client = new QWidget(this);
    setCentralWidget(client);
    // The voice frame's labels keep their design font; everything else reads at the desktop's
    // normal size.
    client->setFont(designFont("MS Sans Serif", desktopPoints()));
    const QFont voiceLabels = designFont("MS Sans Serif", 8.25, true);
    // Must follow the setFont call above: the button, caption and tool heights are derived from
    // these metrics.
    const QFontMetrics text(client->font());

    // Voice settings
    m_voiceFrame = new QGroupBox(QStringLiteral("Voice settings"), client);
    m_voiceFrame->setObjectName(QStringLiteral("FrameVoice"));
    m_testVoiceButton = new QPushButton(QStringLiteral("Test voice"), m_voiceFrame);
    m_testVoiceButton->setObjectName(QStringLiteral("Command1"));
    m_testVoiceButton->setStyleSheet(QStringLiteral("background-color: #80ff80;"));
    const int buttonHeight = text.height() + 6;
    m_testVoiceButton->setGeometry(px(840), FrameTop - 2, px(2655), buttonHeight);
    connect(m_testVoiceButton, &QPushButton::clicked, this, &SettingsWindow::testVoice);

    m_voiceList = new QComboBox(m_voiceFrame);
    m_voiceList->setObjectName(QStringLiteral("VoiceCB"));
    m_audioOutputList = new QComboBox(m_voiceFrame);
    m_audioOutputList->setObjectName(QStringLiteral("AudioOutputCB"));
    const int comboHeight = std::max(px(315), m_voiceList->sizeHint().height());
    // QRect::bottom() is top + height - 1, hence the + 1. With text 16 pixels high the button is
    // 22 high and starts at 20, so its bottom is 41 and the next row starts at 41 + 1 + 6 = 48.
    int y = m_testVoiceButton->geometry().bottom() + 1 + RowGap;
    label(m_voiceFrame, QStringLiteral("Voice"), QRect(px(120), y, px(720), comboHeight), Qt::AlignLeft | Qt::AlignVCenter)
        ->setFont(voiceLabels);
    m_voiceList->setGeometry(px(840), y, px(2700), comboHeight);
    // "Audio Output" stands on two lines beside its list.
    const int audioLabelHeight = std::max(comboHeight, 2 * QFontMetrics(voiceLabels).height());
    // The offset is zero or negative, which centres a taller label on the list. With a list 24
    // high and a label 30 high, the label starts 3 pixels above y and ends at y + 27.
    label(m_voiceFrame, QStringLiteral("Audio Output"),
          QRect(px(3600), y + (comboHeight - audioLabelHeight) / 2, px(600), audioLabelHeight), Qt::AlignLeft | Qt::AlignVCenter)
        ->setFont(voiceLabels);
    // Wide enough for the words it shows when there is no output.
    m_audioOutputList->addItem(QString::fromLatin1(speechtexts::NoAudioOutput));
    // Measured while the list holds only the "no output" words; the list is then emptied so that
    // load() can fill it with the real outputs.
    const int audioWidth = std::max(px(2820), m_audioOutputList->sizeHint().width());
    m_audioOutputList->clear();
    m_audioOutputList->setGeometry(px(4200), y, audioWidth, comboHeight);
    // Adds half of both heights, which is where the centred label ends. For 24 and 30 that is y +
    // 27, plus the row gap.
    y += (comboHeight + audioLabelHeight) / 2 + RowGap;

    // A temporary slider gives the style's preferred height before the real sliders exist.
    const int sliderHeight = std::max(px(315), QSlider(Qt::Horizontal).sizeHint().height());
    label(m_voiceFrame, QStringLiteral("Rate"), QRect(px(120), y, px(720), sliderHeight), Qt::AlignLeft | Qt::AlignVCenter)
        ->setFont(voiceLabels);
    m_rateSlider = slider(m_voiceFrame, QRect(px(840), y, px(2700), sliderHeight), -10, 10, 1,
                          QStringLiteral("Changes voice playback rate"));
    m_rateSlider->setObjectName(QStringLiteral("RateSldr"));
    // eventFilter tells the sliders apart by pointer, so the member has to be set before the
    // filter is installed.
    m_rateSlider->installEventFilter(this);
    y += sliderHeight + RowGap;

    label(m_voiceFrame, QStringLiteral("Volume"), QRect(px(120), y, px(720), sliderHeight), Qt::AlignLeft | Qt::AlignVCenter)
        ->setFont(voiceLabels);
    m_volumeSlider = slider(m_voiceFrame, QRect(px(840), y, px(2700), sliderHeight), 0, 100, 10,
                            QStringLiteral("Changes voice playback volume"));
    m_volumeSlider->setObjectName(QStringLiteral("VolumeSldr"));
    m_volumeSlider->installEventFilter(this);
    y += sliderHeight + RowGap;

    // Kept for their looks: nothing reads them. Each stands at its design place unless the one
    // before it needs the room.
    m_asyncFlag = new QCheckBox(QStringLiteral("FlagsAsync"), m_voiceFrame);
    m_asyncFlag->setObjectName(QStringLiteral("chkSpFlagAync"));
    m_purgeFlag = new QCheckBox(QStringLiteral("PurgeBeforeSpeak"), m_voiceFrame);
    m_purgeFlag->setObjectName(QStringLiteral("chkSpFlagPurgeBeforeSpeak"));
    m_speakPunctuationFlag = new QCheckBox(QStringLiteral("NLPSpeakPunc"), m_voiceFrame);
    m_speakPunctuationFlag->setObjectName(QStringLiteral("chkSpFlagNLPSpeakPunc"));
    m_withSpaces = new QCheckBox(QStringLiteral("With spaces"), m_voiceFrame);
    m_withSpaces->setObjectName(QStringLiteral("Wspaces"));
    const std::pair<QCheckBox *, int> flags[] = {
        {m_asyncFlag, 240}, {m_purgeFlag, 1920}, {m_speakPunctuationFlag, 3720}, {m_withSpaces, 5400}};
    int flagsRight = 0;
    int flagHeight = 0;
    for (const auto &[box, left] : flags) {
        const QSize need = box->sizeHint();
        // Keeps 8 pixels between neighbours. If a box's design place is 128 but the one before
        // ends at 130, it moves to 138, and the boxes after it are checked against its new right
        // edge.
        const int x = std::max(px(left), flagsRight + 8);
        box->setGeometry(x, y, need.width(), need.height());
        flagsRight = x + need.width();
        flagHeight = std::max(flagHeight, need.height());
    }
    // The widest of the design width, the row of flags and the output list decides, so a large
    // font cannot push either past the border. The software frame takes the same width.
    const int frameWidth = std::max({px(7215), flagsRight + px(240), m_audioOutputList->geometry().right() + 1 + px(195)});
    m_voiceFrame->setGeometry(px(240), px(240), frameWidth, y + flagHeight + RowGap);

    // Software settings: each box with its caption centred above it.
    auto *software = new QGroupBox(QStringLiteral("Software settings"), client);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignBottom;
    const int captionHeight = text.height() + 2;
    const int boxHeight = std::max(px(375), QLineEdit().sizeHint().height());
    y = FrameTop - 4;
    label(software, QStringLiteral("Set IP address"), QRect(px(3600), y, px(3255), captionHeight), centred);
    m_serverHost = new QLineEdit(software);
    m_serverHost->setObjectName(QStringLiteral("TxtIP"));
    m_serverHost->setGeometry(px(3600), y + captionHeight, px(3255), boxHeight);
    y += captionHeight + boxHeight + RowGap;
    label(software, QStringLiteral("Set pile downgrade 1"), QRect(px(240), y, px(3255), captionHeight), centred);
    // Only a starting text: load() replaces it, and the 90 below, with the values from the form.
    m_downgradeDays1 = new QLineEdit(QStringLiteral("30"), software);
    m_downgradeDays1->setObjectName(QStringLiteral("TxtD1"));
    m_downgradeDays1->setGeometry(px(240), y + captionHeight, px(3255), boxHeight);
    label(software, QStringLiteral("Set pile downgrade 2"), QRect(px(3600), y, px(3255), captionHeight), centred);
    m_downgradeDays2 = new QLineEdit(QStringLiteral("90"), software);
    m_downgradeDays2->setObjectName(QStringLiteral("TxtD2"));
    m_downgradeDays2->setGeometry(px(3600), y + captionHeight, px(3255), boxHeight);
    y += captionHeight + boxHeight + RowGap + 2;
    // Ticked means no downgrade, the reverse of what the object name suggests. load() and
    // saveAndRelease() carry the state as noDowngrade without inverting it.
    m_noDowngrade = new QCheckBox(QStringLiteral("Do not use pile downgrade"), software);
    m_noDowngrade->setObjectName(QStringLiteral("Usedowngrade"));
    m_noDowngrade->setGeometry(px(240), y, px(3255), m_noDowngrade->sizeHint().height());
    y += m_noDowngrade->height() + RowGap;
    m_showTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), software);
    m_showTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    m_showTipsAtStartup->setGeometry(px(240), y, px(3255), m_showTipsAtStartup->sizeHint().height());
    // Stores the choice on each change of state, not at the close, and therefore also when load()
    // changes the tick.
    connect(m_showTipsAtStartup, &QCheckBox::toggled, this, [](bool on) { TipsAtStartup::setEnabled(on); });
    const int softwareTop = m_voiceFrame->geometry().bottom() + 1 + px(105);
    software->setGeometry(px(240), softwareTop, frameWidth, m_showTipsAtStartup->geometry().bottom() + 1 + RowGap);

    // Tools: as tall as the two frames beside it, its buttons two lines of caption high.
    const int toolsLeft = software->geometry().right() + 1 + px(105);
    auto *tools = new QGroupBox(QStringLiteral("Tools"), client);
    // Starts at px(240) like the voice frame, so taking that off the software frame's lower edge
    // makes both columns end level.
    tools->setGeometry(toolsLeft, px(240), px(2655), software->geometry().bottom() + 1 - px(240));
    const int toolHeight = std::max(px(495), 2 * text.height() + 8);
    m_resetPilesButton = wrappingButton(tools, QStringLiteral("Reset all studylists to category 0"),
                                        QRect(px(120), FrameTop + 2, px(2415), toolHeight));
    m_resetPilesButton->setObjectName(QStringLiteral("CmdClear"));
    // Neither reset waits for the window to close: each runs on its click and calls
    // currentListChanged only after runAndReport has returned.
    connect(m_resetPilesButton, &QPushButton::clicked, this, [] {
        StudyListReset::runAndReport(StudyListReset::Change::Piles);
        SharedState::currentListChanged();
    });
    m_resetCountersButton = wrappingButton(tools, QStringLiteral("Reset all right and wrong counters to 0"),
                                           QRect(px(120), m_resetPilesButton->geometry().bottom() + 1 + 3 * RowGap,
                                                 px(2415), toolHeight));
    m_resetCountersButton->setObjectName(QStringLiteral("Command2"));
    connect(m_resetCountersButton, &QPushButton::clicked, this, [] {
        StudyListReset::runAndReport(StudyListReset::Change::Counters);
        SharedState::currentListChanged();
    });

    // The design size is the minimum; the client grows when the tools frame reaches further right
    // or the software frame further down.
    client->setFixedSize(std::max(px(10365), tools->geometry().right() + 1 + px(150)),
                         std::max(px(5145), software->geometry().bottom() + 1 + px(210)));
    // A fixed single border: the window is as large as its client area and menu.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Stays hidden: testVoice() writes the phrase into this box and speaks what the box then
    // holds.
    m_testPhraseBox = new QLineEdit(client);

    m_testPhraseBox->setObjectName(QStringLiteral("Recordchinese"));
    m_testPhraseBox->setGeometry(twipRect(4320, 0, 1335, 255));
    m_testPhraseBox->hide();
}

// Runs from showEvent while m_loaded is false. It has to fill all the boxes that saveAndRelease()
// later reads, because their contents are stored at the close whether or not the user touched
// them.
void SettingsWindow::load()
{
    const SettingsFormValues v = SettingsForm::load();
    // Kept until the close, when save() receives these values next to the new ones.
    m_loadedValues = v;
    m_serverHost->setText(v.ip);
    m_downgradeDays1->setText(v.d1Text);
    m_downgradeDays2->setText(v.d2Text);
    m_noDowngrade->setChecked(v.noDowngrade);

    // Ticking the box stores the choice, so a missing value is written back as "1".
    const bool tips = TipsAtStartup::enabled();
    // toggled fires only when the state changes. If the box is already ticked from an earlier
    // load, setChecked stores nothing, so the explicit call below does it.
    m_showTipsAtStartup->setChecked(tips);
    if (tips)
        TipsAtStartup::setEnabled(true);

    m_asyncFlag->setChecked(true);
    m_purgeFlag->setChecked(true);
    m_speakPunctuationFlag->setChecked(false);
    m_withSpaces->setChecked(true);

    TileBackground(this);
    // QSlider limits the value to its range, so a shared rate of 15 would show as 10. The shared
    // value itself is not changed here.
    m_rateSlider->setValue(shared().SpeakRate);
    m_volumeSlider->setValue(shared().SpeakVolume);

    // Without a voice the window still works; the test button just stays silent.
    m_speech->InitVoice();
    fillVoiceList(m_voiceList, *m_speech);
    if (m_voiceList->count() > 0)
        m_voiceList->setCurrentIndex(0);
    fillOutputList(m_audioOutputList, *m_speech);
    QCoreApplication::processEvents();
    // Set last, so a close that arrives while events are processed above does not save a
    // half-filled window.
    m_loaded = true;
}

// Speaks with the shared rate and volume, not the sliders' positions, so a mouse change is heard
// at once while a keyboard change is not yet heard.
void SettingsWindow::testVoice()
{
    QCoreApplication::processEvents();
    // Puts the choice back to the first voice before each test; an empty list is left alone.
    if (m_voiceList->count() > 0)
        m_voiceList->setCurrentIndex(0);
    m_speech->setFlags(SpeakFlag::Default);
    m_speech->SetSpeakingState(false, false);
    // voice() can be null when no voice was set up; volume and rate are then skipped.
    if (Voice *voice = m_speech->voice()) {
        voice->setVolume(shared().SpeakVolume);
        voice->setRate(shared().SpeakRate);
    }
    QCoreApplication::processEvents();
    m_testPhraseBox->setText(TestPhrase);
    m_speech->SpeakOrResume(m_testPhraseBox->text());
}

void SettingsWindow::saveAndRelease()
{
    // Nothing is stored for a window that was never loaded, nor on a second call, such as a direct
    // call followed by the close box.
    if (!m_loaded)
        return;
    m_loaded = false;
    SettingsFormValues v;
    v.ip = m_serverHost->text();
    v.d1Text = m_downgradeDays1->text();
    v.d2Text = m_downgradeDays2->text();
    v.noDowngrade = m_noDowngrade->isChecked();
    v.rate = m_rateSlider->value();
    v.volume = m_volumeSlider->value();
    SettingsForm::save(v, &m_loadedValues);
    m_speech->StopSpeech();
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        load();
        if (const QScreen *screen = this->screen()) {
            // Centres the window in the screen area left free by task bars. For an area of 1920 by
            // 1040 at the origin and a window of 800 by 600, the centres are (959, 519) and (399,
            // 299), so it moves to (560, 220).
            const QRect area = screen->availableGeometry();
            move(area.center() - rect().center());
        }
    }
    QMainWindow::showEvent(event);
}

void SettingsWindow::closeEvent(QCloseEvent *event)
{
    saveAndRelease();
    event->accept();
}

bool SettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a slider hands its value on at once; keyboard changes wait for the close.
    if (event->type() == QEvent::MouseButtonRelease) {
        // The filter runs before the slider handles the release, but the value has already
        // followed the drag. The event is passed on below, so the slider still finishes its own
        // handling.
        if (watched == m_rateSlider)
            shared().SpeakRate = m_rateSlider->value();
        else if (watched == m_volumeSlider)
            shared().SpeakVolume = m_volumeSlider->value();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace brivola
