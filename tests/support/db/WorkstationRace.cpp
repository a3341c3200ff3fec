// Two workstations at work at once (see WorkstationRace.h).
#include "WorkstationRace.h"

#include <exception>
#include <latch>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

::testing::AssertionResult
raceTwoWorkstations(const QString &location,
                    int rounds,
                    const std::function<void(db::Connection &c, int workstation, int round)> &step)
{
    std::string failures[2];
    // Opening a connection takes longer than a round: the rounds start together,
    // so that the two workstations' steps overlap from the first one.
    std::latch open(2);
    const auto work = [&](int workstation) {
        std::unique_ptr<db::Connection> c;
        try {
            c = db::Connection::open(location);
        } catch (const std::exception &e) {
            failures[workstation] = e.what();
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
            failures[workstation] = e.what();
        }
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();
    if (failures[0].empty() && failures[1].empty()) {
        return ::testing::AssertionSuccess();
    }
    auto result = ::testing::AssertionFailure();
    for (int workstation = 0; workstation < 2; ++workstation) {
        if (!failures[workstation].empty()) {
            result << "workstation " << workstation << " failed: " << failures[workstation] << '\n';
        }
    }
    return result;
}

} // namespace testsupport
