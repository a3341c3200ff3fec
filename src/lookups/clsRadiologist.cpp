#include "lookups/clsRadiologist.h"

using namespace Qt::StringLiterals;

namespace {

const QString kProcedure = u"radiology..spRadio_SearchRadiologists"_s;
// Exact code, count, pick list, the picked code read again.
const lookups::LookupModes kRadiologistModes{u"1"_s, u"2"_s, u"0"_s, u"1"_s};

} // namespace

bool clsRadiologist::Validate(const QString &criteria)
{
    return find(kProcedure, kRadiologistModes, u"Doctors"_s, criteria);
}

bool clsRadiologist::IsRadiologist(db::Connection &c, const QString &code)
{
    const lookups::LookupOutcome found = lookups::Find(
        c, {kProcedure, {}, {}}, kRadiologistModes, u"Doctors"_s, code, code, false);
    return found.kind == lookups::LookupOutcome::Found
           && (*found.row)[u"DoctorID"_s].toText().trimmed() == code.trimmed();
}

bool clsRadiologist::ValidateResident(const QString &criteria)
{
    // The picked code is read again with the list mode: its first row is the
    // doctor whose code it is.
    return find(kProcedure, {u"4"_s, u"6"_s, u"5"_s, u"5"_s}, u"Resident Doctors"_s, criteria);
}

bool clsRadiologist::ValidateCardio(const QString &criteria)
{
    return find(kProcedure, {u"8"_s, u"9"_s, u"7"_s, u"8"_s}, u"Doctors"_s, criteria);
}

bool clsRadiologist::ValidateVascular(const QString &criteria)
{
    return find(kProcedure, {u"11"_s, u"12"_s, u"10"_s, u"11"_s}, u"Doctors"_s, criteria);
}
