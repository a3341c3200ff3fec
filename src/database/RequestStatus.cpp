/*
 * Composes CASE expressions as SQL text; nothing is queried here, and the words come from wrapping
 * the code expression in a second CASE.
 */
#include "database/RequestStatus.h"

using namespace Qt::StringLiterals;

namespace database {

QString requestStatusCode(bool procedureTiming)
{
    QString s = u"CASE WHEN A.swfin = 'C' OR A.Status = 'R' THEN 'R'"_s;
    if (procedureTiming) {
        // Must stand before the plain 'X' branch, which would otherwise match first and hide it.
        s += u" WHEN A.Status = 'X' AND A.ExamStart IS NOT NULL AND A.ExamEnd IS NULL THEN 'Ex'"_s;
    }
    // A 'V' row without a VerifyDate matches no branch and ends as 'X'.
    s += u" WHEN A.Status = 'X' THEN 'X'"
         u" WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL"
         u" AND COALESCE(A.isReleased, '') = '' THEN 'V'"
         u" WHEN A.Status = 'V' AND A.VerifyDate IS NOT NULL"
         u" AND A.isReleased IN ('1', '2') THEN 'Re'"
         u" WHEN A.Status = 'Y' AND A.VerifyDate IS NULL THEN 'Y'"
         u" ELSE 'X' END"_s;
    return s;
}

QString requestStatusWords(bool procedureTiming)
{
    return u"CASE "_s + requestStatusCode(procedureTiming)
           + u" WHEN 'R' THEN 'Cancelled' WHEN 'Ex' THEN 'Ongoing Exam' WHEN 'Y' THEN 'Draft'"
             u" WHEN 'V' THEN 'Verified' WHEN 'Re' THEN 'Released' ELSE 'Pending' END"_s;
}

} // namespace database
