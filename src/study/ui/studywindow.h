#pragma once
// What the study windows share: a main window with a "File" and a "Help" menu whose "Return" and
// close box bring the main window back, places given in twips, background pictures and the
// yellow picture buttons.

#include "common/ui/twips.h"
#include "study/scoreboard.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRect>

#include <array>
#include <functional>
#include <initializer_list>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace brivola {

// Runs `action` when a mouse button is pressed on `widget` (or its viewport).
void onMousePress(QWidget *widget, std::function<void()> action);
// "All" (the first box) sets the five pile boxes to its own state; the others change only themselves.
void SelectAllPiles(const std::array<QCheckBox *, 6> &boxes);
// The face after an answer: the happy or sad picture of the program folder, or none.
QPixmap facePicture(Face face);


// The font of the Chinese boxes of the card windows.
inline constexpr const char *CardChineseFont = "STSong Std Acro Light";
// The card font at `points`; a Song face of this system stands in where the design's is missing,
// so that the box's line height is the one its characters are drawn with.
QFont cardFont(double points);
class Resizer;

class StudyWindow : public QMainWindow {
    Q_OBJECT
public:
    // `objectName` is the window's name for help, speech options and tests; `title` its caption.
    StudyWindow(const QString &objectName, const QString &title, const QString &helpFile, QWidget *parent = nullptr);

    // Whether the window's load has run since it was last closed.
    bool isLoaded() const { return m_loaded; }

protected:
    // The client area, in which controls are placed at their twip positions.
    QWidget *area() const { return m_area; }
    void setClientSize(int widthTwips, int heightTwips);
    QMenu *fileMenu() const { return m_file; }
    // Adds "Return" to the File menu and "Help" to the Help menu (after a window's own items).
    void addReturnAndHelp();
    // A picture of the program folder as the background of the client area, repeated as tiles or
    // stretched over the whole area (a picture with a gradient that must not start over).
    enum class PictureFill { Tile, Stretch };
    void setBackgroundPicture(const QString &fileName, PictureFill fill = PictureFill::Tile);
    // The client area's own text (options, status line) at the desktop's normal size rather than
    // the small dialog font of the twip design.
    void useDesktopFontSize();
    // A yellow picture button with dark blue Arial 9 text.
    QPushButton *pictureButton(const QString &caption, const QString &toolTip, const QRect &place);
    // A red caption centred above `place`, bold at the desktop's normal size.
    QLabel *captionAbove(const char *text, const QRect &place);
    // The width a box needs for the widest of these captions above it, at least `designed`.
    int captionWidth(std::initializer_list<const char *> captions, int designed) const;
    // A read-only box with centred text at `place` and its caption above it; a point size above
    // 0 gives it the Chinese card font at that size. The box grows down where its font needs more
    // height than `place` has.
    QLineEdit *captionedBox(const char *objectName, const char *caption, const QRect &place, int chinesePoints = 0);
    // A line of dark blue bold text where the window tells the learner where they are.
    QLabel *makeStatusLine(const QRect &place);
    // Lets the learner resize the window: its controls (and with `fonts` their fonts) scale with
    // it, with `keepRatio` the window keeps its shape. Called once the controls are placed.
    void rescaleWithWindow(bool fonts, bool keepRatio);

    // Runs the first time the window is shown after being closed.
    virtual void load() {}
    // Closing steps before the main window is shown again.
    virtual void closing() {}
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QFont captionFont();
    void stretchBackground();

    QWidget *m_area;
    QMenu *m_file;
    QMenu *m_help = nullptr;
    QString m_helpFile;
    bool m_loaded = false;
    Resizer *m_resizer = nullptr;
    QPixmap m_stretchedPicture;
};

} // namespace brivola
