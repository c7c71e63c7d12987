/*
 * Builds the settings window, fills it from stored and shared values, and hands the edited values
 * back when it closes. The constructor only lays out the controls; the first show event runs
 * load(), which sets m_loaded, and the close event runs saveAndRelease(), which clears it so that
 * the next show loads afresh. Most edits wait for the close, but a mouse release on a slider goes
 * straight to the shared speech state, which the voice test reads, and the tips box and the two
 * reset buttons act at once.
 */
#include "shell/ui/settings.h"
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

// Written as escapes, so the text does not depend on the encoding of the source file.
const QString Settings::TestPhrase = QStringLiteral(u"\u4E2D\u56FD\u7F8E\u56FD");

namespace {

// Inside a frame: the frame's caption stands above its border here rather than on it, so the
// contents move down by the difference.
constexpr int FrameCaptionOffset = 6;
// Takes the same left, top, width and height as twipRect, measured from the frame's corner. Only
// the position moves, by 6 pixels down; the size stays as designed.
QRect inFrame(int left, int top, int width, int height)
{
    return twipRect(left, top, width, height).translated(0, FrameCaptionOffset);
}

// The window was laid out for a narrow sans font; prefer one with the same widths.
QFont designFont(double points, bool bold = false)
{
    // The static initialiser runs once, on the first call, and before the QFont below is made, so
    // the substitutes are known by the time the family is looked up.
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

// One step value sets both the page jump and the tick spacing: 0 to 100 with step 10 gives 11
// ticks. The starting value is left to load().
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

// The parent owns the label; the pointer is returned so that a caller can still change its font.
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
    // QPushButton does not wrap its own text, so the button stays without text and a child label
    // shows the caption.
    auto *b = new QPushButton(parent);
    b->setGeometry(place);
    // The button's own text is empty, so a screen reader needs the caption given here.
    b->setAccessibleName(text);
    b->setToolTip(QString());
    auto *caption = new QLabel(text, b);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    // Without this the label would take the mouse events and clicks on the caption would miss the
    // button.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(b);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(caption);
    return b;
}
} // namespace

Settings::Settings(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Settings"));
    setWindowTitle(QStringLiteral(" "));
    // CustomizeWindowHint drops the default decorations, so just the title bar and close button
    // are asked for.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_speech = new SpeechComponent(SpeechOptions::forWindow(QStringLiteral("Settings")), this);
    build();
}

// Nothing is stored here; saving hangs on closeEvent(). The child widgets and m_speech are deleted
// through their Qt parent.
Settings::~Settings() = default;

void Settings::build()
{
    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Return"), this, [this] { ReturnToMain(this); });
    auto *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [] { ShowHelpFile(QStringLiteral("settings.rtf")); });

    auto *client = new QWidget(this);
    // Twips to pixels at 15 to one: 10365 / 15 = 691 wide and 5145 / 15 = 343 high, menu bar not
    // included.
    client->setFixedSize(10365 / 15, 5145 / 15);
    setCentralWidget(client);

    // Child widgets inherit this font; the captions in the voice frame override it with the bold
    // one.
    client->setFont(designFont(8.25));
    const QFont voiceLabels = designFont(8.25, true);

    // Voice settings
    FrameVoice = new QGroupBox(QStringLiteral("Voice settings"), client);
    FrameVoice->setGeometry(twipRect(240, 240, 7215, 2055));
    Command1 = new QPushButton(QStringLiteral("Test voice"), FrameVoice);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Two pixels are added above and two below, since 255 twips is just 17 pixels high.
    Command1->setGeometry(inFrame(840, 240, 2655, 255).adjusted(0, -2, 0, 2));
    Command1->setStyleSheet(QStringLiteral("background-color: #80ff80;"));
    connect(Command1, &QPushButton::clicked, this, &Settings::testVoice);

    label(FrameVoice, QStringLiteral("Voice"), inFrame(120, 510, 720, 315))->setFont(voiceLabels);
    VoiceCB = new QComboBox(FrameVoice);
    VoiceCB->setGeometry(inFrame(840, 480, 2700, 315));
    label(FrameVoice, QStringLiteral("Audio Output"), inFrame(3600, 420, 600, 480))->setFont(voiceLabels);
    AudioOutputCB = new QComboBox(FrameVoice);
    AudioOutputCB->setGeometry(inFrame(4200, 480, 2820, 315));

    label(FrameVoice, QStringLiteral("Rate"), inFrame(120, 885, 720, 315))->setFont(voiceLabels);
    RateSldr = slider(FrameVoice, inFrame(840, 885, 2700, 315), -10, 10, 1, QStringLiteral("Changes voice playback rate"));
    // Sends the slider's events through eventFilter(), which picks out the mouse releases.
    RateSldr->installEventFilter(this);

    label(FrameVoice, QStringLiteral("Volume"), inFrame(120, 1335, 720, 315))->setFont(voiceLabels);
    VolumeSldr = slider(FrameVoice, inFrame(840, 1305, 2700, 315), 0, 100, 10, QStringLiteral("Changes voice playback volume"));
    VolumeSldr->installEventFilter(this);

    // Kept for their looks: nothing reads them.
    chkSpFlagAync = new QCheckBox(QStringLiteral("FlagsAsync"), FrameVoice);
    chkSpFlagAync->setGeometry(inFrame(240, 1680, 1680, 255));
    chkSpFlagPurgeBeforeSpeak = new QCheckBox(QStringLiteral("PurgeBeforeSpeak"), FrameVoice);
    chkSpFlagPurgeBeforeSpeak->setGeometry(inFrame(1920, 1680, 1800, 255));
    chkSpFlagNLPSpeakPunc = new QCheckBox(QStringLiteral("NLPSpeakPunc"), FrameVoice);
    chkSpFlagNLPSpeakPunc->setGeometry(inFrame(3720, 1680, 1680, 255));
    Wspaces = new QCheckBox(QStringLiteral("With spaces"), FrameVoice);
    Wspaces->setGeometry(inFrame(5400, 1680, 1680, 255));

    // Software settings
    auto *software = new QGroupBox(QStringLiteral("Software settings"), client);
    software->setGeometry(twipRect(240, 2400, 7215, 2535));
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignBottom;
    label(software, QStringLiteral("Set IP address"), inFrame(3600, 180, 3255, 300), centred);
    TxtIP = new QLineEdit(software);
    TxtIP->setGeometry(inFrame(3600, 480, 3255, 375));
    label(software, QStringLiteral("Set pile downgrade 1"), inFrame(240, 900, 3255, 300), centred);
    // This text and the 90 below stand only until load() replaces them.
    TxtD1 = new QLineEdit(QStringLiteral("30"), software);
    TxtD1->setGeometry(inFrame(240, 1200, 3255, 375));
    label(software, QStringLiteral("Set pile downgrade 2"), inFrame(3600, 900, 3255, 300), centred);
    TxtD2 = new QLineEdit(QStringLiteral("90"), software);
    TxtD2->setGeometry(inFrame(3600, 1200, 3255, 375));
    Usedowngrade = new QCheckBox(QStringLiteral("Do not use pile downgrade"), software);
    Usedowngrade->setGeometry(inFrame(240, 1680, 3255, 255));
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), software);
    chkLoadTipsAtStartup->setGeometry(inFrame(240, 2040, 3255, 315));
    // Connected before load() runs, so a tick set by the program is stored just like one set by
    // the user.
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, [](bool on) { TipsAtStartup::setEnabled(on); });

    // Tools
    auto *tools = new QGroupBox(QStringLiteral("Tools"), client);
    tools->setGeometry(twipRect(7560, 240, 2655, 4695));
    CmdClear = wrappingButton(tools, QStringLiteral("Reset all studylists to category 0"), inFrame(120, 360, 2415, 495));
    connect(CmdClear, &QPushButton::clicked, this, [] { StudyListReset::runAndReport(StudyListReset::Change::Piles); });
    Command2 = wrappingButton(tools, QStringLiteral("Reset all right and wrong counters to 0"), inFrame(120, 1080, 2415, 495));
    connect(Command2, &QPushButton::clicked, this, [] { StudyListReset::runAndReport(StudyListReset::Change::Counters); });

    // Never shown: testVoice() puts the phrase in here and speaks what it reads back.
    Recordchinese = new QLineEdit(client);
    Recordchinese->setGeometry(twipRect(4320, 0, 1335, 255));
    Recordchinese->hide();
}

// Must run after build(), as it writes into the controls made there.
void Settings::load()
{
    const SettingsFormValues v = SettingsForm::load();
    TxtIP->setText(v.ip);
    TxtD1->setText(v.d1Text);
    TxtD2->setText(v.d2Text);
    Usedowngrade->setChecked(v.noDowngrade);

    // Ticking the box stores the choice, so a missing value is written back as "1".
    const bool tips = TipsAtStartup::enabled();
    chkLoadTipsAtStartup->setChecked(tips);
    // toggled fires only on a change. When the window is opened again with the box already ticked,
    // setChecked() is silent and this call does the storing.
    if (tips)
        TipsAtStartup::setEnabled(true);

    chkSpFlagAync->setChecked(true);
    chkSpFlagPurgeBeforeSpeak->setChecked(true);
    chkSpFlagNLPSpeakPunc->setChecked(false);
    Wspaces->setChecked(true);

    TileBackground(this);
    // The slider clamps to its range: a shared rate of 12 would show as 10, and 10 would be saved
    // at the close.
    RateSldr->setValue(shared().SpeakRate);
    VolumeSldr->setValue(shared().SpeakVolume);

    // Without a voice the window still works; the test button just stays silent.
    m_speech->InitVoice();
    fillVoiceList(VoiceCB, *m_speech);
    if (VoiceCB->count() > 0)
        VoiceCB->setCurrentIndex(0);
    fillOutputList(AudioOutputCB, *m_speech);
    QCoreApplication::processEvents();
    // Set last, because saveAndRelease() does nothing until then and so cannot store a half-filled
    // form.
    m_loaded = true;
}

void Settings::testVoice()
{
    QCoreApplication::processEvents();
    if (VoiceCB->count() > 0)
        VoiceCB->setCurrentIndex(0);
    m_speech->setFlags(SpeakFlag::Default);
    m_speech->SetSpeakingState(false, false);
    // Volume and rate come from the shared state, not from the sliders, so a slider moved by
    // keyboard does not affect this test. With no voice the step is skipped.
    if (Voice *voice = m_speech->voice()) {
        voice->setVolume(shared().SpeakVolume);
        voice->setRate(shared().SpeakRate);
    }
    QCoreApplication::processEvents();
    Recordchinese->setText(TestPhrase);
    m_speech->SpeakOrResume(Recordchinese->text());
}

// Does nothing unless load() has finished, so a second close without a new show stores nothing.
// The texts are passed on as typed, and reading the sliders here picks up keyboard changes.
void Settings::saveAndRelease()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    SettingsFormValues v;
    v.ip = TxtIP->text();
    v.d1Text = TxtD1->text();
    v.d2Text = TxtD2->text();
    v.noDowngrade = Usedowngrade->isChecked();
    v.rate = RateSldr->value();
    v.volume = VolumeSldr->value();
    SettingsForm::save(v);
    m_speech->StopSpeech();
}

// Loads and centres only when the form is not loaded. A window restored after being minimised
// keeps its unsaved edits and its place.
void Settings::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        load();
        if (const QScreen *screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            // Lines up the two centres: for a free area of 1920 by 1040 at the origin and a window
            // of 691 by 365, (959, 519) - (345, 182) puts the corner at (614, 337).
            move(area.center() - rect().center());
        }
    }
    QMainWindow::showEvent(event);
}

void Settings::closeEvent(QCloseEvent *event)
{
    saveAndRelease();
    event->accept();
}

bool Settings::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a slider hands its value on at once; keyboard changes wait for the close.
    if (event->type() == QEvent::MouseButtonRelease) {
        // The filter runs before the slider handles the release, but the value has already
        // followed the press or drag.
        if (watched == RateSldr)
            shared().SpeakRate = RateSldr->value();
        else if (watched == VolumeSldr)
            shared().SpeakVolume = VolumeSldr->value();
    }
    // The event is passed on rather than swallowed, so the slider still finishes its own drag.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace brivola
