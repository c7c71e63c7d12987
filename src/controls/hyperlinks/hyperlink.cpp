/*
 * Shows a caption that changes colour under the mouse and opens a target when clicked. The inner
 * label covers the widget, receives the mouse input and hands it to its owner as numeric button,
 * shift and twip values. The first move starts the hover: the text colour is saved and replaced,
 * and a timer then polls until the pointer has gone. Setters whose value can change the space
 * needed end in SyncSize(), which keeps label and widget the same size. ReadProperties() and
 * WriteProperties() exchange the settings with a map that leaves defaults out.
 */
#include "hyperlink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QUrl>

namespace brivola {

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int HoverTickMs = 50;

HyperLink::UrlOpener &urlOpener()
{
    static HyperLink::UrlOpener opener;
    return opener;
}

HyperLink::MouseOverProbe &mouseOverProbe()
{
    static HyperLink::MouseOverProbe probe;
    return probe;
}

// The values are bits that add up: left and right held together give 1 + 2 = 3. A press or release
// passes the one button that changed, a move passes all that are held.
int buttonValue(Qt::MouseButtons buttons)
{
    int value = 0;
    if (buttons & Qt::LeftButton)
        value |= 1;
    if (buttons & Qt::RightButton)
        value |= 2;
    if (buttons & Qt::MiddleButton)
        value |= 4;
    return value;
}

int shiftValue(Qt::KeyboardModifiers modifiers)
{
    int value = 0;
    if (modifiers & Qt::ShiftModifier)
        value |= 1;
    if (modifiers & Qt::ControlModifier)
        value |= 2;
    if (modifiers & Qt::AltModifier)
        value |= 4;
    return value;
}

// At 15 twips a pixel, a click 10 pixels from the left edge is reported as 150.
float twips(qreal pixels) { return float(pixels * TwipsPerPixel); }

QPalette::ColorRole systemColorRole(int index, bool *ok)
{
    // The classic system colour indices that have a counterpart in a palette.
    static const QPalette::ColorRole roles[] = {
        QPalette::Dark,            // 0 scroll bars
        QPalette::Window,          // 1 desktop
        QPalette::Highlight,       // 2 active title bar
        QPalette::Mid,             // 3 inactive title bar
        QPalette::Window,          // 4 menu bar
        QPalette::Base,            // 5 window background
        QPalette::WindowText,      // 6 window frame
        QPalette::WindowText,      // 7 menu text
        QPalette::Text,            // 8 window text
        QPalette::HighlightedText, // 9 active title bar text
        QPalette::Mid,             // 10 active border
        QPalette::Mid,             // 11 inactive border
        QPalette::Dark,            // 12 application workspace
        QPalette::Highlight,       // 13 highlight
        QPalette::HighlightedText, // 14 highlight text
        QPalette::Button,          // 15 button face
        QPalette::Dark,            // 16 button shadow
        QPalette::PlaceholderText, // 17 grey text
        QPalette::ButtonText,      // 18 button text
        QPalette::WindowText,      // 19 inactive title bar text
        QPalette::Light,           // 20 button highlight
        QPalette::Shadow,          // 21 3-D dark shadow
        QPalette::Midlight,        // 22 3-D light
        QPalette::ToolTipText,     // 23 tooltip text
        QPalette::ToolTipBase,     // 24 tooltip background
    };
    *ok = index >= 0 && index < int(std::size(roles));
    // Indexes 0 to 24 have an entry. For others Window comes back with *ok false, and it is up to
    // the caller to look at *ok.
    return *ok ? roles[index] : QPalette::Window;
}

} // namespace

// The constituent label: fills the link and takes all of its mouse input.
class HyperLinkLabel : public QLabel {
public:
    explicit HyperLinkLabel(HyperLink *owner) : QLabel(owner), m_owner(owner)
    {
        // Without tracking, moves arrive only while a button is held, and merely pointing at the
        // link would not start the hover.
        setMouseTracking(true);
        setWordWrap(false);
        setTextFormat(Qt::PlainText);
    }

protected:
    // QLabel's own handler is not called, so the event stays accepted and does not go on to the
    // parent widget.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = true;
        emit m_owner->MouseDown(buttonValue(event->button()), shiftValue(event->modifiers()),
                                twips(event->position().x()), twips(event->position().y()));
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_owner->labelMouseMove(buttonValue(event->buttons()), shiftValue(event->modifiers()),
                                twips(event->position().x()), twips(event->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click needs the left button both pressed and released inside the label; dragging off
        // before letting go cancels it.
        const bool click = event->button() == Qt::LeftButton && m_pressed
                           && rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            m_pressed = false;
        // A MouseUp handler may delete the link, and this label with it. After the signal only the
        // locals click and owner are used.
        QPointer<HyperLink> owner(m_owner);
        emit m_owner->MouseUp(buttonValue(event->button()), shiftValue(event->modifiers()),
                              twips(event->position().x()), twips(event->position().y()));
        if (click && owner)
            owner->labelClicked();
    }
    void changeEvent(QEvent *event) override
    {
        // The base class goes first, so that the size hint read by SyncSize() is already that of
        // the new font.
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            m_owner->SyncSize();
    }

private:
    HyperLink *m_owner;
    bool m_pressed = false;
};

QFont HyperLink::newLinkFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(12);
    font.setWeight(QFont::Bold);
    font.setUnderline(false);
    return font;
}

HyperLink::HyperLink(QWidget *parent) : HyperLink(QStringLiteral("Hyperlinks"), newLinkFont(), parent) {}

HyperLink::HyperLink(const QString &caption, const QFont &font, QWidget *parent) : QWidget(parent)
{
    // Measured once, at the end, with the caption and the font it is made with.
    m_syncing = true;
    m_label = new HyperLinkLabel(this);
    m_label->setText(caption);
    m_label->setAutoFillBackground(true);
    m_timer = new QTimer(this);
    m_timer->setInterval(HoverTickMs);
    connect(m_timer, &QTimer::timeout, this, &HyperLink::timerTick);

    setFont(font);
    // 1740 by 300 twips are 116 by 20 pixels; with automatic sizing on, SyncSize() below replaces
    // them by the label's size.
    resize(1740 / TwipsPerPixel, 300 / TwipsPerPixel);
    applyColors();
    applyFrame();
    applyAlignment();
    InitProperties();
    m_syncing = false;
    SyncSize();
}

HyperLink::~HyperLink() = default;

QLabel *HyperLink::label() const { return m_label; }

bool HyperLink::hoverTimerActive() const { return m_timer->isActive(); }

// Resets only the target, hover colour and tool tip switch; the other settings keep their values.
// 255 is pure red, as toColor() reads it.
void HyperLink::InitProperties()
{
    m_hyperLink = QString::fromLatin1(DefaultTarget);
    m_hoverColor = 255;
    m_autoToolTip = true;
}

void HyperLink::setHyperLink(const QString &target)
{
    // Only spaces are trimmed, as the stored target may legitimately hold other characters.
    qsizetype begin = 0, end = target.size();
    // A target of spaces alone leaves begin equal to end and becomes empty, and labelClicked()
    // then opens nothing.
    while (begin < end && target.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && target.at(end - 1) == QLatin1Char(' '))
        --end;
    m_hyperLink = target.mid(begin, end - begin);
    notify("HyperLink");
}

QString HyperLink::caption() const { return m_label->text(); }

void HyperLink::setCaption(const QString &caption)
{
    // For a different text only, Change is emitted after the label has taken it, so a handler
    // reading caption() gets the new one.
    if (caption != m_label->text()) {
        m_label->setText(caption);
        labelTextChanged();
    }
    notify("Caption");
    SyncSize();
}

bool HyperLink::setAlignment(int value)
{
    // The range has to be checked here because applyAlignment() uses the value as an array index
    // unchecked.
    if (value < vbLeftJustify || value > vbCenter)
        return false;
    m_alignment = value;
    applyAlignment();
    notify("Alignment");
    SyncSize();
    return true;
}

void HyperLink::setAutoSize(bool on)
{
    m_autoSize = on;
    setSizePolicy(on ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  on ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    notify("AutoSize");
    SyncSize();
}

bool HyperLink::setHoverColor(OleColor color)
{
    if (!isValidOleColor(color))
        return false;
    m_hoverColor = color;
    notify("HoverColor");
    return true;
}

// The appearance shows only while there is a border: applyFrame() draws no frame for vbNone
// whichever value is set.
bool HyperLink::setAppearance(int value)
{
    if (value != vbFlat && value != vb3D)
        return false;
    m_appearance = value;
    applyFrame();
    notify("Appearance");
    SyncSize();
    return true;
}

bool HyperLink::setBorderStyle(int value)
{
    if (value != vbNone && value != vbFixedSingle)
        return false;
    m_borderStyle = value;
    applyFrame();
    notify("BorderStyle");
    SyncSize();
    return true;
}

bool HyperLink::setForeColor(OleColor color)
{
    if (!isValidOleColor(color))
        return false;
    m_foreColor = color;
    applyColors();
    notify("ForeColor");
    return true;
}

bool HyperLink::setBackColor(OleColor color)
{
    if (!isValidOleColor(color))
        return false;
    m_backColor = color;
    applyColors();
    notify("BackColor");
    return true;
}

void HyperLink::setAutoToolTip(bool on)
{
    m_autoToolTip = on;
    notify("AutoToolTip");
}

// Two forms are accepted. A top byte of 0 is a plain colour. A top byte of 0x80 names a system
// colour by index: 0x80000012 is index 18, button text, while 0x80000019 is index 25 and refused.
bool HyperLink::isValidOleColor(OleColor color)
{
    if ((color & 0xFF000000u) == 0)
        return true;
    if ((color & 0xFF000000u) == 0x80000000u) {
        bool ok = false;
        systemColorRole(int(color & 0x00FFFFFFu), &ok);
        return ok;
    }
    return false;
}

QColor HyperLink::toColor(OleColor color)
{
    if ((color & 0xFF000000u) == 0x80000000u) {
        bool ok = false;
        const QPalette::ColorRole role = systemColorRole(int(color & 0x00FFFFFFu), &ok);
        return QApplication::palette().color(QPalette::Active, role);
    }
    // Red sits in the lowest byte, then green, then blue: 0x00FF8000 becomes red 0, green 128,
    // blue 255.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

void HyperLink::applyColors()
{
    QPalette pal = m_label->palette();
    const QColor fore = toColor(m_foreColor);
    // The Disabled group is left alone, so a disabled link keeps the palette's own disabled text
    // colour.
    pal.setColor(QPalette::Active, QPalette::WindowText, fore);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, fore);
    pal.setColor(QPalette::Window, toColor(m_backColor));
    m_label->setPalette(pal);
}

void HyperLink::applyFrame()
{
    if (m_borderStyle == vbNone)
        m_label->setFrameStyle(QFrame::NoFrame);
    else if (m_appearance == vb3D)
        m_label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
}

void HyperLink::applyAlignment()
{
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    m_label->setAlignment(horizontal[m_alignment] | Qt::AlignTop);
}

QSize HyperLink::sizeHint() const
{
    return m_autoSize ? m_label->sizeHint() : QWidget::sizeHint().expandedTo(m_label->minimumSizeHint());
}

// Under automatic sizing the widget follows the label, otherwise the label follows the widget.
// resize() can lead back here through resizeEvent(); m_syncing ends that inner call at once.
void HyperLink::SyncSize()
{
    if (m_syncing)
        return;
    m_syncing = true;
    if (m_autoSize) {
        const QSize labelSize = m_label->sizeHint();
        m_label->resize(labelSize);
        if (size() != labelSize) {
            updateGeometry();
            resize(labelSize);
        }
    } else {
        m_label->resize(size());
    }
    m_syncing = false;
}

void HyperLink::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    SyncSize();
}

void HyperLink::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        notify("Font");
        SyncSize();
        break;
    case QEvent::EnabledChange:
        // A disabled link gets no more mouse moves, so the hover colour is taken off at once.
        if (!isEnabled() && m_hovering)
            EndHover();
        notify("Enabled");
        break;
    default:
        break;
    }
}

void HyperLink::labelTextChanged()
{
    SyncSize();
    emit Change();
}

void HyperLink::labelMouseMove(int button, int shift, float x, float y)
{
    // Only the first move saves the colour; saving again while hovering would store the hover
    // colour as the normal one. The widget's own tool tip is shown when the automatic one is off.
    if (!m_hovering) {
        m_hovering = true;
        m_savedForeColor = m_foreColor;
        m_foreColor = m_hoverColor;
        applyColors();
        m_label->setToolTip(m_autoToolTip ? m_hyperLink : toolTip());
        m_timer->start();
    }
    emit MouseMove(button, shift, x, y);
}

bool HyperLink::IsMouseOver() const
{
    if (const MouseOverProbe &probe = mouseOverProbe())
        return probe(this);
    const QWidget *under = QApplication::widgetAt(QCursor::pos());
    return under == this || under == m_label;
}

void HyperLink::EndHover()
{
    m_hovering = false;
    m_foreColor = m_savedForeColor;
    applyColors();
}

// Runs every 50 ms while the timer is started, so the normal colour returns within about one tick
// of the pointer leaving.
void HyperLink::timerTick()
{
    if (!IsMouseOver()) {
        EndHover();
        m_timer->stop();
    }
}

void HyperLink::labelClicked()
{
    // The wait cursor is taken off before Click goes out, as override cursors stack and a handler
    // may run for long. Click is emitted even when the target is empty.
    if (!m_hyperLink.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const UrlOpener &opener = urlOpener();
        // The outcome is not reported: a target that cannot be opened simply opens nothing.
        if (opener)
            opener(m_hyperLink);
        else
            openTarget(m_hyperLink);
        QApplication::restoreOverrideCursor();
    }
    emit Click();
}

bool HyperLink::openTarget(const QString &target)
{
    // An address with a scheme ("https:", "mailto:", "file:") opens as it is; otherwise the name
    // of an existing file (relative names against the current folder) opens that file, and a
    // name beginning with "www." opens as a web address. Anything else opens nothing.
    const QUrl url(target, QUrl::TolerantMode);
    // A one-letter scheme is taken for a drive letter: "c:/notes.txt" parses with scheme "c", so
    // it goes on to the file test.
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    const QFileInfo file(QDir::current(), target);
    if (file.exists())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    if (target.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + target, QUrl::TolerantMode));
    return false;
}

void HyperLink::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }

void HyperLink::setMouseOverProbe(MouseOverProbe probe) { mouseOverProbe() = std::move(probe); }

// An absent key takes its default. A font or number that cannot be converted, or a number its
// setter refuses, ends the reading with false. Settings applied before that point stay applied, so
// the link may be left partly changed.
bool HyperLink::ReadProperties(const QVariantMap &bag)
{
    const auto value = [&bag](const char *key, const QVariant &fallback) {
        return bag.value(QString::fromLatin1(key), fallback);
    };
    // 64 bits, as a system colour such as 0x80000012 (2147483666) does not fit a signed 32-bit
    // int.
    const auto intValue = [&](const char *key, qint64 fallback, qint64 *out) {
        bool ok = false;
        *out = value(key, fallback).toLongLong(&ok);
        return ok;
    };
    // With no stored font the link takes its parent's, or the application's when it has no parent;
    // WriteProperties() compares with the same font.
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    const QVariant font = value("Font", ambient);
    if (!font.canConvert<QFont>())
        return false;
    setFont(font.value<QFont>());
    setEnabled(value("Enabled", true).toBool());
    setCaption(value("Caption", QString::fromLatin1(StoredDefaultCaption)).toString());
    qint64 number = 0;
    if (!intValue("Alignment", vbLeftJustify, &number) || !setAlignment(int(number)))
        return false;
    setAutoSize(value("AutoSize", true).toBool());
    setHyperLink(value("HyperLink", QString::fromLatin1(DefaultTarget)).toString());
    if (!intValue("HoverColor", 255, &number) || !setHoverColor(OleColor(number)))
        return false;
    if (!intValue("Appearance", vb3D, &number) || !setAppearance(int(number)))
        return false;
    if (!intValue("BorderStyle", vbNone, &number) || !setBorderStyle(int(number)))
        return false;
    if (!intValue("ForeColor", StoredDefaultForeColor, &number) || !setForeColor(OleColor(number)))
        return false;
    if (!intValue("BackColor", ButtonFace, &number) || !setBackColor(OleColor(number)))
        return false;
    setAutoToolTip(value("AutoToolTip", true).toBool());
    return true;
}

void HyperLink::WriteProperties(QVariantMap &bag) const
{
    const auto write = [&bag](const char *key, const QVariant &v, const QVariant &fallback) {
        // A value equal to its default is removed, so that an older entry in the map does not
        // survive. The defaults here must match those in ReadProperties(), or a value left out
        // would come back as a different one.
        if (v == fallback)
            bag.remove(QString::fromLatin1(key));
        else
            bag.insert(QString::fromLatin1(key), v);
    };
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    write("Enabled", isEnabled(), true);
    write("Font", font(), ambient);
    write("Caption", caption(), QString::fromLatin1(StoredDefaultCaption));
    write("Alignment", m_alignment, int(vbLeftJustify));
    write("AutoSize", m_autoSize, true);
    write("HoverColor", m_hoverColor, OleColor(255));
    write("HyperLink", m_hyperLink, QString::fromLatin1(DefaultTarget));
    write("Appearance", m_appearance, int(vb3D));
    write("BorderStyle", m_borderStyle, int(vbNone));
    write("ForeColor", m_foreColor, StoredDefaultForeColor);
    write("BackColor", m_backColor, ButtonFace);
    write("AutoToolTip", m_autoToolTip, true);
}

} // namespace brivola
