#pragma once
// The stroke recorder's state without widgets: the StrokeData being recorded, the stroke in
// progress and its clicked points, the tags chosen for the next stroke, the character the
// recording belongs to, and which buttons are enabled. The window shows this state and forwards
// its events; a test drives it directly.
//
// The character is owned here: only a claim (claimed()) or an accepted pick (picked()) sets it,
// and a delivered upload clears it, so an upload always goes to the glyph on the pad.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace brivola {

namespace RecorderTexts {
inline constexpr const char *Caption = "Stroke Animations";
inline constexpr const char *NoDirection = "You need to choose a stroke direction first";
inline constexpr const char *TestStroke = "Test stroke";
inline constexpr const char *TestStrokeReturn = "Return";
} // namespace RecorderTexts

// The controls whose state the recorder's events change.
enum class RecorderControl { DownloadCharacter, StartStroke, EndStroke, TestStroke, TestCharacter, UploadCharacter, Pad, Options };
inline constexpr int RecorderControlCount = 8;

enum class RecorderEvent { Loaded, Claim, Pick, StartStroke, EndStroke, AcceptStroke, ClearStroke, TestCharacter, UploadDelivered };
inline constexpr int RecorderEventCount = 9;

class StrokeRecorder {
public:
    enum class Switch : char { Keep, On, Off };
    using Row = std::array<Switch, RecorderControlCount>;
    // Which controls each event switches on or off, in the order of RecorderControl.
    static const std::array<Row, RecorderEventCount> &buttonTable();

    StrokeRecorder();

    bool enabled(RecorderControl control) const { return m_enabled[static_cast<int>(control)]; }
    const QString &strokeData() const { return m_strokeData; }
    // The data box: the StrokeData as it stood at the last "End stroke " or tag correction.
    const QString &dataBox() const { return m_dataBox; }
    // The points of the stroke being recorded, "x,y" each.
    const QStringList &points() const { return m_points; }
    const QString &currentStroke() const { return m_currentStroke; }
    bool accepted() const { return m_accepted; }
    // "Accept stroke" shows red from "End stroke " until the stroke is accepted or cleared.
    bool acceptHighlighted() const { return m_acceptHighlighted; }
    // The preview stands where the pad is; false: the pad is on show.
    bool previewShown() const { return m_previewShown; }
    QString testStrokeCaption() const;
    std::optional<std::int16_t> character() const { return m_character; }

    // The tags of the next stroke; a null direction means none chosen yet.
    QChar direction() const { return m_direction; }
    QChar flow() const { return m_flow; }
    QChar radical() const { return m_radical; }

    // Option clicks. While a stroke waits for "Accept stroke" they also correct its tag in the
    // recording; they return true when they did.
    bool chooseDirection(QChar tag);
    bool chooseFlow(QChar tag);
    bool chooseRadical(QChar tag);

    // The events of the window. startStroke() is false (and changes nothing but the preview)
    // when no direction is chosen; the window then shows NoDirection.
    // A claim that got the character `number`. One that got none (none free, refused, failed)
    // changes nothing here: the character and the strokes recorded for it stay.
    void claimed(std::int16_t number);
    void picked(std::int16_t number);
    bool startStroke();
    // A press at pad pixel (x, y) while the pad is enabled; false when the pad is off.
    bool press(double x, double y);
    void endStroke();
    // Takes over the data box's text (edits made there by hand) as the recording.
    void acceptStroke(const QString &dataBoxText);
    void clearStroke();
    void clearAll();
    // "Test stroke": true when the preview is to be shown (the caption became "Return").
    bool toggleStrokePreview();
    void testCharacter();
    void uploadDelivered();
    // A change the learner typed into the data box.
    void setDataBox(const QString &text) { m_dataBox = text; }

private:
    void apply(RecorderEvent event);
    // The last tag of a two-tag group (`other` or `to`) in the recording becomes `to`.
    void correctLast(QChar other, QChar to);
    bool chooseTag(QChar &slot, QChar tag, QChar other);
    void showPad();

    std::array<bool, RecorderControlCount> m_enabled{};
    QString m_strokeData;
    QString m_dataBox;
    QString m_currentStroke;
    QStringList m_points;
    bool m_accepted = true;
    bool m_acceptHighlighted = false;
    bool m_previewShown = false;
    bool m_strokePreview = false;
    std::optional<std::int16_t> m_character;
    QChar m_direction;
    QChar m_flow = u'P';
    QChar m_radical = u'R';
};

} // namespace brivola
