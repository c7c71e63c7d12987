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
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        slide(value);
        setFocus();
    });
    setFocusPolicy(Qt::ClickFocus);
    connect(m_group, &QButtonGroup::idClicked, this, &ThumbnailBrowser::PickThumbnail);
}

void ThumbnailBrowser::clear()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_selected = 0;
    layoutButtons();
}

void ThumbnailBrowser::setStripVisible(bool visible)
{
    m_strip->setVisible(visible);
}

bool ThumbnailBrowser::stripVisible() const
{
    return m_strip->isVisibleTo(this);
}

int ThumbnailBrowser::LoadThumbnails()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clear();
    const QColor face = palette().color(QPalette::Button);
    const QColor frame = palette().color(QPalette::ButtonText);
    if (m_progress) {
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progress->show();
    }
    const auto thumbs = Thumbnails::load(m_canvas, face, frame, [this](int percent, const QString &name) {
        if (!m_progress)
            return;
        m_progress->setValue(percent);
        m_progress->setFormat(name);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (m_progress)
        m_progress->hide();

    const QFontMetrics metrics(font());
    const int captionHeight = metrics.height() + 4;
    const QSize room(m_buttonSize.width() - 8, m_buttonSize.height() - captionHeight - 8);
    for (int i = 0; i < thumbs.size(); ++i) {
        auto *b = new QToolButton(m_strip);
        b->setObjectName(QStringLiteral("optThumb"));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(m_buttonSize);
        b->setProperty("tag", thumbs[i].name);
        // The button shows the framed picture of the canvas, as large as the button allows.
        const QImage shown = thumbs[i].image.copy(thumbs[i].framed);
        QSize icon = shown.size();
        if (icon.width() > room.width() || icon.height() > room.height())
            icon = icon.scaled(room, Qt::KeepAspectRatio);
        b->setIconSize(icon);
        b->setIcon(QIcon(QPixmap::fromImage(shown)));
        b->setText(Thumbnails::fitCaption(thumbs[i].name, m_buttonSize.width() - 15,
                                          [&](const QString &s) { return metrics.horizontalAdvance(s); }));
        b->setToolTip(thumbs[i].name);
        m_group->addButton(b, i);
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
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->move(layout.positions[i]);
    m_strip->resize(layout.strip);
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
    m_strip->move(kStripInset, kStripInset - value);
}

} // namespace brivola
