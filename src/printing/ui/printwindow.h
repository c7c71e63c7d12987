#pragma once
// What the four print windows share: the load (background, caption with the list name, the
// window's print font, the stored window position), the thumbnail browser with its progress bar,
// the "Remove picture" button where a window has one, the printer set-up and the menus File
// (font window, "Return") and Help. Each window adds its own runs.

#include "printing/printfont.h"

#include <QMainWindow>
#include <QString>
#include <functional>

class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace brivola {

class ThumbnailBrowser;

class PrintWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Design {
        const char *objectName;
        const char *caption;
        const char *helpFile;
        PrintFontKind font;
        QSize inner;        // the window's inner size in pixels
        QSize thumbButton;  // the size of each thumbnail button
        QSize thumbCanvas;  // the size each thumbnail is drawn at
        QRect frame;        // the browser's view
        QRect progress;     // the progress bar
        const char *countStart;
        const char *fontItem;     // caption of the font item of the File menu
        const char *fontItemName;
    };

    // Lets the learner choose the printer for one job; false when cancelled. Tests replace it.
    using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;
    static void setPrinterChooser(PrinterChooser chooser);

    // The load of the window (run when it is shown after being closed).
    void PrintFormLoad();
    // Rebuilds the thumbnail strip from the capture folder and stores "Last Path".
    void RefreshThumbnails();
    // "Remove picture": deletes the chosen thumbnail's file and rebuilds the strip.
    void DeleteCaptures();
    // "Print": asks for the printer and prints the capture folder's pictures on it.
    void print();

protected:
    PrintWindow(const Design &design, QWidget *parent);

    // Per window: whether there is anything to print, and the printing itself.
    virtual bool hasPictures() const = 0;
    virtual bool printOn(QPagedPaintDevice *device) = 0;
    // Called when the thumbnails were made (the card windows count them).
    virtual void thumbnailsLoaded(int count) { (void)count; }
    // The font window that the File menu opens.
    virtual void openFontWindow() = 0;

    // Controls of the button column.
    QPushButton *addButton(const char *objectName, const char *caption, QRect place);
    void setRemoveButton(QPushButton *button) { m_remove = button; }
    void setPrintButton(QPushButton *button) { m_print = button; }
    void setCountPlace(QRect place);
    // Runs a picture-making run with the buttons disabled and the progress bar showing.
    template <class Run> void runWithProgress(Run &&run);
    QWidget *central() const { return m_central; }
    ThumbnailBrowser *browser() const { return m_browser; }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void setRunning(bool running);
    void showRunProgress(int done, int total);

    Design m_design;
    QWidget *m_central = nullptr;
    ThumbnailBrowser *m_browser = nullptr;
    QLabel *m_count = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_remove = nullptr;
    QList<QPushButton *> m_runButtons;
    bool m_loaded = false;
};

template <class Run> void PrintWindow::runWithProgress(Run &&run)
{
    setRunning(true);
    run([this](int done, int total) { showRunProgress(done, total); });
    setRunning(false);
    RefreshThumbnails();
}

} // namespace brivola
