// Program-wide texts through which the main window hands a value to a window
// it opens that reads it from there: the daily report dialog's report code and
// the slip and requests of a cancellation (the appointment list's mode is the
// scheduling area's).
#pragma once

#include "platform/base/ProgramValues.h"
#include "scheduling/SchedulingValues.h"

#include <QString>

// clang-format off
#define RIS_MAIN_WINDOW_VALUES(X)                                                                  \
    X(QString, gDailyReportCode, )   /* the report the daily report dialog runs */               \
    X(QString, gCancelRefNum, )      /* the charge slip of the request being cancelled */         \
    X(QString, gCancelRequestNums, ) /* its requests ticked in the search list, "|"-joined */
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_MAIN_WINDOW_VALUES)
