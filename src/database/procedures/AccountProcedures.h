// Procedures of the patient accounts: the lines of a charge slip for a credit
// memo and their reversal, a patient's charges in a section, and the section
// ledger of an admission prepared for its report.
#pragma once

#include <QList>

namespace db {
class Connection;
class ProcedureRegistry;
class Row;
using Rows = QList<Row>;
} // namespace db

namespace database {

void registerAccountProcedures(db::ProcedureRegistry &registry);

// The section ledger the ledger procedure prepared on this connection, in line
// order; none when it has not run here.
db::Rows preparedLedgerRows(db::Connection &c);

} // namespace database
