// Two workstations send for payment at once: each send takes its assessment
// number and writes its line in one transaction, and no number is given twice.
#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "support/TestDatabase.h"

#include <QSet>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

class AssessmentNumberRaceTest : public testsupport::DbTest
{
};

TEST_P(AssessmentNumberRaceTest, TwoWorkstationsNeverShareANumber)
{
    const QString location = sharedLocation();
    constexpr int kSends = 15;
    QStringList taken[2];
    QString failures[2];
    const auto work = [&](int which) {
        try {
            auto c = db::Connection::open(location);
            for (int i = 0; i < kSends; ++i) {
                db::Transaction send(*c);
                OutPatientStatements::AssessmentLine line;
                line.gtype = u"1"_s;
                line.patientName = u"Reyes, Maria "_s;
                line.serverDate = c->serverDateTime();
                line.department = u"XR"_s;
                line.code = u"XR001"_s;
                line.quantity = u"1"_s;
                line.amount = 450;
                line.revenueID = u"XR"_s;
                line.assessmentNum = database::takeAssessmentNumber(*c, u"XR"_s);
                OutPatientStatements::run(*c, OutPatientStatements::assessmentEntry(line));
                send.commit();
                taken[which] << line.assessmentNum;
            }
        } catch (const std::exception &e) {
            failures[which] = QString::fromUtf8(e.what());
        }
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();
    EXPECT_TRUE(failures[0].isEmpty()) << failures[0].toStdString();
    EXPECT_TRUE(failures[1].isEmpty()) << failures[1].toStdString();
    const QStringList all = taken[0] + taken[1];
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * kSends);
    auto check = db::Connection::open(location);
    EXPECT_EQ(check->scalar(u"SELECT COUNT(DISTINCT RefNum) FROM billing.tbCashAssessment"_s).toInt(),
              2 * kSends);
}

RIS_INSTANTIATE_DB_TEST(AssessmentNumberRaceTest);

} // namespace
