// The patient-account windows as the window launcher opens them by name.
#pragma once

namespace accounts {

// Registers the credit memo, the patient ledger and the duplicate-slip window
// with the window launcher.
void registerWindows();

} // namespace accounts
