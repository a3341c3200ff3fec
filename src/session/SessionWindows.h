// The session's own windows as the window launcher opens them by name.
#pragma once

namespace Session {

// Registers the colour-scheme, user-log and reference windows.
void registerSessionWindows();

} // namespace Session
