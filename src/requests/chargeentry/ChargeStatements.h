// The statements every charge window's save sends the same way: the patient's
// result e-mail addresses, the request row of a fee or supply line, the request
// row of a reader's or professional fee, the ward request taken over. Each
// function applies the rules of its arguments (amounts with two decimals,
// back-ticks in the reason and brief history, the routine flag and priority) and
// gives a Statement for run().
#pragma once

#include "platform/db/Row.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace ChargeStatements {

// A procedure call, or a plain statement when procedure is empty; values bound.
struct Statement
{
    QString procedure;
    QString sql;
    QVariantList args;
};

// Runs the statement on the connection; a procedure gives its rows.
db::Rows run(db::Connection &c, const Statement &statement);

// An amount as the statements send it: two decimals ("250.00").
QString amountText(double amount);
// Every apostrophe turned into a back-tick: the stored form of the reason and
// the brief history.
QString withBackticks(const QString &text);

// The routine flag and priority a line's column 40 gives: "0" and "0" for
// exactly "Routine", else "1" and the column's text.
struct Priority
{
    QString routineFlag;
    QString priority;
};
Priority priorityOf(const QString &column40);

using Films = std::array<QString, 7>;
// The seven additional-diagnosis texts, in the order media, creatinine, EKG,
// oximeter, particular attention, relevant data, precaution.
using Diagnosis = std::array<QString, 7>;

// Removes the patient's stored result e-mail addresses (hospital number trimmed).
Statement deleteEmailAddresses(const QString &hospNum);
// One address of the patient, with its box index (0 to 2) as its order.
Statement
saveEmailAddress(const QString &hospNum, const QString &slip, const QString &address, int boxIndex);

struct RequestLong
{
    QString revenueID;
    QString hospNum;
    QString idNum;
    QString code;
    QString doctorCode;
    QString quantity;
    double amount = 0;
    QString room;
    QString slip;
    QString kind;
    QString actingEmployee;
    Diagnosis diagnosis;
    QString reason;
    QString history;
    QString column40;
};
// The request of a doctor's fee line or a stock line: 22 arguments.
Statement saveRequestLong(const RequestLong &a);

struct RequestShort
{
    QString revenueID;
    QString hospNum;
    QString idNum;
    QString feeDoctorCode;
    QString doctorCode;
    QString examQuantity;
    QString fee; // as typed
    QString room;
    QString slip;
    QString signedInEmployee;
    QString examColumn40; // the priority of the exam line that carries the fee
    // The in-patient reader's fee: the transplant choice's list index.
    std::optional<QString> transplant = std::nullopt;
};
// The request of a reader's or professional fee: 13 arguments (14 with the
// transplant choice), department "MD".
Statement saveRequestShort(const RequestShort &a);

// The ward request of an exam line's code processed (reference trimmed).
Statement inNurseUpdate(const QString &hospNum,
                        const QString &idNum,
                        const QString &code,
                        const QString &revenueID,
                        const QString &reference);

// A line the clerk added by hand closes one booking of its exam in the section
// that is due: today's, else the earliest missed one (of a day before today).
// A booking of a later day waits for its day; nothing changes when none is due.
Statement scheduleDone(const QString &idNum,
                       const QString &revenueID,
                       const QString &examCode,
                       const QDate &today);

} // namespace ChargeStatements
