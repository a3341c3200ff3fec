// Two workstations send for payment at once: each send takes its assessment
// number and writes its line in one transaction, and no number is given twice.
#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <QSet>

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
    ASSERT_TRUE(
        testsupport::raceTwoWorkstations(location, kSends, [&](db::Connection &c, int which, int) {
            db::Transaction send(c);
            OutPatientStatements::AssessmentLine line;
            line.gtype = u"1"_s;
            line.patientName = u"Reyes, Maria "_s;
            line.serverDate = c.serverDateTime();
            line.department = u"XR"_s;
            line.code = u"XR001"_s;
            line.quantity = u"1"_s;
            line.amount = 450;
            line.revenueID = u"XR"_s;
            line.assessmentNum = database::takeAssessmentNumber(c, u"XR"_s);
            OutPatientStatements::run(c, OutPatientStatements::assessmentEntry(line));
            send.commit();
            taken[which] << line.assessmentNum;
        }));
    const QStringList all = taken[0] + taken[1];
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * kSends);
    auto check = db::Connection::open(location);
    EXPECT_EQ(
        check->scalar(u"SELECT COUNT(DISTINCT RefNum) FROM billing.tbCashAssessment"_s).toInt(),
        2 * kSends);
}

RIS_INSTANTIATE_DB_TEST(AssessmentNumberRaceTest);

} // namespace
