/*
 * Both look-ups run the same stored procedure through the inherited find and differ only in the
 * codes they pass to it.
 */
#include "results/entry/clsNucmed.h"

using namespace Qt::StringLiterals;

namespace {

const QString kProcedure = u"radiology..spRadio_SearchNucMed"_s;

} // namespace

bool clsNucmed::Validate(const QString &criteria)
{
    return find(kProcedure, {u"1"_s, u"2"_s, u"0"_s, u"1"_s}, u"Doctors"_s, criteria);
}

bool clsNucmed::ValidateNucTech(const QString &criteria)
{
    return find(kProcedure, {u"8"_s, u"7"_s, u"9"_s, u"8"_s}, u"Doctors"_s, criteria);
}
