// Program-wide values of charge entry that the charge windows share: the name
// of the last drug or supply found, and whether the last exam priced lets its
// quantity be typed ("1") or not ("0").
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

#define RIS_CHARGE_ENTRY_VALUES(X)                                                                 \
    X(QString, gLastDrugName, )                                                                    \
    X(QString, gOpenQuantity, )
RIS_DECLARE_PROGRAM_VALUES(RIS_CHARGE_ENTRY_VALUES)
