// What the tests of file numbers read back: the X-ray section's counter and the
// number a patient holds there.
#pragma once

#include "platform/db/Connection.h"

namespace filenumbertest {

inline QString xrCounter(db::Connection &c)
{
    return c
        .scalar(QStringLiteral("SELECT FileNumber FROM radiology.tbRadioSetup"
                               " WHERE Department = 'XR'"))
        .toText();
}

inline QString xrNumberOf(db::Connection &c, const QString &hospNum)
{
    return c
        .scalar(QStringLiteral("SELECT FileNum FROM radiology.tbRadioFileNumbers"
                               " WHERE RevenueID = 'XR' AND HospNum = ?"),
                {hospNum})
        .toText();
}

} // namespace filenumbertest
