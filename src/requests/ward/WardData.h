// The statements of the discharge windows and the prepaid and package request
// forms: the notices of a section, the pending check, the clearance with its
// audit row, the ledger's heading values, the lists of unprinted prepaid and
// package requests and their printed stamp. Every value is bound.
#pragma once

#include "platform/db/Row.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

namespace ward {

// The section's discharge notices, cleared ones included.
db::Rows dischargeNotices(db::Connection &c, const QString &revenueID);

// Whether the section still has work for the patient (its pending-request
// count is above 0).
bool hasPendingWork(db::Connection &c, const QString &idNum, const QString &revenueID);

// The latest discharge notice of the admission to the section, if any.
std::optional<db::Row>
noticeOfPatient(db::Connection &c, const QString &idNum, const QString &revenueID);

// What a clearance writes.
struct Clearance
{
    QString idNum;
    QString revenueID;
    QString actingEmployee;
    QString remarks; // as stored: apostrophes already back-ticks
    QString sectionForm;
};
// Clears the patient for discharge and writes its audit row, in one
// transaction: both or neither. Throws when the section has no notice of the
// admission to clear.
void clearPatient(db::Connection &c, const Clearance &clearance);

// The patient's ledger heading, each value as text; all empty (and the type
// too) when the visit is unknown.
struct LedgerHeading
{
    QString patientType; // "I" or "O"
    QString accountNum, patientName, company, hospNum, admDate, dcrDate, roomID;
};
LedgerHeading ledgerHeading(db::Connection &c, const QString &hospNum, const QString &idNum);
// The ledger's fourteen values in their order.
QVariantList ledgerValues(const LedgerHeading &h,
                          const QString &idNum,
                          const QString &hospital,
                          const QString &address);

// The unprinted requests of a section: the prepaid programme's charges, or the
// wards' package requests, hospital number first and charge slip eighth, dates
// as month/day/year.
db::Rows prepaidRequests(db::Connection &c, const QString &revenueID);
db::Rows packageRequests(db::Connection &c, const QString &revenueID);

// Marks the slip's request form printed in the section: the prepaid charges
// get PrintStatus 1; the package requests' log-book rows the server's time and
// the employee. Gives the number of rows marked.
int markPrepaidPrinted(db::Connection &c, const QString &slip, const QString &revenueID);
int markPackagePrinted(db::Connection &c,
                       const QString &slip,
                       const QString &revenueID,
                       const QString &employee);

// An employee's name as "Last, First"; empty for an unknown code.
QString employeeName(db::Connection &c, const QString &employeeCode);

// A date and time of these rows in the workstation's general format; "" for none.
QString generalDateTime(const db::Value &v);

} // namespace ward
