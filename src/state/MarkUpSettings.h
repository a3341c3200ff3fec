// A section's mark-up settings as its set-up row holds them: the program keeps
// the current section's copy with the rest of its set-up, and the mark-up
// engine (pricing/MarkUps.h) prices charge lines with them.
#pragma once

#include <QString>
#include <QTime>

namespace db {
class Row;
}

namespace pricing {

// One mark-up of a section: its value and operator ("+", "*", "-" or "/"). A
// value of 0 switches the mark-up off.
struct MarkUp
{
    double value = 0;
    QString op;
};

// A section's mark-ups as its set-up row holds them.
struct MarkUpSettings
{
    MarkUp limit;    // HighestMarkUpLimit, HMarkUpLimitOperator
    MarkUp beyond;   // BeyondRegHrsMarkUp, BeyondRegHrsMarkUpOperator
    MarkUp stat;     // Markup, MarkUpOperator
    MarkUp portable; // PMarkUp, Operator
    MarkUp er;       // ERPatientMarkUp, ERPatientOperator
    MarkUp holiday;  // HolidayMarkUp, HolidayOperator
    // CompanyMarkUp: the percentage an HMO member's exam price takes on top of
    // its rate where the section charges HMO members so (company option "1");
    // 0 when it is no number.
    double companyMarkUpPercent = 0;
    // The regular hours (BeyondRegHrsFrom, BeyondRegHrsTo); invalid when the
    // set-up row holds no time that can be read.
    QTime regularFrom;
    QTime regularTo;
    // False when the section has no set-up row: every value is then 0.
    bool fromSetupRow = false;
};

// Reads the mark-up columns of a set-up row. A value that is empty or not a
// number counts as 0 and keeps its fractions (0.5 stays 0.5); a null operator
// is the empty text; a time is read from a date-time or an "hh:mm:ss" text.
MarkUpSettings markUpSettingsFromRow(const db::Row &row);

} // namespace pricing
