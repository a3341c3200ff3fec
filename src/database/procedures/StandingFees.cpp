#include "database/procedures/StandingFees.h"

using namespace Qt::StringLiterals;

namespace database {

QString standingFee(const QString &fee)
{
    return fee + u".ChargeKind = 'D' AND COALESCE("_s + fee + u".RecordStatus, '') <> 'C'"_s;
}

QString examOfFee(const QString &exam, const QString &fee)
{
    return exam + u".RefNum = "_s + fee + u".RefNum AND "_s + exam + u".IDNum = "_s + fee
           + u".IDNum AND "_s + exam + u".ChargeKind = 'E' AND COALESCE("_s + exam
           + u".RecordStatus, '') <> 'C'"_s;
}

QString requestStands(const QString &request)
{
    return u"COALESCE("_s + request + u".swfin, '') <> 'C'"_s;
}

bool requestCancelled(const QString &swfin)
{
    return swfin.trimmed() == u"C"_s;
}

QString feeIsTraced(const QString &bill, const QString &fee)
{
    return u"EXISTS (SELECT 1 FROM "_s + bill + u" TE LEFT JOIN radiology.tbRadiologyRequests TQ"_s
           + u" ON TQ.RequestNum = TE.RequestNum WHERE "_s + examOfFee(u"TE"_s, fee) + u" AND "_s
           + requestStands(u"TQ"_s) + u')';
}

} // namespace database
