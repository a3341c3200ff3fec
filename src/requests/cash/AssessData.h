// What the assessment window reads of the patient: stored result e-mail
// addresses and the admission's chief complaint and diagnosis.
#pragma once

#include "platform/db/Row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace cash {

// Up to three stored addresses of the hospital number, in the order stored.
QStringList storedEmailAddresses(db::Connection &c, const QString &hospNum);

struct AdmissionDetails
{
    QString chiefComplaint;
    QString admDiagnosis;
};
// spRadio_GetPatientAdmissionDetails: none when the number is no admission or visit.
std::optional<AdmissionDetails> admissionDetails(db::Connection &c, const QString &idNum);

// Whether the save writes a reader's fee line for a line with this reader's
// code (column 26) and fee (column 28): a doctor named ("0" or empty names
// none) and a fee given. The gross counts the fee exactly then, so it is what
// the save writes.
bool writesReaderFeeLine(const QString &reader, const QString &fee);

// The reader's fee of the item in the section's price list for the room class
// ("A" to "I", compared as given); any other class takes ReaderFeeI for an
// emergency-room patient, else ReaderFeeA. 0 without a row or for a null fee.
// The item code is kept as text: leading zeros and letters are part of it.
double assessmentReaderFee(db::Connection &c,
                           const QString &revenueID,
                           const QString &itemID,
                           const QString &roomClass,
                           bool er);

// The print-slip rows the user left for the admission, in the order left:
// requestNum, Idnum, Revenueid.
db::Rows printSlipRows(db::Connection &c, const QString &idNum, const QString &userID);

} // namespace cash
