// The gate before the cancellation of a verified result: a supervisor's own
// login with the cancel right, run by the main window. Windows below the main
// window open the cancellation only through this gate, never directly.
#pragma once

#include <functional>

namespace CancelResultGate {

// The main window installs its gate when it is built (an empty one removes it).
void install(std::function<void()> gate);
// Runs the installed gate. Throws std::logic_error when none is installed, so a
// window can never reach the cancellation around it.
void open();

} // namespace CancelResultGate
