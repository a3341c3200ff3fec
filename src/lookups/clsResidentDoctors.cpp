/*
 * Supplies the procedure, argument strings and list title with which the inherited find() looks up
 * a resident.
 */
#include "lookups/clsResidentDoctors.h"

using namespace Qt::StringLiterals;

bool clsResidentDoctors::Validate(const QString &criteria)
{
    return find(u"radiology..spRadio_SearchResidentDoctor"_s,
                {u"1"_s, u"2"_s, u"0"_s, u"1"_s},
                u"Resident Doctors"_s,
                criteria);
}
