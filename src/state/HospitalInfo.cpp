/*
 * Fills the program-wide hospital values from one database row, and the workstation's three access
 * flags from a stored procedure. LoadHospitalInfo first puts the switches back to their defaults,
 * then copies the row column by column, so a failure partway keeps what was already copied.
 * sponsorFundsOn later interprets the gPDAF text that this load stored, and the workstation flags
 * limit what state/UserRights.cpp switches on for an employee.
 */
#include "state/HospitalInfo.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "state/Globals.h"

using namespace Qt::StringLiterals;

RIS_DEFINE_PROGRAM_VALUES(workstation, RIS_WORKSTATION_VALUES)

namespace HospitalInfo {

namespace {

// The last three columns turn null into '0', so an unset cash-slip switch reads as off instead of
// stopping the load.
const QString kHospitalSql = u"SELECT ClientName, Company, Address1, IsAllowWalkInEntry,"
                             u" COALESCE(enableRISPrintCSlipCashOnRequest, '0')"
                             u" AS enableRISPrintCSlipCashOnRequest,"
                             u" COALESCE(RISIdleTimeLock, '0') AS RISIdleTimeLock,"
                             u" COALESCE(PDAF, '0') AS PDAF"
                             u" FROM patient_data.tbHospitalInfo"_s;

// A column the program cannot do without: a null stops the load there.
QString required(const db::Row &row, const QString &column)
{
    const db::Value v = row[column];
    if (v.isNull()) {
        throw db::Error(ris::kErrInvalidUseOfNull, column, u"Invalid use of Null"_s);
    }
    return v.toText();
}

} // namespace

void LoadHospitalInfo(db::Connection &c)
{
    // Reset before the query, so a missing record or a failed query cannot leave the switches of
    // an earlier load standing.
    gPrintCashSlipOnRequest = false;
    gIdleLockMinutes = u"0"_s;
    gPDAF = u"False"_s;
    const auto row = c.first(kHospitalSql);
    // Without the record every report and caption would go out without the
    // hospital's name: the user is told, and start-up goes on.
    if (!row) {
        throw db::Error(ris::kErrUnknown, kHospitalSql, u"There is no hospital record."_s);
    }
    gCompanyName = required(*row, u"Company"_s);
    gCompanyAddress = required(*row, u"Address1"_s);
    gSiteCode = required(*row, u"ClientName"_s);
    gAllowWalkInEntry = (*row)[u"IsAllowWalkInEntry"_s].toText();
    gHospitalTitle.clear();
    // The result is an optional, which keeps "cannot be read" apart from "off". When this throws,
    // the idle lock and gPDAF are still at their defaults.
    const auto cashSlip = (*row)[u"enableRISPrintCSlipCashOnRequest"_s].toBoolean();
    if (!cashSlip) {
        throw db::Error(
            ris::kErrTypeMismatch, u"enableRISPrintCSlipCashOnRequest"_s, u"Type mismatch"_s);
    }
    gPrintCashSlipOnRequest = *cashSlip;
    gIdleLockMinutes = (*row)[u"RISIdleTimeLock"_s].toText();
    gPDAF = (*row)[u"PDAF"_s].toText();
}

QString failureText(const QString &description)
{
    return u"Institution Information not set. ("_s + description + u" @hosp.info)"_s;
}

void LoadWorkstationAccess(db::Connection &c, const QString &windowsUser)
{
    const db::Rows rows = c.call(u"Radiology..Sp_RadioAccess"_s, {u"2"_s, windowsUser});
    if (rows.isEmpty()) {
        gWorkstationResultEntry = true;
        gWorkstationCharging = true;
        gWorkstationPrevResults = true;
        return;
    }
    const db::Row &row = rows.first();
    // The text has to be exactly "1"; "01" or an empty text leaves the flag off.
    gWorkstationResultEntry = row[u"ResultEntry"_s].toText() == u"1";
    gWorkstationCharging = row[u"Charging"_s].toText() == u"1";
    gWorkstationPrevResults = row[u"PrevResults"_s].toText() == u"1";
}

bool sponsorFundsOn()
{
    const QString v = gPDAF.trimmed();
    // With this test " 0 " and "FALSE" are off, while any other text, "00" for example, is on.
    return !(v.isEmpty() || v == u"0" || v.compare(u"False"_s, Qt::CaseInsensitive) == 0);
}

} // namespace HospitalInfo
