/*
 * Joins a TranslatorSession to the widgets both translator windows share. Links, cell clicks and
 * typed text go to the session; its signals come back to redraw the strip, refill the boxes and
 * scroll. A timer offers the clipboard to the session, but only one visible window at a time acts
 * on it, chosen by a pointer that all windows share. The derived constructor finishes the layout,
 * since the sizes come from virtual methods. Closing waits for a busy session, because the window
 * owns it and would destroy it in the middle of its work.
 */
#include "translator/ui/translatorwindowbase.h"

#include "common/speechcomponent.h"
#include "common/ui/presskey.h"
#include "common/ui/twips.h"
#include "platform/clipboard.h"
#include "translator/translatortexts.h"
#include "translator/ui/characterstripview.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace brivola {

namespace {
const QColor LightGrey(224, 224, 224);
// The window shown last, shared by all translator windows. As a QPointer it turns null when that
// window is destroyed, which lets another one poll again.
QPointer<TranslatorWindowBase> &watcher()
{
    static QPointer<TranslatorWindowBase> w;
    return w;
}
} // namespace

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setMouseTracking(true);
    setFont(designFont("MS Sans Serif", desktopPoints()));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void LinkLabel::mouseMoveEvent(QMouseEvent *) { emit hovered(); }

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (isPressKey(*event)) {
        event->accept();
        // A held key is still consumed here but acts only once, on its first press.
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // shrunk by one to keep them inside the label.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TranslatorWindowBase::TranslatorWindowBase(TranslatorSession::Options options, const QString &listTable, QWidget *parent)
    : QWidget(parent)
{
    // An accepted close also destroys the window and, with it, the session; an ignored one leaves
    // both alive.
    setAttribute(Qt::WA_DeleteOnClose);
    installFontSubstitutes();
    setWindowTitle(QString::fromUtf8(translatortexts::Caption));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, LightGrey);
    setPalette(pal);
    setAutoFillBackground(true);

    m_session = new TranslatorSession(std::move(options), this);

    m_view = new CharacterStripView(this);
    m_view->setObjectName(QStringLiteral("OuterPict"));
    // The view keeps this address, so new cells need only a repaint and no second setStrip.
    m_view->setStrip(&m_session->strip());
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("VBar"));
    m_bar->hide();

    const QFont boxFont = designFont("Arial", 11);
    m_pinyin = new QLineEdit(this);
    m_pinyin->setObjectName(QStringLiteral("txtPinyin"));
    m_translations = new QLineEdit(this);
    m_translations->setObjectName(QStringLiteral("TxtTranslPage"));
    for (QLineEdit *box : {m_pinyin, m_translations}) {
        box->setFont(boxFont);
        box->setMouseTracking(true);
    }
    // QLineEdit has no signal for mouse movement, so the filter watches for it; the mouse tracking
    // set above makes it arrive without a pressed button.
    m_pinyin->installEventFilter(this);

    const std::pair<const char *, const char *> links[] = {
        {"CmdBuild", translatortexts::PastePage},       {"CmdSpeakTrans", translatortexts::SpeakWithTranslation},
        {"CmdSpeakAll", translatortexts::SpeakAll},     {"BtnSpeakStop", translatortexts::Stop},
        {"CmdStartManual", translatortexts::StartManual}, {"BtnForward", translatortexts::Forward},
        {"Label2", translatortexts::SaveEntry},
    };
    for (const auto &[name, caption] : links) {
        auto *label = new LinkLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QString::fromLatin1(name));
        addHoverLink(label);
        m_links.append(label);
    }

    m_voices = new QComboBox(this);
    m_voices->setObjectName(QStringLiteral("VoiceCB"));
    m_voices->hide();

    TranslatorSession *s = m_session;
    connect(link(PastePage), &LinkLabel::clicked, s, [s] { s->PastePage(Clipboard::instance()); });
    connect(link(SpeakWithTranslation), &LinkLabel::clicked, s, &TranslatorSession::SpeakWithTranslation);
    connect(link(SpeakAll), &LinkLabel::clicked, s, &TranslatorSession::SpeakAll);
    connect(link(Stop), &LinkLabel::clicked, s, &TranslatorSession::Stop);
    connect(link(StartManual), &LinkLabel::clicked, s, &TranslatorSession::StartManual);
    connect(link(Forward), &LinkLabel::clicked, s, &TranslatorSession::LookupWordAt);
    connect(link(SaveEntry), &LinkLabel::clicked, s, [s] { s->SaveEntry(); });
    connect(m_view, &CharacterStripView::cellClicked, s, &TranslatorSession::ClickCharacter);
    connect(m_view, &CharacterStripView::mouseMovedOverStrip, this, &TranslatorWindowBase::ResetLinkColours);
    connect(m_bar, &QScrollBar::valueChanged, m_view, &CharacterStripView::setScrollTop);
    // textEdited fires for typing but not for setText, so what showTexts writes into the boxes
    // does not return to the session as the learner's edit.
    connect(m_pinyin, &QLineEdit::textEdited, s, &TranslatorSession::setPinyin);
    connect(m_translations, &QLineEdit::textEdited, s, &TranslatorSession::setTranslations);
    connect(m_translations, &QLineEdit::textChanged, this, &TranslatorWindowBase::ResetLinkColours);

    connect(s, &TranslatorSession::stripChanged, this, [this] {
        m_view->update();
        layoutStrip();
    });
    connect(s, &TranslatorSession::marksChanged, this, &TranslatorWindowBase::showMarkedWord);
    connect(s, &TranslatorSession::textsChanged, this, &TranslatorWindowBase::showTexts);
    connect(s, &TranslatorSession::scrollRequested, this, &TranslatorWindowBase::scrollTo);
    connect(s, &TranslatorSession::idle, this, [this] {
        // The close is left to the event loop, so that the session's call that emitted the signal
        // is not interrupted by it.
        if (m_closeWhenIdle)
            QTimer::singleShot(0, this, &QWidget::close);
    });

    m_session->load(listTable);
    // The dictionary's keys are read beside the window as it opens, not at the first copied page.
    m_session->readKeysAside();
    // The session may have no voice component; the list then stays empty.
    if (m_session->speech())
        m_voices->addItems(m_session->speech()->voiceEntries());

    m_watch = new QTimer(this);
    m_watch->setObjectName(QStringLiteral("Timer1"));
    m_watch->setInterval(200);
    connect(m_watch, &QTimer::timeout, this, &TranslatorWindowBase::ClipboardPoll);
    m_watch->start();
}

TranslatorWindowBase::~TranslatorWindowBase() = default;

void TranslatorWindowBase::placeInTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipRect(left, top, width, height));
}

int TranslatorWindowBase::layoutLinkRow(const QList<QLabel *> &row, int topPx, int rightPx)
{
    constexpr int Gap = 8;
    constexpr double Smallest = 6;
    // Tries smaller fonts in half point steps until the row ends by rightPx. Captions 50 and 30
    // pixels wide bring x to 2 + 60 + 40 = 102, and without the last gap the row ends at 94. The
    // smallest size tried is used even if the row is still too wide. A starting size below 6
    // points places nothing and returns 0.
    for (double points = desktopPoints(); points >= Smallest; points -= 0.5) {
        const QFont font = designFont("MS Sans Serif", points);
        const QFontMetrics metrics(font);
        int x = 2;
        for (QLabel *label : row)
            x += metrics.horizontalAdvance(label->text()) + 2 + Gap;
        if (x - Gap > rightPx && points - 0.5 >= Smallest)
            continue;
        x = 2;
        for (QLabel *label : row) {
            const int width = metrics.horizontalAdvance(label->text()) + 2;
            label->setFont(font);
            label->setGeometry(x, topPx, width, metrics.height());
            x += width + Gap;
        }
        return metrics.height();
    }
    return 0;
}

void TranslatorWindowBase::addHoverLink(LinkLabel *label)
{
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
    connect(label, &LinkLabel::hovered, this, [this, label] {
        // Movement over a link that is already red ends here, so the style sheet is not set again
        // for each mouse event.
        if (m_redLink == label)
            return;
        // The old link is reset first, because the reset also clears m_redLink.
        ResetLinkColours();
        label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        m_redLink = label;
    });
}

void TranslatorWindowBase::ResetLinkColours()
{
    // Only one link is ever red: turning it black turns them all black.
    if (m_redLink)
        m_redLink->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
    m_redLink = nullptr;
}

void TranslatorWindowBase::becomeWatcher() { watcher() = this; }

void TranslatorWindowBase::ClipboardPoll()
{
    TranslatorWindowBase *active = watcher();
    // Another window's claim counts only while it is visible. With both windows open a copied page
    // goes to one of them, and when that one hides, this one takes over at its next tick.
    if (active && active != this && active->isVisible())
        return;
    m_session->ClipboardPoll(Clipboard::instance(), !isMinimized() && isVisible());
}

void TranslatorWindowBase::layoutStrip()
{
    // The row width comes first: it decides how many rows the strip has, and barNeeded and
    // scrollRange depend on the resulting height.
    m_session->setRowWidth(width() * 15);
    const bool withBar = barNeeded();
    const QRect view = viewArea(withBar);
    placeInTwips(m_view, view.x(), view.y(), view.width(), view.height());
    const int range = m_session->strip().scrollRange(view.height());
    m_bar->setRange(0, range);
    m_bar->setPageStep(std::max(1, view.height()));
    m_bar->setSingleStep(std::max(1, view.height() / 5));
    if (withBar) {
        const QRect bar = barArea(true);
        placeInTwips(m_bar, bar.x(), bar.y(), bar.width(), bar.height());
        m_bar->show();
    } else {
        m_bar->hide();
    }
    // setRange has already pulled the bar's value into the new range. The view is set directly as
    // well, since valueChanged stays silent when the value is the same.
    m_view->setScrollTop(std::min(m_bar->value(), range));
}

void TranslatorWindowBase::showMarkedWord()
{
    m_view->update();
    // The word being read is brought into view when its row lies outside the view.
    const QList<int> marked = m_session->strip().markedCells();
    // isHidden tells whether the bar itself was hidden, even before the window is on screen;
    // without a bar there is nowhere to scroll to.
    if (marked.isEmpty() || m_bar->isHidden())
        return;
    // The first marked cell decides, and it must be wholly in view: a cell cut off at an edge
    // causes a scroll too.
    if (!m_view->rect().contains(m_view->cellRect(marked.first())))
        scrollTo(m_session->strip().rowTopOf(marked.first()));
}

void TranslatorWindowBase::scrollTo(int top)
{
    // A row near the end cannot reach the top of the view: a top of 5000 with a maximum of 4000
    // scrolls to 4000.
    m_bar->setValue(std::min(top, m_bar->maximum()));
    m_view->setScrollTop(m_bar->value());
}

void TranslatorWindowBase::showTexts()
{
    // Tone marks shown precomposed ("ì", not "i" and a mark), which every font draws well.
    const QString pinyin = m_session->pinyin().normalized(QString::NormalizationForm_C);
    // Equal text is not set again, which spares a needless textChanged. The comparison uses the
    // composed form, as that is what the box holds.
    if (m_pinyin->text() != pinyin)
        m_pinyin->setText(pinyin);
    if (m_translations->text() != m_session->translations())
        m_translations->setText(m_session->translations());
    // A text longer than its box is shown from its beginning.
    m_pinyin->setCursorPosition(0);
    m_translations->setCursorPosition(0);
}

bool TranslatorWindowBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pinyin && event->type() == QEvent::MouseMove)
        ResetLinkColours();
    return QWidget::eventFilter(watched, event);
}

void TranslatorWindowBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A minimised window keeps its last layout.
    if (!isMinimized())
        layoutStrip();
}

void TranslatorWindowBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    becomeWatcher();
}

void TranslatorWindowBase::closeEvent(QCloseEvent *event)
{
    // Stop comes first so that running speech can end. If the session is still busy, its call is
    // further up the stack, running events while it waits, and must find its objects alive when it
    // returns. The window therefore only hides, and the idle signal closes it a second time.
    m_session->Stop();
    if (m_session->busy()) {
        // A lookup or a spoken word is still under way: close once it has ended.
        m_closeWhenIdle = true;
        hide();
        event->ignore();
        return;
    }
    m_watch->stop();
    event->accept();
    // Reached only by the close that is accepted, so the next window does not appear while this
    // one is still waiting.
    afterClose();
}

} // namespace brivola
