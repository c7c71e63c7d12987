/*
 * Connects AudioPlayer and file playback to a module loaded at run time. The first call that needs
 * it triggers the load, and the result, success or error, is kept for the rest of the process.
 */
#include "common/ui/audiooutput.h"

#include "audiooutput/audiooutputmodule.h"
#include "platform/audioplayer.h"
#include "platform/dynamiclibrary.h"

#include <QDebug>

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
        // Static so that the library object outlives this initializer, as the function pointers
        // stored in m lead into it.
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

QStringList moduleCandidates() { return programModuleCandidates(QLatin1String(AudioOutputModule::FileName)); }

bool load(QString *error)
{
    // A failed load is not retried; later calls return the same error text. On success the
    // caller's string is left untouched.
    const Module &m = loadedModule();
    if (!m.loaded && error)
        *error = m.error;
    return m.loaded;
}

void install()
{
    // Installing loads nothing by itself: the module is looked up when a player is requested, and
    // the result is null when it could not be loaded.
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
