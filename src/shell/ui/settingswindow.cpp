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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

namespace brivola {

const QString SettingsWindow::TestPhrase = QStringLiteral(u"\u4E2D\u56FD\u7F8E\u56FD");

namespace {

// Inside a frame: the frame's caption stands above its border here rather than on it, so the
// contents move down by the difference.
constexpr int FrameCaptionOffset = 6;
QRect inFrame(int left, int top, int width, int height)
{
    return twipRect(left, top, width, height).translated(0, FrameCaptionOffset);
}

// The window was laid out for a narrow sans font; prefer one with the same widths.
QFont designFont(double points, bool bold = false)
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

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
    auto *b = new QPushButton(parent);
    b->setGeometry(place);
    b->setAccessibleName(text);
    b->setToolTip(QString());
    auto *caption = new QLabel(text, b);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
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
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_speech = new SpeechComponent(SpeechOptions::forWindow(QStringLiteral("Settings")), this);
    build();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::build()
{
    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Return"), this, [this] { ReturnToMain(this); });
    auto *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [] { ShowHelpFile(QStringLiteral("settings.rtf")); });

    auto *client = new QWidget(this);
    client->setFixedSize(10365 / 15, 5145 / 15);
    setCentralWidget(client);

    client->setFont(designFont(8.25));
    const QFont voiceLabels = designFont(8.25, true);

    // Voice settings
    m_voiceFrame = new QGroupBox(QStringLiteral("Voice settings"), client);
    m_voiceFrame->setObjectName(QStringLiteral("FrameVoice"));
    m_voiceFrame->setGeometry(twipRect(240, 240, 7215, 2055));
    m_testVoiceButton = new QPushButton(QStringLiteral("Test voice"), m_voiceFrame);
    m_testVoiceButton->setObjectName(QStringLiteral("Command1"));
    m_testVoiceButton->setGeometry(inFrame(840, 240, 2655, 255).adjusted(0, -2, 0, 2));
    m_testVoiceButton->setStyleSheet(QStringLiteral("background-color: #80ff80;"));
    connect(m_testVoiceButton, &QPushButton::clicked, this, &SettingsWindow::testVoice);

    label(m_voiceFrame, QStringLiteral("Voice"), inFrame(120, 510, 720, 315))->setFont(voiceLabels);
    m_voiceList = new QComboBox(m_voiceFrame);
    m_voiceList->setObjectName(QStringLiteral("VoiceCB"));
    m_voiceList->setGeometry(inFrame(840, 480, 2700, 315));
    label(m_voiceFrame, QStringLiteral("Audio Output"), inFrame(3600, 420, 600, 480))->setFont(voiceLabels);
    m_audioOutputList = new QComboBox(m_voiceFrame);
    m_audioOutputList->setObjectName(QStringLiteral("AudioOutputCB"));
    m_audioOutputList->setGeometry(inFrame(4200, 480, 2820, 315));

    label(m_voiceFrame, QStringLiteral("Rate"), inFrame(120, 885, 720, 315))->setFont(voiceLabels);
    m_rateSlider = slider(m_voiceFrame, inFrame(840, 885, 2700, 315), -10, 10, 1, QStringLiteral("Changes voice playback rate"));
    m_rateSlider->setObjectName(QStringLiteral("RateSldr"));
    m_rateSlider->installEventFilter(this);

    label(m_voiceFrame, QStringLiteral("Volume"), inFrame(120, 1335, 720, 315))->setFont(voiceLabels);
    m_volumeSlider = slider(m_voiceFrame, inFrame(840, 1305, 2700, 315), 0, 100, 10, QStringLiteral("Changes voice playback volume"));
    m_volumeSlider->setObjectName(QStringLiteral("VolumeSldr"));
    m_volumeSlider->installEventFilter(this);

    // Kept for their looks: nothing reads them.
    m_asyncFlag = new QCheckBox(QStringLiteral("FlagsAsync"), m_voiceFrame);
    m_asyncFlag->setObjectName(QStringLiteral("chkSpFlagAync"));
    m_asyncFlag->setGeometry(inFrame(240, 1680, 1680, 255));
    m_purgeFlag = new QCheckBox(QStringLiteral("PurgeBeforeSpeak"), m_voiceFrame);
    m_purgeFlag->setObjectName(QStringLiteral("chkSpFlagPurgeBeforeSpeak"));
    m_purgeFlag->setGeometry(inFrame(1920, 1680, 1800, 255));
    m_speakPunctuationFlag = new QCheckBox(QStringLiteral("NLPSpeakPunc"), m_voiceFrame);
    m_speakPunctuationFlag->setObjectName(QStringLiteral("chkSpFlagNLPSpeakPunc"));
    m_speakPunctuationFlag->setGeometry(inFrame(3720, 1680, 1680, 255));
    m_withSpaces = new QCheckBox(QStringLiteral("With spaces"), m_voiceFrame);
    m_withSpaces->setObjectName(QStringLiteral("Wspaces"));
    m_withSpaces->setGeometry(inFrame(5400, 1680, 1680, 255));

    // Software settings
    auto *software = new QGroupBox(QStringLiteral("Software settings"), client);
    software->setGeometry(twipRect(240, 2400, 7215, 2535));
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignBottom;
    label(software, QStringLiteral("Set IP address"), inFrame(3600, 180, 3255, 300), centred);
    m_serverHost = new QLineEdit(software);
    m_serverHost->setObjectName(QStringLiteral("TxtIP"));
    m_serverHost->setGeometry(inFrame(3600, 480, 3255, 375));
    label(software, QStringLiteral("Set pile downgrade 1"), inFrame(240, 900, 3255, 300), centred);
    m_downgradeDays1 = new QLineEdit(QStringLiteral("30"), software);
    m_downgradeDays1->setObjectName(QStringLiteral("TxtD1"));
    m_downgradeDays1->setGeometry(inFrame(240, 1200, 3255, 375));
    label(software, QStringLiteral("Set pile downgrade 2"), inFrame(3600, 900, 3255, 300), centred);
    m_downgradeDays2 = new QLineEdit(QStringLiteral("90"), software);
    m_downgradeDays2->setObjectName(QStringLiteral("TxtD2"));
    m_downgradeDays2->setGeometry(inFrame(3600, 1200, 3255, 375));
    m_noDowngrade = new QCheckBox(QStringLiteral("Do not use pile downgrade"), software);
    m_noDowngrade->setObjectName(QStringLiteral("Usedowngrade"));
    m_noDowngrade->setGeometry(inFrame(240, 1680, 3255, 255));
    m_showTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), software);
    m_showTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    m_showTipsAtStartup->setGeometry(inFrame(240, 2040, 3255, 315));
    connect(m_showTipsAtStartup, &QCheckBox::toggled, this, [](bool on) { TipsAtStartup::setEnabled(on); });

    // Tools
    auto *tools = new QGroupBox(QStringLiteral("Tools"), client);
    tools->setGeometry(twipRect(7560, 240, 2655, 4695));
    m_resetPilesButton = wrappingButton(tools, QStringLiteral("Reset all studylists to category 0"), inFrame(120, 360, 2415, 495));
    m_resetPilesButton->setObjectName(QStringLiteral("CmdClear"));
    connect(m_resetPilesButton, &QPushButton::clicked, this, [] {
        StudyListReset::runAndReport(StudyListReset::Change::Piles);
        SharedState::currentListChanged();
    });
    m_resetCountersButton = wrappingButton(tools, QStringLiteral("Reset all right and wrong counters to 0"), inFrame(120, 1080, 2415, 495));
    m_resetCountersButton->setObjectName(QStringLiteral("Command2"));
    connect(m_resetCountersButton, &QPushButton::clicked, this, [] {
        StudyListReset::runAndReport(StudyListReset::Change::Counters);
        SharedState::currentListChanged();
    });

    m_testPhraseBox = new QLineEdit(client);

    m_testPhraseBox->setObjectName(QStringLiteral("Recordchinese"));
    m_testPhraseBox->setGeometry(twipRect(4320, 0, 1335, 255));
    m_testPhraseBox->hide();
}

void SettingsWindow::load()
{
    const SettingsFormValues v = SettingsForm::load();
    m_serverHost->setText(v.ip);
    m_downgradeDays1->setText(v.d1Text);
    m_downgradeDays2->setText(v.d2Text);
    m_noDowngrade->setChecked(v.noDowngrade);

    // Ticking the box stores the choice, so a missing value is written back as "1".
    const bool tips = TipsAtStartup::enabled();
    m_showTipsAtStartup->setChecked(tips);
    if (tips)
        TipsAtStartup::setEnabled(true);

    m_asyncFlag->setChecked(true);
    m_purgeFlag->setChecked(true);
    m_speakPunctuationFlag->setChecked(false);
    m_withSpaces->setChecked(true);

    TileBackground(this);
    m_rateSlider->setValue(shared().SpeakRate);
    m_volumeSlider->setValue(shared().SpeakVolume);

    // Without a voice the window still works; the test button just stays silent.
    m_speech->InitVoice();
    fillVoiceList(m_voiceList, *m_speech);
    if (m_voiceList->count() > 0)
        m_voiceList->setCurrentIndex(0);
    fillOutputList(m_audioOutputList, *m_speech);
    QCoreApplication::processEvents();
    m_loaded = true;
}

void SettingsWindow::testVoice()
{
    QCoreApplication::processEvents();
    if (m_voiceList->count() > 0)
        m_voiceList->setCurrentIndex(0);
    m_speech->setFlags(SpeakFlag::Default);
    m_speech->SetSpeakingState(false, false);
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
    SettingsForm::save(v);
    m_speech->StopSpeech();
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        load();
        if (const QScreen *screen = this->screen()) {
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
        if (watched == m_rateSlider)
            shared().SpeakRate = m_rateSlider->value();
        else if (watched == m_volumeSlider)
            shared().SpeakVolume = m_volumeSlider->value();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace brivola
