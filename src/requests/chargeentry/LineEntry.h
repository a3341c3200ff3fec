// What the clerk's entry puts on the current charge line the same way in the
// out-patient, in-patient and late-charge windows: a department (revenue)
// code, a doctor's fee line, and the film cell of an exam.
#pragma once

#include <QString>

#include <functional>

namespace chargeentry {

class ChargeGrid;
class FloatingEntry;

// A department code: looked up among the revenue codes and, when found, the
// current line takes its department, name, stock location (in the column
// locationColumn) and kind of stock (in inventoryColumn; -1 for a grid without
// one). False when it is not found (the line stays as it was).
bool takeRevenueCode(ChargeGrid &grid, const QString &code);
bool takeRevenueCode(ChargeGrid &grid,
                     const QString &code,
                     int locationColumn,
                     int inventoryColumn);

// A doctor's fee line: the doctor chosen in the code search (from text)
// becomes the current line's code and "PROF. FEE: DR. last, first", with a
// quantity of 1 and no price yet. False when no doctor was chosen.
bool takeFeeDoctorLine(ChargeGrid &grid, const QString &text);

// The code search for an exam of the kind (the exam's record then filled). A
// code it does not find is said ("Item does not exists."); a pick list closed
// without a choice says nothing. False when no exam was found.
bool searchExam(QString &code, int kind);

// Entering the film column while films are charged on the lines rather than
// through the stock card: an exam that takes film counts ("A") opens the film
// button and gives true (the entering stops there); any other line moves to
// the next cell.
bool enterFilmCell(ChargeGrid &grid, FloatingEntry &entry, const std::function<void()> &moveOn);

} // namespace chargeentry
