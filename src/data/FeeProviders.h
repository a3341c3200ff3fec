// The doctors' fee lines (readers' and professional fees charged on the bills
// under the doctor's code) and the data sources of the fee reports. Every fee
// is traced to the exam charge line of its slip and visit: a fee whose exam
// line was cancelled or credited back, or whose request was cancelled, is no
// fee; a fee reversed on the bill is none either.
#pragma once

#include "platform/base/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace reportdata {

struct FeeLine
{
    QString doctorId;
    QString doctorName; // "LAST, FIRST"; the code when the doctor is unknown
    QDateTime date;     // when the fee was charged
    QString revenueId;  // the section of the exam line
    QString requestNum;
    QString slip;
    QString idNum;
    QString hospNum;
    QString patientName; // as typed (back-ticks turned back to apostrophes)
    QString itemId;
    QString exam;
    QString orNumber;     // the receipt on the fee line, when it has one
    bool settled = false; // receipted on its line, or a manual bill of the fee
    ris::Currency fee;
    ris::Currency charge; // the exam line's charge, as stored
};

struct FeeRange
{
    QDate first;
    QDate last;
    QString revenueId; // empty: every section
    QString doctorId;  // empty: every doctor
};

// The standing fee lines charged in days first..last whole, each once with the
// first standing exam line of its slip, ordered by doctor and date.
QList<FeeLine> feeLines(db::Connection &c, const FeeRange &range);

// The fee lines of feeLines() not yet settled: no receipt on the fee line
// (paid at the cashier, or posted by the back-log entry) and no manual bill of
// that fee (paid by hand, as the professional-fee window records it).
QList<FeeLine> unsettledFeeLines(db::Connection &c, const FeeRange &range);

// The exam requests of days first..last whole read by the range's doctor (by
// any radiologist when none is given) that carry no standing fee on their
// slip; cancelled requests and supplies left out. The fee is zero.
QList<FeeLine> requestsWithoutFee(db::Connection &c, const FeeRange &range);

// A referring doctor's share of the income of a range: the exam charges that
// count as income (the money rule) of the requests the doctor asked for.
struct Referral
{
    QString doctorId;
    QString doctorName;
    int referrals = 0; // exam lines
    ris::Currency revenue; // their net
    int rank = 0;          // 1 the most revenue; ties by the doctor's code; 0 for none
    QString specialty;     // the doctor master's Position, trimmed
};

// Every referring doctor of the range and section, ranked; then, unranked and
// without a code, what no doctor referred ("(no referring doctor)"), so the
// revenues add up to the range's income.
QList<Referral> referrals(db::Connection &c, const QDate &first, const QDate &last,
                          const QString &revenueId);

// Registers radiology.readerfees (one row a fee), radiology.professionalfees
// (the same, with the doctor's requests without a fee when IncludeRequests is
// "1"), radiology.referrals (every referring doctor, ranked, then what no
// doctor referred),
// radiology.topreferrals (the first ten), radiology.specialtyreferrals (the
// first ten of each specialty), radiology.commissions (per doctor:
// patients, exams, their charges and the doctor's fees),
// radiology.dischargedfees (the same for the patients discharged on the
// day), radiology.professionalservices (per doctor: the count and the
// fees), radiology.unsettledfees (the fees not yet settled, with their age in
// days) and radiology.procedurefees (the doctor's fees by procedure).
void registerFeeProviders();

} // namespace reportdata
