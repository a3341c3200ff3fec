// The signed-in employee's numbered rights (1 to 51): loaded at every sign-in
// and after the rights and set-up windows save, applied to the commands of the
// main window, the report browser and the spell-check word dialog
// (CommandStates) and to the rights values below. Rights 1, 2, 3 and 28 act only
// on a workstation that may charge, right 4 only on one that may enter results.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

namespace db {
class Connection;
}

// All False (and empty) until a load sets them; log-off clears them.
#define RIS_USER_RIGHTS_VALUES(X)                                                                  \
    X(QString, gUserSectionID, )           /* the employee's radiology sections, as stored */      \
    X(bool, gRightVerifyResult, false)     /*  6 */                                                \
    X(bool, gRightPendingRequests, false)  /* 25 */                                                \
    X(bool, gRightPreviousResults, false)  /* 36 */                                                \
    X(bool, gRightPrintWorklist, false)    /* 38 */                                                \
    X(bool, gRightPrintResult, false)      /* 39 */                                                \
    X(bool, gRightPrepaidRequests, false)  /* 40 */                                                \
    X(bool, gRightEmailResult, false)      /* 41 */                                                \
    X(bool, gRightPrintRequestForm, false) /* 44 */                                                \
    X(bool, gRightInventory, false)        /* 46 */                                                \
    X(bool, gRightDictionary, false)       /* 50 */                                                \
    X(bool, gRightOne, false)              /*  1, on any workstation */
RIS_DECLARE_PROGRAM_VALUES(RIS_USER_RIGHTS_VALUES)

namespace ModFunc {

// Loads the signed-in employee's rights (the current user's code, trimmed) on
// the program's connection and applies them: everything is switched off first,
// then each right held switches its commands and values on. A database failure
// stops the load there (what was switched off stays off) and is thrown.
void LoadUserRights();
void LoadUserRights(db::Connection &c, const QString &employeeCode);

// Switches every rights-controlled command off and clears the rights values.
void DisableRightsControls();

// The start-up site rules of the report browser (once, after the first
// sign-in): captions of the site, and the cardiology toolbar button shown at
// TYV (shown only: whether it is enabled stays with right 49); elsewhere the
// first panel is cut to 4260 twips.
void ApplyReportBrowserSiteRules(const QString &siteCode);

// The employee's radiology sections as stored (RadioSectionID); empty when the
// employee has no rights row.
QString GetUserSectionID(db::Connection &c, const QString &employeeCode);

// The employee's stored rights text ("|1|35|40"); empty without a rights row.
QString EmployeeRights(db::Connection &c, const QString &employeeCode);
// True when one code of the stored rights list is exactly the right ("35" in
// "|1|35|40" and "| 35"; not in "|135"): the rule of database/CodeList.h, which
// the sign-in's loader follows too.
bool HoldsRight(const QString &rights, const QString &right);
// Whether the employee (code trimmed, any case) holds the numbered right by the
// stored list, whatever the workstation: the one check for another employee
// (a supervisor, a cancelling user, a verifier).
bool EmployeeHoldsRight(db::Connection &c, const QString &employeeCode, int right);

// Whether the signed-in user may see previous results (earlier visits' files,
// the patient's earlier results): right 36 and the workstation's flag, both.
// A workstation without an access row has the flag; nobody has the right
// without it being granted.
bool PreviousResultsAllowed();

} // namespace ModFunc
