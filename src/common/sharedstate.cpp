/*
 * Holds the program's one SharedState and the main window's hook pointer, and passes on list
 * changes: hooks first, then followers in the order they registered.
 */
#include "common/sharedstate.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace brivola {

namespace {
SharedState g_state;
MainWindowHooks *g_hooks = nullptr;

struct Follower {
    QPointer<QObject> window;
    std::function<void()> onChange;
};
QList<Follower> g_followers;
} // namespace

SharedState &SharedState::instance() { return g_state; }
void SharedState::reset() { g_state = SharedState(); }

void SharedState::currentListChanged()
{
    if (g_hooks)
        g_hooks->currentListChanged();
    // Destroyed windows leave null pointers here; removing them first keeps dead callbacks from
    // piling up.
    g_followers.removeIf([](const Follower &f) { return f.window.isNull(); });
    // A copy: a follower may close a window, or start following, while it is told.
    const QList<Follower> followers = g_followers;
    // Tested again for each entry, because an earlier callback may have destroyed this window.
    for (const Follower &f : followers)
        if (f.window)
            f.onChange();
}

void SharedState::followCurrentList(QObject *window, std::function<void()> onChange)
{
    // Registering the same window twice makes both callbacks run.
    if (window && onChange)
        g_followers.append({window, std::move(onChange)});
}

MainWindowHooks *MainWindowHooks::instance() { return g_hooks; }
void MainWindowHooks::set(MainWindowHooks *hooks) { g_hooks = hooks; }

} // namespace brivola
