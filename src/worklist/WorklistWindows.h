// The worklist's windows as the window launcher opens them by name.
#pragma once

namespace worklist {

// Registers every window of the worklist with the window launcher.
void registerWindows();

} // namespace worklist
