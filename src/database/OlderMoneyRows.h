// The money rows an earlier version wrote before the journal: the upgrade
// writes their journal entries once, by today's rules, and where the rows
// leave a choice open it decides as a clerk would and keeps one plain line
// per decision (billing.tbMoneyDecision), which the database check lists.
#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace database {

// Writes the journal of every bill line and manual bill that has none, inside
// the caller's transaction:
// - a doctor's fee that names no exam is the fee of the first standing exam
//   line of its slip (the row is given that exam's request); with none
//   standing on the slip, the fee falls;
// - a manual bill that names no fee line pays its doctor's fee on the account
//   charged when the bill was (else the doctor's oldest fee it does not cover
//   yet; the row is given that line); with no fee of its doctor it is a
//   payment on the account;
// - each line is charged on its slip; each receipt line the cashier took (a
//   back-log receipt's too) pays the line of its item on its slip that no
//   receipt line pays yet, for what was taken on it; a line a back-log
//   stamped with a receipt that took nothing for it stays owed;
// - a cancelled or credited line falls, and a fee whose
//   exam fell falls with it: what was paid on a line that fell stays on the
//   account as credit.
// Each choice above is recorded as a decision; the journal is then no longer
// owed. Throws db::Error.
void journalOlderRows(db::Connection &c);

// Whether the journal of older rows is still owed (the upgrade's step that
// records the decisions applied, its rows not yet journaled).
bool olderMoneyRowsPending(db::Connection &c);

// The decisions recorded, oldest first, one line each ("visit 26030003B: ...");
// none when the database has no record of them.
QStringList olderRowDecisions(db::Connection &c);

} // namespace database
