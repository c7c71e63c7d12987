#pragma once
// The speaker a study window hands to its engine: the window's own voice of the shared speech
// component, set up when the window loads.

#include "common/speechcomponent.h"
#include "study/studyspeaker.h"

#include <QPointer>

class QObject;

namespace brivola {

class SpeechComponent;

class WindowSpeaker : public StudySpeaker {
public:
    // The window's object name selects its speech options; the voice belongs to the window.
    explicit WindowSpeaker(QObject *window);
    // The voice set-up; a failure leaves the window silent.
    void init();
    void speak(const QString &text) override;
    SpeechComponent *component() const { return m_speech; }

private:
    QPointer<SpeechComponent> m_speech;
    bool m_initialised = false;
};

} // namespace brivola
