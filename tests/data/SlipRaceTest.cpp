// Eight workstations in separate processes taking charge-slip numbers at once
// get distinct, consecutive numbers, and every save's lines are whole.
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"

#include <QProcess>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Sets up one counter and a lines table, runs several copies of a worker program against the same
// database, then checks the numbers they print against the stored counter and rows. The test
// reaches the workers only through command line, standard output and exit code, so counter and
// table must exist before the first start.
QString workerPath()
{
    return QString::fromUtf8(SLIP_WORKER_PATH);
}

class SlipRaceTest : public testsupport::DbTest
{
};

TEST_P(SlipRaceTest, EightProcessesTakeDistinctConsecutiveNumbers)
{
    const QString location = sharedLocation();
    {
        auto c = db::Connection::open(location);
        c->execute(u"INSERT INTO radiology.tbCTOpd (CSlip) VALUES ('1000')"_s);
        c->execute(u"CREATE TABLE billing.tbRaceLines (slip INTEGER, line INTEGER,"
                   u" amount NUMERIC(19,4))"_s);
    }
    constexpr int kProcesses = 8;
    constexpr int kEach = 25;
    constexpr int kLines = 10;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kProcesses; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->start(workerPath(),
                              {location, QString::number(kEach), QString::number(kLines)});
    }
    std::vector<qint64> numbers;
    for (auto &w : workers) {
        ASSERT_TRUE(w->waitForFinished(-1));
        ASSERT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
        const auto taken = w->readAllStandardOutput().split('\n');
        // Output ending in a newline splits into a last empty piece, which toLongLong would turn
        // into 0.
        for (const QByteArray &n : taken) {
            if (!n.isEmpty()) {
                numbers.push_back(n.toLongLong());
            }
        }
    }
    std::sort(numbers.begin(), numbers.end());
    ASSERT_EQ(numbers.size(), std::size_t(kProcesses * kEach));
    // Sorted, the 200 numbers must run from 1000 to 1199: a duplicate or a gap puts some entry off
    // 1000 + i.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        ASSERT_EQ(numbers[i], 1000 + qint64(i));
    }
    auto c = db::Connection::open(location);
    // The counter holds the next free number, so 200 takes from 1000 leave 1200.
    EXPECT_EQ(c->scalar(u"SELECT CSlip FROM radiology.tbCTOpd"_s).toText(),
              QString::number(1000 + kProcesses * kEach));
    EXPECT_EQ(c->scalar(u"SELECT COUNT(*) FROM billing.tbRaceLines"_s).toInt(),
              kProcesses * kEach * kLines);
}

RIS_INSTANTIATE_DB_TEST(SlipRaceTest);

} // namespace
