// What the request generator adds for the department's own reports: the films
// used on the request rows, the procedure times, the supplies' stock-card
// lines with their items, and the exams' turn-around targets.
#include "database/generate/RequestGenerator.h"
#include "platform/db/Connection.h"
#include "support/Fixture.h"
#include "support/StockCheck.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GeneratedDepartmentRecordsTest : public testsupport::DbTest
{
protected:
    int count(const QString &sql) { return db().scalar(sql).toInt(); }

    database::GenerateSummary generate()
    {
        database::GenerateOptions o;
        o.requests = 2000;
        o.days = 10;
        o.lastDay = QDate(2026, 3, 9);
        return database::generateRequests(db(), o);
    }
};

// Films and procedure times belong to done exams only, in the shares the
// generator promises; the procedure's end is the exam's end on the request.
TEST_P(GeneratedDepartmentRecordsTest, DoneExamsCarryFilmsAndMostAProcedureTime)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    const auto summary = generate();
    const QString doneExams = u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests"
                              u" WHERE Status IN ('Y', 'V') AND COALESCE(swfin, '') <> 'C'"_s;
    const int done = count(doneExams);
    ASSERT_GT(done, 1000);

    // Every done exam used one to three films of the first size, none of the
    // others any; about one in four used the second size as well.
    const QString requests = u"SELECT COUNT(*) FROM (SELECT Film1, Film2, Film3, Status, swfin"
                             u" FROM radiology.tbXRRequest UNION ALL SELECT Film1, Film2, Film3,"
                             u" Status, swfin FROM radiology.tbCTRequest) Q WHERE "_s;
    EXPECT_EQ(count(requests + u"Film1 IN (' 1', ' 2', ' 3')"_s), done);
    EXPECT_EQ(count(requests + u"Film1 IS NOT NULL OR Film2 IS NOT NULL OR Film3 IS NOT NULL"_s),
              done);
    const int second = count(requests + u"Film2 IN (' 1', ' 2')"_s);
    EXPECT_GT(second, done * 15 / 100);
    EXPECT_LT(second, done * 35 / 100);
    EXPECT_EQ(count(requests + u"Film2 IS NOT NULL AND Film1 IS NULL"_s), 0);

    // Procedure times: about nine done exams in ten, each under its section's
    // type, ending when the exam ended.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadioDateofProcedureDone"_s),
              summary.procedureTimes);
    EXPECT_GT(summary.procedureTimes, done * 82 / 100);
    EXPECT_LT(summary.procedureTimes, done * 97 / 100);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadioDateofProcedureDone P"
                    u" JOIN radiology.tbRadiologyRevenues S ON S.Gtype = P.DeptID"
                    u" JOIN radiology.tbRadiologyRequests A ON A.RequestNum = P.RequestNum"
                    u" AND A.RevenueID = S.RevenueID AND A.HospNum = P.HospNum"
                    u" AND A.ExamEnd = P.DateandTime AND P.StartDate < P.DateandTime"
                    u" AND A.Status IN ('Y', 'V') AND COALESCE(A.swfin, '') <> 'C'"_s),
              summary.procedureTimes);
}

// Each supply is charged by its issue on the stock card under its section and
// request, and a cancelled request's supply comes back; the items are in the
// stock master, two of them consigned.
TEST_P(GeneratedDepartmentRecordsTest, SuppliesGoOnTheStockCardAndCancelledOnesComeBack)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    const auto summary = generate();
    const int cancelledSupplies = count(u"SELECT COUNT(*) FROM inventory.tbInvStockCard S"
                                        u" JOIN radiology.tbRadiologyRequests A"
                                        u" ON A.RequestNum = S.RequestNum"
                                        u" AND A.RevenueID = S.RevenueID AND A.swfin = 'C'"
                                        u" WHERE S.EntryKind = 'I'"_s);
    ASSERT_GT(cancelledSupplies, 0);
    EXPECT_EQ(summary.stockCardLines, summary.supplies + cancelledSupplies);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM inventory.tbInvStockCard"_s), summary.stockCardLines);

    // Every issue is charged at its price under its request's slip and section.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM inventory.tbInvStockCard S"
                    u" JOIN radiology.tbRadiologyRequests A ON A.RequestNum = S.RequestNum"
                    u" AND A.RevenueID = S.RevenueID AND A.RefNum = S.RefNum"
                    u" AND A.IdNum = S.IDNum AND A.HospNum = S.HospNum"
                    u" WHERE S.EntryKind = 'I' AND S.Quantity = 1 AND S.Amount > 0"_s),
              summary.supplies);
    // A return for each cancelled one only, after its issue, so that what
    // stays issued is what the standing slips charge.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM inventory.tbInvStockCard R"
                    u" JOIN inventory.tbInvStockCard I ON I.RefNum = R.RefNum"
                    u" AND I.ItemID = R.ItemID AND I.EntryKind = 'I' AND I.TransDate < R.TransDate"
                    u" AND I.Quantity = -R.Quantity AND I.Amount = -R.Amount"
                    u" JOIN radiology.tbRadiologyRequests A ON A.RequestNum = R.RequestNum"
                    u" AND A.RevenueID = R.RevenueID AND A.swfin = 'C'"
                    u" WHERE R.EntryKind = 'R'"_s),
              cancelledSupplies);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM inventory.tbInvStockCard WHERE EntryKind = 'R'"_s),
              cancelledSupplies);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM inventory.tbInvStockCard S WHERE NOT EXISTS"
                    u" (SELECT 1 FROM inventory.tbInvMaster M WHERE M.ItemID = S.ItemID)"_s),
              0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbInvConsignList"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbInvCathLabConsignList"_s), 1);
}

// Every exam of a section has a target but the last two; a complicated case
// is given longer; a database's own targets and items stay as they are.
TEST_P(GeneratedDepartmentRecordsTest, ExamsHaveTargetsAndAnotherRunKeepsThem)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    db().execute(u"INSERT INTO radiology.tbBuildTAT (revenueid, itemid, OutHours, OutMinutes,"
                 u" Active) VALUES ('XR', 'XR03', 0, 45, '1')"_s);
    db().execute(
        u"INSERT INTO inventory.tbInvMaster (ItemID, ItemName) VALUES ('SUP001', 'OWN')"_s);
    const auto summary = generate();
    EXPECT_EQ(summary.targets, 2 * 18 - 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbBuildTAT"_s), 2 * 18);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbBuildTAT"
                    u" WHERE itemid LIKE '__19' OR itemid LIKE '__20'"_s),
              0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbBuildTAT WHERE UpdatedBy = '1001'"
                    u" AND InHours * 60 + InMinutes > OutHours * 60 + OutMinutes"
                    u" AND OutHours * 60 + OutMinutes BETWEEN 120 AND 360"_s),
              summary.targets);
    const int inactive = count(u"SELECT COUNT(*) FROM radiology.tbBuildTAT WHERE Active = '0'"_s);
    EXPECT_GT(inactive, 0);
    EXPECT_LT(inactive, 2 * 18 / 4);
    EXPECT_EQ(
        db().scalar(u"SELECT OutMinutes FROM radiology.tbBuildTAT WHERE itemid = 'XR03'"_s).toInt(),
        45);
    EXPECT_EQ(db().scalar(u"SELECT ItemName FROM inventory.tbInvMaster WHERE ItemID = 'SUP001'"_s)
                  .toText(),
              u"OWN"_s);

    EXPECT_EQ(generate().targets, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbBuildTAT"_s), 2 * 18);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM inventory.tbInvMaster"_s), 10);
}

RIS_INSTANTIATE_DB_TEST(GeneratedDepartmentRecordsTest);

} // namespace

namespace {

// A generated month charges each supply as the charge windows do, by its issue
// on the stock card alone: no bill holds a supply line, every discount is kept
// with its exam's line, and the account check finds no supply charged twice.
// A supply written on the bill beside its issue is named by the check.
TEST_P(GeneratedDepartmentRecordsTest, GeneratedDataIsMadeAsTheProgramMakesIt)
{
    testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    database::GenerateOptions o;
    o.requests = 400;
    o.days = 5;
    o.lastDay = QDate(2026, 3, 9);
    const auto summary = database::generateRequests(db(), o);
    ASSERT_GT(summary.supplies, 0);
    ASSERT_GT(summary.discounts, 0);
    const QString bills = u"(SELECT IDNum, RefNum, ItemID, ChargeKind FROM billing.tbBillOPDailyOut"
                          u" UNION ALL SELECT IDNum, RefNum, ItemID, ChargeKind"
                          u" FROM billing.tbBillDailyBill) B"_s;
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + bills
                    + u" WHERE EXISTS (SELECT 1 FROM inventory.tbInvStockCard S"
                      u" WHERE S.RefNum = B.RefNum AND S.ItemID = B.ItemID)"_s),
              0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM radiology.tbRadioDiscounts D WHERE NOT EXISTS"
                    u" (SELECT 1 FROM radiology.tbRadiologyRequests A"
                    u" WHERE A.RequestNum = D.RequestNum AND A.RefNum = D.RefNum)"_s),
              0);
    const auto chargedTwice = [&] {
        QStringList named;
        for (const accountcheck::Finding &f : accountcheck::stockRules(db())) {
            if (f.found == u"charged on both"_s) {
                named << f.slip + u' ' + f.line;
            }
        }
        return named;
    };
    EXPECT_EQ(chargedTwice(), QStringList());

    // One supply's issue written again as a line of its slip's bill.
    const auto issue = db().first(u"SELECT S.IDNum, S.HospNum, S.RefNum, S.ItemID, S.Amount,"
                                  u" S.TransDate, S.RequestNum, S.RevenueID"
                                  u" FROM inventory.tbInvStockCard S WHERE S.EntryKind = 'I'"
                                  u" AND TRIM(S.IDNum) NOT IN (SELECT TRIM(IDNum)"
                                  u" FROM billing.tbBillDailyBill) ORDER BY S.StockCardID LIMIT 1"_s);
    ASSERT_TRUE(issue);
    const db::Row &r = *issue;
    db().execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID, LineDepartment,"
                 u" ChargeKind, ItemID, Quantity, Amount, RefNum, RequestNum, TransDate, UserID)"
                 u" VALUES (?, ?, ?, 'CS', 'S', ?, 1, ?, ?, ?, ?, '1001')"_s,
                 {r[u"IDNum"_s].variant(), r[u"HospNum"_s].variant(), r[u"RevenueID"_s].variant(),
                  r[u"ItemID"_s].variant(), r[u"Amount"_s].variant(), r[u"RefNum"_s].variant(),
                  r[u"RequestNum"_s].variant(), r[u"TransDate"_s].variant()});
    EXPECT_EQ(chargedTwice(),
              QStringList{r[u"RefNum"_s].toText().trimmed() + u' ' + r[u"ItemID"_s].toText().trimmed()});
}

} // namespace
