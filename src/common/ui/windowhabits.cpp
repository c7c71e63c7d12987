#include "common/ui/windowhabits.h"

#include "platform/messages.h"
#include "platform/programfolder.h"
#include "common/sharedstate.h"
#include "common/ui/helpwindow.h"
#include "common/ui/textboxpaste.h"

#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace brivola {

void ReturnToMain(QWidget *window)
{
    // A window may stay open (it asks about unsaved work, and the learner goes back to it).
    if (window && !window->close())
        return;
    if (auto *hooks = MainWindowHooks::instance())
        hooks->showMain();
}

void RaiseOpenWindowsAbove(const QWidget *window)
{
    for (QWidget *open : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = open->windowType();
        if (open == window || !open->isVisible() || open->isMinimized() || type == Qt::Popup || type == Qt::ToolTip
            || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        open->raise();
    }
}

void CloseWindow(QWidget *window)
{
    if (window)
        window->close();
}

void ShowHelpFile(const QString &fileName)
{
    // The viewer first, then the file, so a second request replaces the text in the one viewer.
    HelpWindow *help = HelpWindow::instance();
    help->show();
    help->raise();
    help->activateWindow();
    QString name = fileName;
    while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    help->loadFile(name);
}

void TileBackground(QWidget *window, const QString &picture)
{
    if (!window)
        return;
    const QPixmap tile(ProgramFolder::file(picture));
    if (tile.isNull())
        return;
    QPalette pal = window->palette();
    pal.setBrush(QPalette::Window, QBrush(tile));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

void ShowError(int number, const QString &description)
{
    Messages::show(QStringLiteral("Error ") + QString::number(number) + QLatin1Char(':') + description);
}

QRect CentredPlace(const QSize &frame, const QRect &screen, const QRect &opener)
{
    QRect place(QPoint(), frame.boundedTo(screen.size()));
    place.moveCenter(opener.isValid() ? opener.center() : screen.center());
    if (place.right() > screen.right())
        place.moveRight(screen.right());
    if (place.bottom() > screen.bottom())
        place.moveBottom(screen.bottom());
    if (place.left() < screen.left())
        place.moveLeft(screen.left());
    if (place.top() < screen.top())
        place.moveTop(screen.top());
    return place;
}

QMargins WindowDecoration(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (frame != inner)
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    return QMargins(4, 30, 4, 4);
}

namespace {
class WindowPlacement : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const Qt::WindowType type = w->windowType();
            if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !w->testAttribute(Qt::WA_Moved)
                && !w->property(PlacedProperty).toBool()) {
                w->setProperty(PlacedProperty, true);
                QWidget *opener = QApplication::activeWindow();
                if (opener == w)
                    opener = nullptr;
                CentreWindow(w, opener);
            }
        }
        return QObject::eventFilter(watched, event);
    }
    static constexpr const char *PlacedProperty = "brivolaPlaced";
};
} // namespace

void CentreWindow(QWidget *window, const QWidget *opener)
{
    if (!window)
        return;
    QScreen *screen = opener ? opener->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins decoration = WindowDecoration(window);
    const QRect openerFrame = opener && opener->isVisible() ? opener->window()->frameGeometry() : QRect();
    const QSize inner = window->isVisible() || window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    const QSize frame = inner.grownBy(decoration);
    const QRect available = screen->availableGeometry();
    const QRect place = CentredPlace(frame, available, openerFrame);
    if (place.size() != frame)
        window->resize(place.size().shrunkBy(decoration));
    // A window that exists on the display but has no frame yet (placed while it is being shown)
    // takes a move as the place of its inside: the title bar would then stand above the place,
    // off the top of a screen that the window nearly fills.
    const bool frameUnknown = window->testAttribute(Qt::WA_WState_Created) && window->frameGeometry() == window->geometry();
    if (!frameUnknown) {
        window->move(place.topLeft());
        return;
    }
    QPoint inside = place.topLeft() + QPoint(decoration.left(), decoration.top());
    // One that cannot shrink to a narrower screen starts at its left edge and loses the least on
    // the right.
    inside.setX(std::max(available.left(), std::min(inside.x(), available.right() + 1 - window->width() - decoration.right())));
    window->move(inside);
}

void UseStandardLook()
{
    if (!qApp)
        return;
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
}

void UseProgramIcon()
{
    if (!qApp)
        return;
    // The program folder's face; a new folder is seeded only after the icon is set, so on the
    // first start the installed one (the same picture) stands in.
    const QString name = QStringLiteral("face03.ico");
    QString face = ProgramFolder::file(name);
    if (!QFileInfo::exists(face))
        face = QDir(ProgramFolder::dataDir()).filePath(name);
    QApplication::setWindowIcon(QIcon(face));
}

void InstallWindowPlacement()
{
    static WindowPlacement *placement = nullptr;
    if (!placement && qApp) {
        placement = new WindowPlacement(qApp);
        qApp->installEventFilter(placement);
    }
}

void GiveMemoryBack()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // The font cache holds every glyph a long page drew, in every size, and the font files'
        // pages with them; it lets them go only minutes later, and what the page freed around them
        // could not go back until then. Fonts still in use are loaded again when next needed.
        QFont::cleanup();
        malloc_trim(0);
    });
}

std::unique_ptr<QApplication> StartApplication(int &argc, char **argv)
{
    // Fixed thresholds: the free store would raise them to the largest block freed so far (up to
    // 32 MB), keeping every block below that size in the store, where a long page's blocks stay
    // after the window closed. Fixed, large blocks are mapped and unmapped on their own, and the
    // store's free end goes back as soon as it passes 128 KB. (Each thread keeps its own store:
    // one for all threads gives back no more, and makes threads that allocate at once wait for
    // each other.)
    constexpr int Threshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, Threshold);
    mallopt(M_TRIM_THRESHOLD, Threshold);
    auto app = std::make_unique<QApplication>(argc, argv);
    TextBoxPaste::install();
    return app;
}

} // namespace brivola
