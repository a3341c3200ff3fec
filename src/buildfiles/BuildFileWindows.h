// The build files' windows as the window launcher opens them by name.
#pragma once

namespace buildfiles {

// Registers every window of the build files with the window launcher.
void registerWindows();

} // namespace buildfiles
