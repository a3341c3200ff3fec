// clsRadiologist: finds one doctor of a group (radiologists, residents,
// cardiologists, vascular doctors) from a typed code or part of a name. A
// caller makes a fresh instance for each look-up.
#pragma once

#include "lookups/DoctorLookup.h"

class clsRadiologist : public DoctorLookup
{
public:
    // Each takes the typed text and gives true when one doctor of its group was
    // found (through the pick list when the text is not unique). Throws db::Error.
    bool Validate(const QString &criteria);
    bool ValidateResident(const QString &criteria);
    bool ValidateCardio(const QString &criteria);
    bool ValidateVascular(const QString &criteria);
};
