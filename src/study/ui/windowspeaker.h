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
    // `windowName` selects the window's speech options ("Visa", "FrmPile", ...).
    WindowSpeaker(const QString &windowName, QObject *owner);
    // The voice set-up; a failure leaves the window silent.
    void init();
    void speak(const QString &text) override;
    SpeechComponent *component() const { return m_speech; }

private:
    QPointer<SpeechComponent> m_speech;
    bool m_initialised = false;
};

} // namespace brivola
