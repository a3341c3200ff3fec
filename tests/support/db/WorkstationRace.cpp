// Two workstations at work at once (see WorkstationRace.h).
#include "WorkstationRace.h"

#include "platform/db/Location.h"
#include "platform/db/WritersLine.h"

#include <QDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <exception>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace testsupport {

::testing::AssertionResult
raceTwoWorkstations(const QString &location,
                    int rounds,
                    const std::function<void(db::Connection &c, int workstation, int round)> &step)
{
    return raceWorkstations(location, 2, rounds, step);
}

::testing::AssertionResult
raceWorkstations(const QString &location,
                 int workstations,
                 int rounds,
                 const std::function<void(db::Connection &c, int workstation, int round)> &step)
{
    // One slot for each workstation, sized before a thread starts. Each thread writes only its own
    // slot and the slots are read after the joins, so no lock is needed.
    std::vector<std::string> failures(static_cast<std::size_t>(workstations));
    // Opening a connection takes longer than a round: the rounds start together,
    // so that the workstations' steps overlap from the first one.
    std::latch open(workstations);
    // The connection is a local of the thread's function, so it is opened, used and closed in the
    // thread that owns it.
    const auto work = [&](int workstation) {
        std::unique_ptr<db::Connection> c;
        try {
            c = db::Connection::open(location);
        } catch (const std::exception &e) {
            failures[std::size_t(workstation)] = e.what();
        }
        // A thread whose open failed must arrive here too: the latch counts all the workstations,
        // and the others would wait for ever for a missing one. That is why the exception is
        // caught above and the return comes only after this line.
        open.arrive_and_wait();
        if (!c) {
            return;
        }
        // A throw ends the remaining rounds of this workstation only. With 10 rounds and a throw
        // in round 3, rounds 4 to 9 are not run here, while the other threads go through all of
        // theirs.
        try {
            for (int round = 0; round < rounds; ++round) {
                step(*c, workstation, round);
            }
        } catch (const std::exception &e) {
            failures[std::size_t(workstation)] = e.what();
        }
    };
    std::vector<std::thread> threads;
    for (int workstation = 0; workstation < workstations; ++workstation) {
        threads.emplace_back(work, workstation);
    }
    for (std::thread &t : threads) {
        t.join();
    }
    // The message is gathered in a failure from the start, and it is returned only when some slot
    // held a text.
    auto result = ::testing::AssertionFailure();
    bool failed = false;
    for (int workstation = 0; workstation < workstations; ++workstation) {
        const std::string &failure = failures[std::size_t(workstation)];
        if (!failure.empty()) {
            failed = true;
            result << "workstation " << workstation << " failed: " << failure << '\n';
        }
    }
    return failed ? result : ::testing::AssertionSuccess();
}

::testing::AssertionResult
saveWhileAnotherHolds(const QString &location,
                      const std::function<void(db::Connection &c)> &holder,
                      const std::function<void(db::Connection &c)> &waiter)
{
    // Declared before the transaction so that it is destroyed after it, on the early return as
    // well.
    std::unique_ptr<db::Connection> held;
    std::unique_ptr<db::Transaction> open;
    try {
        held = db::Connection::open(location);
        open = std::make_unique<db::Transaction>(*held);
        // The holder's work is done before the waiter's thread exists, so the waiter cannot get in
        // first.
        holder(*held);
    } catch (const std::exception &e) {
        return ::testing::AssertionFailure() << "the holding save failed: " << e.what();
    }
    // A plain string will do, as it is read only after the join. The flag below is polled while
    // the thread runs, so it has to be atomic.
    std::string failure;
    std::atomic<bool> finished = false;
    std::thread other([&] {
        try {
            auto c = db::Connection::open(location);
            waiter(*c);
        } catch (const std::exception &e) {
            failure = e.what();
        }
        // Set after a throw too, so the polling below stops at once when the waiter ends without
        // having waited.
        finished = true;
    });
    // The waiter's session is the one of the database's sessions that waits
    // for a lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    if (held->engine() == db::Engine::Postgres) {
        // A third connection, since the holder's is inside its open transaction and the waiter's
        // belongs to the other thread. The query is limited to the current database so that
        // sessions in other databases of the server are not counted.
        auto watcher = db::Connection::open(location);
        while (!finished && std::chrono::steady_clock::now() < deadline
               && watcher
                          ->scalar(u"SELECT count(*) FROM pg_stat_activity"
                                   u" WHERE datname = current_database()"
                                   u" AND wait_event_type = 'Lock'"_s)
                          .toInt()
                      == 0) {
            QThread::msleep(10);
        }
    } else {
        // Each save takes the writers' lock through the line as it begins:
        // the waiter is waiting once it stands behind the holder.
        db::detail::WritersLine probe(
            QDir(db::Location::parse(location).folder).filePath(db::kMainFileName.toString()));
        // The holder alone makes 1 and polling goes on; the waiter behind it makes 2 and the loop
        // ends. Reaching the deadline is no failure in itself: the holder then commits all the
        // same.
        while (!finished && std::chrono::steady_clock::now() < deadline && probe.standing() < 2) {
            QThread::msleep(5);
        }
    }
    std::string holdFailure;
    try {
        // The commit must come before the join, because the waiter may need the holder's lock to
        // finish. A throw is kept rather than returned here: leaving with the thread unjoined
        // would terminate the process.
        open->commit();
    } catch (const std::exception &e) {
        holdFailure = e.what();
    }
    other.join();
    if (!holdFailure.empty() || !failure.empty()) {
        return ::testing::AssertionFailure()
               << "holder: " << holdFailure << "; waiter: " << failure;
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
