// Demo rows of the coded interpretations' build: a result-table template and
// the exam links of the demo interpretations.
#pragma once

namespace db {
class Connection;
}

namespace database {

// Runs inside fillDemoHospital's transaction, after the interpretations are in.
void fillDemoInterpretations(db::Connection &c);

} // namespace database
