// The account check: whether the department's books agree with themselves.
// Given a database, it reports every disagreement between what the charge
// windows posted and what the documents that read it show, each naming its
// rule, the visit or admission, the slip, the line and both figures:
//
// R1 one line, one record: every standing charge on a bill has the request
//    row that slips, credit memos, ledgers and fee lists read, and every
//    standing request row with an amount has its bill or stock-card line;
//    none is counted twice.
// R2 what is owed: for each visit and admission, charges less what settles
//    them is the same figure by the money rule (settled lines), on the
//    section ledgers and on the statement of account.
// R3 stock: an item's on-hand moves by what its stock card records; no issue
//    without the charge or film count that caused it.
// R4 funds: a fund's used amount is the sum of its standing postings, and
//    each posting belongs to one standing line.
// R5 discounts: a slip's discount shares never exceed the slip's discount,
//    and every reader gives the slip the same shares.
// R6 reports: income plus cancellations is what was posted; every earning
//    line is credited to one referring doctor or to none; the fee documents
//    count the same fees.
// R7 numbers: no slip or assessment number covers two patients.
// R8 figures: every standing doctor's fee names a doctor of the doctor
//    master; no standing charge is below zero or beyond the largest amount a
//    line may hold (then the summing rules are not run: they would overflow);
//    every manual fee bill pays above 0.00 for the fee line it names (one
//    written before bills named their line: a fee charged on its account by
//    its doctor at its time).
// R9 served once: each ward request row, booking and paid receipt line is
//    served by at most one standing line, and a served one by one
//    (support/ServedOnceCheck.h).
//
// A test that charges, settles or reverses ends with
// EXPECT_TRUE(accountcheck::booksBalance(db())). A long run of work checks step
// by step from a baseline: the accounts' owed figures and the stock on hand
// are then compared for what changed since it, and the baseline moves on.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace db {
class Connection;
}

namespace accountcheck {

struct Finding
{
    QString rule;    // "R1" .. "R9"
    QString account; // the visit or admission (or the item, fund or doctor)
    QString slip;    // the charge slip or assessment number, when one is concerned
    QString line;    // the request number or item of the line, when one is concerned
    QString what;    // what disagrees, in words
    QString expected;
    QString found;

    QString toText() const;
};

// What the books held at one moment: each account's fingerprint (what stands
// on it and what settles it) and each item's stock on hand at each location,
// with the last stock-card line then.
struct Baseline
{
    QHash<QString, QString> accounts; // visit or admission -> fingerprint
    QHash<QString, QString> slips;    // slip -> fingerprint
    QHash<QString, qint64> onHand;    // "item|location" -> ten-thousandths
    qint64 lastStockCardLine = 0;
    // Whether on-hand is compared with the stock card's lines since.
    bool compareOnHand = true;
};

Baseline takeBaseline(db::Connection &c, bool compareOnHand = true);

// What stands charged on an account, in ten-thousandths: every standing line
// of its bills (exams, and doctors' fees while they stand by the fee rule) and
// its supplies' issues on the stock card less returns. A charge window's save adds the total it showed to it.
qint64 billedUnits(db::Connection &c, const QString &idNum);

// Every disagreement in the database, rule by rule. With a baseline, what is
// owed is compared only on the accounts that changed since it, and the stock
// on hand of every item is compared with its stock-card lines since it.
QList<Finding> check(db::Connection &c, const Baseline *since = nullptr);

// The balance the department ledgers of the account close on, summed over
// the sections it has requests or lines in and over the other codes its lines
// were charged under (the doctors' fees are an account of their own).
qint64 ledgersBalance(db::Connection &c, const QString &idNum);

// The findings, one a line.
QString describe(const QList<Finding> &findings);

// For a test: success when the check finds nothing, else every finding.
::testing::AssertionResult booksBalance(db::Connection &c);
// The same from a baseline, which then moves on to the present.
::testing::AssertionResult booksBalance(db::Connection &c, Baseline &since);

} // namespace accountcheck
