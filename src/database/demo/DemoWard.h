// The demo hospital's discharge notices, prepaid and package requests waiting
// for their request forms, the clinics' queued exam requests, and the pending
// board's ward requests of every section.
#pragma once

class QDateTime;

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the requests.
void fillDemoWardForms(db::Connection &c);
// A STAT, a printed, a credit-memo and an out-patient's ward request in every
// section with exams, requested after morning.
void fillDemoPendingBoard(db::Connection &c, const QDateTime &morning);

} // namespace database
