// The demo hospital's request data: a week of out-patient and in-patient
// requests in every section at every status, with their results, pending ward
// requests, booked schedules, e-mail addresses, file numbers, build supplies and
// technologists.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Needs the demo sections, patients, doctors and exams; dates the week up to the
// server's today. Runs inside fillDemoHospital's transaction.
void fillDemoRequests(db::Connection &c);

} // namespace database
