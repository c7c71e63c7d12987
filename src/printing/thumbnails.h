#pragma once
// The thumbnail strip of the print windows, without widgets: which pictures get a thumbnail,
// how a picture is scaled onto its canvas, how a file name is fitted to its button, where the
// buttons of the strip stand and how far the strip scrolls, and where a window stands.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

namespace brivola {

namespace Thumbnails {

// Canvas of one thumbnail: sheet rows 500 x 200, card faces 300 x 300.
inline constexpr QSize SheetCanvas{500, 200};
inline constexpr QSize CardCanvas{300, 300};

// Where a picture of `source` size is drawn on a canvas: unscaled when it fits within the canvas
// less 2 pixels, else scaled by its longer side; centred (rounded down, also below zero).
QRect placement(QSize source, QSize canvas);
// The canvas with the picture drawn into its place (smoothly) and a frame one pixel outside it.
QImage draw(const QImage &source, QSize canvas, const QColor &background, const QColor &frame);

// A file name fitted to `room` pixels: whole when it fits, else cut and ended with "...".
QString fitCaption(const QString &name, int room, const std::function<int(const QString &)> &width);

struct Thumbnail {
    QString name; // file name in the capture folder (the button's tag)
    QImage image; // the canvas; null when the file is no longer a readable picture
    QRect framed; // the part of the canvas that holds the picture and its frame
};
// A picture of the capture folder that gets a thumbnail, without its picture: the strip lists
// them all but holds pictures only for the buttons in or near view.
struct ThumbnailEntry {
    QString name;
    QRect framed; // as in Thumbnail: what the button shows of the canvas
};
// The capture folder's pictures that get a thumbnail, in the order of their names; a file that is
// no readable picture gets none. Each file is read once to know that, and let go before the
// next. `progress` (percent, file name) is told before each file.
QList<ThumbnailEntry> list(QSize canvas, const std::function<void(int, const QString &)> &progress = {});
// The thumbnail of one file of the capture folder, drawn on its canvas.
Thumbnail make(const QString &name, QSize canvas, const QColor &background, const QColor &frame);

// "Images: " and the number, with thousands separated: "Images: 1,234".
QString countCaption(qsizetype count);

} // namespace Thumbnails

struct StripLayout {
    int columns = 1;
    QList<QPoint> positions; // top-left of each button in the strip
    QSize strip;
    int scrollMaximum = 0;
    bool scrollEnabled = false;
    int smallChange = 0;
    int largeChange = 0;
};
// Buttons of `button` size in as many columns as fit beside the scroll bar, row by row.
StripLayout layoutStrip(QSize viewInner, int scrollBarWidth, QSize button, int count);

// The buttons [first, last) worth holding a picture for: those of the rows in a view of
// `viewHeight` over the strip scrolled to `scroll`, and of a view's height of rows either side
// of it, so that paging to the next screenful finds its pictures made.
struct ButtonRange {
    int first = 0;
    int last = 0;
    bool contains(int index) const { return index >= first && index < last; }
};
ButtonRange buttonsNearView(int columns, int buttonHeight, int count, int scroll, int viewHeight);

// The stored window position "left, top, width, height" in twips: each part that is given, as the
// number it begins with (0 when none), rounded; parts not given are left as they are.
struct WindowPlacement {
    std::optional<int> left, top, width, height;
};
WindowPlacement parseWindowPosition(const QString &text);

// Rounding to a whole number with halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
int roundHalfEven(double value);

} // namespace brivola
