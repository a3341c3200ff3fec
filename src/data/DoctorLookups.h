// One fact each about a doctor, a patient or an exam for the request-entry,
// ward-request, assessment, receivables and result windows: a doctor's title,
// specialization, name and existence, a patient's attending doctor, executive
// package, class, unpaid old accounts and out-patient rate classification,
// whether an exam is filed under the special sub-section, and the server clock.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The server's date and time as the last LoadServerDateTime read it.
#define RIS_DOCTOR_LOOKUP_VALUES(X) X(QDateTime, gServerDateTime, )
RIS_DECLARE_PROGRAM_VALUES(RIS_DOCTOR_LOOKUP_VALUES)

namespace ModFunc {

// Each look-up without a connection runs on the program's connection; a
// database error goes to the caller unless said. A missing row gives the
// neutral value named.

// The doctor's title; "M.D." when it is empty, when the doctor is not on file
// and on any failure, which this look-up never passes on.
QString GetDoctorTitle(const QString &DoctorID);
QString GetDoctorTitle(db::Connection &c, const QString &DoctorID);

// "Doctor|Position" as a signature line names the doctor; empty for an unknown
// doctor.
QString GetDoctorSpecialization(const QString &DoctorID);
QString GetDoctorSpecialization(db::Connection &c, const QString &DoctorID);

// The doctor's display name; empty for an unknown doctor.
QString GetDoctorName(const QString &DoctorID);
QString GetDoctorName(db::Connection &c, const QString &DoctorID);

bool DoctorExists(const QString &DoctorID);
bool DoctorExists(db::Connection &c, const QString &DoctorID);

// The attending doctor of an admission (a number ending in a digit) or the
// doctor of an out-patient visit (any other number); empty unless exactly one
// visit has the number.
QString GetAttendingDoctor(const QString &IdNum);
QString GetAttendingDoctor(db::Connection &c, const QString &IdNum);

// The admission's executive package code; empty when it has none.
QString GetExecutivePackage(const QString &IdNum);
QString GetExecutivePackage(db::Connection &c, const QString &IdNum);

// True when the price list files the exam under the sub-section "H".
bool CheckSectionID(const QString &ExamCode);
bool CheckSectionID(db::Connection &c, const QString &ExamCode);

// The visit's patient class ("P" pay, "S" service); empty for an unknown visit.
QString GetPatientClass(const QString &IdNum);
QString GetPatientClass(db::Connection &c, const QString &IdNum);

// Tells ("The patient has unpaid bill of " and the amount) when the patient of
// the visit still owes on earlier visits; nothing otherwise. The caller goes on
// either way.
void CheckOldAccounts(const QString &IdNum);
void CheckOldAccounts(db::Connection &c, const QString &IdNum);

// False when the out-patient visit is charged the cash rate (rate type "A");
// True otherwise, also for a visit without a classification.
bool IsOPDChargeRate(const QString &IdNum);
bool IsOPDChargeRate(db::Connection &c, const QString &IdNum);

// The equipment of a coded interpretation in the table of the section's kind
// (US, XR, CT; MI, MS, RI, MR; MM, MG; WC, PG, O1, WH; NU; any other the
// common table); empty when the code is not there.
QString GetInterpretationEquipment(const QString &Code, const QString &SectionCode);
QString
GetInterpretationEquipment(db::Connection &c, const QString &Code, const QString &SectionCode);

// Reads the server's date and time into gServerDateTime.
void LoadServerDateTime();
void LoadServerDateTime(db::Connection &c);

} // namespace ModFunc
