/*
 * Builds the window that records a word list into a WAV file and encodes WAV files to MP3. The
 * constructor only creates the controls; load() fills them at the first show, and unload() stores
 * the voice choices at the end. CreateWav() hands rows and settings to m_recorder, and
 * recordingEnded() brings the controls back to idle. startEncoding() gives a request to
 * m_conversion, with processEvents() keeping Cancel and the close box usable meanwhile. Both jobs
 * share the "Start Encoding" button, so code that enables it must ask about the other job too.
 */
#include "sound/ui/soundwindow.h"

#include "hyperlink.h"
#include "platform/messages.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/ui/filedialogs.h"
#include "common/ui/speechcontrols.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"
#include "sound/simplifiedforms.h"
#include "sound/soundlist.h"
#include "sound/soundtexts.h"
#include "sound/ui/id3tagwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <utility>

namespace brivola {

namespace {
// Inside a frame the caption stands above the border rather than on it: contents move down.
constexpr int FrameCaptionOffset = 6;
// The offset is added after twipRect(), so it counts in pixels, not twips, and leaves the size
// unchanged.
QRect inFrame(int left, int top, int width, int height)
{
    return twipRect(left, top, width, height).translated(0, FrameCaptionOffset);
}

// Serves both bitrate boxes. load() picks "128" and "320" by text, and setCurrentText() on a box
// that is not editable ignores an unknown text, so removing either value would leave its box on
// the first entry, "32".
const QStringList &bitrates()
{
    static const QStringList list{"32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"};
    return list;
}

// Word wrap lets a caption take two lines in a narrow, high rectangle, such as the 600 by 480
// twips of "Audio Output".
QLabel *label(QWidget *parent, const QString &text, const QRect &place, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(align);
    l->setWordWrap(true);
    if (bold)
        l->setFont(designFont("MS Sans Serif", 8.25, true));
    return l;
}

QComboBox *dropDown(QWidget *parent, const QRect &place)
{
    auto *c = new QComboBox(parent);
    c->setGeometry(place);
    return c;
}

// The speed sliders, -10 to 10, get a tick for each of their 21 positions. build() later sets
// steps of 10 for the volume, which leaves 11 ticks over 0 to 100 instead of 101.
QSlider *slider(QWidget *parent, const QRect &place, int minimum, int maximum, const QString &tip = QString())
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setGeometry(place);
    s->setRange(minimum, maximum);
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    s->setToolTip(tip);
    return s;
}

QPushButton *button(QWidget *parent, const QString &text, const QRect &place)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(place);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const QString &text, const QRect &place)
{
    auto *c = new QCheckBox(text, parent);
    c->setGeometry(place);
    return c;
}

// Starts hidden, as there is nothing to listen to yet; recordingEnded() and showMp3Link() give the
// link its target and show it.
HyperLink *link(QWidget *parent, const QRect &place)
{
    auto *l = new HyperLink(parent);
    l->setFont(designFont("MS Sans Serif", 12, true));
    l->setForeColor(0x00FF0000); // blue
    l->setGeometry(place);
    l->hide();
    return l;
}

// The last argument is the filter selected at first. Callers take an empty result for a cancelled
// dialog.
QString defaultFileDialog(QWidget *parent, bool save, const QString &caption, const QString &filters, const QString &chosen)
{
    if (save)
        return FileDialogs::saveFileName(parent, caption, QString(), filters, {}, chosen);
    return FileDialogs::openFileName(parent, caption, QString(), filters, chosen);
}
} // namespace

// Nothing is filled in here: voices, word lists and stored settings are read by load() at the
// first show. The conversion and the recorder each get a reference to this window.
SoundWindow::SoundWindow(QWidget *parent)
    : QMainWindow(parent), m_conversion(*this)
{
    setObjectName(QStringLiteral("Sound"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(soundtexts::WindowCaption));
    // The speech options are asked for by object name, so setObjectName() has to come first.
    m_speech = new SpeechComponent(SpeechOptions::forWindow(objectName()), this);
    m_recorder = new WavRecorder(*this, SpeechEngine::shared(), this);
    m_saveDialog = [this](const QString &c, const QString &f, const QString &s) { return defaultFileDialog(this, true, c, f, s); };
    m_openDialog = [this](const QString &c, const QString &f, const QString &s) { return defaultFileDialog(this, false, c, f, s); };
    build();
}

// Covers a window destroyed without a closeEvent(); after a normal close m_loaded is already false
// and the call does nothing. It belongs here because unload() reads child widgets, which QWidget
// deletes only later.
SoundWindow::~SoundWindow()
{
    unload();
}

void SoundWindow::build()
{
    auto *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Return"), this, [this] { ReturnToMain(this); });
    auto *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"), this, [] { ShowHelpFile(QString::fromLatin1(soundtexts::HelpFile)); });

    auto *client = new QWidget(this);
    client->setFixedSize(px(11760), px(7080));
    client->setFont(designFont("MS Sans Serif", 8.25));
    setCentralWidget(client);

    // Save to wav file
    m_wavFrame = new QGroupBox(QStringLiteral("Save to wav file"), client);
    m_wavFrame->setGeometry(twipRect(240, 0, 11415, 2175));
    m_chineseVoiceLabel = label(m_wavFrame, QStringLiteral("Chinese voice"), inFrame(240, 240, 1620, 255), true);
    m_testChinese = button(m_wavFrame, QStringLiteral("Test"), inFrame(1920, 240, 735, 255));
    m_chineseVoices = dropDown(m_wavFrame, inFrame(240, 480, 2460, 315));
    m_englishVoiceLabel = label(m_wavFrame, QStringLiteral("English voice"), inFrame(3120, 240, 1620, 255), true);
    m_testEnglish = button(m_wavFrame, QStringLiteral("Test"), inFrame(4800, 240, 735, 255));
    m_englishVoices = dropDown(m_wavFrame, inFrame(3120, 480, 2460, 315));
    label(m_wavFrame, QStringLiteral("Chinese voice speed"), inFrame(240, 840, 2460, 255), true);
    m_chineseSpeed = slider(m_wavFrame, inFrame(120, 1200, 2700, 315), -10, 10, QStringLiteral("Changes voice playback rate"));
    label(m_wavFrame, QStringLiteral("English voice speed"), inFrame(3120, 840, 2460, 255), true);
    m_englishSpeed = slider(m_wavFrame, inFrame(3000, 1200, 2700, 315), -10, 10, QStringLiteral("Changes voice playback rate"));
    label(m_wavFrame, QStringLiteral("Choose list"), inFrame(5760, 270, 1020, 255));
    m_listChoice = dropDown(m_wavFrame, inFrame(6840, 240, 3015, 315));
    // Being editable, the box can show the current list's name even when no entry matches.
    // NoInsert keeps typed text from becoming an entry, and CreateWav() goes by
    // shared().CurrentList, not by this text.
    m_listChoice->setEditable(true);
    m_listChoice->setInsertPolicy(QComboBox::NoInsert);
    label(m_wavFrame, QStringLiteral("Characters"), inFrame(5760, 720, 1020, 255));
    m_recordedChinese = new QLineEdit(m_wavFrame);
    m_recordedChinese->setGeometry(inFrame(6840, 600, 3015, 375));
    label(m_wavFrame, QStringLiteral("Translation"), inFrame(5760, 1140, 1020, 255));
    m_recordedTranslation = new QLineEdit(m_wavFrame);
    m_recordedTranslation->setGeometry(inFrame(6840, 1080, 3015, 375));
    m_createWav = button(m_wavFrame, QStringLiteral("Create Wav"), inFrame(9960, 720, 1335, 615));
    // Takes the place of "Create Wav" while a list is being recorded.
    m_cancelWav = button(m_wavFrame, QStringLiteral("Cancel"), inFrame(9960, 720, 1335, 615));
    m_cancelWav->hide();
    m_recordProgress = new QProgressBar(m_wavFrame);
    m_recordProgress->setGeometry(inFrame(6840, 1470, 3015, 255));
    m_recordProgress->setTextVisible(false);
    // A range of 0 to 0 would turn the bar into Qt's moving busy display, so the idle maximum is
    // 1.
    m_recordProgress->setRange(0, 1);
    m_recordProgress->setValue(0);
    m_recordPercent = label(m_wavFrame, QStringLiteral("0%"), inFrame(9960, 1470, 1335, 255));
    m_wavLink = link(m_wavFrame, inFrame(6840, 1800, 2400, 300));

    // A child of the client, not of the frame it overlaps (9780 to 11730 twips against the frame's
    // 240 to 11655), so it has to stay above the frame in the stacking order.
    m_onlyChinese = checkBox(client, QStringLiteral("Record only Chinese"), twipRect(9780, 0, 1950, 300));
    m_onlyChinese->raise();

    // Voice settings wav file
    m_voiceFrame = new QGroupBox(QStringLiteral("Voice settings wav file"), client);
    m_voiceFrame->setGeometry(twipRect(240, 2280, 11415, 1215));
    label(m_voiceFrame, QStringLiteral("Voice"), inFrame(120, 390, 720, 255), true);
    m_voices = dropDown(m_voiceFrame, inFrame(840, 360, 2700, 315));
    label(m_voiceFrame, QStringLiteral("Volume"), inFrame(120, 750, 720, 255), true);
    m_volume = slider(m_voiceFrame, inFrame(840, 720, 2700, 315), 0, 100, QStringLiteral("Changes voice playback volume"));
    m_volume->setPageStep(10);
    m_volume->setTickInterval(10);
    label(m_voiceFrame, QStringLiteral("Format"), inFrame(3600, 390, 600, 255), true);
    m_formats = dropDown(m_voiceFrame, inFrame(4200, 360, 2820, 315));
    label(m_voiceFrame, QStringLiteral("Audio Output"), inFrame(3600, 680, 600, 480), true);
    m_audioOutputs = dropDown(m_voiceFrame, inFrame(4200, 720, 2820, 315));
    m_asyncFlag = checkBox(m_voiceFrame, QStringLiteral("FlagsAsync"), inFrame(7080, 360, 1800, 255));
    m_purgeFlag = checkBox(m_voiceFrame, QStringLiteral("PurgeBeforeSpeak"), inFrame(7080, 720, 1800, 255));
    m_punctuationFlag = checkBox(m_voiceFrame, QStringLiteral("SpeakPuncuations"), inFrame(9000, 360, 1800, 255));
    m_withSpaces = checkBox(m_voiceFrame, QStringLiteral("With spaces"), inFrame(9000, 720, 1800, 255));

    // File Settings MP3
    m_filesFrame = new QGroupBox(QStringLiteral("File Settings MP3"), client);
    m_filesFrame->setGeometry(twipRect(240, 3600, 5655, 1815));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    label(m_filesFrame, QStringLiteral("File:"), inFrame(240, 360, 780, 285), false, right);
    m_wavFile = new QLineEdit(m_filesFrame);
    m_wavFile->setGeometry(inFrame(1080, 360, 4215, 285));
    m_browse = button(m_filesFrame, QStringLiteral("Browse"), inFrame(4080, 720, 1215, 255));
    label(m_filesFrame, QStringLiteral("Output:"), inFrame(240, 1080, 780, 285), false, right);
    m_mp3File = new QLineEdit(m_filesFrame);
    m_mp3File->setGeometry(inFrame(1080, 1080, 4215, 285));
    // Also a child of the client, placed over the files frame. It is created after that frame and
    // therefore lies on top of it.
    m_mp3Link = link(client, twipRect(3720, 5040, 2100, 300));

    // Encoding Parameters MP3
    m_parametersFrame = new QGroupBox(QStringLiteral("Encoding Parameters MP3"), client);
    m_parametersFrame->setGeometry(twipRect(6000, 3600, 5655, 3375));
    const QString bitrateTip = QStringLiteral("Sets the bitrate of the output file. The higher the bitrate, the better the quality, the larger the size");
    label(m_parametersFrame, QStringLiteral("Bitrate:"), inFrame(360, 405, 660, 255), false, right);
    m_bitrate = dropDown(m_parametersFrame, inFrame(1080, 360, 735, 315));
    m_bitrate->setToolTip(bitrateTip);
    label(m_parametersFrame, QStringLiteral("kbits/sec"), inFrame(1920, 405, 900, 255));
    label(m_parametersFrame, QStringLiteral("Frequency:"), inFrame(2880, 405, 1020, 255), false, right);
    m_frequency = dropDown(m_parametersFrame, inFrame(3960, 360, 855, 315));
    m_frequency->setToolTip(QStringLiteral("Sets the frequency of the output file. Set to Auto if you do not know the original frequency of the input file"));
    label(m_parametersFrame, QStringLiteral("Hz"), inFrame(4920, 405, 400, 255));
    label(m_parametersFrame, QStringLiteral("Mode:"), inFrame(360, 1000, 660, 255), false, right);
    m_mode = dropDown(m_parametersFrame, inFrame(1080, 960, 1335, 315));
    m_mode->setToolTip(QStringLiteral("Sets the encoding mode (Stereo, Mono, etc)"));
    m_useVbr = checkBox(m_parametersFrame, QStringLiteral("Use VBR"), inFrame(480, 1560, 1500, 255));
    m_maxBitrateLabel = label(m_parametersFrame, QStringLiteral("Max. Bitrate:"), inFrame(240, 1965, 1140, 255), false, right);
    m_maxBitrate = dropDown(m_parametersFrame, inFrame(1440, 1920, 735, 315));
    m_maxBitrate->setToolTip(bitrateTip);
    m_maxBitrateUnit = label(m_parametersFrame, QStringLiteral("kbits/sec"), inFrame(2280, 1965, 760, 255));
    m_qualityLabel = label(m_parametersFrame, QStringLiteral("Quality:"), inFrame(3060, 1965, 660, 255));
    m_vbrQuality = slider(m_parametersFrame, inFrame(3720, 1920, 1815, 495), 0, 9);
    m_vbrQuality->setValue(5);
    // toggled() is sent only on a change, so vbrClicked() does not run for the unticked starting
    // state and the controls are switched off here. Both places must name the same controls. The
    // casts give the initializer list a single pointer type.
    for (QWidget *w : {static_cast<QWidget *>(m_maxBitrateLabel), static_cast<QWidget *>(m_maxBitrate), static_cast<QWidget *>(m_maxBitrateUnit),
                       static_cast<QWidget *>(m_qualityLabel), static_cast<QWidget *>(m_vbrQuality)})
        w->setEnabled(false);
    m_insertTag = checkBox(m_parametersFrame, QStringLiteral("Insert ID3 Tag"), inFrame(480, 2640, 1500, 255));
    m_editTag = button(m_parametersFrame, QStringLiteral("Edit ID3"), inFrame(2040, 2580, 1095, 375));
    m_editTag->setEnabled(false);

    // Encode wav to MP3
    m_encodeFrame = new QGroupBox(QStringLiteral("Encode wav to MP3"), client);
    m_encodeFrame->setGeometry(twipRect(240, 5520, 5655, 1455));
    m_encodeProgress = new QProgressBar(m_encodeFrame);
    m_encodeProgress->setGeometry(inFrame(840, 480, 4335, 255));
    m_encodeProgress->setRange(0, 100);
    m_encodeProgress->setValue(0);
    m_encodeProgress->setTextVisible(false);
    m_encodePercent = label(m_encodeFrame, QStringLiteral("0%"), inFrame(5175, 480, 435, 255), false, Qt::AlignRight | Qt::AlignVCenter);
    m_cancel = button(m_encodeFrame, QStringLiteral("Cancel"), inFrame(840, 840, 1575, 375));
    m_cancel->setEnabled(false);
    m_cancel->hide();
    m_encode = button(m_encodeFrame, QStringLiteral("Start Encoding"), inFrame(3600, 840, 1575, 375));

    // Comes after the last control is created, because the table in nameControls() copies the
    // pointers as they are at that moment.
    nameControls();

    // activated() is sent for the user's choice and not for setCurrentIndex(), so filling the
    // boxes in load() does not reach these slots; load() has to call SelectAudioOutput() itself.
    connect(m_listChoice, qOverload<int>(&QComboBox::activated), this, &SoundWindow::chooseList);
    connect(m_testChinese, &QPushButton::clicked, this, &SoundWindow::testChineseVoice);
    connect(m_testEnglish, &QPushButton::clicked, this, &SoundWindow::testEnglishVoice);
    connect(m_browse, &QPushButton::clicked, this, &SoundWindow::browse);
    connect(m_useVbr, &QCheckBox::toggled, this, &SoundWindow::vbrClicked);
    connect(m_insertTag, &QCheckBox::toggled, this, &SoundWindow::tagClicked);
    connect(m_volume, &QSlider::valueChanged, this, [this](int v) { m_speech->ApplyVolume(v); });
    connect(m_createWav, &QPushButton::clicked, this, &SoundWindow::CreateWav);
    connect(m_cancelWav, &QPushButton::clicked, this, &SoundWindow::cancelRecording);
    connect(m_formats, qOverload<int>(&QComboBox::activated), this, &SoundWindow::SelectAudioFormat);
    connect(m_audioOutputs, qOverload<int>(&QComboBox::activated), this, &SoundWindow::SelectAudioOutput);
    connect(m_encode, &QPushButton::clicked, this, &SoundWindow::startEncoding);
    connect(m_cancel, &QPushButton::clicked, this, &SoundWindow::cancelEncoding);
    connect(m_editTag, &QPushButton::clicked, this, &SoundWindow::editId3);
    // Empties the characters box only when testChineseVoice() has asked for it. The flag is taken
    // back at once, so the end of a later English test leaves the box alone.
    connect(m_speech, &SpeechComponent::streamEnded, this, [this] {
        if (m_clearChineseAfterTest) {
            m_clearChineseAfterTest = false;
            m_recordedChinese->clear();
        }
    });
}

// Object names are what findChild() and style sheet selectors go by, so changing one breaks any
// lookup that uses it.
void SoundWindow::nameControls()
{
    const std::pair<QWidget *, const char *> names[] = {
        {m_wavFrame, "FrameWav"}, {m_chineseVoiceLabel, "Label11"}, {m_testChinese, "Command16"},
        {m_chineseVoices, "SaveChineseVoice"}, {m_englishVoiceLabel, "Label12"}, {m_testEnglish, "Command15"},
        {m_englishVoices, "SaveVoice"}, {m_chineseSpeed, "ChineseVoiceSpeed"}, {m_englishSpeed, "EnglishVoiceSpeed"},
        {m_listChoice, "Combo1"}, {m_recordedChinese, "RecordChinese"}, {m_recordedTranslation, "RecordEnglish"},
        {m_createWav, "Command13"}, {m_cancelWav, "cmdCancelWav"}, {m_recordProgress, "pb2"}, {m_recordPercent, "lblp"}, {m_wavLink, "Hyperlink1"},
        {m_onlyChinese, "CheckOnlyChinese"}, {m_voiceFrame, "FrameVoice"}, {m_voices, "VoiceCB"},
        {m_volume, "VolumeSldr"}, {m_formats, "FormatCB"}, {m_audioOutputs, "AudioOutputCB"},
        {m_asyncFlag, "chkSpFlagAync"}, {m_purgeFlag, "chkSpFlagPurgeBeforeSpeak"},
        {m_punctuationFlag, "chkSpFlagNLPSpeakPunc"}, {m_withSpaces, "Wspaces"}, {m_filesFrame, "FrameFiles"},
        {m_wavFile, "txtFile"}, {m_browse, "cmdBrowse"}, {m_mp3File, "txtOutput"}, {m_mp3Link, "Hyperlink2"},
        {m_parametersFrame, "FrameParameters"}, {m_bitrate, "cmbBitrate"}, {m_frequency, "cmbFreq"},
        {m_mode, "cmbMode"}, {m_useVbr, "Check1"}, {m_maxBitrateLabel, "Label2"}, {m_maxBitrate, "cmbMaxBitRate"},
        {m_maxBitrateUnit, "Label4"}, {m_qualityLabel, "Label1"}, {m_vbrQuality, "vbrQual"}, {m_insertTag, "Check2"},
        {m_editTag, "cmdEditID3"}, {m_encodeFrame, "FrameEncode"}, {m_encodeProgress, "pb1"},
        {m_encodePercent, "lblPercent"}, {m_cancel, "cmdCancel"}, {m_encode, "cmbEncode"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));
}

// If the database cannot be opened the box just stays empty and load() goes on.
void SoundWindow::fillListChoice()
{
    m_listChoice->clear();
    Database words;
    if (WordDatabase::open(words))
        m_listChoice->addItems(SoundList::tables(words));
}

// Sets the starting state in an order that matters: boxes are filled before a choice is made in
// them, and stored settings come last, over the defaults. m_loaded keeps a second call from
// resetting the user's choices.
void SoundWindow::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // What a conversion killed in the last folder converted into left behind.
    Mp3Conversion::removeLeftovers();
    fillListChoice();
    // CreateWav() uses this object without a check, so it must exist before the button can be
    // pressed.
    m_simplified = std::make_unique<SimplifiedForms>();
    // Adding entries to an empty box makes the first one current and writes it into the edit line,
    // so the list's name is set after the filling. The shared list itself does not change here.
    m_listChoice->setEditText(shared().CurrentList);
    TileBackground(this);

    // The window's own voice; without speech the window still opens and simply stays silent.
    m_speech->InitVoice();
    const QStringList voices = m_speech->voiceEntries();
    // The three boxes get the same entries in the same order, so an index found in one of them is
    // valid for the others, as the search for the preferred voice below needs.
    for (QComboBox *list : {m_voices, m_englishVoices, m_chineseVoices}) {
        list->clear();
        list->addItems(voices);
    }
    m_voices->setCurrentIndex(voices.isEmpty() ? -1 : 0);
    m_englishVoices->setCurrentIndex(voices.isEmpty() ? -1 : 0);
    // No choice until the preferred voice is found below. With -1 speakTest() leaves the voice as
    // it is.
    m_chineseVoices->setCurrentIndex(-1);
    FillFormats(m_formats);
    m_volume->setValue(100);
    // valueChanged() is sent only when the number changes; this call also covers a slider that
    // already stood at 100.
    m_speech->ApplyVolume(m_volume->value());
    // Chosen before the output, because SelectAudioOutput() reads the format from this box and
    // passes it along.
    selectFormat(m_formats, AudioFormats::Stereo48kHz16Bit);
    fillOutputList(m_audioOutputs, *m_speech);
    SelectAudioOutput();
    m_speakFlags = SpeakFlag::Default;
    m_speech->setFlags(m_speakFlags);
    // There is no break, so with several entries of this name the last one stays selected.
    // SelectVoice() is a step of its own, since setting an index does not reach m_speech.
    for (int i = 0; i < m_voices->count(); ++i) {
        if (m_voices->itemText(i) == QLatin1String(PreferredChineseVoice)) {
            m_speech->SelectVoice(i);
            m_voices->setCurrentIndex(i);
            m_chineseVoices->setCurrentIndex(i);
        }
    }
    m_bitrate->clear();
    m_bitrate->addItems(bitrates());
    m_bitrate->setCurrentText(QStringLiteral("128"));
    m_maxBitrate->clear();
    m_maxBitrate->addItems(bitrates());
    m_maxBitrate->setCurrentText(QStringLiteral("320"));
    m_frequency->clear();
    m_frequency->addItems({QStringLiteral("Auto"), QStringLiteral("32000"), QStringLiteral("44100"), QStringLiteral("48000")});
    m_mode->clear();
    m_mode->addItems({QStringLiteral("Stereo"), QStringLiteral("Joint Stereo"), QStringLiteral("Dual Channel"), QStringLiteral("Mono")});
    if (!shared().ChineseDisplayFont.isEmpty()) {
        QFont f = m_recordedChinese->font();
        f.setFamily(shared().ChineseDisplayFont);
        m_recordedChinese->setFont(f);
    }
    m_asyncFlag->setChecked(true);
    m_purgeFlag->setChecked(true);
    // Defaults for when nothing is stored. readVoiceSettings() follows the filling of the voice
    // boxes because it looks the stored voice up by its text.
    m_chineseSpeed->setValue(-3);
    m_englishSpeed->setValue(0);
    readVoiceSettings();
}

// Each value is applied on its own, so a missing one leaves what load() has set, as does a
// database that cannot be opened. setValue() brings a stored speed into the slider's range: 25
// would become 10.
void SoundWindow::readVoiceSettings()
{
    Database db;
    if (!SettingsDatabase::open(db))
        return;
    if (const auto v = SettingsDatabase::readInt(db, QStringLiteral("chinesevoicespeed")))
        m_chineseSpeed->setValue(*v);
    if (const auto v = SettingsDatabase::readInt(db, QStringLiteral("othervoicespeed")))
        m_englishSpeed->setValue(*v);
    const QString stored = SettingsDatabase::readText(db, QStringLiteral("othervoice")).value_or(QString());
    // An empty or vanished voice gives -1 and starts the fallback. With the entries "Chinese" and
    // "English (UK)" and nothing stored, "English (America)" is not found and the loop ends with
    // index 1. If no entry begins with "English", the first voice set by load() stays.
    int entry = stored.isEmpty() ? -1 : m_englishVoices->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0) {
        // No English voice chosen yet (or it is gone): an English one rather than the first of all.
        entry = m_englishVoices->findText(QStringLiteral("English (America)"), Qt::MatchExactly);
        for (int i = 0; i < m_englishVoices->count() && entry < 0; ++i)
            if (m_englishVoices->itemText(i).startsWith(QLatin1String("English"), Qt::CaseInsensitive))
                entry = i;
    }
    if (entry >= 0)
        m_englishVoices->setCurrentIndex(entry);
}

// Both closeEvent() and the destructor come here, and the guard lets only the first call work. It
// also keeps a window that was never shown from storing an empty voice over the user's settings.
void SoundWindow::unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    // Unlike an encoding, a recording does not hold the window open; it is cancelled on the way
    // out.
    if (m_recorder->isRunning())
        m_recorder->cancel();
    m_speech->StopSpeech();
    // The keys must match those in readVoiceSettings(). The voice is stored by its text because an
    // index would point to another voice once the installed voices change.
    SettingsDatabase::update({{QStringLiteral("othervoice"), m_englishVoices->currentText()},
                              {QStringLiteral("othervoicespeed"), m_englishSpeed->value()},
                              {QStringLiteral("chinesevoicespeed"), m_chineseSpeed->value()}});
}

// Qt also sends show events when a minimised window comes back; the check keeps those from loading
// and centring again.
void SoundWindow::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        load();
        CentreWindow(this);
    }
    QMainWindow::showEvent(event);
}

// During an encoding the close is refused and remembered, and startEncoding() repeats it once
// run() has returned. Otherwise the settings are stored before the event is accepted, since
// WA_DeleteOnClose then makes Qt delete the window.
void SoundWindow::closeEvent(QCloseEvent *event)
{
    if (m_conversion.isRunning()) {
        // The library is in the middle of a file: stop it first, close when it has returned.
        m_conversion.cancel();
        m_closeAfterEncoding = true;
        event->ignore();
        return;
    }
    unload();
    event->accept();
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

// itemText() gives an empty name for an index outside the entries, which must not become the
// current list. The name is stored before the notice goes out, so that whoever is told reads the
// new one.
void SoundWindow::chooseList(int index)
{
    if (index < 0 || index >= m_listChoice->count())
        return;
    shared().CurrentList = m_listChoice->itemText(index);
    SharedState::currentListChanged();
}

// Voice and rate are set before speaking and stay set afterwards. Without a voice nothing happens
// and nothing is reported, so testChineseVoice() checks for itself whether speech is going on.
void SoundWindow::speakTest(int voiceEntry, int rate, const QString &text)
{
    Voice *voice = m_speech->voice();
    if (!voice)
        return;
    // With no entry chosen the voice keeps the one it has.
    if (voiceEntry >= 0)
        m_speech->SelectVoice(voiceEntry);
    m_speech->ApplyRate(rate);
    m_speech->SpeakOrResume(text);
}

void SoundWindow::testEnglishVoice()
{
    speakTest(m_englishVoices->currentIndex(), m_englishSpeed->value(), QString::fromLatin1(soundtexts::EnglishTestText));
}

// The sample is shown in the characters box and spoken from there. Speech may go on after this
// method returns, so the box is then emptied by the streamEnded() handler in build().
void SoundWindow::testChineseVoice()
{
    m_recordedChinese->setText(QString::fromUtf16(soundtexts::ChineseTestText));
    speakTest(m_chineseVoices->currentIndex(), m_chineseSpeed->value(), m_recordedChinese->text());
    // Emptied when the voice has finished (at once when nothing is spoken).
    if (m_speech->voice() && m_speech->voice()->isSpeaking())
        m_clearChineseAfterTest = true;
    else
        m_recordedChinese->clear();
}

// A cancelled dialog leaves both boxes as they were. Otherwise the last four characters are
// replaced for the output name: "/tmp/a.wav" has 10, the first 6 are "/tmp/a", and the result is
// "/tmp/a.mp3".
void SoundWindow::browse()
{
    const QString path = m_openDialog(QString(), QStringLiteral("Wave Files (*.wav);;All Files (*)"), QString());
    if (path.isEmpty())
        return;
    m_wavFile->setText(path);
    m_mp3File->setText(path.left(path.size() - 4) + QStringLiteral(".mp3"));
}

void SoundWindow::vbrClicked()
{
    const bool on = m_useVbr->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_maxBitrateLabel), static_cast<QWidget *>(m_maxBitrate), static_cast<QWidget *>(m_maxBitrateUnit),
                       static_cast<QWidget *>(m_qualityLabel), static_cast<QWidget *>(m_vbrQuality)})
        w->setEnabled(on);
}

void SoundWindow::tagClicked()
{
    m_editTag->setEnabled(m_insertTag->isChecked());
}

void SoundWindow::SelectAudioFormat()
{
    m_speech->SelectAudioFormat(chosenFormat(m_formats));
}

// The chosen format goes along with the output, so the two are selected together. With no outputs
// available the call changes nothing.
void SoundWindow::SelectAudioOutput()
{
    if (!m_speech->outputsAvailable())
        return;
    m_speech->SelectAudioOutput(m_audioOutputs->currentIndex(), chosenFormat(m_formats));
}

// The two buttons lie in the same place, so one is shown exactly when the other is hidden. The
// output box needs its own condition, or it would come back enabled with no outputs. "Start
// Encoding" is left to the callers, as it depends on the conversion too.
void SoundWindow::setRecording(bool running)
{
    for (QWidget *w : {static_cast<QWidget *>(m_createWav), static_cast<QWidget *>(m_testEnglish), static_cast<QWidget *>(m_testChinese),
                       static_cast<QWidget *>(m_listChoice), static_cast<QWidget *>(m_formats)})
        w->setEnabled(!running);
    m_audioOutputs->setEnabled(!running && m_speech->outputsAvailable());
    m_createWav->setVisible(!running);
    m_cancelWav->setVisible(running);
}

void SoundWindow::cancelRecording()
{
    // The file that was there before stays; recordingEnded() brings the window back to idle.
    m_recorder->cancel();
}

// Checks the target file and the list before anything is recorded, then starts the recorder and
// returns; recordingEnded() finishes the job. "Start Encoding" goes off at once, so each early
// return below has to set it again, and it stays off if an encoding is running.
void SoundWindow::CreateWav()
{
    if (m_recorder->isRunning())
        return;
    m_encode->setEnabled(false);
    auto notWritten = [this](const QString &reason) {
        Messages::show(QString::fromLatin1(soundtexts::WavNotWritten) + reason, QString(), MessageButtons::Ok,
                       MessageIcon::Warning);
        m_encode->setEnabled(!m_conversion.isRunning());
    };
    const QString path = m_saveDialog(QString::fromLatin1(soundtexts::SaveWavTitle),
                                      QStringLiteral("All Files (*);;Wave Files (*.wav)"), QStringLiteral("Wave Files (*.wav)"));
    if (path.isEmpty()) {
        m_encode->setEnabled(!m_conversion.isRunning());
        return;
    }
    const QFileInfo target(path);
    // exists() is needed because isWritable() is false for a missing file too, and a new name has
    // to pass.
    if (target.exists() && !target.isWritable()) {
        notWritten(QStringLiteral("%1 is read-only.").arg(target.fileName()));
        return;
    }

    QList<SoundRow> rows;
    QString error;
    {
        // The inner block ends the database object's life before the recording starts. Either
        // failure gives the same message with the list's name.
        Database words;
        if (!WordDatabase::open(words, &error) || !SoundList::readRows(words, shared().CurrentList, rows, &error)) {
            notWritten(QString::fromLatin1(soundtexts::ListNotReadable).arg(shared().CurrentList));
            return;
        }
    }
    if (rows.isEmpty()) {
        notWritten(QString::fromLatin1(soundtexts::ListEmpty).arg(shared().CurrentList));
        return;
    }
    WavRecording recording;
    recording.path = path;
    recording.formatNumber = chosenFormat(m_formats);
    recording.chineseVoice = m_chineseVoices->currentIndex();
    recording.englishVoice = m_englishVoices->currentIndex();
    recording.chineseRate = m_chineseSpeed->value();
    recording.englishRate = m_englishSpeed->value();
    recording.volume = m_volume->value();
    if (!m_recorder->start(rows, recording, m_simplified->lookup(), &error)) {
        notWritten(error);
        return;
    }
    // Saved after a successful start and before the boxes are overwritten, so recordingEnded() can
    // put the old names back when no file was written.
    m_filesBeforeRecording = {m_wavFile->text(), m_mp3File->text()};
    m_wavFile->setText(path);
    // Three characters are replaced and the dot is kept: "/tmp/list.wav" becomes "/tmp/list.MP3".
    m_mp3File->setText(path.left(path.size() - 3) + QStringLiteral("MP3"));
    setRecording(true);
}

// Gives the box's state at the moment of the call. setRecording() does not lock the box, so the
// answer can change during a recording.
bool SoundWindow::recordOnlyChinese() const
{
    return m_onlyChinese->isChecked();
}

void SoundWindow::showChinese(const QString &text)
{
    m_recordedChinese->setText(text);
}

void SoundWindow::showTranslation(const QString &text)
{
    m_recordedTranslation->setText(text);
}

// A maximum of 0 is raised to 1, again to avoid the busy display. The percentage arrives as
// finished text and is not worked out from the other two values.
void SoundWindow::showRecordProgress(int value, int maximum, const QString &percent)
{
    m_recordProgress->setRange(0, std::max(1, maximum));
    m_recordProgress->setValue(value);
    m_recordPercent->setText(percent);
}

// The buttons are released first, whatever the result. Without a new file an empty error text
// means that no message is shown, only the old names and the idle progress.
void SoundWindow::recordingEnded(bool written, const QString &error)
{
    setRecording(false);
    m_recordedChinese->clear();
    m_recordedTranslation->clear();
    if (!written) {
        // No new file: the MP3 frame names the files it named before, and the progress starts over.
        m_wavFile->setText(m_filesBeforeRecording.first);
        m_mp3File->setText(m_filesBeforeRecording.second);
        m_recordProgress->setValue(0);
        m_recordPercent->setText(QStringLiteral("0%"));
        if (!error.isEmpty())
            Messages::show(QString::fromLatin1(soundtexts::WavNotWritten) + error, QString(), MessageButtons::Ok,
                           MessageIcon::Warning);
        m_encode->setEnabled(!m_conversion.isRunning());
        return;
    }
    // Puts the voice on the output and format chosen in the boxes before the success message
    // appears.
    SelectAudioOutput();
    Messages::show(QString::fromLatin1(soundtexts::WavWritten), QString::fromLatin1(soundtexts::WavWrittenTitle));
    m_encode->setEnabled(!m_conversion.isRunning());
    m_recordProgress->setValue(0);
    m_wavLink->setCaption(QString::fromLatin1(soundtexts::ListenToTheFile));
    m_wavLink->setHyperLink(m_wavFile->text());
    m_wavLink->setVisible(true);
}

// The settings are copied before the run, so later changes in the window do not alter this
// request. "Auto" is recognised by its position and must stay the first entry of the frequency
// box; the other choices from drop-downs go as their text.
void SoundWindow::startEncoding()
{
    Mp3Request request;
    request.wavPath = m_wavFile->text();
    request.mp3Path = m_mp3File->text();
    request.bitrateText = m_bitrate->currentText();
    request.autoFrequency = m_frequency->currentIndex() == 0;
    request.frequencyText = m_frequency->currentText();
    request.modeText = m_mode->currentText();
    request.useVbr = m_useVbr->isChecked();
    request.maxBitrateText = m_maxBitrate->currentText();
    request.vbrQuality = m_vbrQuality->value();
    request.insertTag = m_insertTag->isChecked();
    m_conversion.run(request);
    // Repeats a close that closeEvent() refused during the run; isRunning() no longer holds it
    // back. It comes last, because the close unloads the window.
    if (m_closeAfterEncoding) {
        m_closeAfterEncoding = false;
        close();
    }
}

// Only asks for the stop: run() is still active further up the call stack and has to return by
// itself. The button goes off so the request is not made twice, and setEncoding(true) enables it
// again for the next run.
void SoundWindow::cancelEncoding()
{
    m_conversion.cancel();
    m_cancel->setEnabled(false);
}

void SoundWindow::setEncoding(bool busy)
{
    // "Start Encoding" stays off while a list is being recorded as well.
    m_encode->setEnabled(!busy && !m_recorder->isRunning());
    m_cancel->setEnabled(busy);
    m_cancel->setVisible(busy);
}

// Expects 0 to 100, the range set in build(). QProgressBar ignores a value outside its range,
// while the text would still show it.
void SoundWindow::showEncodeProgress(int percent)
{
    m_encodeProgress->setValue(percent);
    m_encodePercent->setText(QString::number(percent) + QLatin1Char('%'));
}

// Changes the box and so the next request; the bitrate text already copied by startEncoding()
// stays as it was.
void SoundWindow::selectBitrate128()
{
    m_bitrate->setCurrentText(QStringLiteral("128"));
}

void SoundWindow::showMp3Link(const QString &path)
{
    m_mp3Link->setCaption(QString::fromLatin1(soundtexts::ListenToTheFile));
    m_mp3Link->setHyperLink(path);
    m_mp3Link->setVisible(true);
}

// Handlers called from here run nested inside the encoding, which is why closeEvent() must not
// unload at that time. The class name in the call is needed: without it the method would call
// itself without end.
void SoundWindow::processEvents()
{
    QCoreApplication::processEvents();
}

// exec() waits until the editor is closed. Its result can be ignored, because "Ok" has by then
// stored the values in the pending tag itself.
void SoundWindow::editId3()
{
    Id3TagWindow editor(this);
    editor.exec();
}

} // namespace brivola
