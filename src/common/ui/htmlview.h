#pragma once
// The one page viewer of the program: shows local HTML pages (annotated texts, card pages, stroke
// lists) in a QTextBrowser. Nothing on a page is ever executed. A click on a link to a local page
// navigates this view (with a history for back()); other links open outside the program. Every
// completed navigation is reported with the page's location, hovering a link with its address.
//
// Embedded objects (<applet>...</applet>) are handed to the embed factory, which may return a
// native widget to stand in the element's place (sized by its WIDTH and HEIGHT); the stroke-order
// subsystem registers its animation player this way. Without a factory the place stays empty.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QTextBrowser;
class QUrl;

namespace brivola {

class HtmlView : public QWidget {
    Q_OBJECT
public:
    // Makes the widget for one embedded element (its whole text), or returns nullptr.
    using EmbedFactory = std::function<QWidget *(const QString &element, QWidget *parent)>;
    static void setEmbedFactory(EmbedFactory factory);

    explicit HtmlView(QWidget *parent = nullptr);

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
    // The widgets standing in the current page's embedded elements, in page order.
    QList<QWidget *> embeddedWidgets() const { return m_embedded; }

    // The text of a page file: UTF-16 or UTF-8 by its byte-order mark, else UTF-8 when valid,
    // else 8-bit text.
    static QString decode(const QByteArray &bytes);

signals:
    // A page was shown (the location as given to navigate()). A link to a place on the page on
    // show ("#name") reports the page's location followed by "#" and the name.
    void navigated(const QString &location);
    // A link of the page was clicked (its target resolved against the page), before it is followed.
    void linkClicked(const QUrl &target);
    // The mouse is over a link (its address) or left it (empty).
    void linkHovered(const QString &address);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void display(const QString &html, const QString &location);
    void followLink(const QUrl &url);
    void placeEmbedded();
    QString replaceEmbedded(const QString &html);

    QTextBrowser *m_browser;
    QStringList m_history;
    QList<QWidget *> m_embedded;
    QList<QSize> m_embeddedSizes;
};

} // namespace brivola
