// The report code the daily report dialog runs: its launcher writes it just
// before showing the dialog, and the dialog reads it when it loads and on Ok.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

// clang-format off
#define RIS_REPORT_VALUES(X)                                                                       \
    X(QString, gDailyReportCode, )   /* the report the daily report dialog runs */
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_REPORT_VALUES)
