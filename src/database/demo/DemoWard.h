// The demo hospital's discharge notices, prepaid and package requests waiting
// for their request forms, and the clinics' queued exam requests.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the requests.
void fillDemoWardForms(db::Connection &c);

} // namespace database
