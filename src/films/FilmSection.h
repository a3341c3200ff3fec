// The section a film dialog records under.
#pragma once

#include <QString>

namespace films {

struct FilmSection
{
    QString gtype;       // the section type (gGtype)
    QString revenueID;   // the revenue code (gRevenueID)
    QString sectionForm; // the form code (gSectionForm): XRAY, CTSCAN, ...
};

} // namespace films
