#include "common/sharedstate.h"

namespace brivola {

namespace {
SharedState g_state;
MainWindowHooks *g_hooks = nullptr;
} // namespace

SharedState &SharedState::instance() { return g_state; }
void SharedState::reset() { g_state = SharedState(); }

void SharedState::currentListChanged()
{
    if (g_hooks)
        g_hooks->currentListChanged();
}

MainWindowHooks *MainWindowHooks::instance() { return g_hooks; }
void MainWindowHooks::set(MainWindowHooks *hooks) { g_hooks = hooks; }

} // namespace brivola
