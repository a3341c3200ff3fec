// The numbers a request takes: its request number, the assessment number of a
// cash assessment, a section's next film file number and a walk-in's hospital
// number. Each is taken with one
// atomic statement, so two workstations saving at once never get the same one.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace database {

// The section's revenue code followed by its next request number in plain digits
// ("XR1523"). A section without a counter row starts at 1.
QString takeRequestNumber(db::Connection &c, const QString &revenueID);

// Whether a charge slip or an assessment already carries the number: a cash
// assessment, a request or a line of either bill. Every counter that hands out
// slip or assessment numbers passes over such a number, since the counters of
// one site may share a number's form (the section's revenue code followed by
// digits) and one number must name one patient's charges.
bool slipOrAssessmentNumberUsed(db::Connection &c, const QString &number);

// The revenue code followed by the next value of the assessment counter ("CT57"),
// taken again while the number is already used (slipOrAssessmentNumberUsed).
// Throws db::Error when the counter row is missing.
QString takeAssessmentNumber(db::Connection &c, const QString &revenueID);

// Advances the section's file-number counter (FileNumber of its set-up row) by
// one and gives the new value. Throws db::Error when the section has no set-up
// row or its counter is not a plain number; an empty counter counts as 0.
qint64 advanceFileNumber(db::Connection &c, const QString &revenueID);

// A walk-in number after the last one issued: the prefix (the first character,
// blanks trimmed) followed by the number part read up to its first character
// that is no digit (blanks skipped, nothing readable counts as 0) plus one,
// without leading zeros ("W0099" gives "W100" with number part "100").
struct WalkInNumber
{
    QString number;
    QString transnum;
};
WalkInNumber nextWalkInNumber(const QString &lastIssued);

// Takes the next walk-in number from the counter patient_data.tbLastWalkInNum
// and leaves it there as the last one issued, passing over every number the
// walk-in master already holds. Throws db::Error when the counter has no row or
// an empty last number: a walk-in never gets an empty number. Runs in the
// caller's transaction when there is one, so a save that fails later gives the
// number back.
QString takeWalkInNumber(db::Connection &c);

} // namespace database
