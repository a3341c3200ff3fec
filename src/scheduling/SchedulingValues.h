// Program-wide values of the scheduling area: the mode in which the
// appointment list opens, set by its opener before the list loads.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

// clang-format off
#define RIS_SCHEDULING_VALUES(X)                                                                   \
    X(QString, gAppointmentMode, ) /* "SHOW" the section's appointments, "EDIT" the name search */
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_SCHEDULING_VALUES)
