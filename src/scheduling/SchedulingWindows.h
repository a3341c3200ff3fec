// The scheduling area's windows as the window launcher opens them by name.
#pragma once

namespace scheduling {

// Registers the patient scheduling window and the appointment book's two
// windows with the window launcher.
void registerWindows();

} // namespace scheduling
