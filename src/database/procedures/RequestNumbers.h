// The numbers a request takes: its request number, the assessment number of a
// cash assessment and a section's next film file number. Each is taken with one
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

// The revenue code followed by the next value of the assessment counter ("CT57"),
// taken again while a saved assessment already carries the number. Throws
// db::Error when the counter row is missing.
QString takeAssessmentNumber(db::Connection &c, const QString &revenueID);

// Advances the section's file-number counter (FileNumber of its set-up row) by
// one and gives the new value. Throws db::Error when the section has no set-up
// row or its counter is not a plain number; an empty counter counts as 0.
qint64 advanceFileNumber(db::Connection &c, const QString &revenueID);

} // namespace database
