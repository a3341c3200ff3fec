// The main window's discharge-notice poll as the discharge windows reach it:
// while one of them is open the poll rests and its assistant character is
// hidden; when it closes the poll's minute starts again.
#pragma once

#include <functional>

namespace DischargeNoticePoll {

// The main window installs what resting and restarting do (empty functions
// remove them); with none installed both calls do nothing.
void install(std::function<void()> rest, std::function<void()> restart);
// Stops the poll and hides its character.
void rest();
// Starts the poll's minute again.
void restart();

} // namespace DischargeNoticePoll
