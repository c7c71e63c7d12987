#pragma once
// What the study engines need of the speech output: speak a text (asynchronously). The windows
// hand their engines a speaker bound to their own voice; tests record the texts.

#include <QString>
#include <QStringList>

namespace brivola {

class StudySpeaker {
public:
    virtual ~StudySpeaker() = default;
    // Speaks `text`; an empty text is not spoken.
    virtual void speak(const QString &text) = 0;
};

class RecordingSpeaker : public StudySpeaker {
public:
    void speak(const QString &text) override
    {
        if (!text.isEmpty())
            spoken << text;
    }
    QStringList spoken;
};

} // namespace brivola
