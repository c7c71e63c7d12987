#pragma once
// What the two translator windows share: the strip's view and scroll bar, the pinyin and
// translation boxes, the link-style captions with their hover colours, the clipboard watch and
// the session that does the work. The small tool window and the full-page window differ in
// layout, in how they stand among other windows and in what closing them does.

#include "translator/translatorsession.h"

#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QScrollBar;
class QTimer;

namespace brivola {

class CharacterStripView;

// A caption that acts as a link: it reports clicks and the mouse moving over it. Tab reaches it
// (a click leaves the focus where it was), and Space, Enter or Return click it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);
signals:
    void clicked();
    void hovered();
protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class TranslatorWindowBase : public QWidget {
    Q_OBJECT
public:
    TranslatorSession *session() const { return m_session; }

    // Turns the text of every link black.
    void ResetLinkColours();
    // A link whose text turns red while the mouse moves over it (and black with ResetLinkColours).
    void addHoverLink(LinkLabel *label);
    // One tick of the clipboard watch (the timer runs it every 200 ms).
    void ClipboardPoll();

protected:
    // The links in their order: "Paste page", "Speak with translation, automatic", "Speak all
    // -no translation, automatic", "Stop", "Start manual", "     --->", "Save entry".
    enum Link { PastePage, SpeakWithTranslation, SpeakAll, Stop, StartManual, Forward, SaveEntry, LinkCount };

    TranslatorWindowBase(TranslatorSession::Options options, const QString &listTable, QWidget *parent = nullptr);
    ~TranslatorWindowBase() override;

    // The view and the scroll bar in twips of the inner area, with and without the bar.
    virtual bool barNeeded() const = 0;
    virtual QRect viewArea(bool withBar) const = 0;
    virtual QRect barArea(bool withBar) const = 0;
    // Lays the strip's view and bar out (on resize, after a paste).
    void layoutStrip();
    void placeInTwips(QWidget *widget, int left, int top, int width, int height);
    // Places the labels one after the other from the left edge at `topPx`, each as wide as its
    // caption, in the largest font up to the desktop's normal size with which the row ends before
    // `rightPx`. Returns the row's height.
    static int layoutLinkRow(const QList<QLabel *> &row, int topPx, int rightPx);
    QLineEdit *pinyinBox() const { return m_pinyin; }
    QLineEdit *translationBox() const { return m_translations; }
    const QList<LinkLabel *> &links() const { return m_links; }
    LinkLabel *link(Link which) const { return m_links.at(which); }
    void becomeWatcher();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Closing has happened: what the window does for the windows it came from.
    virtual void afterClose() {}

private:
    void showTexts();
    void scrollTo(int top);
    void showMarkedWord();

    TranslatorSession *m_session = nullptr;
    CharacterStripView *m_view = nullptr;
    QScrollBar *m_bar = nullptr;
    QLineEdit *m_pinyin = nullptr;
    QLineEdit *m_translations = nullptr;
    QComboBox *m_voices = nullptr;
    QTimer *m_watch = nullptr;
    QList<LinkLabel *> m_links;
    QPointer<QLabel> m_redLink;
    bool m_closeWhenIdle = false;
};

} // namespace brivola
