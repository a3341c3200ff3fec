/*
 * Small reads for the assessment window, each a single query or procedure call on the connection
 * the caller passes in, with nothing kept between calls. Missing data comes back as an ordinary
 * result (an empty list, no value or a zero fee) rather than as an error. The one function that
 * reads nothing, the reader's fee test, is also what the save uses to decide on a fee line, so
 * screen and save follow one rule.
 */
#include "requests/cash/AssessData.h"

#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"

using namespace Qt::StringLiterals;

namespace cash {

QStringList storedEmailAddresses(db::Connection &c, const QString &hospNum)
{
    const db::Rows rows = c.select(u"SELECT EmailAddress, HospNum"
                                   u" FROM radiology.tbRISPatientEmailAddresses"
                                   u" WHERE HospNum = ? LIMIT 3"_s,
                                   {hospNum});
    QStringList addresses;
    for (const db::Row &row : rows) {
        addresses << row[u"EmailAddress"_s].toText();
    }
    return addresses;
}

std::optional<AdmissionDetails> admissionDetails(db::Connection &c, const QString &idNum)
{
    // Only the first row counts. No row gives no value, which a caller can tell apart from an
    // admission whose two texts are empty.
    const db::Rows rows = c.call(u"Radiology..spRadio_GetPatientAdmissionDetails"_s, {idNum});
    if (rows.empty()) {
        return std::nullopt;
    }
    return AdmissionDetails{rows.front()[u"ChiefComplaint"_s].toText(),
                            rows.front()[u"AdmDiagnosis"_s].toText()};
}

bool writesReaderFeeLine(const QString &reader, const QString &fee)
{
    // A fee of blanks counts as none, but a typed "0" is a fee and still gets its line.
    return chargeentry::namesDoctor(reader) && !fee.trimmed().isEmpty();
}

double assessmentReaderFee(db::Connection &c,
                           const QString &revenueID,
                           const QString &itemID,
                           const QString &roomClass,
                           bool er)
{
    const db::Rows rows
        = c.select(u"SELECT ReaderFeeA, ReaderFeeB, ReaderFeeC, ReaderFeeD, ReaderFeeE, ReaderFeeF,"
                   u" ReaderFeeG, ReaderFeeH, ReaderFeeI FROM radiology.tbBillExamListing"
                   u" WHERE RevenueID = ? AND ItemID = ?"_s,
                   {revenueID, itemID});
    if (rows.empty()) {
        // An item missing from the price list reads the same as one priced at zero; the caller
        // can't tell them apart.
        return 0;
    }
    static const QString kLetters = u"ABCDEFGHI"_s;
    QString letter = er ? u"I"_s : u"A"_s;
    if (roomClass.size() == 1 && kLetters.contains(roomClass.at(0))) {
        letter = roomClass;
    }
    const db::Value fee = rows.front()[u"ReaderFee"_s + letter];
    return fee.isNull() ? 0 : fee.toDouble();
}

db::Rows printSlipRows(db::Connection &c, const QString &idNum, const QString &userID)
{
    return c.select(u"SELECT RequestNum AS requestNum, IdNum AS Idnum, RevenueID AS Revenueid"
                    u" FROM radiology.tbDumpPrintSlipDetails WHERE IdNum = ? AND UserID = ?"
                    u" ORDER BY DumpID"_s,
                    {idNum, userID});
}

} // namespace cash
