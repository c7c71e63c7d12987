#include "sound/mp3conversion.h"

#include "platform/leftoverfiles.h"
#include "platform/messages.h"
#include "platform/settingsstore.h"
#include "sound/encoderinput.h"
#include "sound/pendingtags.h"
#include "sound/soundtexts.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <filesystem>

namespace brivola {

namespace {
// The conversion whose encoding is running (the library's progress function has no context).
Mp3Conversion *activeConversion = nullptr;

void warn(const QString &text)
{
    Messages::show(text, QString(), MessageButtons::Ok, MessageIcon::Warning);
}

// The hidden file an encoding writes beside its target ".<name>-XXXXXX.part"; the leftovers of
// killed conversions are found by it.
const QString PartSuffix = QStringLiteral("-XXXXXX.part");
const QStringList LeftoverPatterns{QStringLiteral(".*.mp3-??????.part")};
const QString SettingsSection = QStringLiteral("Sound");
const QString LastFolderKey = QStringLiteral("LastMp3Folder");

// A pipe, a device or a folder would hold the window in open() until something is written into
// it; the encoder library takes nothing but a regular file either.
bool isOpenableInput(const QString &path)
{
    return !QFileInfo::exists(path) || QFileInfo(path).isFile();
}
} // namespace

Mp3Conversion::Mp3Conversion(Mp3FrontEnd &frontEnd, SonvarLibrary &library)
    : m_frontEnd(frontEnd), m_library(library)
{
}

Mp3Conversion::~Mp3Conversion()
{
    if (activeConversion == this)
        activeConversion = nullptr;
}

int Mp3Conversion::modeNumber(const QString &text)
{
    static const QStringList modes{QStringLiteral("Stereo"), QStringLiteral("Joint Stereo"),
                                   QStringLiteral("Dual Channel"), QStringLiteral("Mono")};
    const qsizetype i = modes.indexOf(text);
    return i < 0 ? 0 : int(i);
}

bool Mp3Conversion::isSupportedRate(int rate)
{
    return rate == 32000 || rate == 44100 || rate == 48000;
}

QString Mp3Conversion::rateInKHz(int rate)
{
    return QString::number(rate / 1000.0, 'g', 15);
}

std::optional<int> Mp3Conversion::wavSampleRate(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !isOpenableInput(path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file too short for the field reads as rate 0.
    if (!file.seek(24))
        return 0;
    const QByteArray field = file.read(4);
    if (field.size() < 4)
        return 0;
    return qFromLittleEndian<qint32>(field.constData());
}

int Mp3Conversion::leadingNumber(const QString &text)
{
    qsizetype n = 0;
    const QString t = text.trimmed();
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    return t.left(n).toInt();
}

void Mp3Conversion::cancel()
{
    m_cancel = true;
}

int32_t Mp3Conversion::EncodeProgress(int32_t percent)
{
    Mp3Conversion *self = activeConversion;
    if (!self)
        return 0;
    const int value = static_cast<qint16>(percent & 0xFFFF);
    if (self->m_shownPercent != value) {
        self->m_shownPercent = value;
        self->m_frontEnd.showEncodeProgress(value);
    }
    const bool stop = self->m_cancel;
    self->m_cancel = false;
    self->m_frontEnd.processEvents();
    return stop ? 0 : -1;
}

void Mp3Conversion::finishIdle()
{
    m_running = false;
    if (activeConversion == this)
        activeConversion = nullptr;
    m_frontEnd.setEncoding(false);
}

int Mp3Conversion::run(const Mp3Request &request)
{
    // One encoding at a time: the library keeps its settings process-wide.
    if (m_running || activeConversion)
        return NotStarted;
    m_running = true;
    // A cancel that came after the last progress report of an earlier run must not stop this one.
    m_cancel = false;

    const int mode = modeNumber(request.modeText);
    m_frontEnd.setEncoding(true);
    if (!isOpenableInput(request.wavPath)) {
        report(-4, request.mp3Path); // what the library answers for such a file
        return -4;
    }
    int rate = leadingNumber(request.frequencyText);
    QString bitrateText = request.bitrateText;

    if (request.autoFrequency) {
        const std::optional<int> detected = wavSampleRate(request.wavPath);
        if (!detected) {
            warn(QString::fromLatin1(soundtexts::CouldNotOpenInput));
            finishIdle();
            return NotStarted;
        }
        rate = *detected;
        if (!isSupportedRate(rate) && bitrateText != QLatin1String("128")) {
            Messages::show(QString::fromLatin1(soundtexts::RateNotFullySupportedStart) + rateInKHz(rate)
                               + QString::fromLatin1(soundtexts::RateNotFullySupportedEnd),
                           QString(), MessageButtons::Ok, MessageIcon::Information);
            m_frontEnd.selectBitrate128();
            bitrateText = QStringLiteral("128");
        }
    }

    bool loaded = false;
    if (request.useVbr) {
        if (!isSupportedRate(rate)) {
            warn(QString::fromLatin1(soundtexts::RateNotFullySupportedStart) + rateInKHz(rate)
                 + QString::fromLatin1(soundtexts::RateNotForVbrEnd));
            finishIdle();
            return NotStarted;
        }
        m_library.SetVBR(1, request.vbrQuality, 0, leadingNumber(request.maxBitrateText), &loaded);
    } else {
        // Constant bit rate, whatever an earlier encoding stored.
        m_library.SetVBR(0, 0, 0, 0, &loaded);
    }
    if (!loaded) {
        warn(QString::fromLatin1(soundtexts::EncodingFailed) + QStringLiteral("\n\n")
             + QString::fromLatin1(soundtexts::LibraryMissing) + m_library.errorString());
        finishIdle();
        return LibraryMissing;
    }

    const int result = encode(request, leadingNumber(bitrateText), rate, mode);
    report(result, request.mp3Path);
    return result;
}

int Mp3Conversion::encode(const Mp3Request &request, int bitrate, int rate, int mode)
{
    // The target is replaced only by a complete file: the encoder writes a hidden file beside it,
    // which is tagged and then renamed over the target. A cancelled or failed run leaves the
    // file that was there before as it was.
    const QFileInfo target(request.mp3Path);
    const QFileInfo source(request.wavPath);
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        return -5;
    if (source.exists() && target.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return -5;

    // A chosen frequency is the rate of the MP3: the recording is brought to it first, so that
    // the library is never told a rate the samples do not have. The copies that killed
    // conversions left in the temporary folder go first.
    EncoderInput::removeLeftoverCopies();
    EncoderInput input;
    switch (input.prepare(request.wavPath, mode, request.autoFrequency ? 0 : rate)) {
    case EncoderInput::Ready:
        break;
    case EncoderInput::CannotOpen:
        return -4;
    case EncoderInput::Unsupported:
        return Unsupported;
    case EncoderInput::CopyFailed:
        return CopyFailed;
    }

    // What a conversion killed in this folder left (Cancel removes its own file) goes first. The
    // folder is remembered, so that opening the window again clears what this run may leave.
    removeLeftovers(target.absolutePath());
    SettingsStore::save(SettingsSection, LastFolderKey, target.absolutePath());
    QTemporaryFile output(target.absolutePath() + QStringLiteral("/.") + target.fileName() + PartSuffix);
    if (!output.open())
        return -5;
    output.close();

    activeConversion = this;
    bool loaded = false;
    SonvarLibrary::ProgressFunction progress = &Mp3Conversion::EncodeProgress;
    const int result = m_library.EncodeMp3(input.path(), output.fileName(), bitrate, rate, input.mode(), &progress,
                                           &loaded);
    activeConversion = nullptr;
    if (result != 0)
        return result;

    if (request.insertTag)
        tagFile(output.fileName());
    // The new file gets the permissions of the one it replaces, or the usual ones of a new file.
    QFile::setPermissions(output.fileName(),
                          target.exists() ? QFile::permissions(request.mp3Path)
                                          : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                  | QFile::ReadGroup | QFile::ReadOther);
    std::error_code error;
    std::filesystem::rename(output.fileName().toStdString(), request.mp3Path.toStdString(), error);
    if (error)
        return -5;
    output.setAutoRemove(false); // it is the target now
    if (request.insertTag)
        FileTag().setFileName(request.mp3Path);
    return 0;
}

int Mp3Conversion::removeLeftovers(const QString &folder)
{
    return LeftoverFiles::remove(folder, LeftoverPatterns);
}

int Mp3Conversion::removeLeftovers()
{
    return removeLeftovers(SettingsStore::get(SettingsSection, LastFolderKey)) + EncoderInput::removeLeftoverCopies();
}

void Mp3Conversion::report(int result, const QString &mp3Path)
{
    const char *text = soundtexts::EncodingFailed;
    MessageIcon icon = MessageIcon::Warning;
    switch (result) {
    case 0: text = soundtexts::EncodingDone; icon = MessageIcon::Information; break;
    case -1: text = soundtexts::EncodingFailedResult; break;
    case -2: text = soundtexts::EncodingCancelled; break;
    case -3: text = soundtexts::NoEncodingApi; break;
    case -4: text = soundtexts::CouldNotOpenInput; break;
    case -5: text = soundtexts::CouldNotOpenOutput; break;
    case -6: text = soundtexts::InvalidParameters; break;
    case Unsupported: text = soundtexts::UnsupportedWav; break;
    case CopyFailed: text = soundtexts::WavCopyFailed; break;
    default: break;
    }
    Messages::show(QString::fromLatin1(text), QString(), MessageButtons::Ok, icon);
    if (result == -2 || result == 0) {
        m_shownPercent = 0;
        m_frontEnd.showEncodeProgress(0);
    }
    finishIdle();
    if (result == 0)
        m_frontEnd.showMp3Link(mp3Path);
}

void Mp3Conversion::tagFile(const QString &mp3Path)
{
    ID3tag &tag = FileTag();
    tag.setFileName(mp3Path);
    tag.Load();
    const ID3tag &values = PendingTag();
    tag.setAlbum(values.Album());
    tag.setName(values.Name());
    tag.setArtist(values.Artist());
    tag.setGenre(values.Genre());
    tag.setComment(values.Comment());
    tag.setYear(values.Year());
    tag.setSongNumber(values.SongNumber());
    tag.Save(); // a file that cannot be tagged stays as encoded
}

} // namespace brivola
