// A receipt number is one patient's. Whichever window records it (the
// cashier's assessment lines, a bill line's receipt, a manual fee bill, a
// back-log posting) it names one hospital number, and a save that would give
// it to a second patient is refused. Numbers are compared trimmed and without
// regard to letter case, as the cashier reads them.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace database {

// The hospital number of an admission or a visit: its registration's, else
// that of its bill lines; empty when nothing names it.
QString patientOfAccount(db::Connection &c, const QString &idNum);

// The hospital numbers, other than the patient's, that hold the receipt on an
// assessment line (not revoked or cancelled), a bill line or a manual fee bill.
QStringList
otherHoldersOfReceipt(db::Connection &c, const QString &receipt, const QString &hospNum);

// The refusal of a receipt another patient holds.
QString receiptOfAnotherPatient(const QString &receipt);

// The receipt as the cashier recorded it when the number typed is one: a paid
// assessment line (neither revoked nor cancelled) carries it, whatever its
// prefix and letter case. None when no paid line does.
std::optional<QString> recordedReceipt(db::Connection &c, const QString &typed);

// A charge served on a paid line of the receipt (an exam or a supply of the
// item in the section) was cancelled: the last paid line of the item that is
// marked served is open again, so the cashier sees it as not served; another
// paid line of the item that another charge took stays served.
void reopenReceiptLine(db::Connection &c,
                       const QString &receipt,
                       const QString &itemID,
                       const QString &sectionID);

// Whether the charges of a slip were saved under a receipt: its number is one
// the cashier recorded as paid, whatever its prefix or letter case, or begins
// with the "OR" of the cashier's official receipts.
bool isReceiptSlip(db::Connection &c, const QString &slip);

} // namespace database
