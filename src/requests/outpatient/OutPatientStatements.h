// The statements of the out-patient save, one function each, with their
// arguments named and in the order the procedures take them. Each function
// applies the rules of its arguments (amounts with two decimals, back-ticks in
// the reason and brief history, the STAT and queue tails, the technologist tail
// of site GX); the save is a sequence of these calls, each run with run().
#pragma once

#include "requests/chargeentry/ChargeStatements.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace OutPatientStatements {

// The statements the in-patient save sends the same way.
using ChargeStatements::amountText;
using ChargeStatements::deleteEmailAddresses;
using ChargeStatements::Diagnosis;
using ChargeStatements::Films;
using ChargeStatements::inNurseUpdate;
using ChargeStatements::Priority;
using ChargeStatements::priorityOf;
using ChargeStatements::RequestLong;
using ChargeStatements::RequestShort;
using ChargeStatements::run;
using ChargeStatements::saveEmailAddress;
using ChargeStatements::saveRequestLong;
using ChargeStatements::saveRequestShort;
using ChargeStatements::scheduleDone;
using ChargeStatements::Statement;
using ChargeStatements::withBackticks;

// The seven film counts a charge sends: the line's counts in an X-ray section
// (Form code "XRAY") of a window that serves no ward or schedule request, seven
// empty values otherwise.
Films filmArguments(const QString &sectionForm, bool servesWardOrSchedule, const Films &counts);

// The paid assessment line of an exam turned into a request (O.R. saves).
Statement cashUpdate(const QString &orNumber, const QString &code, const QString &revenueID);

struct OutCharge
{
    QString gtype;
    QString idNum;
    QString code;
    QString quantity; // as typed
    double amount = 0;
    QString hospNum;
    QString doctorCode;
    QString actingEmployee;
    QString slip;
    QString room;
    Films films;
    QString wardColumn;
    QString doctorName;
    int portable = 0;
    QString kind;
    QString reference; // sent trimmed
    Diagnosis diagnosis;
    QString reason;  // sent with back-ticks
    QString history; // sent with back-ticks
    int stat = 0;
    QString readerCode;
    bool emailCharge = false;
    std::optional<QString> queue;       // the default queue number when queue numbers are on
    std::optional<QString> radTechCode; // site GX: the technologist
};
// The request and charge of an exam line: 37 arguments, 41 at site GX.
Statement saveOutCharge(const OutCharge &a);

// A doctor's fee line: kind 'O', slip, visit, doctor, amount, employee, the
// line's fee code.
Statement doctorCharge(const QString &slip,
                       const QString &idNum,
                       const QString &code,
                       double amount,
                       const QString &actingEmployee,
                       const QString &kind);

// A reader's or professional fee of an exam line, fee as typed, with the
// request of the exam line it was typed for (the fee falls with that exam).
Statement doctorCharge1(const QString &slip,
                        const QString &idNum,
                        const QString &feeDoctorCode,
                        const QString &fee,
                        const QString &signedInEmployee,
                        const QString &hospNum,
                        const QString &accountNum,
                        const QString &examRequestNum);

// The O.R. number processed by the section (number trimmed).
Statement cashCommunication(const QString &orNumber, const QString &revenueID);

// The patient's file number in the section (number and hospital number trimmed,
// names as typed).
Statement fileNumber(const QString &revenueID,
                     const QString &fileNumber,
                     const QString &hospNum,
                     const QString &lastName,
                     const QString &firstName,
                     const QString &middleName);

// The audit-log row of a successful save, by Save or by Save/Print.
Statement auditLog(const QString &actingEmployee,
                   const QString &sectionForm,
                   bool savePrint,
                   const QString &hospNum,
                   const QString &idNum);

} // namespace OutPatientStatements

namespace OutPatientStatements {

// One priced line of a cash assessment: 30 arguments, 32 with the
// technologist's tail.
struct AssessmentLine
{
    QString gtype;
    QString patientName;
    QDateTime serverDate;
    QString department;
    QString code;
    QString quantity;
    double amount = 0;
    QString actingEmployee;
    QString assessmentNum;
    QString idNum;   // sent trimmed
    QString hospNum; // sent trimmed
    QString doctorCode;
    QString doctorName;
    QString revenueID;
    Films films;
    QString reason;  // sent trimmed
    QString history; // sent trimmed
    QString readerCode;
    QString remarks;          // the assessment window's remarks; empty from request entry
    bool emailCharge = false; // a line of the assessment carries the e-mail service fee
    std::optional<QString> queue;
    // The technologist, at the site whose assessments name one: sent after an
    // empty value as the 31st and 32nd arguments.
    std::optional<QString> radTechID;
};
Statement assessmentEntry(const AssessmentLine &a);

// The discount of one exam line, recorded with the charge slip under the
// line's request: visit (as typed), hospital number (as typed), discount type,
// section, slip, the discount as plain number text, the user and the request.
Statement saveDiscount(const QString &idNum,
                       const QString &hospNum,
                       const QString &discountType,
                       const QString &revenueID,
                       const QString &slip,
                       const QString &amount,
                       const QString &employee,
                       const QString &requestNum);

// The reader's fee of an assessment line, dated by the server as the line
// is: 15 arguments; the doctor's name with back-ticks for apostrophes.
Statement assessmentEntryDoctor(const AssessmentLine &a,
                                const QString &readerFee,
                                const QString &signedInEmployee);

// The audit-log row of a send for payment.
Statement
auditAssessment(const QString &actingEmployee, const QString &sectionForm, const QString &hospNum);

} // namespace OutPatientStatements
