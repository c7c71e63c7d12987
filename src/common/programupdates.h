#pragma once
// The program's update check and the maker's pages, offered by the subsystem that talks to the
// web service when it registers. The about window asks here, so it needs none of that
// subsystem's headers.

#include <QString>

namespace brivola {

class ProgramUpdates {
public:
    virtual ~ProgramUpdates() = default;
    // Asks for the newest version and tells the learner the outcome.
    virtual void check() = 0;
    virtual QString homePage() const = 0;
    virtual QString forum() const = 0;

    // The provider, or nullptr when none registered.
    static ProgramUpdates *instance();
    static void set(ProgramUpdates *provider);
};

} // namespace brivola
