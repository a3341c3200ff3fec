// The settings windows, registered with the window launcher by name.
#pragma once

namespace settings {

void registerWindows();

} // namespace settings
