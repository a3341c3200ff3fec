// The hospital record (patient_data.tbHospitalInfo, read once at start-up) and
// the workstation's access flags (read at every sign-in).
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

namespace db {
class Connection;
}

// The workstation's flags (the Part's workstation access row); True when the
// workstation has no row.
#define RIS_WORKSTATION_VALUES(X)                                                                  \
    X(bool, gWorkstationResultEntry, false)                                                        \
    X(bool, gWorkstationCharging, false)                                                           \
    X(bool, gWorkstationPrevResults, false)
RIS_DECLARE_PROGRAM_VALUES(RIS_WORKSTATION_VALUES)

namespace HospitalInfo {

// frmMain.LoadHospitalInfo without its message: fills the hospital values of
// session/Globals.h from the record's one row, in the record's order (name,
// address, site code, walk-in entry, switches). Throws db::Error when there is
// no row, when a name, address or site code is null, or when the cash-slip
// switch cannot be read as True or False; the values read before stay.
void LoadHospitalInfo(db::Connection &c);

// The message the main window shows for a failure of LoadHospitalInfo.
QString failureText(const QString &description);

// frmMain.LoadWorkstationAccess: the three flags of the workstation whose
// operating-system user is windowsUser (Radiology..Sp_RadioAccess mode '2').
void LoadWorkstationAccess(db::Connection &c, const QString &windowsUser);

// The hospital's sponsor-fund switch (gPDAF), a text read as a Boolean: "0",
// "False" and empty are off.
bool sponsorFundsOn();

} // namespace HospitalInfo
