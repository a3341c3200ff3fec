// Procedures of request cancellation: the request and its open lines as the
// cancellation window loads them, and the reversal of each kind of line (the
// charge, the request, the revoke record).
#pragma once

#include "platform/db/Row.h"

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

// Reverses an exam line of a section by a credit memo (arguments: section
// type, request number, admission or visit, item, amount, slip, employee):
// its open request and its standing charge on the in- or out-patient bill are
// marked cancelled, the charge's share of its slip's discount taken off the
// discount (reverseDiscountShare(), in the name of the employee), and the
// doctors' fees that fall with it are reversed (reverseFallenFees()). A ward
// request it came from goes back to the ward as a cancellation gives it back,
// the credited item apart. A request that is not open, is for another item,
// or whose charge is not standing is refused under the procedure's name, so
// no line is reversed twice. Gives the fees that fell: RequestNum (the fee's
// own), RevenueID, ItemID (the doctor), Amount, Discount and KeptAsCredit
// (what was paid on it, now a credit on the account).
db::Rows creditExamLine(db::Connection &c,
                        const db::Args &a,
                        bool inPatient,
                        const QString &procedure);

// Marks the open request of the section cancelled (swfin 'C'); a request that
// is not open is refused under the procedure's name.
void cancelOpenRequest(db::Connection &c,
                       const QString &revenueID,
                       const QString &requestNum,
                       const QString &procedure);

} // namespace database
