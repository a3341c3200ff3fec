// The account check: whether the department's books agree with themselves.
// Given a database, it reports every disagreement between what the charge
// windows posted and what the documents that read it show, each naming its
// rule, the visit or admission, the slip, the line and both figures:
//
// R1 one line, one record: every standing charge on a bill has the request
//    row that slips, credit memos, ledgers and fee lists read, and every
//    standing request row with an amount has its bill or stock-card line;
//    none is counted twice.
// R2 what is owed: for each visit and admission and section, charges less
//    what settles them is the same figure by the money rule (settled lines),
//    on the prepared ledger and on the statement of account.
// R3 stock: an item's on-hand is its opening figure moved by its stock card;
//    no issue without the charge or film count that caused it.
// R4 funds: a fund's used amount is the sum of its standing postings, and
//    each posting belongs to one standing line.
// R5 discounts: a slip's discount shares never exceed the slip's discount.
// R6 reports: income plus cancellations is what was posted; every earning
//    line is credited to one referring doctor or to none; the fee documents
//    count the same fees.
// R7 numbers: no slip or assessment number covers two patients.
//
// A test that charges, settles or reverses ends with EXPECT_TRUE(booksBalance(db())).
#pragma once

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace db {
class Connection;
}

namespace accountcheck {

struct Finding
{
    QString rule;    // "R1" .. "R7"
    QString account; // the visit or admission (or the item, fund or doctor)
    QString slip;    // the charge slip or assessment number, when one is concerned
    QString line;    // the request number or item of the line, when one is concerned
    QString what;    // what disagrees, in words
    QString expected;
    QString found;

    QString toText() const;
};

// Every disagreement in the database, rule by rule.
QList<Finding> check(db::Connection &c);

// The findings, one a line.
QString describe(const QList<Finding> &findings);

// For a test: success when the check finds nothing, else every finding.
::testing::AssertionResult booksBalance(db::Connection &c);

} // namespace accountcheck
