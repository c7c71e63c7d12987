/*
 * Keeps one process-wide map from item name to a window's factory and the window it made. A
 * factory has to be added before get() can make its window; show() goes through get(), and
 * closeAll() empties the window slots but leaves the factories in place.
 */
#include "common/ui/windowregistry.h"

#include <QHash>

namespace brivola {

namespace {
struct Entry {
    WindowRegistry::Factory factory;
    QPointer<QWidget> window;
};
QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> e;
    return e;
}
} // namespace

void WindowRegistry::add(const QString &item, Factory factory) { entries()[item].factory = std::move(factory); }

bool WindowRegistry::has(const QString &item) { return entries().contains(item) && entries()[item].factory; }

QStringList WindowRegistry::items()
{
    QStringList out;
    for (auto it = entries().cbegin(); it != entries().cend(); ++it)
        if (it->factory)
            out << it.key();
    out.sort();
    return out;
}

QWidget *WindowRegistry::get(const QString &item)
{
    auto it = entries().find(item);
    if (it == entries().end() || !it->factory)
        return nullptr;
    // The QPointer turns null by itself when its window is destroyed, so the next call makes a new
    // one.
    if (!it->window)
        it->window = it->factory();
    return it->window;
}

QWidget *WindowRegistry::show(const QString &item)
{
    QWidget *w = get(item);
    if (w) {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return w;
}

void WindowRegistry::closeAll()
{
    for (auto it = entries().begin(); it != entries().end(); ++it)
        if (it->window) {
            it->window->close();
            delete it->window.data();
        }
}

} // namespace brivola
