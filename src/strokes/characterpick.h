#pragma once
// Picking a character for the stroke recorder from a stroke-order list page: the web service is
// asked whether somebody already made its animation; if not, the glyph is captured and the
// recorder is set up for it (picture, "Start stroke", translation, pinyin and radical forms).
// The windows implement the two front ends; tests fake them.

#include "strokes/strokeglyph.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace brivola {

class WebServiceClient;

namespace CharacterPickTexts {
inline constexpr const char *AlreadyDone = "Sorry, that character is already done, choose another";
inline constexpr const char *TranslationPrefix = "Translation =";
inline constexpr const char *PinyinPrefix = "Pinyin =";
inline constexpr const char *Unknown = "The service does not keep that character, so its animation cannot be shared; "
                                       "choose another.";
} // namespace CharacterPickTexts

// The recorder window as a pick sees it.
class RecorderFrontEnd {
public:
    virtual ~RecorderFrontEnd() = default;
    // The character is still free and becomes the recorder's: later uploads go to it.
    virtual void characterPicked(std::int16_t number) { (void)number; }
    // Who a pick reserves the character for: the nickname box and the program folder's id.
    virtual QString nickname() { return QString(); }
    virtual QString claimantId() { return QString(); }
    // Draws `text` large and saves its picture as inkorg/0.bmp; returns the picture's path, empty
    // when the capture failed.
    virtual QString captureGlyph(const QString &text) = 0;
    virtual void loadPadPicture(const QString &path) = 0;
    virtual void enableStartStroke() = 0;
    virtual void setTranslationLabel(const QString &text) = 0;
    virtual void setPinyinLabel(const QString &text) = 0;
    virtual void showRadicalForms(int radical) = 0;
};

// The program-wide number of the character chosen for recording (0 when none).
inline std::int16_t &ChosenCharCode() { return StrokeGlyph::chosenCharCode(); }

class CharacterPick {
public:
    enum class Result { Picked, AlreadyDone, ServiceFailed, NotReserved };

    explicit CharacterPick(WebServiceClient &service) : m_service(service) {}

    // Sets ChosenCharCode to `number`, asks the service, reserves the character for the
    // recorder's program folder (an upload needs that claim) and on success sets the recorder up.
    // "Already done", a character the service does not keep and a refused reservation show their
    // message and set ChosenCharCode back to 0.
    Result pick(std::int16_t number, RecorderFrontEnd &recorder);

    // Fills the recorder's labels and radical forms for ChosenCharCode from the service; a lookup
    // that finds nothing leaves them as they were.
    void LoadCharacterForAnimation(RecorderFrontEnd &recorder);

    // The radical number of a kinesisktradikal text ("85.5" gives 85); nothing without a ".".
    static std::optional<int> radicalOf(const QString &radicalStrokes);

private:
    WebServiceClient &m_service;
};

} // namespace brivola
