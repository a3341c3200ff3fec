// The statements of the result cancellations and of the charge-slip number
// entry: finding a verified result by accession number, taking it back, the
// request details shown before a cancellation by request number, and checking
// and recording a typed charge-slip number.
#pragma once

#include "platform/db/Row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace ResultCancellation {

// A saved result of a section type as the verified-result cancellation shows
// it, with the hospital number of its request.
struct FoundResult
{
    QString examination;
    QString radiologist;
    QDateTime resultDate;
    QString requestHospNum;
};

// The result of the accession number (as typed) in the section type; none when
// the request has no result there.
std::optional<FoundResult>
InquiryResult(db::Connection &c, const QString &gtype, const QString &accession);

// True when the typed hospital number is the result's request's (blanks around
// either do not count).
bool BelongsTo(const FoundResult &result, const QString &hospNum);

// Free text as it is stored: apostrophes become back-ticks.
QString storedText(const QString &text);

// Takes back the verified result of the request, authorised by the employee,
// in one transaction; its text stays in the section's versions with the
// reason. Throws db::Error (nothing written) when the request has no result in
// the section or the hospital number is not its patient's.
void DeleteWrongResult(db::Connection &c,
                       const QString &accession,
                       const QString &revenueID,
                       const QString &hospNum,
                       const QString &employee,
                       const QString &reason);

// The request's details for the cancellation by request number (TransDate,
// Description, PatientName, RefNum); none when the section does not hold it.
std::optional<db::Row>
GetRequest(db::Connection &c, const QString &requestNum, const QString &revenueID);

// Takes the request's result back and writes the audit row of the acting
// employee ("CANCEL RESULT (<request number as typed>)" under the section's
// form), both or neither. Throws db::Error when the request has no result.
void CancelResult(db::Connection &c,
                  const QString &typedRequestNum,
                  const QString &revenueID,
                  const QString &actingEmployee,
                  const QString &sectionForm);

// Records the trimmed number for the section under the employee. Throws
// db::Error ("Chargeslip number already used.") when another workstation
// recorded it first or it is on a bill.
void RecordChargeSlip(db::Connection &c,
                      const QString &revenueID,
                      const QString &number,
                      const QString &employee);

} // namespace ResultCancellation
