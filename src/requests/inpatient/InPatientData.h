// The statements of in-patient line entry: the admission's cash-basis flag for
// a section type, a department's clearance of the admission, and the price
// list's HMO rate of a room class.
#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace InPatientData {

// The admission's flag for the section type gtype ("1" CT to "7" nuclear):
// "True" when the admission is unknown, else its flag as text ("0" on cash
// basis; a missing flag reads "1"). Any other type always reads "1". The flag
// column comes from a fixed list, never from the caller's text.
QString cashBasisFlag(db::Connection &c, const QString &gtype, const QString &idNum);
// Whether a flag puts the patient on cash basis.
bool isCashBasis(const QString &flag);

// Whether the department has cleared the admission (Radio_CheckClearance):
// False without a row; the stored status read as "True"/"False" in any case or
// as a number (any but 0 is True); any other text counts False.
bool isDepartmentCleared(db::Connection &c, const QString &idNum, const QString &department);

// HMORate[letter] ("A" to "J") of the price list's row of the department and
// exam, back-ticks read as apostrophes; none without a row, for a null rate or
// for a letter outside "A" to "J".
std::optional<double> listingHMORateOfClass(db::Connection &c,
                                            const QString &department,
                                            const QString &itemID,
                                            const QString &letter);

} // namespace InPatientData
