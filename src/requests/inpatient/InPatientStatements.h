// The statements of the in-patient save that only it sends: the exam line's
// request and charge, the doctor charges on the in-patient bill, the closing of
// the schedules the request served, the audit row of Save and Save/Print, and
// the used charge-slip numbers. The statements it shares with the out-patient
// save are ChargeStatements'.
#pragma once

#include "requests/chargeentry/ChargeStatements.h"

#include <optional>

namespace InPatientStatements {

using ChargeStatements::Diagnosis;
using ChargeStatements::Films;
using ChargeStatements::Statement;

struct InCharge
{
    QString gtype;
    QString idNum; // sent trimmed
    QString code;
    QString description;
    QString quantity; // as typed
    double amount = 0;
    QString hospNum;    // sent trimmed
    QString doctorCode; // sent trimmed
    QString room;       // sent trimmed
    QString actingEmployee;
    QString slip;
    Films films;
    QString classification;
    QString doctorName; // sent trimmed
    QString department;
    int portable = 0;
    QString wardRequestNum; // sent trimmed
    Diagnosis diagnosis;
    QString reason;  // sent with back-ticks
    QString history; // sent with back-ticks
    int stat = 0;
    QString readerCode;
    std::optional<QString> radTechCode; // site GX: "N" and the technologist
};
// The request and charge of an exam line: 36 arguments, 38 at site GX.
Statement saveInCharge(const InCharge &a);

// A doctor charge on the in-patient bill: kind 'I', slip, admission, doctor,
// amount, employee, and the fee line's department when it has one (a reader's
// or professional fee goes under "MD": an empty department, then the request
// of the exam line it was typed for, so that it falls with that exam).
Statement doctorCharge(const QString &slip,
                       const QString &idNum,
                       const QString &doctorCode,
                       const QString &amount,
                       const QString &employee,
                       const std::optional<QString> &department);
Statement examFeeCharge(const QString &slip,
                        const QString &idNum,
                        const QString &doctorCode,
                        const QString &amount,
                        const QString &employee,
                        const QString &examRequestNum);

// The audit-log row of a successful save, by Save or by Save/Print.
Statement auditLog(const QString &actingEmployee,
                   const QString &sectionForm,
                   bool savePrint,
                   const QString &hospNum,
                   const QString &idNum);

// Whether the charge slip's number is not yet used (RADIOLOGY..spRadio_CheckCSlip).
bool CheckChargeSlip(db::Connection &c, const QString &slip);

} // namespace InPatientStatements
