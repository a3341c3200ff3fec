// The data sources of the film transactions and turn-around-time templates:
// what a section's request table, its film records, its procedure times and
// the turn-around targets hold, worked out in C++ where a portable query
// cannot (film counts kept as texts, time differences).
#pragma once

#include "platform/db/Row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace reports {

// One verified exam as the turn-around report weighs it.
struct TurnAroundExam
{
    QDateTime requested;  // the request's time
    QDateTime examDone;   // its procedure time; invalid when none was recorded
    QDateTime verified;
    std::optional<int> targetMinutes; // none: no target, or an inactive one
};

// How one exam stands against its target.
enum class TurnAround { OnTime, Late, NoTarget, VerifiedBeforeExam };

// The exam's end (its procedure time, else its request time) to the
// verification, in seconds, and how it stands: a verification before the
// exam ended is never a turn-around time; one exactly at the target is on time.
TurnAround weigh(const TurnAroundExam &exam, qint64 *seconds = nullptr);

// The turn-around rows of a section's exams verified in the range, one per
// exam: ItemID, Description, Target, Verified, Average, Longest, OnTime, Late,
// Early (verified before the exam ended), each time as "h:mm".
db::Rows turnAroundRows(db::Connection &c,
                        const QString &revenueId,
                        const QDate &from,
                        const QDate &to,
                        bool complicated);

// The film transactions of a section's requests in the range, one row per
// request and film size with films used, wasted or released: SizeNo, Size,
// TransDate, RefNum, PatientName, Used, Wasted, Cause, Released.
db::Rows filmTransactionRows(db::Connection &c,
                             const QString &revenueId,
                             const QDate &from,
                             const QDate &to);

// Registers the two sources with the report engine ("radiology.filmtransactions",
// "radiology.turnaroundtime").
void registerInventoryReportSources();

} // namespace reports
