// The statements of the pending ward-requests board: the section's pending
// list, the selected request's admission details and ward reason, the room's
// class, and the board's own writes (revoke, credit memo, printed mark), each
// on the one request the user selected. Every value is bound.
#pragma once

#include "platform/db/Row.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace NursingRequestData {

// The section's pending ward requests whose patient's names begin with the
// parts of the search text ("LAST, FIRST, MIDDLE"; empty for all), in the
// board's 34 columns.
db::Rows pendingRequests(db::Connection &c, const QString &revenueID, const QString &searchText);

// A date of the board's list as "MM/dd/yyyy"; a text that is no date stays as
// it is, an empty one empty.
QString listDate(const QString &text);

// The admission details the panel shows; none when the number is no admission
// or visit.
struct AdmissionDetails
{
    QString chiefComplaint;
    QString briefHistory;
};
std::optional<AdmissionDetails> admissionDetails(db::Connection &c, const QString &idNum);

// The ward's reason of the section's request of the item for the admission, as
// stored (apostrophes are back-ticks in the stored form already; the caller
// turns any left into back-ticks); none when no row. With openOnly the revoked
// and taken-over requests are left out (the hand-off's look-up).
std::optional<QString> wardReason(db::Connection &c,
                                  const QString &revenueID,
                                  const QString &idNum,
                                  const QString &itemID,
                                  bool openOnly);

// The room class of a room; empty when the room is unknown.
QString roomClass(db::Connection &c, const QString &roomID);

// The selected ward request, by its key.
struct WardKey
{
    QString idNum;
    QString itemID;
    QString requestNum;
};

// Revokes the request in both ward tables ('R', with the employee), in one
// transaction: both or neither. Throws when the communication file has no open
// row of the key (another workstation took it over meanwhile), writing nothing.
void revokeRequest(db::Connection &c, const WardKey &key, const QString &employee);

// Takes a credit-memo row over as processed by the section, with no charge.
// Throws, writing nothing, when the row is no longer open (another workstation
// took it over or revoked it meanwhile).
void recognizeCreditMemo(db::Connection &c,
                         const QString &hospNum,
                         const WardKey &key,
                         const QString &revenueID);

// Marks the request's row of the item printed ('P'). Throws when no pending row
// has the key, so a form is never shown for a request that was not marked.
void markRequestPrinted(db::Connection &c, const WardKey &key);

// Writes the patient's chief complaint (an admission's, or an out-patient
// visit's when the number does not end in a digit), apostrophes as back-ticks.
void updateChiefComplaint(db::Connection &c, const QString &idNum, const QString &complaint);

} // namespace NursingRequestData
