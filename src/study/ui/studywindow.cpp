/*
 * Gives the study windows their common frame: a client area filled by helpers that work in pixels,
 * the File and Help menus, an optional scaling background and the cycle of loading and closing. A
 * derived constructor sets the client size, places its controls in the area and finally may allow
 * resizing. The first show then calls load, and closing calls the derived closing steps, marks the
 * window as not loaded and brings the main window back, so the next show loads afresh. A few free
 * helpers for mouse presses, pile boxes, faces and fonts stand beside the class.
 */
#include "study/ui/studywindow.h"

#include "platform/programfolder.h"
#include "common/sharedstate.h"
#include "common/ui/windowhabits.h"
#include "resizer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QShowEvent>

#include <algorithm>

namespace brivola {

namespace {
// Runs the action on a press and passes the event on to the base filter, which does not consume
// it, so the widget still reacts to the press as usual.
class PressFilter : public QObject {
public:
    PressFilter(QObject *parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};
} // namespace

void onMousePress(QWidget *widget, std::function<void()> action)
{
    // The widget is the filter's parent, so the filter and its stored action go when the widget
    // goes.
    auto *filter = new PressFilter(widget, std::move(action));
    widget->installEventFilter(filter);
    // A scroll area such as a QTextEdit gets its mouse presses on the viewport child, where a
    // filter on the area itself would miss them.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->viewport()->installEventFilter(filter);
}

void SelectAllPiles(const std::array<QCheckBox *, 6> &boxes)
{
    // clicked is emitted for the learner's clicks but not for setChecked, so setting the first box
    // from code leaves the others alone. The array is captured by value because the lambda
    // outlives this call.
    QObject::connect(boxes[0], &QCheckBox::clicked, boxes[0], [boxes](bool on) {
        for (int i = 1; i < 6; ++i)
            boxes[i]->setChecked(on);
    });
}

// Face::None gives a null pixmap, as does an icon file that cannot be read.
QPixmap facePicture(Face face)
{
    switch (face) {
    case Face::Happy:
        return QPixmap(ProgramFolder::file(QStringLiteral("face03.ico")));
    case Face::Sad:
        return QPixmap(ProgramFolder::file(QStringLiteral("face04.ico")));
    case Face::None:
        break;
    }
    return QPixmap();
}

QFont cardFont(double points)
{
    QFont font(QString::fromLatin1(CardChineseFont));
    font.setFamilies({QString::fromLatin1(CardChineseFont), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(points);
    return font;
}

StudyWindow::StudyWindow(const QString &objectName, const QString &title, const QString &helpFile, QWidget *parent)
    : QMainWindow(parent), m_area(new QWidget(this)), m_helpFile(helpFile)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setCentralWidget(m_area);
    // Controls placed in twips were designed for a small dialog font.
    QFont font = m_area->font();
    // Children placed in the area inherit this size unless they set their own font.
    font.setPointSize(8);
    m_area->setFont(font);
    m_file = menuBar()->addMenu(QStringLiteral("File"));
}

void StudyWindow::setClientSize(int widthTwips, int heightTwips)
{
    const QSize size(px(widthTwips), px(heightTwips));
    // The difference between window and area is what the menu bar takes. With a window of 700 by
    // 420 around an area of 700 by 400, asking for 800 by 500 resizes the window to 800 by 520.
    if (m_resizer) {
        // A window that rescales its controls keeps its freedom to be resized.
        resize(size + (this->size() - m_area->size()));
        return;
    }
    m_area->setFixedSize(size);
    // The window is as large as its client area and its menu, and the learner cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

// Needs setClientSize to have run, as the current area size is taken as the design. A second call
// keeps the existing resizer and changes only its settings.
void StudyWindow::rescaleWithWindow(bool fonts, bool keepRatio)
{
    if (!m_resizer)
        m_resizer = new Resizer(this);
    m_resizer->setResizeFont(fonts);
    m_resizer->setKeepRatio(keepRatio);
    const QSize designed = m_area->size();
    // Undoes the fixed size that setClientSize put on both window and area; while either limit
    // stood, the window could not be resized. The area may shrink to half its design, for example
    // from 700 by 400 to 350 by 200.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_area->setMinimumSize(designed / 2);
    m_area->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(designed + (size() - m_area->size()));
}

void StudyWindow::addReturnAndHelp()
{
    // close() sends the same close event as the close box, so both ways out run closeEvent.
    m_file->addAction(QStringLiteral("Return"), this, [this] { close(); });
    m_help = menuBar()->addMenu(QStringLiteral("Help"));
    m_help->addAction(QStringLiteral("Help"), this, [this] { ShowHelpFile(m_helpFile); });
}

// A picture that cannot be read leaves the background unchanged.
void StudyWindow::setBackgroundPicture(const QString &fileName, PictureFill fill)
{
    const QPixmap picture(ProgramFolder::file(fileName));
    if (picture.isNull())
        return;
    m_area->setAutoFillBackground(true);
    if (fill == PictureFill::Stretch) {
        // The unscaled picture is kept and each resize scales from it, so repeated resizing does
        // not blur it step by step.
        m_stretchedPicture = picture;
        m_area->installEventFilter(this);
        stretchBackground();
        return;
    }
    QPalette pal = m_area->palette();
    pal.setBrush(QPalette::Window, QBrush(picture));
    m_area->setPalette(pal);
}

void StudyWindow::stretchBackground()
{
    if (m_stretchedPicture.isNull() || m_area->size().isEmpty())
        return;
    QPalette pal = m_area->palette();
    pal.setBrush(QPalette::Window,
                 QBrush(m_stretchedPicture.scaled(m_area->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_area->setPalette(pal);
}

bool StudyWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        stretchBackground();
    return QMainWindow::eventFilter(watched, event);
}

void StudyWindow::useDesktopFontSize()
{
    QFont font = m_area->font();
    font.setPointSizeF(desktopPoints());
    m_area->setFont(font);
}

QPushButton *StudyWindow::pictureButton(const QString &caption, const QString &toolTip, const QRect &place)
{
    auto *b = new QPushButton(caption, m_area);
    b->setGeometry(place);
    b->setToolTip(toolTip);
    b->setStyleSheet(QStringLiteral("QPushButton { background: #FFFF00; color: #000080; font: 9pt 'Arial'; "
                                    "border: 2px outset #C0C000; border-radius: 6px; }"
                                    "QPushButton:pressed { border-style: inset; }"
                                    "QPushButton:disabled { color: #808080; }"));
    return b;
}

// The caption takes the 300 twips directly above `place`, so callers must keep that strip free.
QLabel *StudyWindow::captionAbove(const char *text, const QRect &place)
{
    auto *label = new QLabel(QString::fromLatin1(text), m_area);
    label->setGeometry(place.x(), place.y() - px(300), place.width(), px(300));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(captionFont());
    label->setStyleSheet(QStringLiteral("color: #FF0000;"));
    return label;
}

// Shared by captionAbove and captionWidth, so that the width is measured in the font the caption
// is drawn with.
QFont StudyWindow::captionFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(desktopPoints());
    font.setBold(true);
    return font;
}

// Six pixels are added to each measured text. With `designed` 108 and texts of 95, 120 and 110
// pixels, the result is 126.
int StudyWindow::captionWidth(std::initializer_list<const char *> captions, int designed) const
{
    const QFontMetrics metrics(captionFont());
    int width = designed;
    for (const char *caption : captions)
        width = std::max(width, metrics.horizontalAdvance(QString::fromLatin1(caption)) + 6);
    return width;
}

QLineEdit *StudyWindow::captionedBox(const char *objectName, const char *caption, const QRect &place, int chinesePoints)
{
    captionAbove(caption, place);
    auto *box = new QLineEdit(m_area);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::ClickFocus); // a box reached by Tab would show its text selected
    if (chinesePoints > 0)
        box->setFont(cardFont(chinesePoints));
    // Done after the font is set, since the size hint depends on it. A box placed 80 high whose
    // font needs 92 becomes 92 high, so code that stacks boxes must read geometry() and not reuse
    // `place`.
    box->resize(place.width(), std::max(place.height(), box->sizeHint().height()));
    return box;
}

QLabel *StudyWindow::makeStatusLine(const QRect &place)
{
    auto *status = new QLabel(m_area);
    status->setObjectName(QStringLiteral("status"));
    status->setTextFormat(Qt::PlainText);
    status->setGeometry(place);
    status->setWordWrap(true);
    status->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    return status;
}

void StudyWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not load again. The flag is set before load, so a show event arriving
    // while load runs does not start a second one.
    if (!m_loaded && !event->spontaneous()) {
        m_loaded = true;
        load();
        // The controls as the load left them (its fonts and texts) are the ones that scale.
        if (m_resizer)
            m_resizer->Rebuild();
    }
}

void StudyWindow::closeEvent(QCloseEvent *event)
{
    // The derived steps run before the main window appears, so whatever they release is already
    // free by then. Without hooks no main window is shown.
    closing();
    m_loaded = false;
    QMainWindow::closeEvent(event);
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

} // namespace brivola
