// Program-wide values of the session: the hospital record, the workstation and
// the signed-in employee. Loaded at start-up and sign-in; empty at start.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

// clang-format off
#define RIS_SESSION_VALUES(X)                                                                      \
    /* Hospital record. */                                                                         \
    X(QString, gSiteCode, )          /* client-site code (ClientName) */                           \
    X(QString, gCompanyName, )       /* hospital name */                                           \
    X(QString, gCompanyAddress, )    /* hospital address */                                        \
    X(QString, gHospitalTitle, )     /* hospital-title parameter of slips and forms; always empty */ \
    X(QString, gAllowWalkInEntry, )  /* "False" hides the assessment's OPD&CASH option */          \
    X(bool, gPrintCashSlipOnRequest, false) /* request status prints slips of cash requests */     \
    X(QString, gIdleLockMinutes, QStringLiteral("0")) /* idle minutes before the lock; "0" off */ \
    X(QString, gPDAF, QStringLiteral("False")) /* sponsor-fund features of request entry */        \
    /* Workstation. */                                                                             \
    X(QString, gWindowsUserName, )   /* the operating-system user; key of the workstation flags */ \
    /* Signed-in employee. */                                                                      \
    X(QString, gEmployeeCode, )      /* the signed-in employee's code */                           \
    X(QString, gLoginEmployeeCode, ) /* employee of the last regular sign-in */                    \
    /* Per-user settings read at every sign-in. */                                                 \
    X(bool, gAutoLoadPendingRequests, false) /* the pending ward-requests board loads itself */   \
    X(QString, gAutoClosePACS, )     /* "1": result entry closes the PACS viewer on unload */      \
    X(bool, gSearchAllDates, false)  /* the worklist searches all dates */                         \
    /* Main window. */                                                                             \
    X(QString, gFromPendingRequest, ) /* "1" while a request comes from a pending ward request */  \
    X(QString, gPollErrorText, )     /* error of the last failed step of the minute's poll */      \
    /* Today is a holiday (the main window's holiday check); the user may switch it off. */      \
    X(bool, gHolidayMarkUp, false)
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_SESSION_VALUES)
