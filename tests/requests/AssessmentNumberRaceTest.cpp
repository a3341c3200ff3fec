// Two workstations send for payment at once: each send takes its assessment
// number and writes its line in one transaction, and no number is given twice;
// through the charge windows' one writer, each ward request is marked with its
// own send's number.
#include "database/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "requests/cash/CashAssessmentWriter.h"
#include "requests/outpatient/OutPatientStatements.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/TestDatabase.h"
#include "support/db/WorkstationRace.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Races two database connections through the taking of assessment numbers and then checks that no
// number was lost or given twice. Each test takes one shared location, lets raceTwoWorkstations
// call its lambda kSends times per workstation, and collects the numbers in taken[which]. The
// first test takes the number and writes the line itself, while the other two go through
// CashAssessmentWriter. Rows and globals the sends depend on are put in place before the race, and
// the results are read afterwards on a newly opened connection.
class AssessmentNumberRaceTest : public testsupport::DbTest
{
};

TEST_P(AssessmentNumberRaceTest, TwoWorkstationsNeverShareANumber)
{
    const QString location = sharedLocation();
    constexpr int kSends = 15;
    // One list per workstation: a callback appends only to taken[which], so the two sides never
    // write to the same list.
    QStringList taken[2];
    ASSERT_TRUE(
        testsupport::raceTwoWorkstations(location, kSends, [&](db::Connection &c, int which, int) {
            // The transaction must open before the number is taken and commit after the line is
            // written. Otherwise a failure between the two could leave a number used up with no
            // line to show for it.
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
            // Noted only after the commit, so the list holds no number whose line was rolled back.
            taken[which] << line.assessmentNum;
        }));
    const QStringList all = taken[0] + taken[1];
    // The set drops duplicates, so one shared number or one missing send gives fewer than the
    // expected 2 * 15 = 30.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * kSends);
    auto check = db::Connection::open(location);
    // The same count taken from the stored lines. The query has no filter, so it relies on the
    // table holding no other assessments.
    EXPECT_EQ(
        check->scalar(u"SELECT COUNT(DISTINCT RefNum) FROM billing.tbCashAssessment"_s).toInt(),
        2 * kSends);
}

TEST_P(AssessmentNumberRaceTest, TwoWorkstationsSendingWardRequestsGetTheirOwnNumbers)
{
    const QString location = sharedLocation();
    constexpr int kSends = 10;
    // Set before the race and not written inside it, so both workstations send under the same
    // values.
    gRevenueID = u"XR"_s;
    gGtype = u"1"_s;
    gSectionForm = u"XRAY"_s;
    gEmployeeCode = u"1001"_s;
    // Gives each send a ward request of its own: workstation 1 in round 3 sends W1-3.
    const auto wardRequest = [](int which, int round) { return u"W%1-%2"_s.arg(which).arg(round); };
    {
        auto setUp = db::Connection::open(location);
        for (int which = 0; which < 2; ++which) {
            for (int round = 0; round < kSends; ++round) {
                for (const QString &table :
                     {u"station.tbNurseCommunicationFile"_s, u"station.tbNurseLogBook"_s}) {
                    // The insert names no RecordStatus; the 'R' looked for at the end is to come
                    // from the send.
                    setUp->execute(u"INSERT INTO "_s + table
                                       + u" (RequestNum, IDNum, HospNum, ItemID)"
                                         u" VALUES (?, ?, '100001', 'XR001')"_s,
                                   {wardRequest(which, round), u"260300000%1"_s.arg(which)});
                }
            }
        }
    }
    QStringList taken[2];
    ASSERT_TRUE(testsupport::raceTwoWorkstations(
        location, kSends, [&](db::Connection &c, int which, int round) {
            cash::AssessmentRequest request;
            request.patientName = u"Dela Cruz, Juan "_s;
            // Both workstations share the hospital number, so only this tells their lines apart:
            // 2603000000 for the first, 2603000001 for the second.
            request.idNum = u"260300000%1"_s.arg(which);
            request.hospNum = u"100001"_s;
            request.doctorCode = u"D2001"_s;
            request.wardRequestNum = wardRequest(which, round);
            cash::AssessmentItem item;
            item.department = u"XR"_s;
            item.code = u"XR001"_s;
            item.quantity = u"1"_s;
            item.amount = 450;
            taken[which] << cash::CashAssessmentWriter(c).write(request, {item});
        }));
    const QStringList all = taken[0] + taken[1];
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * kSends);
    auto check = db::Connection::open(location);
    for (int which = 0; which < 2; ++which) {
        for (int round = 0; round < kSends; ++round) {
            SCOPED_TRACE(wardRequest(which, round).toStdString());
            // Position in the list stands for the round, which holds because each send appends
            // exactly one number. A missing entry reads as an empty string and fails the counts
            // below instead of going out of range.
            const QString number = taken[which].value(round);
            for (const QString &table :
                 {u"station.tbNurseCommunicationFile"_s, u"station.tbNurseLogBook"_s}) {
                // The row is looked up by the assessment number, not by W0-0 and the like: the
                // send is expected to replace the ward's RequestNum as well as set the mark.
                // Exactly one row must carry it in each table.
                EXPECT_EQ(check
                              ->scalar(u"SELECT COUNT(*) FROM "_s + table
                                           + u" WHERE RequestNum = ? AND RecordStatus = 'R'"_s,
                                       {number})
                              .toInt(),
                          1)
                    << table.toStdString();
            }
            // Matching IDNum as well proves that the number went to the workstation that was told
            // it, not merely that it exists.
            EXPECT_EQ(check
                          ->scalar(u"SELECT COUNT(*) FROM billing.tbCashAssessment"
                                   u" WHERE RefNum = ? AND IDNum = ?"_s,
                                   {number, u"260300000%1"_s.arg(which)})
                          .toInt(),
                      1);
        }
    }
}

// At the site that numbers assessments by charge slip, two workstations
// taking the section's out-patient slip counter through the writer get the
// counter's values one each, and the counter ends past all of them.
TEST_P(AssessmentNumberRaceTest, TwoWorkstationsShareNoSlipCounterValue)
{
    const QString location = sharedLocation();
    constexpr int kSends = 12;
    gRevenueID = u"XR"_s;
    gGtype = u"1"_s;
    gSectionForm = u"XRAY"_s;
    gEmployeeCode = u"1001"_s;
    {
        auto setUp = db::Connection::open(location);
        // The two counters start far apart, so a number drawn from IPDSlip instead of OPDSlip
        // would not fit the expected range.
        setUp->execute(u"INSERT INTO clinical_area.tbchargeslipsetup (Revenueid, IPDSlip, OPDSlip)"
                       u" VALUES ('XR', '1', '500')"_s);
    }
    QStringList taken[2];
    ASSERT_TRUE(
        testsupport::raceTwoWorkstations(location, kSends, [&](db::Connection &c, int which, int) {
            cash::AssessmentRequest request;
            request.patientName = u"Reyes, Maria "_s;
            request.hospNum = u"100001"_s;
            request.doctorCode = u"0"_s;
            request.counter = cash::AssessmentRequest::Counter::OutPatientSlip;
            cash::AssessmentItem item;
            item.department = u"XR"_s;
            item.code = u"XR001"_s;
            item.quantity = u"1"_s;
            item.amount = 450;
            taken[which] << cash::CashAssessmentWriter(c).write(request, {item});
        }));
    QStringList all = taken[0] + taken[1];
    all.sort();
    QStringList expected;
    // Twenty-four sends from 500 must give XR500 to XR523. Comparing whole lists catches a gap or
    // a repeat, which a count of distinct numbers could miss in part.
    for (int n = 500; n < 500 + 2 * kSends; ++n) {
        expected << u"XR"_s + QString::number(n);
    }
    // Which workstation gets which value depends on the race, so both lists are put in the same
    // text order before they are compared.
    expected.sort();
    EXPECT_EQ(all, expected);
    auto check = db::Connection::open(location);
    // The counter holds the next value to give, so after XR523 it must read 524.
    EXPECT_EQ(
        check->scalar(u"SELECT OPDSlip FROM clinical_area.tbchargeslipsetup"_s).toText().trimmed(),
        QString::number(500 + 2 * kSends));
}

// GoogleTest runs a TEST_P body only for an instantiated suite, so the three tests above depend on
// this line.
RIS_INSTANTIATE_DB_TEST(AssessmentNumberRaceTest);

} // namespace
