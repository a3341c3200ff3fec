// The statements of the patient-account windows: a charge slip's lines and their
// reversal by a credit memo, the account header of an admission, a patient's
// charges in a section and the section ledger.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace AccountsData {

// "I" when the trimmed admission or visit number ends in a digit (an
// in-patient admission), "O" otherwise.
QString patientType(const QString &idNum);

// True when a result was saved for the request of the section (SwFin "Y").
bool HasResult(db::Connection &c, const QString &requestNum, const QString &revenueID);

// The lines of a charge slip for a credit memo, open and reversed.
db::Rows chargeSlipLines(db::Connection &c, const QString &revenueID, const QString &slip);

// One line of a charge slip as the credit memo reverses it.
struct CreditLine
{
    QString requestNum;
    QString itemID;
    QString quantity; // as shown
    QString amount;   // as shown, "0.00"
    QString revenueID;
    QString locationID;
    QString inventoryCode;
};

// What the line's reversal needs besides the line.
struct CreditContext
{
    QString gtype;
    QString revenueID; // the current section
    QString hospNum;
    QString idNum;
    QString slip;
    QString employee; // the signed-in employee
    QString accountNum;
};

// How a line is reversed: an exam of the section by the section's credit
// procedure, a doctor's fee by a negative fee, a stock item by a return to the
// stock card; anything else cannot be reversed here.
enum class CreditKind { Exam, DoctorFee, Stock, NotReversible };
CreditKind creditKind(const CreditLine &line, const QString &sectionRevenueID);

// Reverses the line in one transaction: the charge (or stock), and for a fee or
// a stock item the request too; records the credit memo (who issued it, when,
// the line, its amount, its share of the slip's discount and what goes back to
// the patient) and marks the account's receivable information updated, so
// billing reviews the account again. `step` is called with a name before each
// write (tests make one fail). Throws, having written nothing, when any step
// fails or the database refuses the line (reversed before).
void issueCredit(db::Connection &c,
                 const CreditLine &line,
                 const CreditContext &context,
                 const std::function<void(const QString &)> &step = {});

// Whether a credit memo reversed the section's request.
bool isCredited(db::Connection &c, const QString &revenueID, const QString &requestNum);

// Takes the next refund slip of the credit memo that reversed the section's
// request: the number of refund slips printed for it before (0 for the
// original, more for a copy). None, taking nothing, when no credit memo
// reversed the request. The count is taken in one statement, so two
// workstations never both print the original.
std::optional<int>
takeRefundSlip(db::Connection &c, const QString &revenueID, const QString &requestNum);

// The account header of an admission or visit; every value empty when there
// is none.
struct AccountHeader
{
    bool found = false;
    QString accountNum;
    QString patientName;
    QString address1;
    QString address2;
    QString company;
    QString hospNum;
    QString admDate;
    QString admTime;
    QString dcrDate;
    QString dcrTime;
    QString roomID;
    QString roomRate;
    // Address1, followed by a blank and Address2 when there is one.
    QString address() const;
};
AccountHeader accountHeader(db::Connection &c, const QString &hospNum, const QString &idNum);

// Whether an admission or visit has any charge line, of any section.
bool holdsCharges(db::Connection &c, const QString &idNum);

// The patient's standing charges in the section, by date.
db::Rows chargesByPatient(db::Connection &c, const QString &revenueID, const QString &idNum);

// Prepares this connection's rows of the section ledger for its report.
void prepareLedger(db::Connection &c,
                   const QString &patientType,
                   const QString &idNum,
                   const QString &revenueID,
                   const QString &employee);

} // namespace AccountsData
