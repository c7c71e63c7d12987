/*
 * Shows a scrolling grid of checkable picture buttons while holding pictures just for those near
 * the view. LoadThumbnails lists the entries and makes the buttons, layoutButtons places them and
 * sets up the scroll bar, and slide moves the strip and calls updatePictures to draw or drop
 * icons. An entry, its button and its id in the button group share one index, which m_selected and
 * m_pictured also use, so these must be rebuilt together.
 */
#include "printing/ui/thumbnailbrowser.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPalette>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolButton>

namespace brivola {

namespace {
// The strip stands 6 pixels in from the view's corner.
constexpr int kStripInset = 6;
} // namespace

ThumbnailBrowser::ThumbnailBrowser(QSize button, QSize canvas, QWidget *parent)
    : QWidget(parent), m_buttonSize(button), m_canvas(canvas)
{
    setObjectName(QStringLiteral("picFrame"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("picSlide"));
    m_strip->move(kStripInset, kStripInset);
    m_strip->hide();
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("vsbSlide"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // Fires just when the value changes, which is why layoutButtons calls slide itself.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        slide(value);
        setFocus();
    });
    setFocusPolicy(Qt::ClickFocus);
    // idClicked comes from user clicks and not from setChecked, so PickThumbnail can check the
    // button without calling itself again.
    connect(m_group, &QButtonGroup::idClicked, this, &ThumbnailBrowser::PickThumbnail);
}

// The lists share their indices and are emptied together, before layoutButtons reads the count.
// The deleted buttons leave the button group by themselves.
void ThumbnailBrowser::clear()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_entries.clear();
    m_pictured.clear();
    m_selected = 0;
    layoutButtons();
}

void ThumbnailBrowser::setStripVisible(bool visible)
{
    m_strip->setVisible(visible);
}

int ThumbnailBrowser::LoadThumbnails()
{
    // Needs the matching restoreOverrideCursor at the end: an early return in between would leave
    // the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clear();
    // The colours are kept because the pictures are drawn later, in showPicture.
    m_face = palette().color(QPalette::Button);
    m_frameColour = palette().color(QPalette::ButtonText);
    if (m_progress) {
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progress->show();
    }
    m_entries = Thumbnails::list(m_canvas, [this](int percent, const QString &name) {
        if (!m_progress)
            return;
        m_progress->setValue(percent);
        m_progress->setFormat(name);
        // Lets the progress bar repaint but holds back clicks and keys, which could start a second
        // load inside this one. A resize can still arrive; it finds no buttons yet and lays out an
        // empty strip.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (m_progress)
        m_progress->hide();

    const QFontMetrics metrics(font());
    const int captionHeight = metrics.height() + 4;
    const QSize room(m_buttonSize.width() - 8, m_buttonSize.height() - captionHeight - 8);
    for (int i = 0; i < m_entries.size(); ++i) {
        const Thumbnails::ThumbnailEntry &entry = m_entries[i];
        auto *b = new QToolButton(m_strip);
        b->setObjectName(QStringLiteral("optThumb(%1)").arg(i));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(m_buttonSize);
        b->setProperty("tag", entry.name);
        // The button shows the framed picture of the canvas, as large as the button allows; the
        // picture itself comes when the button nears the view.
        QSize icon = entry.framed.size();
        // Scales down, never up. A 120 x 100 button with a font 16 high leaves 112 x 72 after the
        // caption, so a 200 x 100 picture becomes 112 x 56.
        if (icon.width() > room.width() || icon.height() > room.height())
            icon = icon.scaled(room, Qt::KeepAspectRatio);
        b->setIconSize(icon);
        b->setText(Thumbnails::fitCaption(entry.name, m_buttonSize.width() - 15,
                                          [&](const QString &s) { return metrics.horizontalAdvance(s); }));
        b->setToolTip(entry.name);
        m_group->addButton(b, i);
        // On a reload the strip is already visible, and a child added to a visible parent stays
        // hidden until shown.
        b->show();
        m_buttons.append(b);
    }
    if (!m_buttons.isEmpty())
        m_buttons.first()->setChecked(true);
    m_selected = 0;
    layoutButtons();
    m_strip->show();
    QApplication::restoreOverrideCursor();
    return count();
}

// An index without a button is stored all the same; tag then gives an empty name for it.
void ThumbnailBrowser::PickThumbnail(int index)
{
    m_selected = index;
    if (QToolButton *b = m_buttons.value(index))
        b->setChecked(true);
}

QString ThumbnailBrowser::tag(int index) const
{
    const QToolButton *b = m_buttons.value(index);
    return b ? b->property("tag").toString() : QString();
}

void ThumbnailBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void ThumbnailBrowser::layoutButtons()
{
    const int barWidth = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - barWidth, 0, barWidth, height());
    const QSize inner(width() - kStripInset, height() - kStripInset);
    const StripLayout layout = layoutStrip(inner, barWidth, m_buttonSize, count());
    // Set before slide, since updatePictures works out the near buttons from the columns.
    m_columns = layout.columns;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->move(layout.positions[i]);
    m_strip->resize(layout.strip);
    // Every layout, also after a resize, returns to the top.
    m_scroll->setValue(0);
    m_scroll->setMaximum(layout.scrollMaximum);
    m_scroll->setEnabled(layout.scrollEnabled);
    if (layout.scrollEnabled) {
        m_scroll->setSingleStep(layout.smallChange);
        m_scroll->setPageStep(layout.largeChange);
    }
    slide(0);
}

void ThumbnailBrowser::slide(int value)
{
    // A value of 40 puts the strip's top at 6 - 40 = -34; the view clips what lies above it.
    m_strip->move(kStripInset, kStripInset - value);
    updatePictures();
}

void ThumbnailBrowser::updatePictures()
{
    const ButtonRange near = buttonsNearView(m_columns, m_buttonSize.height(), count(), m_scroll->value(), height());
    // Pictures are dropped before new ones are drawn, to keep the peak memory low. When the near
    // range moves from 10-19 to 14-23, 10 to 13 lose theirs and 20 to 23 are drawn.
    for (auto it = m_pictured.begin(); it != m_pictured.end();) {
        if (near.contains(*it)) {
            ++it;
            continue;
        }
        if (QToolButton *b = m_buttons.value(*it))
            b->setIcon(QIcon());
        it = m_pictured.erase(it);
    }
    for (int i = near.first; i < near.last; ++i)
        if (!m_pictured.contains(i))
            showPicture(i);
}

void ThumbnailBrowser::showPicture(int index)
{
    QToolButton *b = m_buttons.value(index);
    if (!b)
        return;
    // A file removed or spoilt since the strip was made shows an empty button.
    const Thumbnails::Thumbnail thumb = Thumbnails::make(m_entries[index].name, m_canvas, m_face, m_frameColour);
    if (!thumb.image.isNull())
        b->setIcon(QIcon(QPixmap::fromImage(thumb.image.copy(thumb.framed))));
    // Marked even when no picture could be made, so a bad file is not read again at each scroll
    // step, but only after its button has left the near range.
    m_pictured.insert(index);
}

} // namespace brivola
