/*
 * Looks up a radiologist by passing a search procedure and its fixed arguments to find.
 */
#include "results/aids/clsInterpretation.h"

using namespace Qt::StringLiterals;

bool clsInterpretation::Validate(const QString &criteria)
{
    return find(u"radiology..spRadio_SearchRadiologists"_s,
                {u"1"_s, u"2"_s, u"0"_s, u"1"_s},
                u"Radiologists"_s,
                criteria);
}
