// A service patient with an out-patient discount: the visit's patient class
// "S", social-service class C1 in the patient master, and discount type QF at
// the given percentage of the section's exams.
#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace outpatienttest {

inline void giveServiceDiscount(db::Connection &c, const QString &idNum, const QString &hospNum,
                                const QString &revenueID, const QString &percent)
{
    using namespace Qt::StringLiterals;
    c.execute(u"UPDATE patient_data.tbOutPatient SET PatientClass = 'S' WHERE IDNum = ?"_s,
              {idNum});
    if (c.execute(u"UPDATE patient_data.tbMaster SET MSSClassification = 'C1' WHERE HospNum = ?"_s,
                  {hospNum})
        == 0) {
        c.execute(u"INSERT INTO patient_data.tbMaster (HospNum, MSSClassification)"
                  u" VALUES (?, 'C1')"_s,
                  {hospNum});
    }
    c.execute(u"INSERT INTO radiology.tbRadioPatientDiscount (HospNum, IdNum, DiscType)"
              u" VALUES (?, NULL, 'QF')"_s,
              {hospNum});
    c.execute(u"INSERT INTO radiology.tbRadioDiscountRates (DiscType, MSSClassification,"
              u" RevenueID, DiscountPercent) VALUES ('QF', 'C1', ?, ?)"_s,
              {revenueID, percent});
}

} // namespace outpatienttest
