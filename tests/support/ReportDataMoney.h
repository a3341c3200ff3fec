// The money of the report data fixture beyond the requests' own charges: cash
// assessments paid (one line served since, charged again on the out-patient
// bill under its receipt), open, expired, revoked and outside the range; a late
// charge posted within the range for a request of the week before, with a
// discount in centavos; and the cancellation records of the fixture's cancelled
// out-patient line and of its in-patient line credited back (a credit memo),
// with their reasons, who cancelled and when.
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

// One line of a cash assessment.
struct ReportAssessmentLine
{
    QString number; // the assessment number (RefNum)
    QString revenueId;
    QDateTime when;
    QString patientName; // as typed
    QString hospNum;
    QString itemId;
    ris::Currency amount;
    QString orNumber; // empty: not paid
    QString status;   // "", "1", "X", "R"
    bool served = false;
    bool paid() const { return !orNumber.isEmpty() && status != u"R" && status != u"C"; }
    bool listed() const { return status != u"R" && status != u"C"; }
};

// A charge posted to an in-patient's bill after the exam's day.
struct ReportLateCharge
{
    QString requestNum;
    QString revenueId;
    int patient = 0; // index into ReportData::patients()
    QString itemId;
    QString exam;
    QDateTime requested;
    QDateTime posted;
    ris::Currency amount;
    ris::Currency discount;
    QString slip;
};

// The cancellation kept for a fixture request's cancelled charge.
struct ReportRevoke
{
    QString requestNum;
    QString reason; // as typed
    QString userId;
    QString userName; // "LAST, FIRST"
    QDateTime when;
    bool creditMemo = false; // an in-patient's charge credited back
};

struct ReportMoney
{
    QList<ReportAssessmentLine> assessments;
    QList<ReportLateCharge> lateCharges;
    QList<ReportRevoke> revokes;
    // The out-patient line that served the paid assessment line: its slip is
    // the receipt number.
    QString servedSlip;
    QString servedItem;

    // Writes it with bound values, after the fixture's own records.
    static ReportMoney write(db::Connection &c, const ReportData &data);
};

} // namespace testsupport
