#include "sound/ui/sound.h"

#include "hyperlink.h"
#include "platform/messages.h"
#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/speechcomponent.h"
#include "common/ui/speechcontrols.h"
#include "common/ui/twips.h"
#include "common/ui/windowhabits.h"
#include "common/worddatabase.h"
#include "sound/simplifiedforms.h"
#include "sound/soundlist.h"
#include "sound/soundtexts.h"
#include "sound/ui/frmid3.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace brivola {

namespace {
// Inside a frame the caption stands above the border rather than on it: contents move down.
constexpr int FrameCaptionOffset = 6;
QRect inFrame(int left, int top, int width, int height)
{
    return twipRect(left, top, width, height).translated(0, FrameCaptionOffset);
}

const QStringList &bitrates()
{
    static const QStringList list{"32", "40", "48", "56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"};
    return list;
}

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

QComboBox *dropDown(QWidget *parent, const QRect &place, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(place);
    return c;
}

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

QPushButton *button(QWidget *parent, const QString &text, const QRect &place, const QString &name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const QString &text, const QRect &place)
{
    auto *c = new QCheckBox(text, parent);
    c->setGeometry(place);
    return c;
}

HyperLink *link(QWidget *parent, const QRect &place)
{
    auto *l = new HyperLink(parent);
    l->setFont(designFont("MS Sans Serif", 12, true));
    l->setForeColor(0x00FF0000); // blue
    l->setGeometry(place);
    l->hide();
    return l;
}

QString defaultFileDialog(QWidget *parent, bool save, const QString &caption, const QString &filters, const QString &chosen)
{
    QString selected = chosen;
    if (save)
        return QFileDialog::getSaveFileName(parent, caption, QString(), filters, &selected);
    return QFileDialog::getOpenFileName(parent, caption, QString(), filters, &selected);
}
} // namespace

Sound::Sound(QWidget *parent)
    : QMainWindow(parent), m_conversion(*this)
{
    setObjectName(QStringLiteral("Sound"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(soundtexts::WindowCaption));
    m_speech = new SpeechComponent(SpeechOptions::forWindow(QStringLiteral("Sound")), this);
    m_recorder = new WavRecorder(*this, SpeechEngine::shared(), this);
    m_saveDialog = [this](const QString &c, const QString &f, const QString &s) { return defaultFileDialog(this, true, c, f, s); };
    m_openDialog = [this](const QString &c, const QString &f, const QString &s) { return defaultFileDialog(this, false, c, f, s); };
    build();
}

Sound::~Sound()
{
    unload();
}

void Sound::build()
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
    FrameWav = new QGroupBox(QStringLiteral("Save to wav file"), client);
    FrameWav->setGeometry(twipRect(240, 0, 11415, 2175));
    Label11 = label(FrameWav, QStringLiteral("Chinese voice"), inFrame(240, 240, 1620, 255), true);
    Command16 = button(FrameWav, QStringLiteral("Test"), inFrame(1920, 240, 735, 255), QStringLiteral("Command16"));
    SaveChineseVoice = dropDown(FrameWav, inFrame(240, 480, 2460, 315), QStringLiteral("SaveChineseVoice"));
    Label12 = label(FrameWav, QStringLiteral("English voice"), inFrame(3120, 240, 1620, 255), true);
    Command15 = button(FrameWav, QStringLiteral("Test"), inFrame(4800, 240, 735, 255), QStringLiteral("Command15"));
    SaveVoice = dropDown(FrameWav, inFrame(3120, 480, 2460, 315), QStringLiteral("SaveVoice"));
    label(FrameWav, QStringLiteral("Chinese voice speed"), inFrame(240, 840, 2460, 255), true);
    ChineseVoiceSpeed = slider(FrameWav, inFrame(120, 1200, 2700, 315), -10, 10, QStringLiteral("Changes voice playback rate"));
    label(FrameWav, QStringLiteral("English voice speed"), inFrame(3120, 840, 2460, 255), true);
    EnglishVoiceSpeed = slider(FrameWav, inFrame(3000, 1200, 2700, 315), -10, 10, QStringLiteral("Changes voice playback rate"));
    label(FrameWav, QStringLiteral("Choose list"), inFrame(5760, 270, 1020, 255));
    Combo1 = dropDown(FrameWav, inFrame(6840, 240, 3015, 315), QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    label(FrameWav, QStringLiteral("Characters"), inFrame(5760, 720, 1020, 255));
    RecordChinese = new QLineEdit(FrameWav);
    RecordChinese->setGeometry(inFrame(6840, 600, 3015, 375));
    label(FrameWav, QStringLiteral("Translation"), inFrame(5760, 1140, 1020, 255));
    RecordEnglish = new QLineEdit(FrameWav);
    RecordEnglish->setGeometry(inFrame(6840, 1080, 3015, 375));
    Command13 = button(FrameWav, QStringLiteral("Create Wav"), inFrame(9960, 720, 1335, 615), QStringLiteral("Command13"));
    pb2 = new QProgressBar(FrameWav);
    pb2->setGeometry(inFrame(6840, 1470, 3015, 255));
    pb2->setTextVisible(false);
    pb2->setRange(0, 1);
    pb2->setValue(0);
    lblp = label(FrameWav, QStringLiteral("0%"), inFrame(9960, 1470, 1335, 255));
    Hyperlink1 = link(FrameWav, inFrame(6840, 1800, 2400, 300));

    CheckOnlyChinese = checkBox(client, QStringLiteral("Record only Chinese"), twipRect(9900, 0, 1860, 300));
    CheckOnlyChinese->raise();

    // Voice settings wav file
    FrameVoice = new QGroupBox(QStringLiteral("Voice settings wav file"), client);
    FrameVoice->setGeometry(twipRect(240, 2280, 11415, 1215));
    label(FrameVoice, QStringLiteral("Voice"), inFrame(120, 390, 720, 255), true);
    VoiceCB = dropDown(FrameVoice, inFrame(840, 360, 2700, 315), QStringLiteral("VoiceCB"));
    label(FrameVoice, QStringLiteral("Volume"), inFrame(120, 750, 720, 255), true);
    VolumeSldr = slider(FrameVoice, inFrame(840, 720, 2700, 315), 0, 100, QStringLiteral("Changes voice playback volume"));
    VolumeSldr->setPageStep(10);
    VolumeSldr->setTickInterval(10);
    label(FrameVoice, QStringLiteral("Format"), inFrame(3600, 390, 600, 255), true);
    FormatCB = dropDown(FrameVoice, inFrame(4200, 360, 2820, 315), QStringLiteral("FormatCB"));
    label(FrameVoice, QStringLiteral("Audio Output"), inFrame(3600, 680, 600, 480), true);
    AudioOutputCB = dropDown(FrameVoice, inFrame(4200, 720, 2820, 315), QStringLiteral("AudioOutputCB"));
    chkSpFlagAync = checkBox(FrameVoice, QStringLiteral("FlagsAsync"), inFrame(7080, 360, 1800, 255));
    chkSpFlagPurgeBeforeSpeak = checkBox(FrameVoice, QStringLiteral("PurgeBeforeSpeak"), inFrame(7080, 720, 1800, 255));
    chkSpFlagNLPSpeakPunc = checkBox(FrameVoice, QStringLiteral("SpeakPuncuations"), inFrame(9000, 360, 1800, 255));
    Wspaces = checkBox(FrameVoice, QStringLiteral("With spaces"), inFrame(9000, 720, 1800, 255));

    // File Settings MP3
    FrameFiles = new QGroupBox(QStringLiteral("File Settings MP3"), client);
    FrameFiles->setGeometry(twipRect(240, 3600, 5655, 1815));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    label(FrameFiles, QStringLiteral("File:"), inFrame(240, 360, 780, 285), false, right);
    txtFile = new QLineEdit(FrameFiles);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setGeometry(inFrame(1080, 360, 4215, 285));
    cmdBrowse = button(FrameFiles, QStringLiteral("Browse"), inFrame(4080, 720, 1215, 255), QStringLiteral("cmdBrowse"));
    label(FrameFiles, QStringLiteral("Output:"), inFrame(240, 1080, 780, 285), false, right);
    txtOutput = new QLineEdit(FrameFiles);
    txtOutput->setObjectName(QStringLiteral("txtOutput"));
    txtOutput->setGeometry(inFrame(1080, 1080, 4215, 285));
    Hyperlink2 = link(client, twipRect(3720, 5040, 2100, 300));

    // Encoding Parameters MP3
    FrameParameters = new QGroupBox(QStringLiteral("Encoding Parameters MP3"), client);
    FrameParameters->setGeometry(twipRect(6000, 3600, 5655, 3375));
    const QString bitrateTip = QStringLiteral("Sets the bitrate of the output file. The higher the bitrate, the better the quality, the larger the size");
    label(FrameParameters, QStringLiteral("Bitrate:"), inFrame(360, 405, 660, 255), false, right);
    cmbBitrate = dropDown(FrameParameters, inFrame(1080, 360, 735, 315), QStringLiteral("cmbBitrate"));
    cmbBitrate->setToolTip(bitrateTip);
    label(FrameParameters, QStringLiteral("kbits/sec"), inFrame(1920, 405, 900, 255));
    label(FrameParameters, QStringLiteral("Frequency:"), inFrame(2880, 405, 1020, 255), false, right);
    cmbFreq = dropDown(FrameParameters, inFrame(3960, 360, 855, 315), QStringLiteral("cmbFreq"));
    cmbFreq->setToolTip(QStringLiteral("Sets the frequency of the output file. Set to Auto if you do not know the original frequency of the input file"));
    label(FrameParameters, QStringLiteral("Hz"), inFrame(4920, 405, 400, 255));
    label(FrameParameters, QStringLiteral("Mode:"), inFrame(360, 1000, 660, 255), false, right);
    cmbMode = dropDown(FrameParameters, inFrame(1080, 960, 1335, 315), QStringLiteral("cmbMode"));
    cmbMode->setToolTip(QStringLiteral("Sets the encoding mode (Stereo, Mono, etc)"));
    Check1 = checkBox(FrameParameters, QStringLiteral("Use VBR"), inFrame(480, 1560, 1500, 255));
    Label2 = label(FrameParameters, QStringLiteral("Max. Bitrate:"), inFrame(240, 1965, 1140, 255), false, right);
    cmbMaxBitRate = dropDown(FrameParameters, inFrame(1440, 1920, 735, 315), QStringLiteral("cmbMaxBitRate"));
    cmbMaxBitRate->setToolTip(bitrateTip);
    Label4 = label(FrameParameters, QStringLiteral("kbits/sec"), inFrame(2280, 1965, 800, 255));
    Label1 = label(FrameParameters, QStringLiteral("Quality:"), inFrame(3000, 1965, 700, 255));
    vbrQual = slider(FrameParameters, inFrame(3720, 1920, 1815, 495), 0, 9);
    vbrQual->setValue(5);
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(cmbMaxBitRate), static_cast<QWidget *>(Label4),
                       static_cast<QWidget *>(Label1), static_cast<QWidget *>(vbrQual)})
        w->setEnabled(false);
    Check2 = checkBox(FrameParameters, QStringLiteral("Insert ID3 Tag"), inFrame(480, 2640, 1500, 255));
    cmdEditID3 = button(FrameParameters, QStringLiteral("Edit ID3"), inFrame(2040, 2580, 1095, 375), QStringLiteral("cmdEditID3"));
    cmdEditID3->setEnabled(false);

    // Encode wav to MP3
    FrameEncode = new QGroupBox(QStringLiteral("Encode wav to MP3"), client);
    FrameEncode->setGeometry(twipRect(240, 5520, 5655, 1455));
    pb1 = new QProgressBar(FrameEncode);
    pb1->setGeometry(inFrame(840, 480, 4335, 255));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    lblPercent = label(FrameEncode, QStringLiteral("0%"), inFrame(5175, 480, 435, 255), false, Qt::AlignRight | Qt::AlignVCenter);
    cmdCancel = button(FrameEncode, QStringLiteral("Cancel"), inFrame(840, 840, 1575, 375), QStringLiteral("cmdCancel"));
    cmdCancel->setEnabled(false);
    cmdCancel->hide();
    cmbEncode = button(FrameEncode, QStringLiteral("Start Encoding"), inFrame(3600, 840, 1575, 375), QStringLiteral("cmbEncode"));

    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &Sound::chooseList);
    connect(Command16, &QPushButton::clicked, this, &Sound::testChineseVoice);
    connect(Command15, &QPushButton::clicked, this, &Sound::testEnglishVoice);
    connect(cmdBrowse, &QPushButton::clicked, this, &Sound::browse);
    connect(Check1, &QCheckBox::toggled, this, &Sound::vbrClicked);
    connect(Check2, &QCheckBox::toggled, this, &Sound::tagClicked);
    connect(VolumeSldr, &QSlider::valueChanged, this, [this](int v) { m_speech->ApplyVolume(v); });
    connect(Command13, &QPushButton::clicked, this, &Sound::CreateWav);
    connect(FormatCB, qOverload<int>(&QComboBox::activated), this, &Sound::SelectAudioFormat);
    connect(AudioOutputCB, qOverload<int>(&QComboBox::activated), this, &Sound::SelectAudioOutput);
    connect(cmbEncode, &QPushButton::clicked, this, &Sound::startEncoding);
    connect(cmdCancel, &QPushButton::clicked, this, &Sound::cancelEncoding);
    connect(cmdEditID3, &QPushButton::clicked, this, &Sound::editId3);
    connect(m_speech, &SpeechComponent::streamEnded, this, [this] {
        if (m_clearChineseAfterTest) {
            m_clearChineseAfterTest = false;
            RecordChinese->clear();
        }
    });
}

void Sound::fillListChoice()
{
    Combo1->clear();
    Database words;
    if (WordDatabase::open(words))
        Combo1->addItems(SoundList::tables(words));
}

void Sound::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    fillListChoice();
    m_simplified = std::make_unique<SimplifiedForms>();
    Combo1->setEditText(shared().CurrentList);
    TileBackground(this);

    // The window's own voice; without speech the window still opens and simply stays silent.
    m_speech->InitVoice();
    const QStringList voices = m_speech->voiceEntries();
    for (QComboBox *list : {VoiceCB, SaveVoice, SaveChineseVoice}) {
        list->clear();
        list->addItems(voices);
    }
    VoiceCB->setCurrentIndex(voices.isEmpty() ? -1 : 0);
    SaveVoice->setCurrentIndex(voices.isEmpty() ? -1 : 0);
    SaveChineseVoice->setCurrentIndex(-1);
    FillFormats(FormatCB);
    VolumeSldr->setValue(100);
    m_speech->ApplyVolume(VolumeSldr->value());
    selectFormat(FormatCB, AudioFormats::Stereo48kHz16Bit);
    fillOutputList(AudioOutputCB, *m_speech);
    SelectAudioOutput();
    SoundSpeakFlags = SpeakFlag::Default;
    m_speech->setFlags(SoundSpeakFlags);
    for (int i = 0; i < VoiceCB->count(); ++i) {
        if (VoiceCB->itemText(i) == QLatin1String(PreferredChineseVoice)) {
            m_speech->SelectVoice(i);
            VoiceCB->setCurrentIndex(i);
            SaveChineseVoice->setCurrentIndex(i);
        }
    }
    cmbBitrate->clear();
    cmbBitrate->addItems(bitrates());
    cmbBitrate->setCurrentText(QStringLiteral("128"));
    cmbMaxBitRate->clear();
    cmbMaxBitRate->addItems(bitrates());
    cmbMaxBitRate->setCurrentText(QStringLiteral("320"));
    cmbFreq->clear();
    cmbFreq->addItems({QStringLiteral("Auto"), QStringLiteral("32000"), QStringLiteral("44100"), QStringLiteral("48000")});
    cmbMode->clear();
    cmbMode->addItems({QStringLiteral("Stereo"), QStringLiteral("Joint Stereo"), QStringLiteral("Dual Channel"), QStringLiteral("Mono")});
    if (!shared().ChineseDisplayFont.isEmpty()) {
        QFont f = RecordChinese->font();
        f.setFamily(shared().ChineseDisplayFont);
        RecordChinese->setFont(f);
    }
    chkSpFlagAync->setChecked(true);
    chkSpFlagPurgeBeforeSpeak->setChecked(true);
    ChineseVoiceSpeed->setValue(-3);
    EnglishVoiceSpeed->setValue(0);
    readVoiceSettings();
}

void Sound::readVoiceSettings()
{
    Database db;
    if (!SettingsDatabase::open(db))
        return;
    if (const auto v = SettingsDatabase::readInt(db, QStringLiteral("chinesevoicespeed")))
        ChineseVoiceSpeed->setValue(*v);
    if (const auto v = SettingsDatabase::readInt(db, QStringLiteral("othervoicespeed")))
        EnglishVoiceSpeed->setValue(*v);
    const QString stored = SettingsDatabase::readText(db, QStringLiteral("othervoice")).value_or(QString());
    int entry = stored.isEmpty() ? -1 : SaveVoice->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0) {
        // No English voice chosen yet (or it is gone): an English one rather than the first of all.
        entry = SaveVoice->findText(QStringLiteral("English (America)"), Qt::MatchExactly);
        for (int i = 0; i < SaveVoice->count() && entry < 0; ++i)
            if (SaveVoice->itemText(i).startsWith(QLatin1String("English"), Qt::CaseInsensitive))
                entry = i;
    }
    if (entry >= 0)
        SaveVoice->setCurrentIndex(entry);
}

void Sound::unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_recorder->isRunning())
        m_recorder->cancel();
    m_speech->StopSpeech();
    SettingsDatabase::update({{QStringLiteral("othervoice"), SaveVoice->currentText()},
                              {QStringLiteral("othervoicespeed"), EnglishVoiceSpeed->value()},
                              {QStringLiteral("chinesevoicespeed"), ChineseVoiceSpeed->value()}});
}

void Sound::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        load();
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QMainWindow::showEvent(event);
}

void Sound::closeEvent(QCloseEvent *event)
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

void Sound::chooseList(int index)
{
    if (index < 0 || index >= Combo1->count())
        return;
    shared().CurrentList = Combo1->itemText(index);
}

void Sound::speakTest(int voiceEntry, int rate, const QString &text)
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

void Sound::testEnglishVoice()
{
    speakTest(SaveVoice->currentIndex(), EnglishVoiceSpeed->value(), QString::fromLatin1(soundtexts::EnglishTestText));
}

void Sound::testChineseVoice()
{
    RecordChinese->setText(QString::fromUtf16(soundtexts::ChineseTestText));
    speakTest(SaveChineseVoice->currentIndex(), ChineseVoiceSpeed->value(), RecordChinese->text());
    // Emptied when the voice has finished (at once when nothing is spoken).
    if (m_speech->voice() && m_speech->voice()->isSpeaking())
        m_clearChineseAfterTest = true;
    else
        RecordChinese->clear();
}

void Sound::browse()
{
    const QString path = m_openDialog(QString(), QStringLiteral("Wave Files (*.wav);;All Files (*)"), QString());
    if (path.isEmpty())
        return;
    txtFile->setText(path);
    txtOutput->setText(path.left(path.size() - 4) + QStringLiteral(".mp3"));
}

void Sound::vbrClicked()
{
    const bool on = Check1->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(cmbMaxBitRate), static_cast<QWidget *>(Label4),
                       static_cast<QWidget *>(Label1), static_cast<QWidget *>(vbrQual)})
        w->setEnabled(on);
}

void Sound::tagClicked()
{
    cmdEditID3->setEnabled(Check2->isChecked());
}

void Sound::SelectAudioFormat()
{
    m_speech->SelectAudioFormat(chosenFormat(FormatCB));
}

void Sound::SelectAudioOutput()
{
    if (!m_speech->outputsAvailable())
        return;
    m_speech->SelectAudioOutput(AudioOutputCB->currentIndex(), chosenFormat(FormatCB));
}

void Sound::setRecording(bool running)
{
    for (QWidget *w : {static_cast<QWidget *>(Command13), static_cast<QWidget *>(Command15), static_cast<QWidget *>(Command16),
                       static_cast<QWidget *>(Combo1), static_cast<QWidget *>(FormatCB)})
        w->setEnabled(!running);
    AudioOutputCB->setEnabled(!running && m_speech->outputsAvailable());
}

void Sound::CreateWav()
{
    if (m_recorder->isRunning())
        return;
    cmbEncode->setEnabled(false);
    auto notWritten = [this](const QString &reason) {
        Messages::show(QString::fromLatin1(soundtexts::WavNotWritten) + reason, QString(), MessageButtons::Ok,
                       MessageIcon::Warning);
        cmbEncode->setEnabled(!m_conversion.isRunning());
    };
    const QString path = m_saveDialog(QString::fromLatin1(soundtexts::SaveWavTitle),
                                      QStringLiteral("All Files (*);;Wave Files (*.wav)"), QStringLiteral("Wave Files (*.wav)"));
    if (path.isEmpty()) {
        cmbEncode->setEnabled(!m_conversion.isRunning());
        return;
    }
    const QFileInfo target(path);
    if (target.exists() && !target.isWritable()) {
        notWritten(QStringLiteral("%1 is read-only.").arg(target.fileName()));
        return;
    }

    QList<SoundRow> rows;
    QString error;
    {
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
    recording.formatNumber = chosenFormat(FormatCB);
    recording.chineseVoice = SaveChineseVoice->currentIndex();
    recording.englishVoice = SaveVoice->currentIndex();
    recording.chineseRate = ChineseVoiceSpeed->value();
    recording.englishRate = EnglishVoiceSpeed->value();
    recording.volume = VolumeSldr->value();
    if (!m_recorder->start(rows, recording, m_simplified->lookup(), &error)) {
        notWritten(error);
        return;
    }
    txtFile->setText(path);
    txtOutput->setText(path.left(path.size() - 3) + QStringLiteral("MP3"));
    setRecording(true);
}

bool Sound::recordOnlyChinese() const
{
    return CheckOnlyChinese->isChecked();
}

void Sound::showChinese(const QString &text)
{
    RecordChinese->setText(text);
}

void Sound::showTranslation(const QString &text)
{
    RecordEnglish->setText(text);
}

void Sound::showRecordProgress(int value, int maximum, const QString &percent)
{
    pb2->setRange(0, std::max(1, maximum));
    pb2->setValue(value);
    lblp->setText(percent);
}

void Sound::recordingEnded(bool written, const QString &error)
{
    setRecording(false);
    RecordChinese->clear();
    RecordEnglish->clear();
    if (!written) {
        if (!error.isEmpty())
            Messages::show(QString::fromLatin1(soundtexts::WavNotWritten) + error, QString(), MessageButtons::Ok,
                           MessageIcon::Warning);
        cmbEncode->setEnabled(!m_conversion.isRunning());
        return;
    }
    SelectAudioOutput();
    Messages::show(QString::fromLatin1(soundtexts::WavWritten), QString::fromLatin1(soundtexts::WavWrittenTitle));
    cmbEncode->setEnabled(!m_conversion.isRunning());
    pb2->setValue(0);
    Hyperlink1->setCaption(QString::fromLatin1(soundtexts::ListenToTheFile));
    Hyperlink1->setHyperLink(txtFile->text());
    Hyperlink1->setVisible(true);
}

void Sound::startEncoding()
{
    Mp3Request request;
    request.wavPath = txtFile->text();
    request.mp3Path = txtOutput->text();
    request.bitrateText = cmbBitrate->currentText();
    request.autoFrequency = cmbFreq->currentIndex() == 0;
    request.frequencyText = cmbFreq->currentText();
    request.modeText = cmbMode->currentText();
    request.useVbr = Check1->isChecked();
    request.maxBitrateText = cmbMaxBitRate->currentText();
    request.vbrQuality = vbrQual->value();
    request.insertTag = Check2->isChecked();
    m_conversion.run(request);
    if (m_closeAfterEncoding) {
        m_closeAfterEncoding = false;
        close();
    }
}

void Sound::cancelEncoding()
{
    m_conversion.cancel();
    cmdCancel->setEnabled(false);
}

void Sound::setEncoding(bool busy)
{
    // "Start Encoding" stays off while a list is being recorded as well.
    cmbEncode->setEnabled(!busy && !m_recorder->isRunning());
    cmdCancel->setEnabled(busy);
    cmdCancel->setVisible(busy);
}

void Sound::showEncodeProgress(int percent)
{
    pb1->setValue(percent);
    lblPercent->setText(QString::number(percent) + QLatin1Char('%'));
}

void Sound::selectBitrate128()
{
    cmbBitrate->setCurrentText(QStringLiteral("128"));
}

void Sound::showMp3Link(const QString &path)
{
    Hyperlink2->setCaption(QString::fromLatin1(soundtexts::ListenToTheFile));
    Hyperlink2->setHyperLink(path);
    Hyperlink2->setVisible(true);
}

void Sound::processEvents()
{
    QCoreApplication::processEvents();
}

void Sound::editId3()
{
    FrmID3 editor(this);
    editor.exec();
}

} // namespace brivola
