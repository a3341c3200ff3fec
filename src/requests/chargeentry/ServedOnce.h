// What a charge serves is served once: a ward request's row, a booking and a
// paid receipt's line. The save that charges one (and Send for Payment) claims
// it inside its own transaction with a conditional update; when the update
// changes nothing (another desk took it, the ward revoked it, it was served
// already), the claim throws LineRefused naming the line, the transaction rolls
// back, and the window shows the refusal and keeps what the clerk entered.
#pragma once

#include "platform/db/Row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace db {
class Connection;
}

namespace chargeentry {

class ChargeGrid;
class SaveWrites;

// A line the save may not charge: nothing of the save stays written.
class LineRefused : public std::runtime_error
{
public:
    explicit LineRefused(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The line as a refusal names it: its code and its exam.
QString lineName(const QString &code, const QString &exam);

// A line that takes a ward request over charges what the ward asked: refused,
// naming the line, when a pending row of the item under the ward request
// number (under any number when it is empty) asks for another quantity.
void refuseOtherWardQuantity(db::Connection &c,
                             const QString &idNum,
                             const QString &code,
                             const QString &wardRequestNum,
                             const QString &quantity,
                             const QString &line);

// The ward's pending rows of the item under its ward request number are taken
// for the save (the ward request procedure closes them); refused when none was
// pending, or when the line's quantity is not the ward's.
void claimWardRow(db::Connection &c,
                  const SaveWrites &writes,
                  const QString &hospNum,
                  const QString &idNum,
                  const QString &code,
                  const QString &revenueID,
                  const QString &wardRequestNum,
                  const QString &quantity,
                  const QString &line);

// The same for Send for Payment: the pending rows are renumbered to the
// assessment, in the request table and in the ward's log book.
void claimWardRowForAssessment(db::Connection &c,
                               const std::function<void(const QString &)> &beforeWrite,
                               const QString &assessmentNum,
                               const QString &employee,
                               const QString &idNum,
                               const QString &code,
                               const QString &wardRequestNum,
                               const QString &quantity,
                               const QString &line);

// A ward request's line of an item, as the lines of a window name it.
QString wardLineKey(const QString &wardRequestNum, const QString &code);

// The ward's requests pending for the visit or admission in the section, as
// wardLineKey each, earliest first: what a window loading a ward hand-over saw
// on the board, kept for its save (pendingWardRequest's `seen`).
QStringList pendingWardLines(db::Connection &c, const QString &idNum, const QString &revenueID);

// The ward request an exam line the clerk added by hand to a ward hand-over
// takes over: of the exam's requests still pending for the visit or admission
// in the section whose line of the exam no line of the window names (`named`,
// wardLineKey each), the window's own (`preferred`), else the earliest; so the
// ward's line is charged once, by this line, and leaves the board. A request
// the window saw pending when it loaded (`seen`) is the line's even when
// another desk has taken it since: its claim then refuses the save instead of
// charging the exam a second time. Empty when the ward has none pending and
// the window saw none.
QString pendingWardRequest(db::Connection &c,
                           const QString &idNum,
                           const QString &code,
                           const QString &revenueID,
                           const QStringList &named,
                           const QString &preferred = {},
                           const QStringList &seen = {});

// A code typed over a line loaded from a ward request: the line charges what
// the ward asked under that request. A code the ward did not ask for under it
// is charged by hand: the line lets go of the request (its number in
// wardColumn), which stays pending on the board, and the clerk is told so,
// under the window's title.
void letGoOfChangedWardLine(db::Connection &c,
                            ChargeGrid &grid,
                            int row,
                            int wardColumn,
                            const QString &idNum,
                            const QString &code,
                            const QString &revenueID,
                            const QString &title);

// The booking a line came from is done: the visit's booked appointment of the
// exam in the section under that sequence number. Refused when it is no longer
// booked, and when the exam was made inactive since it was booked.
void claimBooking(db::Connection &c,
                  const SaveWrites &writes,
                  const QString &idNum,
                  const QString &revenueID,
                  const QString &code,
                  const QString &sequenceNum,
                  const QString &line);

// The bookings of the day a charge window was opened for, when the clerk types
// the lines: each exam line takes the first booking of its exam that no
// earlier line of the save took.
class BookedExams
{
public:
    // The schedule query's rows: Department, Code, RequestNum (the sequence number).
    void load(const db::Rows &rows);
    void clear() { m_open.clear(); }
    // The sequence number of the booking the line takes; empty when none of
    // the exam is left.
    QString take(const QString &department, const QString &code);

private:
    struct Booking
    {
        QString department, code, sequence;
    };
    QList<Booking> m_open;
};

// One paid, unserved line of the exam under the receipt (or assessment)
// number in the section is marked served; refused when there is none left.
void claimReceiptLine(db::Connection &c,
                      const SaveWrites &writes,
                      const QString &receipt,
                      const QString &code,
                      const QString &revenueID,
                      const QString &line);

// Runs a save or a send; a refused line is shown under the title and gives
// false. Other failures go on to the caller.
bool unlessRefused(const QString &title, const std::function<bool()> &save);

} // namespace chargeentry
