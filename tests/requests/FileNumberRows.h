// What the tests of file numbers set and read back: the X-ray section's
// counter, the number a patient holds there, every number a patient holds.
#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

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

// Every number the patient holds, "section number" by section.
inline QStringList numbersHeld(db::Connection &c, const QString &hospNum)
{
    QStringList held;
    for (const db::Row &r :
         c.select(QStringLiteral("SELECT RevenueID, FileNum FROM radiology.tbRadioFileNumbers"
                                 " WHERE HospNum = ? ORDER BY RevenueID"),
                  {hospNum})) {
        held << r[QStringLiteral("RevenueID")].toText().trimmed() + u' '
                    + r[QStringLiteral("FileNum")].toText();
    }
    return held;
}

// The patient's number in the section is the only file number anyone holds.
inline void onlyNumberHeld(db::Connection &c,
                           const QString &section,
                           const QString &hospNum,
                           const QString &number)
{
    c.execute(QStringLiteral("DELETE FROM radiology.tbRadioFileNumbers"));
    c.execute(
        QStringLiteral("INSERT INTO radiology.tbRadioFileNumbers (RevenueID, HospNum, FileNum)"
                       " VALUES (?, ?, ?)"),
        {section, hospNum, number});
}

} // namespace filenumbertest
