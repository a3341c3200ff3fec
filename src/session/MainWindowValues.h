// Program-wide texts through which the main window hands a value to a window
// it opens that reads it from there (the daily report dialog's report code is
// the reports area's, the slip and requests of a cancellation are the
// cancellation area's, the appointment list's mode the scheduling area's).
#pragma once

#include "platform/base/ProgramValues.h"
#include "reports/ReportValues.h"
#include "requests/status/CancellationValues.h"
#include "scheduling/SchedulingValues.h"

#include <QString>

// clang-format off
#define RIS_MAIN_WINDOW_VALUES(X)
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_MAIN_WINDOW_VALUES)
