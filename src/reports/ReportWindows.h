// The report windows as the window launcher opens them by name.
#pragma once

namespace reports {

// Registers every window of the reports with the window launcher, and the
// report data sources the reports' procedures prepare.
void registerWindows();

} // namespace reports
