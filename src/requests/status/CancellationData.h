// The statements of request cancellation that are no procedure of their own:
// the checks its opener and the window run, the marks a cancelled slip leaves
// on its section's request tables, and the queue numbers it gives up.
#pragma once

#include "platform/db/Row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace CancellationData {

// True when the billing function answers exactly "Y" (trimmed) for the
// admission or visit: its account is open, so no right is needed.
bool CanCancelBilled(db::Connection &c, const QString &idNum);

// True when the request is still open (not cancelled). A doctor's fee listed
// with its slip is no longer open once it fell with its exam, reversed with it
// by the exam's cancellation earlier in the same save.
bool RequestOpen(db::Connection &c, const QString &requestNum);

// True when the revenue code has a row whose department code (trimmed) is
// still empty.
bool CheckDeptCodeisSet(db::Connection &c, const QString &revenueID);

// True when the slip's stock card still holds the item: its amounts or its
// quantities do not sum to 0 (a free item issued has no amount, but still has
// its quantity out).
bool CheckInventoryCancelled(db::Connection &c, const QString &itemID, const QString &refNum);

// A build supply the slip's stock card still holds for an exam: its item, the
// location and kind of stock it was issued from, and the quantity out.
struct IssuedSupply
{
    QString itemID;
    QString locationID;
    QString inventoryCode;
    double quantity = 0;
};

// What the slip's build-supply lines (transaction type "PRN") that name the
// exam's request still hold out, per item, location and kind of stock: what
// was issued for it less what came back. None when no line names the request
// (its supplies were issued before issues named their exam).
std::optional<QList<IssuedSupply>>
IssuedBuildSupplies(db::Connection &c, const QString &refNum, const QString &requestNum);

// What the slip's build-supply lines of the item at the location that name no
// request (no amount, issued before issues named their exam) still hold out.
double UnnamedBuildSupplyLeft(db::Connection &c,
                              const QString &refNum,
                              const QString &itemID,
                              const QString &locationID);

// The request tables (qualified) whose rows of a slip are marked cancelled for
// the section: a fixed list by its revenue code, the shared request table for
// any other section. Never text from the caller.
QStringList SlipRequestTables(const QString &revenueID);

// Marks the section's request rows of the slip (trimmed) cancelled in each of
// its tables.
void MarkSlipCancelled(db::Connection &c, const QString &revenueID, const QString &slip);

// Gives up the queue numbers of the slip (as shown, untrimmed), or of its
// requests that no longer stand: a line cancelled by itself, and the fees
// that fell with its exam.
void DeleteSlipQueueNumbers(db::Connection &c, const QString &slip);
void DeleteClosedQueueNumbers(db::Connection &c, const QString &slip);

} // namespace CancellationData
