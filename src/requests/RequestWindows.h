// Registers the request-entry windows with the window launcher.
#pragma once

namespace requests {

void registerWindows();

} // namespace requests
