/*
 * Passes text to a speech component owned by the window, skipping empty text and a component
 * already destroyed.
 */
#include "study/ui/windowspeaker.h"

#include "common/speechcomponent.h"

namespace brivola {

// The window's object name must be set before this runs, as the options are chosen here once.
WindowSpeaker::WindowSpeaker(QObject *window)
    : m_speech(new SpeechComponent(SpeechOptions::forWindow(window->objectName()), window))
{
}

void WindowSpeaker::init()
{
    if (m_speech && !m_initialised) {
        m_initialised = true;
        m_speech->InitVoice();
    }
}

void WindowSpeaker::speak(const QString &text)
{
    if (m_speech && !text.isEmpty())
        m_speech->SpeakOrResume(text);
}

} // namespace brivola
