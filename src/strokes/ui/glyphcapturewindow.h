#pragma once
// "createanimation": draws one character very large and saves a picture of itself as
// inkorg/0.bmp in the program folder, which the stroke recorder puts under its drawing pad.
// The window renders itself offscreen, so the picture never depends on what else is on screen.

#include <QWidget>

class QLabel;

namespace brivola {

class GlyphCaptureWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *DesignFont = "STSong Std Acro Light";
    static constexpr const char *Busy = "Wait for prior operation to finish";

    explicit GlyphCaptureWindow(QWidget *parent = nullptr);

    // The character to draw (callers add one blank before or after it).
    void setText(const QString &text);
    QString text() const;
    // The picture's path in the program folder.
    static QString picturePath();

    // Saves the window's picture as inkorg/0.bmp (replacing the earlier one), counts the capture
    // and closes the window. Returns the path, or empty when the picture could not be saved (the
    // earlier picture then stays as it was).
    QString cmdCaptureActive_Click();

private:
    QLabel *m_text;
    QString m_textValue;
    bool m_busy = false;
};

} // namespace brivola
