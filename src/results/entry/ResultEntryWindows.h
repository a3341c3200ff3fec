// The windows of result entry, registered with the window launcher by name.
#pragma once

namespace results {

void registerWindows();

} // namespace results
