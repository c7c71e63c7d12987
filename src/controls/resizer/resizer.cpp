#include "resizer.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QMainWindow>
#include <QWidget>
#include <cmath>

namespace brivola {

namespace {

bool layoutHolds(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!item)
            continue;
        if (item->widget() == widget)
            return true;
        if (const QLayout *inner = item->layout(); inner && layoutHolds(inner, widget))
            return true;
    }
    return false;
}

bool isContainer(const QWidget *widget)
{
    if (widget->property(Resizer::ContainerProperty).toBool())
        return true;
    const QMetaObject *meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject
           || meta == &QGroupBox::staticMetaObject;
}

struct FoundControl {
    QWidget *widget;
    bool laidOut; // placed by a layout: only its font follows the window
};

// The controls of a surface in the order of its children, containers before their contents.
void collectControls(QWidget *parent, QVector<FoundControl> &out)
{
    const QLayout *layout = parent->layout();
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        out.append({widget, layout && layoutHolds(layout, widget)});
        if (isContainer(widget))
            collectControls(widget, out);
    }
}

int toPixels(float value) { return int(std::lround(value)); }

} // namespace

Resizer::Resizer(QWidget *window) : QObject(window ? window->window() : nullptr)
{
    m_window = window ? window->window() : nullptr;
    if (m_window) {
        m_window->installEventFilter(this);
        watchSurface();
    }
}

Resizer::~Resizer() = default;

QWidget *Resizer::surface() const
{
    if (!m_window)
        return nullptr;
    if (auto *main = qobject_cast<QMainWindow *>(m_window.data()); main && main->centralWidget())
        return main->centralWidget();
    return m_window;
}

void Resizer::watchSurface()
{
    QWidget *current = surface();
    if (current == m_watchedSurface)
        return;
    if (m_watchedSurface && m_watchedSurface != m_window)
        m_watchedSurface->removeEventFilter(this);
    m_watchedSurface = current;
    if (current && current != m_window)
        current->installEventFilter(this);
}

ResizeFlags Resizer::ParseResizeTag(const QString &tag)
{
    ResizeFlags flags;
    const QLatin1String prefix(TagPrefix);
    if (!tag.isEmpty() && tag.left(prefix.size()).toUpper() == prefix) {
        const auto selected = [&tag](int position) {
            return tag.size() > position && tag.at(position) == QLatin1Char('Y');
        };
        flags.Left = selected(9);
        flags.Top = selected(10);
        flags.Width = selected(11);
        flags.Height = selected(12);
    }
    return flags;
}

void Resizer::setTag(QWidget *control, const QString &tag)
{
    if (control)
        control->setProperty(TagProperty, tag);
}

QString Resizer::tag(const QWidget *control)
{
    return control ? control->property(TagProperty).toString() : QString();
}

void Resizer::Rebuild()
{
    watchSurface();
    QWidget *area = surface();
    if (!area)
        return;
    m_recordedScaleWidth = float(area->width());
    m_recordedScaleHeight = float(area->height());
    QVector<FoundControl> controls;
    collectControls(area, controls);
    m_records.clear();
    m_records.reserve(controls.size());
    for (const FoundControl &found : std::as_const(controls)) {
        QWidget *control = found.widget;
        ControlRecord record;
        record.Control = control;
        record.LaidOut = found.laidOut;
        const QRect geometry = control->geometry();
        record.Left = float(geometry.x());
        record.Top = float(geometry.y());
        record.Width = float(geometry.width());
        record.Height = float(geometry.height());
        const qreal points = control->font().pointSizeF();
        record.FontSize = points > 0 ? float(points) : 0.0f;
        m_records.append(record);
    }
}

void Resizer::Refresh()
{
    if (m_refreshBusy || !m_window)
        return;
    QWidget *area = surface();
    if (m_keepRatio && m_heightRatio > 0 && area) {
        m_refreshBusy = true;
        // The inner area takes the height its width asks for; the menu bar and the frame keep
        // theirs, so that the controls scale alike across and down.
        const int wanted = toPixels(float(area->width()) * m_heightRatio) + (m_window->height() - area->height());
        // A minimised or maximised window keeps its height; the rescale goes on regardless.
        if (!(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            && wanted > 0 && wanted != m_window->height())
            m_window->resize(m_window->width(), wanted);
        m_refreshBusy = false;
    }
    if (!area)
        return;
    const float sx = m_recordedScaleWidth != 0 ? float(area->width()) / m_recordedScaleWidth : 0.0f;
    const float sy = m_recordedScaleHeight != 0 ? float(area->height()) / m_recordedScaleHeight : 0.0f;
    const float fontFactor = sx < sy ? sx : sy;
    for (const ControlRecord &record : std::as_const(m_records)) {
        QWidget *control = record.Control;
        if (!control)
            continue;
        const ResizeFlags flags = ParseResizeTag(tag(control));
        if (m_resizeFont && record.FontSize > 0) {
            const float size = fontFactor * record.FontSize;
            // A font cannot be made 0 points or smaller: such a size is refused and skipped.
            if (size > 0) {
                QFont font = control->font();
                font.setPointSizeF(size);
                control->setFont(font);
            }
        }
        if (record.LaidOut)
            continue;
        QRect geometry = control->geometry();
        if (flags.Left)
            geometry.moveLeft(toPixels(sx * record.Left));
        if (flags.Top)
            geometry.moveTop(toPixels(sy * record.Top));
        if (flags.Width)
            geometry.setWidth(toPixels(sx * record.Width));
        if (flags.Height)
            geometry.setHeight(toPixels(sy * record.Height));
        if (geometry != control->geometry())
            control->setGeometry(geometry);
    }
}

void Resizer::FormLoad()
{
    m_loaded = true;
    m_recordedScaleWidth = 0;
    m_recordedScaleHeight = 0;
    // The proportions of the inner area as the window opens, at its designed size: the frame
    // the window manager adds is not known yet, and the menu bar does not scale.
    const QWidget *area = surface();
    m_heightRatio = area && area->width() > 0 ? float(area->height()) / float(area->width()) : 0.0f;
}

void Resizer::FormResize()
{
    // A window first shown with no inner width or height has nothing to scale from: its records
    // are taken at the first resize that gives it both.
    if (isRecorded())
        Refresh();
    else
        Rebuild();
}

bool Resizer::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window)
        return false;
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
        case QEvent::LayoutRequest:
            watchSurface();
            break;
        case QEvent::Show:
            // Showing the window again after hiding it loads it afresh: record the layout as it
            // is now (no resize comes when the size did not change meanwhile).
            if (!m_loaded) {
                FormLoad();
                FormResize();
            }
            break;
        case QEvent::Hide:
            // Closing or hiding the window unloads it: the next showing records anew.
            if (!event->spontaneous())
                m_loaded = false;
            break;
        default:
            break;
        }
    }
    if (watched == m_watchedSurface && event->type() == QEvent::Resize) {
        if (!m_loaded)
            FormLoad();
        FormResize();
    }
    return false;
}

void Resizer::ReadProperties(const QVariantMap &bag)
{
    m_resizeFont = bag.value(QStringLiteral("ResizeFont"), false).toBool();
    m_keepRatio = bag.value(QStringLiteral("KeepRatio"), false).toBool();
}

void Resizer::WriteProperties(QVariantMap &bag) const
{
    const auto write = [&bag](const char *key, bool value) {
        if (value)
            bag.insert(QString::fromLatin1(key), true);
        else
            bag.remove(QString::fromLatin1(key));
    };
    write("ResizeFont", m_resizeFont);
    write("KeepRatio", m_keepRatio);
}

} // namespace brivola
