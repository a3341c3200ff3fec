// The request a cancellation works on, handed over by the main window's
// cancellation command before it shows the cancellation window, and emptied
// when that window closes.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

// clang-format off
#define RIS_CANCELLATION_VALUES(X)                                                                 \
    X(QString, gCancelRefNum, )      /* the charge slip of the request being cancelled */         \
    X(QString, gCancelRequestNums, ) /* its requests ticked in the search list, "|"-joined */
// clang-format on
RIS_DECLARE_PROGRAM_VALUES(RIS_CANCELLATION_VALUES)
