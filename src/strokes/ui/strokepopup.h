#pragma once
// The borderless pop-ups of the stroke-order subsystem: a background picture of the program
// folder, a close picture at the top right (a left click closes the window) and an optional
// caption at the top left, kept in place on every resize (PopupResize).
//
//   StrokeOrderPopup ("Strokeorder"): plays the animations that Writehtml / Writehtml2 wrote
//   into strokes.html, one player per character.
//   StrokeOrderChart ("Strokeorderchart"): the chart of the rules of stroke order.

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace brivola {

class HtmlView;

class StrokePopup : public QWidget {
    Q_OBJECT
public:
    // Top and right margin of the close picture, in twips.
    static constexpr int CloseMargin = 70;

    StrokePopup(const QString &objectName, const QString &backgroundPicture, QWidget *parent = nullptr);

    // Places the close picture (and the caption, when there is one) after a resize.
    void PopupResize();

protected:
    // The close picture, for a pop-up that lays its own controls over the background.
    QLabel *imgClose() const { return m_close; }
    void setCaption(const QString &text);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Drawn when the background picture is missing.
    virtual void paintFallbackBackground(QPainter &painter);

private:
    QPixmap m_background;
    QLabel *m_close;
    QLabel *m_caption = nullptr;
};

class StrokeOrderPopup : public StrokePopup {
    Q_OBJECT
public:
    static constexpr const char *Caption = "Strokes";
    explicit StrokeOrderPopup(QWidget *parent = nullptr);

    // Shows strokes.html as it is now.
    void loadPage();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // strokes.html was written again (by a caller, while this window is open): show it anew.
    void pageMayHaveChanged();

    HtmlView *m_browser;
    QFileSystemWatcher *m_watcher;
    QDateTime m_loadedStamp;
};

class StrokeOrderChart : public StrokePopup {
    Q_OBJECT
public:
    explicit StrokeOrderChart(QWidget *parent = nullptr);
    // The chart: seven boxes, each a rule of stroke order with an example character written
    // stroke by stroke (from the character database when it has the animation).
    static QImage drawChart();
};

} // namespace brivola
