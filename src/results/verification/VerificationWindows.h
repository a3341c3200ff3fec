// The windows of result verification, registered with the window launcher.
#pragma once

namespace verification {

void registerWindows();

} // namespace verification
