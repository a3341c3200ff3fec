/*
 * Keeps the two callbacks in one function-local static and forwards each call to its callback when
 * that one is set, so either may be installed without the other.
 */
#include "state/DischargeNoticePoll.h"

#include <utility>

namespace DischargeNoticePoll {

namespace {

struct Hooks
{
    std::function<void()> rest;
    std::function<void()> restart;
};

Hooks &installed()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

void install(std::function<void()> rest, std::function<void()> restart)
{
    installed() = {std::move(rest), std::move(restart)};
}

void rest()
{
    if (installed().rest) {
        installed().rest();
    }
}

void restart()
{
    if (installed().restart) {
        installed().restart();
    }
}

} // namespace DischargeNoticePoll
