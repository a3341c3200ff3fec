// The X server's idle time (screen-saver extension), as an IdleSource.
#pragma once

#include "platform/devices/IdleSource.h"

namespace devices {

// The X server's source when the program runs on X ("xcb") and the server has
// the screen-saver extension; nullptr otherwise.
std::unique_ptr<IdleSource> makeX11IdleSource();

} // namespace devices
