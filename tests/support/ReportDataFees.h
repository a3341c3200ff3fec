// The doctors' fees of the report data fixture: readers' and professional fees
// charged on the patients' bills under the doctor's code, on the slips of the
// fixture's requests, by three doctors: paid at the cashier, unpaid, one on a
// cancelled request, one reversed on the bill, one posted in the last minute
// of the range and one just after it; and an in-patient discharged on the
// first day.
#pragma once

#include "platform/base/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace testsupport {

class ReportData;

struct ReportFee
{
    QString requestNum; // the exam whose slip carries the fee
    QString doctor;     // the reader's or PF doctor's code
    ris::Currency amount;
    QDateTime posted;
    QString orNumber;      // empty: not paid
    bool reversed = false; // reversed on the bill (RecordStatus 'C')

    // The admission discharged within the range, and when.
    static QString dischargedVisit() { return QStringLiteral("1001"); }
    static QDateTime dischargedOn() { return {QDate(2026, 3, 2), QTime(17, 0)}; }

    // Written with bound values on the bill of the request's patient, with
    // the discharge.
    static QList<ReportFee> write(db::Connection &c, const ReportData &data);
};

} // namespace testsupport
