// The look-up windows as the window launcher opens them by name.
#pragma once

namespace lookups {

// Registers the look-up windows that other subsystems open by name.
void registerWindows();
// Takes them out again (tests that register them for themselves).
void unregisterWindows();

} // namespace lookups
