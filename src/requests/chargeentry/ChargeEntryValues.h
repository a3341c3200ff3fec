// Program-wide values of charge entry that the charge windows share: the name
// of the last drug or supply found, whether the last exam priced lets its
// quantity be typed ("1") or not ("0"), and the department of the ward request
// or schedule handed to request entry last; and the patient type of the
// charge window opened last ("INPATIENT" or "OUTPATIENT"), read when a result
// is e-mailed.
#pragma once

#include "platform/base/ProgramValues.h"

#include <QString>

#define RIS_CHARGE_ENTRY_VALUES(X)                                                                 \
    X(QString, gLastDrugName, )                                                                    \
    X(QString, gOpenQuantity, )                                                                    \
    X(QString, gNurseRequestDept, )                                                                \
    X(QString, gPatientType, )
RIS_DECLARE_PROGRAM_VALUES(RIS_CHARGE_ENTRY_VALUES)
