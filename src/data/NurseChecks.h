// The duplicate checks of the nurse station's pharmacy and central-supply
// request entry: an item already requested for the visit, or processed today,
// is added again only when the nurse says so.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace ModFunc {

// Asks " The Item is already requested at ..." when the visit has a pending
// request of the item of that type ("PH" pharmacy, "CS" central supply); True
// (drop the entry) when the nurse chooses Cancel. False without such a request.
bool CheckNurseExamRequested(const QString &IdNum,
                             const QString &ItemID,
                             const QString &RequestType);
bool CheckNurseExamRequested(db::Connection &c,
                             const QString &IdNum,
                             const QString &ItemID,
                             const QString &RequestType);

// Asks "This Request has been PROCCESSED TODAY AT ..." when such a request of
// the item was processed today; True (drop the entry) when the nurse answers
// No. False without one.
bool CheckNurseExamPosted(const QString &IdNum, const QString &ItemID, const QString &RequestType);
bool CheckNurseExamPosted(db::Connection &c,
                          const QString &IdNum,
                          const QString &ItemID,
                          const QString &RequestType);

} // namespace ModFunc
