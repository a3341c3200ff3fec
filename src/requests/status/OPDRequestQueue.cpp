// The out-patient clinics' request queue.
#include "requests/status/OPDRequestQueue.h"

#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace opdqueue {

// Mode "0" with an empty text asks the search procedure for the whole queue.
db::Rows queue(db::Connection &c, const QString &revenueID)
{
    return search(c, u"0"_s, revenueID, QString());
}

db::Rows
search(db::Connection &c, const QString &mode, const QString &revenueID, const QString &text)
{
    // The procedure takes its values by position, so this order matters; only the typed text is
    // trimmed.
    return c.call(u"RADIOLOGY..spRadio_OPDRequestPrinting"_s, {mode, revenueID, text.trimmed()});
}

QString requestSlip(db::Connection &c,
                    const QString &idNum,
                    const QString &requestNum,
                    const QString &revenueID)
{
    // Visit, request and revenue code together pick the row, the same key that markPrinted uses.
    return c
        .scalar(u"SELECT RefNum FROM patient_data.tbOPDCommunicationFile"
                u" WHERE IdNum = ? AND RequestNum = ? AND RevenueID = ?"_s,
                {idNum, requestNum, revenueID})
        .toText();
}

int markPrinted(db::Connection &c,
                const QString &idNum,
                const QString &requestNum,
                const QString &revenueID)
{
    // Rows already printed are not excluded; a result of 0 tells the caller that no row matched
    // the three keys.
    return c.execute(u"UPDATE patient_data.tbOPDCommunicationFile SET Printed = 'Y'"
                     u" WHERE IdNum = ? AND RequestNum = ? AND RevenueID = ?"_s,
                     {idNum, requestNum, revenueID});
}

} // namespace opdqueue
