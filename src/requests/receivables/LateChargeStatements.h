// The statements of the late-charge save that only it sends: an exam line's
// request and charge on the in-patient (23 values) or out-patient (21 values)
// bill, the request row of a supply line (20 values), and the mark on the
// billed account once its late charges are in. The statements it shares with
// the other charge windows are ChargeStatements' and the out- and in-patient
// windows' own (cash update, doctor charges, audit row).
#pragma once

#include "requests/chargeentry/ChargeStatements.h"

namespace LateChargeStatements {

using ChargeStatements::Diagnosis;
using ChargeStatements::Films;
using ChargeStatements::Statement;

// An exam line of a late charge, with the header boxes as the window holds
// them; each statement trims what its procedure takes trimmed.
struct ExamCharge
{
    QString gtype;
    QString idNum;
    QString code;
    QString description;
    QString quantity; // as typed
    double amount = 0;
    QString hospNum;
    QString doctorCode;
    QString room;
    QString actingEmployee;
    QString slip;
    Films films; // empty outside the X-ray section
    QString doctorName;
    int portable = 0;
    QString department;
};

// The in-patient's exam line: admission, hospital number, doctor and room
// trimmed; the description is the line's.
Statement saveInCharge(const ExamCharge &a);
// The out-patient's exam line: nothing trimmed, no description, the room after
// the slip.
Statement saveOutCharge(const ExamCharge &a);

// The request row of a supply line: the current section, the line's own
// department, the signed-in employee and the additional-diagnosis texts, as a
// routine request.
struct SupplyRequest
{
    QString revenueID;
    QString hospNum;
    QString idNum;
    QString code;
    QString doctorCode;
    QString quantity; // as typed
    double amount = 0;
    QString room;
    QString slip;
    QString department;
    QString signedInEmployee;
    Diagnosis diagnosis;
};
Statement saveRequestOnly(const SupplyRequest &a);

// The billed account's receivable information marked as updated (admission or
// visit number trimmed).
Statement updateReceivableOtherInfo(const QString &idNum);

} // namespace LateChargeStatements
