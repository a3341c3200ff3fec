// Procedures of the patient accounts: the lines of a charge slip for a credit
// memo and their reversal, a patient's charges in a section, the section
// ledger of an admission prepared for its report and the statement of account.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
class ProcedureRegistry;
class Row;
using Rows = QList<Row>;
} // namespace db

namespace database {

void registerAccountProcedures(db::ProcedureRegistry &registry);

// The statement of account of an admission or visit, summed over the
// sections it has an account with (accountSections()), each by the account's
// rule: Part ("1 HOSPITAL CHARGES", "2 DOCTORS' FEES", "3 DISCOUNTS",
// "4 PAYMENTS"), Department and Amount (what takes from the balance
// negative), so that the rows add up to the balance due.
db::Rows statementRows(db::Connection &c, const QString &idNum);

// The standing charges of the statement's hospital bill, doctors' fees aside:
// TransDate, RefNum, Department, ItemID, Quantity and Amount, by date.
db::Rows hospitalBillRows(db::Connection &c, const QString &idNum);

// The section ledger the ledger procedure prepared on this connection, in line
// order; none when it has not run here.
db::Rows preparedLedgerRows(db::Connection &c);

} // namespace database
