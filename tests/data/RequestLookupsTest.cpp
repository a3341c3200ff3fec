// Look-ups over the department's requests and charges: a charge already made,
// the pending ward-request poll, a patient's pending work, file numbers.
#include "data/RequestLookups.h"

#include "database/demo/RowInsert.h"
#include "platform/base/ProgramValues.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;

namespace {

class RequestLookupsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The reset goes ahead of gRevenueID below, which makes XR the current section for each
        // test.
        ris::resetProgramValues();
        setAppDb(&db());
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        gRevenueID = u"XR"_s;
    }
    void TearDown() override
    {
        // The global connection is cleared first so that it can't point at the fixture's database
        // after the base class has taken it down.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // Adds an XR charge dated 8 March 2026, 14:05, to the table named by the caller. A status that
    // is left out is passed as null, which stands for a charge that isn't cancelled.
    void charge(const QString &table,
                const QString &idNum,
                const QString &item,
                const QVariant &amount,
                const QVariant &status = {})
    {
        database::insertRow(db(),
                            table,
                            {{u"IdNum"_s, idNum},
                             {u"RevenueID"_s, u"XR"_s},
                             {u"ItemID"_s, item},
                             {u"Amount"_s, amount},
                             {u"TransDate"_s, QDateTime(QDate(2026, 3, 8), QTime(14, 5))},
                             {u"RecordStatus"_s, status}});
    }
    // Every row gets the request number W1, the item XR001 and the same time; the tests tell rows
    // apart by patient, section and status. A null status means the request is still pending.
    void wardRequest(const QString &idNum, const QString &revenueId, const QVariant &status)
    {
        database::insertRow(db(),
                            u"station.tbNurseCommunicationFile"_s,
                            {{u"RequestNum"_s, u"W1"_s},
                             {u"IDNum"_s, idNum},
                             {u"RevenueID"_s, revenueId},
                             {u"ItemID"_s, u"XR001"_s},
                             {u"RequestDate"_s, QDateTime(QDate(2026, 3, 9), QTime(7, 0))},
                             {u"RecordStatus"_s, status}});
    }
    forms::test::PromptScript prompts;
};

TEST_P(RequestLookupsTest, ChargeAlreadyMadeIsToldNeverRefused)
{
    charge(u"billing.tbBillDailyBill"_s, u"2603001"_s, u"XR001"_s, u"450"_s);
    // Each of these three rows fails one condition: an amount of 0, no amount at all, and a status
    // of C on an amount of 300.
    charge(u"billing.tbBillOPDailyOut"_s, u"2603001B"_s, u"XR002"_s, u"0"_s);
    charge(u"billing.tbBillOPDailyOut"_s, u"2603001B"_s, u"XR003"_s, QVariant());
    charge(u"billing.tbBillOPDailyOut"_s, u"2603001B"_s, u"XR004"_s, u"300"_s, u"C"_s);
    // Scripted before the call that raises the box. The stored 14:05 is told as 02:05 PM, and the
    // item code and the name passed in are both part of the text.
    prompts.expect(u"Patient was already charged with (XR001) CHEST PA at 03/08/2026 02:05 PM"_s);
    StoredProcs::CheckCurrentCharges(u"2603001"_s, u"XR"_s, u"XR001"_s, u"CHEST PA"_s);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().title, u"WARNING!"_s);
    // No box: an amount of 0 or none, a cancelled charge, another section, no charge.
    StoredProcs::CheckCurrentCharges(u"2603001B"_s, u"XR"_s, u"XR002"_s, u"SKULL"_s);
    StoredProcs::CheckCurrentCharges(u"2603001B"_s, u"XR"_s, u"XR003"_s, u"ABDOMEN"_s);
    StoredProcs::CheckCurrentCharges(u"2603001B"_s, u"XR"_s, u"XR004"_s, u"CANCELLED"_s);
    StoredProcs::CheckCurrentCharges(u"2603001"_s, u"CT"_s, u"XR001"_s, u"CHEST PA"_s);
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_P(RequestLookupsTest, PendingWardRequestPollAndPatientWork)
{
    wardRequest(u"2603001"_s, u"XR"_s, QVariant());
    wardRequest(u"2603002"_s, u"CT"_s, QVariant());
    wardRequest(u"2603003"_s, u"XR"_s, u"R"_s);

    PollQuery poll = StoredProcs::GetPendingRequestsSQL();
    EXPECT_TRUE(poll.procedure);
    // Only patient 2603001 counts: 2603002 belongs to CT and 2603003 has the status R.
    EXPECT_EQ(poll.run(db()).size(), 1);
    gUnifiedSections = true;
    // The query is asked for again because the flag decides which one is built. With all sections,
    // 2603002 joins 2603001, hence 2 rows; the request with status R is still left out.
    poll = StoredProcs::GetPendingRequestsSQL();
    EXPECT_EQ(poll.text, u"RADIOLOGY..spRadio_CheckPending_AllSecs"_s);
    EXPECT_TRUE(poll.args.isEmpty());
    EXPECT_EQ(poll.run(db()).size(), 2);

    EXPECT_TRUE(ModFunc::HasPendingRequest(u"2603001"_s));
    // The current section still decides here, although gUnifiedSections is on.
    EXPECT_FALSE(ModFunc::HasPendingRequest(u"2603002"_s)); // pending in CT only
    EXPECT_FALSE(ModFunc::HasPendingRequest(u"2603003"_s)); // taken over
    // A request taken in the section without a result yet is pending work too;
    // a cancelled one is not.
    database::insertRow(db(),
                        u"radiology.tbXRRequest"_s,
                        {{u"RequestNum"_s, u"XR-1"_s},
                         {u"RevenueID"_s, u"XR"_s},
                         {u"IdNum"_s, u"2603003"_s},
                         {u"Status"_s, u"X"_s}});
    database::insertRow(db(),
                        u"radiology.tbXRRequest"_s,
                        {{u"RequestNum"_s, u"XR-2"_s},
                         {u"RevenueID"_s, u"XR"_s},
                         {u"IdNum"_s, u"2603004"_s},
                         {u"Status"_s, u"X"_s},
                         {u"swfin"_s, u"C"_s}});
    // The ward request with status R gave false for this patient above; the row XR-1 alone turns
    // the answer to true.
    EXPECT_TRUE(ModFunc::HasPendingRequest(u"2603003"_s));
    EXPECT_FALSE(ModFunc::HasPendingRequest(u"2603004"_s));
}

TEST_P(RequestLookupsTest, FileNumberOfTheCurrentSection)
{
    for (const auto &[section, fileNum] :
         {std::pair{u"XR"_s, u"X-0012"_s}, std::pair{u"CT"_s, u"C-7"_s}}) {
        // H1 gets one number per section, so the look-up has to match the section as well as the
        // hospital number.
        database::insertRow(
            db(),
            u"radiology.tbRadioFileNumbers"_s,
            {{u"RevenueID"_s, section}, {u"HospNum"_s, u"H1"_s}, {u"FileNum"_s, fileNum}});
    }
    EXPECT_EQ(ModFunc::GetFileNum(u"H1"_s), u"X-0012"_s);
    EXPECT_EQ(ModFunc::GetFileNum(u"H2"_s), QString());
    // The same patient now gets the CT number, because the look-up follows the section that is
    // current at the call.
    gRevenueID = u"CT"_s;
    EXPECT_EQ(ModFunc::GetFileNum(u"H1"_s), u"C-7"_s);
}

RIS_INSTANTIATE_DB_TEST(RequestLookupsTest);

} // namespace
