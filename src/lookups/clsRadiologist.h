// clsRadiologist: finds one doctor of a group (radiologists, residents,
// cardiologists, vascular doctors) from a typed code or part of a name. A
// caller makes a fresh instance for each look-up.
#pragma once

#include "lookups/DoctorLookup.h"

namespace db {
class Connection;
}

class clsRadiologist : public DoctorLookup
{
public:
    // Each takes the typed text and gives true when one doctor of its group was
    // found (through the pick list when the text is not unique). Throws db::Error.
    bool Validate(const QString &criteria);
    bool ValidateResident(const QString &criteria);
    bool ValidateCardio(const QString &criteria);
    bool ValidateVascular(const QString &criteria);

    // Whether the code is exactly a radiologist's, as Validate would find it,
    // without a pick list or a message: what a save asks of a fee's doctor.
    static bool IsRadiologist(db::Connection &c, const QString &code);
};
