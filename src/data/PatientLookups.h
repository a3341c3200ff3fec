// Single-answer look-ups about an admission or out-patient visit (HMO and
// emergency-room standing, the guarantor account, a charge already made), the
// current doctor record of the signed-in or working user, the section's default
// radiologist, and the statements of the main window's poll.
#pragma once

#include "platform/base/ProgramValues.h"
#include "platform/db/Row.h"

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

// The current doctor record: the doctor-master row of one employee, and the
// section's default radiologist.
#define RIS_CURRENT_DOCTOR_VALUES(X)                                                               \
    X(QString, gCurrentDoctorID, )                                                                 \
    X(QString, gCurrentDoctorName, )                                                               \
    X(QString, gCurrentEmployeeID, )                                                               \
    X(QString, gCurrentEmployeeName, )                                                             \
    X(bool, gCurrentIsRadiologist, false)                                                          \
    X(QString, gDefaultRadiologist, )                                                              \
    X(QString, gDefaultRadiologistCode, )                                                          \
    X(QString, gDefaultRadiologistName, )
RIS_DECLARE_PROGRAM_VALUES(RIS_CURRENT_DOCTOR_VALUES)

// A statement of the poll with its values bound, never pasted into its text:
// either a stored procedure with arguments or a query with "?" slots.
struct PollQuery
{
    QString text;      // the procedure's name, or the query
    QVariantList args; // one per argument or slot
    bool procedure = false;

    // Runs it on the connection. Throws db::Error.
    db::Rows run(db::Connection &c) const;
};

namespace StoredProcs {

// Each look-up below without a connection runs on the program's connection; a
// database error goes to the caller unless said. A missing row gives the
// neutral value named.

// The class of the admission's guarantor ("P" an HMO); empty for an unknown
// admission. Any failure shows "Check_IfHMO " with the error's text and gives
// the empty text.
QString CheckIfHMO(const QString &IdNum);
QString CheckIfHMO(db::Connection &c, const QString &IdNum);

// The code of the admission's HMO when it has rates of its own; empty otherwise.
QString CheckIfSpecialHMO(const QString &IdNum);
QString CheckIfSpecialHMO(db::Connection &c, const QString &IdNum);

// The special HMO's rate of the item in the current section (gRevenueID); 0
// when it has none (a null rate counts 0).
double GetSpecialHMORate(const QString &ItemID, const QString &SpecialHMO);
double GetSpecialHMORate(db::Connection &c,
                         const QString &ItemID,
                         const QString &revenueID,
                         const QString &SpecialHMO);

// True only when the guarantor's class is exactly "P".
bool IsHMOByClass(const QString &IdNum);
bool IsHMOByClass(db::Connection &c, const QString &IdNum);

// True unless the admission's emergency-room flag, trimmed, is "0"; a flag that
// was never told (null or empty) counts as an emergency-room patient. An
// unknown admission is none.
bool IsERPatient(const QString &IdNum);
bool IsERPatient(db::Connection &c, const QString &IdNum);

// What pricing an exam line reads of the visit, in one statement: the
// registration's business class (empty when none is known), IsERPatient's
// answer, and CheckIfSpecialHMO's (asked only with withSpecialHMO, else empty).
struct VisitRateClasses
{
    QString businessClass;
    bool er = false;
    QString specialHMO;
};
VisitRateClasses ReadVisitRateClasses(db::Connection &c, const QString &IdNum, bool withSpecialHMO);

// The Corvale programme's rules never apply: False for every admission.
bool IsCorvalePatient(const QString &IdNum);

// The guarantor account of the admission: "account - company", the account
// number, the company. Empty texts for an unknown admission; a null column
// reads as empty.
QString GetAccountDisplay(const QString &IdNum);
QString GetAccountDisplay(db::Connection &c, const QString &IdNum);
QString GetAccountNum(const QString &IdNum);
QString GetAccountNum(db::Connection &c, const QString &IdNum);
QString GetAccountCompany(const QString &IdNum);
QString GetAccountCompany(db::Connection &c, const QString &IdNum);

// Loads the current doctor record from the doctor row of the employee. An
// empty or blank code means the signed-in employee, whose code is written back
// into the argument. Without a doctor row the record keeps what it held.
void LoadCurrentDoctor(QString &EmployeeCode);
void LoadCurrentDoctor(db::Connection &c, QString &EmployeeCode);
// Empties the four texts of the record; gCurrentIsRadiologist stays.
void ClearCurrentDoctor();

// Loads the current section's default radiologist; without a row the three
// texts keep what they held (a null name reads as empty).
void LoadDefaultRadiologist();
void LoadDefaultRadiologist(db::Connection &c);

// The count of package requests whose request form was not printed, in one row
// (TotalRequests). Its text is also left in gSQL.
PollQuery GetUnprintedPackageRequestsSQL();

// The hospital keeps no PhilHealth numbers here: always empty.
QString GetOutPatientPhilHealthNum(const QString &IdNum);
QString GetInPatientPhilHealthNum(const QString &IdNum);

// Does nothing (the print commands that call it have nothing to do).
void NoOperation();

} // namespace StoredProcs
