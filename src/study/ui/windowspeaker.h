#pragma once
// The speaker the study windows hand to their engines. It speaks through the program's shared
// voice when one is installed with setVoice(); without one nothing is spoken and the windows
// work as before.

#include "study/studyspeaker.h"

#include <functional>

namespace brivola {

class WindowSpeaker : public StudySpeaker {
public:
    using Voice = std::function<void(const QString &)>;
    void speak(const QString &text) override;
    // The process-wide way to speak a text (set by the program at start).
    static void setVoice(Voice voice);
};

} // namespace brivola
