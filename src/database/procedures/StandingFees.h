// When a doctor's fee line of a bill counts (feeStands()): the fee stands on
// the bill, and so does its exam. A fee charged for an exam line names that
// exam's request (ExamRequestNum): it stands while that exam charge stands,
// for a request that was not cancelled, whatever the slip's other exams do.
// A fee that names none (charged on its own, or before fees named their exam)
// stands while any exam charge of its slip and visit stands, or when its slip
// and visit were charged no exam at all (a reading fee charged late). A fee
// reversed on the bill, or whose exam fell, is no fee: it follows its exam. The bill (the fee's account) and every fee
// list and fee report read fees through these conditions, and read through
// them too when a fee is settled.
#pragma once

#include <QString>

namespace database {

// The fee line `fee` (a table alias) stands on its bill.
QString standingFee(const QString &fee);

// The exam line `exam` is the one the fee line `fee` was charged for: the
// fee names that exam's request, or names none.
QString feeTiedTo(const QString &exam, const QString &fee);

// The join of the exam line `exam` with the fee line `fee` of the same bill:
// a standing exam charge of the fee's slip and visit that the fee is tied to
// (feeTiedTo()).
QString examOfFee(const QString &exam, const QString &fee);

// The request `request` (joined to the exam line) was not cancelled.
QString requestStands(const QString &request);
// The same test in C++, on the request's stored swfin.
bool requestCancelled(const QString &swfin);

// The fee line `fee` of `bill` goes with a standing exam charge of a request
// that was not cancelled.
QString feeIsTraced(const QString &bill, const QString &fee);

// The request numbered `requestNum` (SQL) was not cancelled: no row of it in
// `requests` says so. A look-up by number through each section's index,
// never a read of every request for each line.
QString requestNotCancelled(const QString &requestNum, const QString &requests);

// The join (" LEFT JOIN <bill> <exam> ON ...") of the exam line a fee line
// `fee` of `bill` is counted with: the standing charge of the exam the fee
// names, while that exam's request, looked up in `requests`, was not
// cancelled; for a fee that names none, the first standing exam charge of its
// slip and visit whose request was not cancelled. No row when there is none.
QString tracedExamJoin(const QString &bill,
                       const QString &fee,
                       const QString &exam,
                       const QString &requests = QStringLiteral("radiology.tbRadiologyRequests"));

// The slip and visit of the fee line `fee` of `bill` were charged no exam at
// all, standing or reversed.
QString feeWithoutExam(const QString &bill, const QString &fee);

// The fee line `fee` of `bill` counts: it stands on the bill and either goes
// with a standing exam charge of a request that was not cancelled or was
// charged on a slip without exams.
QString feeStands(const QString &bill, const QString &fee);

// The request a fee line `fee` charged on its own was written under, looked up
// in `requests`: the standing request of the fee's doctor on its slip and
// visit under a doctor's-fee department; its `column` (the request number, or
// its section), null when there is none.
QString requestOfFee(const QString &fee,
                     const QString &requests = QStringLiteral("radiology.tbRadiologyRequests"),
                     const QString &column = QStringLiteral("RequestNum"));

// What names one fee: the admission or visit, the doctor and the time it was
// charged, as SQL expressions.
struct FeeKey
{
    QString idNum;
    QString doctor;
    QString chargedAt;
};
// The key of the fee line `fee` (a table alias).
FeeKey keyOfFee(const QString &fee);

// The manual bill `manual` (radiology.tbRadManualBill) pays the fee line `fee`
// (a table alias of its bill) and paid something: a bill of 0.00 pays nothing.
// A bill names the one fee line it pays (FeeBillID); one written before bills
// named their line pays the fee of its doctor charged at its TransDate. A
// manual bill pays only its own fee, never the doctor's other fees on the
// account.
QString manualBillOf(const QString &manual, const QString &fee);

// The same for a fee line given as four bound values: the account, the
// line's BillID, its doctor and the time it was charged, in that order.
QString manualBillOfBoundLine(const QString &manual);

// What the manual bills of the fee line `fee` paid on it, in ten-thousandths
// (SQL).
QString manualBillsPaid(const QString &fee);

// The fee line `fee` carries the receipt it was paid with (at the cashier, or
// posted afterwards by the back-log entry).
QString feeReceipted(const QString &fee);

// The fee line `fee` is settled: a receipt on the line, or manual bills that
// paid on it what it charges (a part payment leaves it unsettled).
QString feeSettled(const QString &fee);

} // namespace database
