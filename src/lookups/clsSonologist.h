// clsSonologist: finds one sonologist from a typed code or part of a name.
#pragma once

#include "lookups/DoctorLookup.h"

class clsSonologist : public DoctorLookup
{
public:
    // True when one sonologist was found. Throws db::Error.
    bool Validate(const QString &criteria);
};
