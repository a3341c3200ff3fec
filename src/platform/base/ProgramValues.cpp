/*
 * Keeps a list of reset functions, filled during static initialisation, and runs them in
 * registration order.
 */
#include "platform/base/ProgramValues.h"

#include <vector>

namespace ris {

namespace {

struct AreaReset
{
    const char *area;
    void (*reset)();
};

std::vector<AreaReset> &resets()
{
    // Built on the first call, so registrations from other files' static initialisers find it
    // ready.
    static std::vector<AreaReset> list;
    return list;
}

} // namespace

bool registerProgramValuesReset(const char *area, void (*reset)())
{
    resets().push_back({area, reset});
    return true;
}

void resetProgramValues()
{
    for (const auto &r : resets()) {
        r.reset();
    }
}

int programValueAreaCount()
{
    return int(resets().size());
}

} // namespace ris
