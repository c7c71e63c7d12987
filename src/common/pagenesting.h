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

#include <QString>

namespace brivola {

class PageNesting {
public:
    // Elements open inside each other, and tables open inside each other, that a page may hold.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxTableDepth = 6;

    struct Bounded {
        QString html;     // the page, or the page up to the tag that nests too deeply, with every
                          // element still open there closed
        bool cut = false; // the page was cut
    };
    static Bounded bound(const QString &html, int maxDepth = MaxDepth, int maxTableDepth = MaxTableDepth);
};

} // namespace brivola
