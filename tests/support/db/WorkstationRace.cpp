// Two workstations at work at once (see WorkstationRace.h).
#include "WorkstationRace.h"

#include <exception>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
    std::vector<std::string> failures(static_cast<std::size_t>(workstations));
    // Opening a connection takes longer than a round: the rounds start together,
    // so that the workstations' steps overlap from the first one.
    std::latch open(workstations);
    const auto work = [&](int workstation) {
        std::unique_ptr<db::Connection> c;
        try {
            c = db::Connection::open(location);
        } catch (const std::exception &e) {
            failures[std::size_t(workstation)] = e.what();
        }
        open.arrive_and_wait();
        if (!c) {
            return;
        }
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

} // namespace testsupport
