/*
 * Keeps one process-wide pointer that set() replaces and instance() hands out, without owning it.
 */
#include "common/programupdates.h"

namespace brivola {

namespace {
ProgramUpdates *g_provider = nullptr;
} // namespace

ProgramUpdates *ProgramUpdates::instance() { return g_provider; }

void ProgramUpdates::set(ProgramUpdates *provider) { g_provider = provider; }

} // namespace brivola
