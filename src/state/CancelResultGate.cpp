/*
 * Holds one replaceable callback that open runs; the function-local static is created on first
 * use, so install does not depend on initialisation order.
 */
#include "state/CancelResultGate.h"

#include <stdexcept>
#include <utility>

namespace CancelResultGate {

namespace {

std::function<void()> &installed()
{
    static std::function<void()> gate;
    return gate;
}

} // namespace

void install(std::function<void()> gate)
{
    installed() = std::move(gate);
}

void open()
{
    if (!installed()) {
        throw std::logic_error("The result cancellation is opened only from the main window.");
    }
    installed()();
}

} // namespace CancelResultGate
