// Program-wide values of the session: the hospital record and the signed-in
// employee. Loaded at start-up and sign-in; empty at start.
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
    /* Signed-in employee. */                                                                      \
    X(QString, gEmployeeCode, )      /* the signed-in employee's code */                           \
    X(QString, gLoginEmployeeCode, ) /* employee of the last regular sign-in */
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_SESSION_VALUES)
