// The film windows as the window launcher opens them by name.
#pragma once

namespace films {

// Registers every window of film management with the window launcher.
void registerWindows();

} // namespace films
