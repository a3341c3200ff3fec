// The look-up windows as the window launcher opens them by name.
#pragma once

namespace lookups {

// Registers the look-up windows that other subsystems open by name.
void registerWindows();

} // namespace lookups
