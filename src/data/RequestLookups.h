// Look-ups over the department's requests and charges: a charge already made,
// the statement of the pending ward-request poll, a patient's pending work in
// the section, and a patient's film file number.
#pragma once

#include "data/PatientLookups.h"

#include <QString>

namespace db {
class Connection;
}

namespace StoredProcs {

// Warns ("WARNING!") when the admission was already charged with the item in
// the section (an amount above 0); the caller goes on either way.
void CheckCurrentCharges(const QString &IdNum,
                         const QString &RevenueID,
                         const QString &ItemID,
                         const QString &ItemDescription);
void CheckCurrentCharges(db::Connection &c,
                         const QString &IdNum,
                         const QString &RevenueID,
                         const QString &ItemID,
                         const QString &ItemDescription);

// The pending ward requests of the current section, or of every section when
// the set-up unifies them.
PollQuery GetPendingRequestsSQL();

} // namespace StoredProcs

namespace ModFunc {

// True when the section still has work pending for the admission.
bool HasPendingRequest(const QString &IdNum);
bool HasPendingRequest(db::Connection &c, const QString &IdNum, const QString &revenueID);

// The patient's film file number in the current section; empty when none.
QString GetFileNum(const QString &HospNum);
QString GetFileNum(db::Connection &c, const QString &revenueID, const QString &HospNum);

} // namespace ModFunc
