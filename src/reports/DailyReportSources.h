// The windows of the daily, census, procedure and doctor's-fee reports.
#pragma once

namespace reports {

// Registers the four dialogs with the window launcher.
void registerDailyReportWindows();

} // namespace reports
