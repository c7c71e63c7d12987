#pragma once
// The one page viewer of the program: shows local HTML pages (annotated texts, card pages, stroke
// lists) in a QTextBrowser. Nothing on a page is ever executed. Pages also come from other
// learners, so a page loads nothing but regular files of the program folder (its pictures, style
// sheets and pages), each of limited size; a picture it may not load stays blank. A click on a
// link to a page of the program folder navigates this view (with a history for back()); web and
// mail links (http, https, mailto) open outside the program, and other links do nothing. Every
// completed navigation is reported with the page's location, hovering a link with its address.
//
// Pages written for a scripting browser keep two of their link behaviours without any script
// running: a link whose mouse-over calls popup('html') opens a balloon beside the pointer with
// that text, which follows the pointer until it leaves the link; a link whose mouse-over calls
// Ctrans('text') puts the text into the status line (statusTextChanged). Other links put their
// address there while the pointer is over them. Style rules of a page are read the way
// browsers read them: comment markers around the rules and the old browsers' filter effects are
// ignored, font sizes in percent are taken relative to the view's font; script blocks are left out.
//
// A long page is shown in parts (PageParts): the first screen at once, the rest added one part
// per turn of the event loop, each part about as long as the view lays out in a few hundredths
// of a second, so the window stays usable while the page comes in. A new page drops what is
// left of the last one.
//
// Pages are shown only as deeply nested as the view can lay them out, and only as large as it lays
// out in a few seconds and a bounded memory (PageNesting: elements, embedded players, pictures
// and their area, characters): a page that passes a bound is shown up to that place, followed by
// a notice that the rest is not shown and why.
//
// Embedded objects (<applet>...</applet>) are handed to the embed factory, which may return a
// native widget to stand in the element's place (sized by its WIDTH and HEIGHT); the stroke-order
// subsystem registers its animation player this way. Without a factory the place stays empty.

#include "common/pagenesting.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QFile;
class QTextBrowser;
class QTextCursor;
class QTimer;
class QUrl;

namespace brivola {

class PageParts;

class HtmlView : public QWidget {
    Q_OBJECT
public:
    // Makes the widget for one embedded element (its whole text), or returns nullptr.
    using EmbedFactory = std::function<QWidget *(const QString &element, QWidget *parent)>;
    static void setEmbedFactory(EmbedFactory factory);

    explicit HtmlView(QWidget *parent = nullptr);
    ~HtmlView() override;

    // Pages longer than this (characters of HTML) are shown in parts.
    static constexpr qsizetype LongPage = 60000;

    // Shows the local page at `location` (a path or a file URL) and adds it to the history.
    // A page that cannot be read shows a short notice and reports nothing.
    bool navigate(const QString &location);
    // Reads the current page again (without a history entry).
    void reload();
    // One step back in the history; false (nothing happens) when there is no earlier page.
    bool back();
    bool canGoBack() const { return m_history.size() > 1; }
    // Shows `html` as the page at `location` (which is added to the history when given).
    void setHtml(const QString &html, const QString &location = QString());

    QString location() const { return m_history.isEmpty() ? QString() : m_history.last(); }
    QStringList history() const { return m_history; }
    QTextBrowser *browser() const { return m_browser; }

    // Where the balloon stands (top left, in the coordinates of the page's visible area) for the
    // pointer at `pointer` in a visible area of `area`, scrolled by `scroll`: 60 pixels left of
    // and 20 below the pointer, at 5 pixels from the page's left edge when the pointer is within
    // 60 of it, left of the pointer when the box does not fit on its right, above it when it
    // does not fit below.
    static QPoint balloonPlace(QPoint pointer, QSize area, QSize box, QPoint scroll);
    // Whether the balloon (a top-level text view named "balloon") is on show.
    bool balloonShown() const;
    // The balloon's last text (HTML, with the page's style rules).
    QString balloonText() const { return m_balloonText; }
    // The status line's text as the page last set it.
    QString statusText() const { return m_status; }

    // True while the parts of a long page are still coming in.
    bool isLoading() const { return m_parts != nullptr; }
    // Adds what is left of the page at once.
    void finishLoading();

    // The text of a page file: UTF-16 or UTF-8 by its byte-order mark, else UTF-8 when valid,
    // else 8-bit text.
    static QString decode(const QByteArray &bytes);
    // The bytes of a page file, at most as many as the longest page shown takes (the rest is
    // never shown), ending with a whole character.
    static QByteArray readPage(QFile &file);

signals:
    // A page was shown (the location as given to navigate()). A link to a place on the page on
    // show ("#name") reports the page's location followed by "#" and the name.
    void navigated(const QString &location);
    // A link of the page was clicked (its target resolved against the page), before it is followed.
    void linkClicked(const QUrl &target);
    // The mouse is over a link (its address) or left it (empty).
    void linkHovered(const QString &address);
    // The status line's text changed: a link's address or the text a link's mouse-over gives it.
    void statusTextChanged(const QString &text);
    // The whole page is in the view (for a long page: its last part was added).
    void loadFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void display(const QString &html, const QString &location);
    QString preparePart(const QString &html);
    // `html` as the text view may be given it: cut where it nests too deeply, with a notice.
    // `cut` (when given) is set when it was cut.
    static QString viewable(const QString &html, bool *cut = nullptr);
    // The notice after a page that was cut, with the reason.
    static QString cutNotice(PageNesting::Cut why);
    void addNextPart();
    void breakParagraph(QTextCursor &end);
    void continueParagraph(QTextCursor &end);
    void followLink(const QUrl &url);
    void placeEmbedded();
    QString replaceEmbedded(const QString &html);
    QString replaceHoverLinks(const QString &html);
    QString readStyles(const QString &html);
    void hoverLink(const QUrl &url);
    void placeBalloon(QPoint pointer);
    void hideBalloon();
    void setStatus(const QString &text);

    // A link whose mouse-over the view acts on: its own target and what the mouse-over does.
    struct HoverLink {
        QString href;
        enum class Action { Balloon, Status } action = Action::Status;
        QString text;
        QString colour; // balloon: background colour given by the page
        int width = 0;  // balloon: width given by the page
    };

    QTextBrowser *m_browser;
    QStringList m_history;
    QList<QWidget *> m_embedded;
    QList<QSize> m_embeddedSizes;
    QList<HoverLink> m_hoverLinks;
    QString m_pageStyle;   // the page's style rules as the view reads them
    std::unique_ptr<PageParts> m_parts; // what is left of a long page
    qsizetype m_partLength = 0;
    QTimer *m_partTimer = nullptr;
    QTextBrowser *m_balloon = nullptr;
    QString m_balloonText;
    QString m_status;
    bool m_statusFromLink = false; // the status text was set by the last link's mouse-over
};

} // namespace brivola
