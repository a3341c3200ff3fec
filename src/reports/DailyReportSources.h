// The windows of the daily, census, procedure and doctor's-fee reports, and
// the data sources of their templates.
#pragma once

namespace reports {

// Registers the four dialogs with the window launcher and the providers that
// read what their procedures prepared on the report's own connection.
void registerDailyReportWindows();

} // namespace reports
