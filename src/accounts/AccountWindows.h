// The patient-account windows as the window launcher opens them by name.
#pragma once

namespace accounts {

// Registers the credit memo, the patient ledger, the duplicate-slip window and
// the professional-fee windows (fee status, back-log entry, a slip's fees) with
// the window launcher.
void registerWindows();

} // namespace accounts
