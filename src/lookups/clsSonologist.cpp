/*
 * Passes the sonologists' procedure, argument strings and list title to find(), inherited from
 * DoctorLookup.
 */
#include "lookups/clsSonologist.h"

using namespace Qt::StringLiterals;

bool clsSonologist::Validate(const QString &criteria)
{
    return find(u"radiology..spRadio_SearchSonologists"_s,
                {u"1"_s, u"2"_s, u"0"_s, u"1"_s},
                u"Radiologists"_s,
                criteria);
}
