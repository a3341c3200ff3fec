// Procedures of request cancellation: the request and its open lines as the
// cancellation window loads them, and the reversal of each kind of line (the
// charge, the request, the revoke record).
#pragma once

#include <QString>

namespace db {
class Args;
class Connection;
class ProcedureRegistry;
} // namespace db

namespace database {

void registerCancellationProcedures(db::ProcedureRegistry &registry);

// The fields of a charge slip's lines from radiology.tbRadiologyRequests r
// (Code, Description, Amount, Quantity, RevenueID, RequestNum, SectionID,
// LocationID, InventoryCode): a SELECT list the caller completes with FROM and
// WHERE.
QString slipLineFields();

// Reverses an exam line of a section (arguments: section type, request number,
// admission or visit, item, amount, slip): its open request and its standing
// charge on the in- or out-patient bill are marked cancelled, the charge's share
// of its slip's discount taken off the discount (reverseDiscountShare(), in the
// name of the employee argument that follows the slip, when there is one). A
// request that is not open, is for another item, or whose charge is not
// standing is refused under the procedure's name, so no line is reversed twice.
void reverseExamLine(db::Connection &c,
                     const db::Args &a,
                     bool inPatient,
                     const QString &procedure);

} // namespace database
