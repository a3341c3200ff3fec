// clsResidentDoctors: finds one resident doctor from a typed code or part of a
// name, over the residents' own procedure.
#pragma once

#include "lookups/DoctorLookup.h"

class clsResidentDoctors : public DoctorLookup
{
public:
    // True when one resident was found. Throws db::Error.
    bool Validate(const QString &criteria);
};
