// The program's windows registered with the window launcher, subsystem by
// subsystem, so that any window opens another by its name.
#pragma once

namespace Session {

// Registers every subsystem's windows, once per run.
void registerProgramWindows();

} // namespace Session
