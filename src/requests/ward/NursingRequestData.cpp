/*
 * Runs the ward board's queries and updates on a connection that the caller passes in, and keeps
 * no state between calls. The status updates share one WHERE clause for the request's key and one
 * condition that leaves out revoked rows. They test the status in the same statement that changes
 * it, then judge by the result whether a row was still there, and throw db::Error if not. Where a
 * write needs a transaction, the throw comes before its commit. The look-ups report a missing row
 * as an empty result instead of throwing.
 */
#include "requests/ward/NursingRequestData.h"

#include "platform/base/ErrorNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace NursingRequestData {

namespace {

// The key of one ward request as a WHERE clause of either ward table; values
// in the order of WardKey.
const QString kWardKeyWhere = u" WHERE IDNum = ? AND ItemID = ? AND RequestNum = ?"_s;

// Not yet taken over nor revoked: a pending request has no status at all.
const QString kOpen = u" AND COALESCE(RecordStatus, '') <> 'R'"_s;

// Blanks around the key parts are trimmed here, so callers may pass grid text as it is.
// Placeholders are filled by position: arguments of a SET part must be put in front of this list,
// as revokeRequest does with the employee.
QVariantList keyArgs(const WardKey &key)
{
    return {key.idNum.trimmed(), key.itemID.trimmed(), key.requestNum.trimmed()};
}

} // namespace

QString listDate(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const QDateTime when = db::Value(QVariant(text)).toDateTime();
    // In Qt's format "MM" is the month and "mm" would be minutes. A value read as 5 March 2024
    // gives "03/05/2024"; text that cannot be read is returned unchanged, with its blanks.
    return when.isValid() ? when.toString(u"MM/dd/yyyy"_s) : text;
}

db::Rows pendingRequests(db::Connection &c, const QString &revenueID, const QString &searchText)
{
    // The search text goes over whole; splitting it into name parts is left to the stored
    // procedure.
    return c.call(u"RADIOLOGY..spRadio_NurseRequest_AllSecs"_s, {u"0"_s, revenueID, searchText});
}

std::optional<AdmissionDetails> admissionDetails(db::Connection &c, const QString &idNum)
{
    const db::Rows rows = c.call(u"Radiology..spRadio_GetPatientAdmissionDetails"_s, {idNum});
    // No row gives nullopt, which the caller can tell apart from an admission whose complaint and
    // history are merely empty.
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const db::Row &row = rows.first();
    return AdmissionDetails{row[u"ChiefComplaint"_s].toText(), row[u"BriefHistory"_s].toText()};
}

std::optional<QString> wardReason(db::Connection &c,
                                  const QString &revenueID,
                                  const QString &idNum,
                                  const QString &itemID,
                                  bool openOnly)
{
    // A pending request has no status at all: "not revoked" must count it.
    const db::Rows rows
        = c.select(u"SELECT COALESCE(Reason, '') AS Reason FROM station.tbNurseCommunicationFile"
                   u" WHERE RevenueID = ? AND IDNum = ? AND ItemID = ?"_s
                       + (openOnly ? u" AND COALESCE(RecordStatus, '') <> 'R'"_s : QString())
                       + u" ORDER BY CommID LIMIT 1"_s,
                   {revenueID, idNum, itemID});
    // A null Reason is read as empty text by the query, so nullopt means only that no row matched.
    // When several rows match, the one with the lowest CommID supplies the reason.
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first()[u"Reason"_s].toText();
}

QString roomClass(db::Connection &c, const QString &roomID)
{
    const db::Rows rows
        = c.select(u"SELECT RoomClassID FROM build_file.tbCoRoom WHERE RoomID = ? LIMIT 1"_s,
                   {roomID.trimmed()});
    return rows.isEmpty() ? QString() : rows.first()[u"RoomClassID"_s].toText();
}

void revokeRequest(db::Connection &c, const WardKey &key, const QString &employee)
{
    // Covers both updates, so the communication file and the log book cannot end up with different
    // statuses.
    db::Transaction tx(c);
    const int revoked = c.execute(u"UPDATE station.tbNurseCommunicationFile"
                                  u" SET RecordStatus = 'R', Revoke_UserID = ?"_s
                                      + kWardKeyWhere + kOpen,
                                  QVariantList{employee} + keyArgs(key));
    // Only the communication file decides whether the request was still open. The row count of the
    // log book update below is not checked, so a request without an open log book row can still be
    // revoked.
    if (revoked == 0) {
        throw db::Error(ris::kErrRaised,
                        u"Cancel Request"_s,
                        u"The ward request is no longer in the wards' requests."_s);
    }
    c.execute(u"UPDATE station.tbNurseLogBook SET ProcessBy = ?, RecordStatus = 'R'"_s
                  + kWardKeyWhere + kOpen,
              QVariantList{employee} + keyArgs(key));
    tx.commit();
}

void recognizeCreditMemo(db::Connection &c,
                         const QString &hospNum,
                         const WardKey &key,
                         const QString &revenueID)
{
    db::Transaction tx(c);
    const db::Rows closed = c.call(u"RADIOLOGY..spRadio_InNurseUpdate"_s,
                                   {hospNum, key.idNum, key.itemID, revenueID, key.requestNum});
    // The procedure reports its outcome in the "Updated" column of its first row. No row and a
    // zero both count as failure, and the throw leaves before the commit.
    if (closed.isEmpty() || closed.first()[u"Updated"_s].toInt() == 0) {
        throw db::Error(ris::kErrRaised,
                        u"Recognize Credit Memo"_s,
                        u"The ward request is no longer in the wards' requests."_s);
    }
    tx.commit();
}

void markRequestPrinted(db::Connection &c, const WardKey &key)
{
    // A single statement, so it needs no transaction of its own. The condition excludes only "R",
    // so a request already marked "P" still matches and its form can be printed again.
    const int marked = c.execute(u"UPDATE station.tbNurseCommunicationFile SET RecordStatus = 'P'"_s
                                     + kWardKeyWhere + kOpen,
                                 keyArgs(key));
    if (marked == 0) {
        throw db::Error(ris::kErrRaised,
                        u"Print Requestform"_s,
                        u"The ward request is no longer in the wards' requests."_s);
    }
}

void updateChiefComplaint(db::Connection &c, const QString &idNum, const QString &complaint)
{
    // Turns "can't" into "can`t". The extra QString is a copy to work on, because replace changes
    // the string in place.
    const QString stored = QString(complaint.trimmed()).replace(u'\'', u'`');
    const QString number = idNum.trimmed();
    // The last character picks the table: "12345" goes to the admission history, "12345B" to the
    // out-patient history, whose column is named ChiefComplaints with an s. The empty check must
    // come first, because back() may not be called on an empty string.
    if (!number.isEmpty() && number.back().isDigit()) {
        c.execute(u"UPDATE patient_data.tbPatientHistory SET ChiefComplaint = ? WHERE IDNum = ?"_s,
                  {stored, number});
    } else {
        c.execute(
            u"UPDATE patient_data.tbOutPatientHistory SET ChiefComplaints = ? WHERE IDNum = ?"_s,
            {stored, number});
    }
}

} // namespace NursingRequestData
