// The demo hospital's doctors' professional fees: fees charged with X-ray exams,
// a manual bill paying one of them, and a radiology cash assessment still
// waiting for its receipt, for the back-log entry.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the requests and the cash
// patients.
void fillDemoProfessionalFees(db::Connection &c);

} // namespace database
