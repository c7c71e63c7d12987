#pragma once
// The thumbnail strip of the print windows: one picture button per picture of the capture
// folder, in a view with a vertical scroll bar. A refresh rebuilds the strip from the folder,
// telling its progress to a progress bar; one thumbnail is the chosen one. Only the buttons in
// or near view hold their picture: it is drawn when the button comes near the view and let go
// when it scrolls far out, so that a list of thousands of cards does not fill the memory.

#include "printing/thumbnails.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QSize>
#include <QWidget>

class QButtonGroup;
class QProgressBar;
class QScrollBar;
class QToolButton;

namespace brivola {

class ThumbnailBrowser : public QWidget {
    Q_OBJECT
public:
    // `button`: the size of each thumbnail button; `canvas`: the size the thumbnails are drawn at.
    ThumbnailBrowser(QSize button, QSize canvas, QWidget *parent = nullptr);

    // The progress bar shown while thumbnails are made (not owned).
    void setProgressBar(QProgressBar *bar) { m_progress = bar; }

    // Rebuilds the strip from the capture folder and chooses the first thumbnail. Returns the
    // number of thumbnails made.
    int LoadThumbnails();
    // Empties the strip (a window's load: the browser starts empty).
    void clear();
    void setStripVisible(bool visible);

    int count() const { return static_cast<int>(m_buttons.size()); }
    int SelectedThumbnail() const { return m_selected; }
    void PickThumbnail(int index);
    // The file name (tag) of a thumbnail; empty when there is none.
    QString tag(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    void slide(int value);
    // Gives the buttons near the view their picture and takes it from those far out of view.
    void updatePictures();
    void showPicture(int index);

    QSize m_buttonSize;
    QSize m_canvas;
    QWidget *m_strip = nullptr;
    QScrollBar *m_scroll = nullptr;
    QButtonGroup *m_group = nullptr;
    QList<QToolButton *> m_buttons;
    QList<Thumbnails::ThumbnailEntry> m_entries; // what each button shows, without its picture
    QSet<int> m_pictured;                        // the buttons that hold their picture now
    QColor m_face;
    QColor m_frameColour;
    int m_columns = 1;
    QProgressBar *m_progress = nullptr;
    int m_selected = 0;
};

} // namespace brivola
