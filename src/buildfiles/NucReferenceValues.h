// Reference values of nuclear-medicine exams (radiology.tbNucBuild): minimum,
// maximum, normal value, units, gender and guide, one row per entry.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace NucReferenceValues {

struct Entry
{
    QString examCode;
    QString minValue;
    QString maxValue;
    QString normalValue;
    QString units;
    QString gender; // "M", "F" or empty
    QString guide;
};

// The numeric test of the Min and Max boxes as typing goes: true when the
// whole text, blanks around it allowed, reads as a number in the workstation's
// locale or in the plain form ("1.5"); the empty text is no number.
bool isNumeric(const QString &text);

// Why the minimum and maximum cannot be stored: each must be empty or a number
// written with digits, an optional leading sign and at most one decimal point,
// and the minimum must not be above the maximum. None when they can.
std::optional<QString> refusal(const QString &minValue, const QString &maxValue);

// Stores the entry (every text trimmed, apostrophes as back-ticks) under the
// next entry number with its audit row naming the employee and module, in one
// transaction; the entry number taken. The numbers are taken from a counter by
// one atomic update: the first is 0, and two workstations never get the same.
int add(db::Connection &c,
        const Entry &e,
        const QString &employeeCode,
        const QString &sectionForm);

// The audit row's text of an entry.
QString auditText(const Entry &e);

// The exam's entries as the window lists them: NormalValue, Guide, Gender, in
// the order they were added.
db::Rows list(db::Connection &c, const QString &examCode);

} // namespace NucReferenceValues
