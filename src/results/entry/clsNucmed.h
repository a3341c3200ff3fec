// clsNucmed: finds a nuclear-medicine physician or technologist from typed text
// through the pick list, as the other doctor look-ups do.
#pragma once

#include "lookups/DoctorLookup.h"

class clsNucmed : public DoctorLookup
{
public:
    // True when one physician was found or picked. Throws db::Error.
    bool Validate(const QString &criteria);
    // The same over the technologists.
    bool ValidateNucTech(const QString &criteria);
};
