#pragma once
// How deeply a page's markup nests, read the way the text view that shows pages reads it, and
// the page cut where it nests deeper than the view can take. Pages come from other learners too:
// a page of thousands of nested elements would exhaust the stack of the view's layout, and tables
// inside tables take the layout time that doubles with each level, so that a few dozen of them
// keep the window busy for hours.
//
// The markup is read as the view reads it, not as a browser does: every "<" opens a tag (blanks
// may follow it), a tag ends at the first ">" outside its quoted words, and an element stays open
// until the end tag of its name closes it with everything opened inside it. Elements close
// without an end tag only where the view closes them as well (a paragraph or list item directly
// in another one, a table cell or row that starts a new one in its table), so the depth read
// here is never less than the depth the view builds; where the view adds a table around a cell
// that has none, it counts too.
//
// Depth is not all that costs: a shallow page of hundreds of thousands of elements keeps the
// view busy for minutes, thousands of embedded players or large pictures take gigabytes. So the
// page as a whole is bounded as well (Limits), and cut with every open element closed where it
// passes a bound.

#include <QSize>
#include <QString>

namespace brivola {

class PageNesting {
public:
    // Elements open inside each other, and tables open inside each other, that a page may hold.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxTableDepth = 6;
    // What a page may hold as a whole: elements (start tags), embedded players (<applet>),
    // players and pictures together (<applet>, <img>), the area they ask for (pixels, from their
    // width and height) and characters. They leave room for long honest pages (an annotated text
    // of 50,000 characters has up to 170,000 elements and 5,900,000 characters), and a page within
    // them takes seconds to lay out, not minutes, and memory in megabytes, not gigabytes.
    static constexpr int MaxElements = 200000;
    static constexpr int MaxEmbedded = 64;
    static constexpr int MaxPictures = 256;
    static constexpr qint64 MaxPictureArea = 16000000;
    static constexpr qsizetype MaxLength = 8000000;

    struct Limits {
        int maxDepth = MaxDepth;
        int maxTableDepth = MaxTableDepth;
        int maxElements = MaxElements;
        int maxEmbedded = MaxEmbedded;
        int maxPictures = MaxPictures;
        qint64 maxPictureArea = MaxPictureArea;
        qsizetype maxLength = MaxLength;
    };

    // Why a page was cut.
    enum class Cut { None, Depth, Elements, Pictures, Length };

    struct Bounded {
        QString html;     // the page, or the page up to the place where it passes a bound, with
                          // every element still open there closed
        bool cut = false; // the page was cut
        Cut why = Cut::None;
    };
    static Bounded bound(const QString &html);
    static Bounded bound(const QString &html, const Limits &limits);

    // The size an embedded player ("applet") or a picture ("img") asks for in its opening tag:
    // WIDTH and HEIGHT, for a picture also the width and height of its style (the largest). A
    // player's side is 1 to 2000 pixels (320 x 355 where the tag gives none); a picture's side
    // that the tag does not give is 0 (the picture's own size, bounded when it is loaded).
    static QSize pictureSize(const QString &openingTag);
};

} // namespace brivola
