// Two workstations at work on one database at the same moment, for the tests
// that show a counter, a balance or a log is taken and written in turn.
#pragma once

#include "platform/db/Connection.h"

#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Opens a connection of its own for each of two threads on location (a
// sharedLocation()), lets both start together once both are open, and runs
// step(connection, workstation, round) rounds times in each, workstation being
// 0 or 1. A step that must be one save opens its transaction itself. Fails,
// with what each workstation's failure said, when any open or step threw.
::testing::AssertionResult
raceTwoWorkstations(const QString &location,
                    int rounds,
                    const std::function<void(db::Connection &c, int workstation, int round)> &step);

// The same with `workstations` threads, each on a connection of its own.
::testing::AssertionResult
raceWorkstations(const QString &location,
                 int workstations,
                 int rounds,
                 const std::function<void(db::Connection &c, int workstation, int round)> &step);

// One workstation saves a record while another holds its own save of that
// record open. `holder` runs inside a transaction on a connection of its own
// that is left open; `waiter` then runs in a thread on a connection of its own.
// Once the waiter waits for the holder's lock (PostgreSQL; SQLite makes a save
// wait for the writers' lock at its start, which cannot be watched, so there
// after a moment) the holder commits and the waiter finishes. Fails with what
// either threw; the waiter catches the refusals it expects itself.
::testing::AssertionResult
saveWhileAnotherHolds(const QString &location,
                      const std::function<void(db::Connection &c)> &holder,
                      const std::function<void(db::Connection &c)> &waiter);

} // namespace testsupport
