#include "common/ui/audiooutput.h"

#include "audiooutput/audiooutputmodule.h"
#include "platform/audioplayer.h"
#include "platform/dynamiclibrary.h"

#include <QCoreApplication>
#include <QDebug>

#ifndef BRIVOLA_INSTALL_LIB_DIR
#define BRIVOLA_INSTALL_LIB_DIR ""
#endif

namespace brivola::AudioOutput {

namespace {
struct Module {
    AudioOutputModule::CreatePlayer createPlayer = nullptr;
    AudioOutputModule::PlayFile playFile = nullptr;
    bool loaded = false;
    QString error;
};

Module &loadedModule()
{
    static Module m = [] {
        Module m;
        static DynamicLibrary library(moduleCandidates());
        m.loaded = library.load({symbol(AudioOutputModule::CreatePlayerSymbol, m.createPlayer),
                                 symbol(AudioOutputModule::PlayFileSymbol, m.playFile)},
                                &m.error);
        if (!m.loaded)
            qWarning().noquote() << m.error;
        return m;
    }();
    return m;
}

const Module *module()
{
    const Module &m = loadedModule();
    return m.loaded ? &m : nullptr;
}
} // namespace

QStringList moduleCandidates()
{
    const QString file = QLatin1String(AudioOutputModule::FileName);
    QStringList out;
    if (QCoreApplication::instance())
        out << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/") + file;
    const QString installed = QString::fromUtf8(BRIVOLA_INSTALL_LIB_DIR);
    if (!installed.isEmpty())
        out << installed + QLatin1Char('/') + file;
    out << file;
    return out;
}

bool load(QString *error)
{
    const Module &m = loadedModule();
    if (!m.loaded && error)
        *error = m.error;
    return m.loaded;
}

void install()
{
    AudioPlayer::setFactory([]() -> std::unique_ptr<AudioPlayer> {
        const Module *m = module();
        return std::unique_ptr<AudioPlayer>(m ? m->createPlayer() : nullptr);
    });
}

void playFile(const QString &file)
{
    if (const Module *m = module())
        m->playFile(file);
}

} // namespace brivola::AudioOutput
