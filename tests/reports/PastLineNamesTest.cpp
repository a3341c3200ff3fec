// The name a past line prints under on the money, fee and census reports and
// the patient's ledger: the one it was charged under, kept by its request,
// after the exam was renamed in the price list and the exam master or dropped
// from the price list.
#include "database/ExamMasters.h"
#include "platform/db/Connection.h"
#include "reports/ReportCatalogue.h"
#include "support/ReportTemplateTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reports::Value;
using testsupport::SlotValues;

namespace {

class PastLineNamesTest : public testsupport::ReportTemplateTest
{
protected:
    void SetUp() override
    {
        ReportTemplateTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The receipt's X-ray exam was served: its request was charged on the
        // walk-in's visit under the receipt, as the out-patient bill says.
        const testsupport::ReportPatient &walkIn = data().patients()[4];
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
                     u" HospNum, IdNum, LastName, FirstName, ItemID, Description, LineDepartment,"
                     u" Quantity, Amount, RefNum, TransDate, UserID, Status)"
                     u" VALUES ('XR0013', 'XR', 'O', ?, ?, 'REYES', 'ANA', 'XR01', 'CHEST PA',"
                     u" 'XR', 1, 500, ?, ?, 'CLERK1', 'X')"_s,
                     {walkIn.hospNum,
                      walkIn.visit,
                      data().money().servedSlip,
                      data().money().assessments[0].when.addSecs(1800)});
        // Renamed in the price list and in the master since they were charged.
        rename(u"XR"_s, u"XR01"_s, u"THORAX PA VIEW"_s, true);
        rename(u"XR"_s, u"XR02"_s, u"CRANIUM TWO VIEWS"_s, true);
        rename(u"CT"_s, u"CT02"_s, u"THORAX CT"_s, true);
        // Dropped from the price list: one renamed in the master, one in no
        // master at all.
        rename(u"R1"_s, u"RO01"_s, u"LINEAR ACCELERATOR SESSION"_s, false);
        db().execute(u"DELETE FROM radiology.tbBillExamListing WHERE RevenueID = 'R1'"
                     u" AND ItemID IN ('RO01', 'RO03')"_s);
    }

    void rename(const QString &revenueId, const QString &itemId, const QString &name, bool priced)
    {
        if (priced) {
            db().execute(u"DELETE FROM radiology.tbBillExamListing WHERE RevenueID = ?"
                         u" AND ItemID = ?"_s,
                         {revenueId, itemId});
            db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID,"
                         u" Description, RateA) VALUES (?, ?, ?, 999)"_s,
                         {revenueId, itemId, name});
        }
        const database::ExamMaster master = database::examMasterOf(revenueId);
        db().execute(u"DELETE FROM "_s + master.table + u" WHERE "_s + master.keyColumn + u" = ?"_s,
                     {itemId});
        if (master.keyedBySection) {
            db().execute(u"INSERT INTO "_s + master.table + u" ("_s + master.keyColumn
                             + u", OtherSectionID, Description) VALUES (?, ?, ?)"_s,
                         {itemId, revenueId, name});
        } else {
            db().execute(u"INSERT INTO "_s + master.table + u" ("_s + master.keyColumn
                             + u", Description) VALUES (?, ?)"_s,
                         {itemId, name});
        }
    }
};

TEST_P(PastLineNamesTest, EachLinePrintsTheNameItWasChargedUnder)
{
    // A word of each new name, which a narrow column may break after.
    const QStringList renamed = {u"THORAX"_s, u"CRANIUM"_s, u"LINEAR"_s};
    struct Case
    {
        const char *code;
        QString section;
        QStringList charged;
    };
    const Case cases[] = {
        // The money reports: each income line, the income per exam, the
        // out-patients' charges (the served receipt's line among them) and
        // the reversed lines.
        {"AUDIT", u"XR"_s, {u"CHEST PA"_s, u"SKULL AP/LAT"_s, u"ABDOMEN SUPINE"_s}},
        {"INCOME_NEW", u"XR"_s, {u"CHEST PA"_s, u"SKULL AP/LAT"_s, u"ABDOMEN SUPINE"_s}},
        {"INCOME_NEW", u"CT"_s, {u"CT BRAIN PLAIN"_s, u"CT CHEST"_s}},
        {"INCOME_NEW", u"R1"_s, {u"LINAC DAILY TREATMENT"_s, u"IMRT THERMOPLASTIC MASK"_s}},
        {"DAILYSUMMARY_OPD", u"XR"_s, {u"CHEST PA"_s}},
        {"ADJUSTMENT", QString(), {u"ABDOMEN SUPINE"_s, u"LINAC DAILY TREATMENT"_s}},
        // The readers' fees and the census.
        {"PF_REPORT", u"XR"_s, {u"CHEST PA"_s, u"SKULL AP/LAT"_s}},
        {"PF_REPORT", u"CT"_s, {u"CT CHEST"_s}},
        {"CENSUS", u"XR"_s, {u"CHEST PA"_s, u"SKULL AP/LAT"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + ' ' + c.section.toStdString());
        SlotValues values = testsupport::rangeSlots(c.section);
        values[Value::Title] = u" Report"_s;
        const QString text = print(QString::fromLatin1(c.code), values);
        for (const QString &name : c.charged) {
            EXPECT_TRUE(text.contains(name)) << name.toStdString() << " in\n" << text.toStdString();
        }
        for (const QString &name : renamed) {
            EXPECT_FALSE(text.contains(name)) << name.toStdString() << " in\n"
                                              << text.toStdString();
        }
    }
    // The in-patient's ledger: the renamed exam, the one renamed in the master
    // and the one in no list any more, each by the name it was charged under.
    const testsupport::ReportPatient &inPatient = data().patients()[5];
    ASSERT_EQ(inPatient.patientType(), u"I"_s);
    testsupport::expectPrinted(testsupport::printTemplate(u"PatientLedger.rpt"_s,
                                                          {u"I"_s,
                                                           inPatient.visit,
                                                           u"Test Hospital"_s,
                                                           u"1 Test Street"_s,
                                                           QString(),
                                                           u"LIM, CARLOS"_s,
                                                           QString(),
                                                           QString(),
                                                           inPatient.company,
                                                           QString(),
                                                           inPatient.hospNum,
                                                           QString(),
                                                           QString(),
                                                           inPatient.room},
                                                          reports::Runner::P,
                                                          pdf()),
                               {u"PATIENT LEDGER"_s,
                                u"IMRT THERMOPLASTIC MASK"_s,
                                u"LINAC DAILY TREATMENT"_s,
                                u"SKULL AP/LAT"_s},
                               renamed);
    // Its section ledgers, as the ledger procedure prepares them.
    const struct
    {
        QString section;
        QStringList charged;
    } ledgers[]
        = {{u"XR"_s, {u"SKULL AP/LAT"_s}}, {u"R1"_s, {u"IMRT THERMOPLASTIC"_s, u"LINAC DAILY"_s}}};
    for (const auto &ledger : ledgers) {
        SCOPED_TRACE(ledger.section.toStdString());
        db().call(u"RADIOLOGY..spRadio_Ledger"_s,
                  {u"I"_s, inPatient.visit, ledger.section, u"CLERK1"_s});
        testsupport::expectPrinted(
            testsupport::printTemplate(
                u"RadioLedger.rpt"_s, QVariantList(17, QString()), reports::Runner::P, pdf()),
            ledger.charged,
            renamed);
    }
}

// One chest X-ray was charged under the exam's older name: the income per
// exam gives the exam a row under each name it was charged under, with the
// count of each.
TEST_P(PastLineNamesTest, AnExamChargedUnderTwoNamesHasAnIncomeRowForEach)
{
    db().execute(u"UPDATE radiology.tbXRRequest SET Description = 'PA CHEST FILM'"
                 u" WHERE RequestNum = 'XR0001'"_s);
    const QString text = print(u"INCOME_NEW"_s, testsupport::rangeSlots(u"XR"_s));
    EXPECT_TRUE(text.contains(u"XR01 PA CHEST FILM 1 500.00"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"XR01 CHEST PA"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"THORAX"_s)) << text.toStdString();
}

} // namespace

RIS_INSTANTIATE_DB_TEST(PastLineNamesTest);
