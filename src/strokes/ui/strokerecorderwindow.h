#pragma once
// "Stroke Animations": the recorder of stroke-order animations. The learner claims a free
// character from the web service or picks one, and its captured glyph becomes the background of
// the drawing pad; stroke by stroke the learner chooses the kind and two tags, clicks the points,
// ends, previews and accepts the stroke; then previews the whole character and uploads it under
// a nickname. The state lives in StrokeRecorder; the window shows it and forwards events.

#include "platform/database.h"
#include "strokes/characterpick.h"
#include "strokes/strokerecorder.h"

#include <QMainWindow>
#include <QPointF>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace brivola {

class StrokeAnimationView;
class StrokePad;

class StrokeRecorderWindow : public QMainWindow, public RecorderFrontEnd {
    Q_OBJECT
public:
    static constexpr const char *NicknameCaption = "Your name (If you want recognition for your work)";

    explicit StrokeRecorderWindow(QWidget *parent = nullptr);
    ~StrokeRecorderWindow() override;

    const StrokeRecorder &recorder() const { return m_recorder; }

    // RecorderFrontEnd: a pick hands its character over.
    void characterPicked(std::int16_t number) override;
    QString nickname() override;
    QString claimantId() override;
    QString captureGlyph(const QString &text) override;
    void loadPadPicture(const QString &path) override;
    void enableStartStroke() override;
    void setTranslationLabel(const QString &text) override;
    void setPinyinLabel(const QString &text) override;
    void showRadicalForms(int radical) override;

    // The buttons' handlers (also for tests).
    void claimCharacter();
    void startStroke();
    void endStroke();
    void acceptStroke();
    void clearStroke();
    void clearAll();
    void testStroke();
    void testCharacter();
    void uploadCharacter();
    void chooseFont();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void padPressed(QPointF position);
    void padMoved(QPointF position);
    void showPreview();
    void refresh();
    void optionClicked(int group, QChar tag);
    // Empties the translation, pinyin and radical boxes.
    void clearCharacterInfo();
    // The id by which the service keeps this program folder's claims (empty without settings).
    QString clientId();

    StrokeRecorder m_recorder;
    Database m_settings;
    Database m_words;
    StrokePad *m_pad = nullptr;
    StrokeAnimationView *m_preview = nullptr;
    QListWidget *m_points = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_translation = nullptr;
    QLabel *m_pinyin = nullptr;
    std::array<QLabel *, 4> m_radicals{};
    QLineEdit *m_nickname = nullptr;
    QLineEdit *m_dataBox = nullptr;
    std::array<QPushButton *, 6> m_buttons{}; // Download .. Upload, in the order of RecorderControl
    QPushButton *m_accept = nullptr;
    std::array<QRadioButton *, 7> m_directions{};
    std::array<QRadioButton *, 4> m_tags{}; // Radical, Non Radical, Pause, Combined
    QPointF m_old;
    bool m_mouseDown = false;
    bool m_writingDataBox = false;
};

} // namespace brivola
