// The account check itself: quiet on books that agree (a small consistent
// account, the demo hospital, a generated department), and on a database
// broken in one place it names the rule, the account and both figures.
#include "database/generate/RequestGenerator.h"
#include "platform/db/Connection.h"
#include "support/AccountCheck.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// One fixed time for the rows written here, so that no result depends on the day the tests run.
const QDateTime kMorning(QDate(2026, 3, 9), QTime(9, 0));

// A line of visit V1B on the out-patient bill.
void charge(db::Connection &c,
            const QString &kind,
            const QString &revenue,
            const QString &item,
            double amount,
            const QString &requestNum = {},
            const QString &slip = u"S1"_s)
{
    // The bound values follow the column list, with revenue before kind, while the parameters take
    // kind first. A fee line (kind D) repeats its item as the doctor, other kinds leave the doctor
    // NULL, and an empty request number is stored as NULL and not as an empty text.
    c.execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID, ChargeKind,"
              u" ItemID, DoctorID, Quantity, Amount, RefNum, RequestNum, TransDate)"
              u" VALUES ('V1B', 'H1', ?, ?, ?, ?, 1, ?, ?, ?, ?)"_s,
              {revenue, kind, item, kind == u"D"_s ? QVariant(item) : QVariant(), amount, slip,
               requestNum.isEmpty() ? QVariant() : QVariant(requestNum), kMorning});
}

// Gives each test the same small, balanced account: visit V1B of patient H1 with one request and
// its charge. Tests add rows that break it, or rows that must leave it balanced.
class AccountCheckTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the lines below already use db().
        testsupport::DbTest::SetUp();
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        // One out-patient visit: a chest film on slip S1, asked for by D1.
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
                     u" HospNum, IdNum, ItemID, Description, LineDepartment, Quantity, Amount,"
                     u" RefNum, TransDate, RequestDoctorCode, Status, issupply)"
                     u" VALUES ('XR1', 'XR', 'O', 'H1', 'V1B', 'XR001', 'CHEST PA', 'XR', 1, 450,"
                     u" 'S1', ?, 'D1', 'X', '0')"_s,
                     {kMorning});
        // The charge that belongs to the request above: both name XR1 and slip S1 and both stand
        // at 450. The breaks further down are measured against this figure.
        charge(db(), u"E"_s, u"XR"_s, u"XR001"_s, 450, u"XR1"_s);
    }
};

// Shows that the starting account raises no finding by itself, so that a finding in the other
// tests can be put down to the rows they add.
TEST_P(AccountCheckTest, AConsistentAccountPasses)
{
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// One small break of the books a case: the rule it breaks is named, with the
// account or slip it concerns.
TEST_P(AccountCheckTest, EachBrokenRuleIsNamed)
{
    // The name appears in the failure message, rule is the code that must be among the findings,
    // and breakIt writes the faulty rows through the connection it is given.
    struct Case
    {
        const char *name;
        QString rule;
        std::function<void(db::Connection &)> breakIt;
    };
    const Case cases[] = {
        {"a fee line without its request", u"R1"_s,
         [](db::Connection &c) { charge(c, u"D"_s, u"MD"_s, u"D9"_s, 100); }},
        {"an exam line of no request", u"R1"_s,
         [](db::Connection &c) { charge(c, u"E"_s, u"XR"_s, u"XR002"_s, 600, u"XR7"_s); }},
        {"an issue without a charge", u"R3"_s,
         [](db::Connection &c) {
             // Slip S9 appears nowhere else in the account, whose one charge is on S1, so nothing
             // charged stands behind this issue.
             c.execute(u"INSERT INTO inventory.tbInvStockCard (IDNum, ItemID, RefNum,"
                            u" Quantity, EntryKind, TransDate) VALUES ('V1B', 'SUP1', 'S9', 1,"
                            u" 'I', ?)"_s,
                            {kMorning});
         }},
        {"a fund posting of no line", u"R4"_s,
         [](db::Connection &c) {
             // UtilizedFund is 50 to agree with the posting of 50 below, which leaves the missing
             // line as the thing wrong with the fund.
             c.execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum,"
                            u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                            u" VALUES ('H1', 'A1', 'XR', '1', 1000, 50)"_s);
             // The allocation's number is given by the database, so the posting takes it from the
             // row just inserted. It names item XR999, while the account is charged for XR001
             // alone.
             c.execute(u"INSERT INTO billing.tbPDAFPayment (AllocationID, IdNum, HospNum,"
                            u" AccountNum, Amount, RefNum, RevenueID, ItemID, TransDate)"
                            u" SELECT AllocationID, 'V1B', 'H1', 'A1', 50, 'S1', 'XR', 'XR999', ?"
                            u" FROM billing.tbPDAFAllocation"_s,
                            {kMorning});
         }},
        // The fee stands on its own record but fell with its exam: what it
        // drew on the fund stands on no line.
        {"a fund posting of a fee that fell with its exam", u"R4"_s,
         [](db::Connection &c) {
             // Both updates have no WHERE and must run before the fee is added: run later, this
             // one would cancel the fee line too, and the case is about a fee whose own record
             // still stands.
             c.execute(u"UPDATE billing.tbBillOPDailyOut SET RecordStatus = 'C'"_s);
             c.execute(u"UPDATE radiology.tbXRRequest SET swfin = 'C'"_s);
             charge(c, u"D"_s, u"MD"_s, u"D9"_s, 100);
             // charge() has no parameter for the exam a fee belongs to, so the link to the
             // cancelled XR1 is added afterwards, on the fee line alone.
             c.execute(u"UPDATE billing.tbBillOPDailyOut SET ExamRequestNum = 'XR1'"
                            u" WHERE ChargeKind = 'D'"_s);
             // The fund's used amount, 100, equals the posting and the fee, so the amounts agree
             // and what is wrong is that the fee no longer counts.
             c.execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum,"
                            u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                            u" VALUES ('H1', 'A1', 'MD', '1', 1000, 100)"_s);
             c.execute(u"INSERT INTO billing.tbPDAFPayment (AllocationID, IdNum, HospNum,"
                            u" AccountNum, Amount, RefNum, RevenueID, ItemID, TransDate)"
                            u" SELECT AllocationID, 'V1B', 'H1', 'A1', 100, 'S1', 'MD', 'D9', ?"
                            u" FROM billing.tbPDAFAllocation"_s,
                            {kMorning});
         }},
        {"a fund used beyond its postings", u"R4"_s,
         [](db::Connection &c) {
             // The fund says 80 is used, but no posting is written, so 80 stands against 0.
             c.execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum,"
                            u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                            u" VALUES ('H1', 'A1', 'XR', '1', 1000, 80)"_s);
         }},
        {"a discount above the slip's charges", u"R5"_s,
         [](db::Connection &c) {
             // No request number is given, so this discount is for the slip as a whole: 600
             // against the 450 charged on S1.
             c.execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, RevenueID,"
                            u" RefNum, Amount, TransDate) VALUES ('V1B', 'H1', 'XR', 'S1', 600, ?)"_s,
                            {kMorning});
         }},
        {"a line's discount kept for a line the slip does not charge", u"R5"_s,
         [](db::Connection &c) {
             // The 50 would fit within the slip's 450; what is wrong is the request it names, XR9,
             // which the slip does not charge.
             c.execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, RevenueID,"
                            u" RefNum, RequestNum, Amount, TransDate)"
                            u" VALUES ('V1B', 'H1', 'XR', 'S1', 'XR9', 50, ?)"_s,
                            {kMorning});
         }},
        {"a line's discount above what the line was charged", u"R5"_s,
         [](db::Connection &c) {
             // Here the request does exist, and the amount is too high: 600 against the 450
             // charged for XR1.
             c.execute(u"INSERT INTO radiology.tbRadioDiscounts (IdNum, HospNum, RevenueID,"
                            u" RefNum, RequestNum, Amount, TransDate)"
                            u" VALUES ('V1B', 'H1', 'XR', 'S1', 'XR1', 600, ?)"_s,
                            {kMorning});
         }},
        {"a doctor's fee without a date: billed, on no fee document", u"R6"_s,
         [](db::Connection &c) {
             // Written out in full because charge() dates each line with kMorning, and this fee
             // needs a NULL date.
             c.execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID,"
                            u" ChargeKind, ItemID, DoctorID, Quantity, Amount, RefNum, TransDate)"
                            u" VALUES ('V1B', 'H1', 'MD', 'D', 'D9', 'D9', 1, 100, 'S1', NULL)"_s);
             // The same fee for another doctor, but dated: the two lines bill 200, of which just
             // 100 carries a date.
             c.execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID,"
                            u" ChargeKind, ItemID, DoctorID, Quantity, Amount, RefNum, TransDate)"
                            u" VALUES ('V1B', 'H1', 'MD', 'D', 'D8', 'D8', 1, 100, 'S1', ?)"_s,
                            {kMorning});
         }},
        {"a number on two patients", u"R7"_s,
         [](db::Connection &c) {
             // The charges on S1 belong to H1; this assessment uses the same number for patient
             // H2.
             c.execute(u"INSERT INTO billing.tbCashAssessment (RefNum, HospNum, RevenueID,"
                            u" SectionID, ItemID, Amount, TransDate) VALUES ('S1', 'H2', 'XR',"
                            u" 'XR', 'XR002', 600, ?)"_s,
                            {kMorning});
         }},
        {"a fee of a code no doctor has", u"R8"_s,
         [](db::Connection &c) { charge(c, u"D"_s, u"MD"_s, u"ZZZ9"_s, 90); }},
        {"a manual fee bill of 0.00", u"R8"_s,
         [](db::Connection &c) {
             // The doctor is put on file and given a fee of 100 first, so that the amount of 0 is
             // what is left to object to in the manual bill.
             c.execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName)"
                       u" VALUES ('D1', 'SANTOS', 'ANA')"_s);
             charge(c, u"D"_s, u"MD"_s, u"D1"_s, 100);
             c.execute(u"INSERT INTO radiology.tbRadManualBill (IDNum, ItemID, RefNum, Amount,"
                       u" TransDate) VALUES ('V1B', 'D1', 'OR-M', 0, ?)"_s,
                       {kMorning});
         }},
        {"a manual fee bill of a doctor with no fee then", u"R8"_s,
         [](db::Connection &c) {
             // The reverse of the case before: the bill has a proper amount of 100, but D1 has no
             // fee line on the visit.
             c.execute(u"INSERT INTO radiology.tbRadManualBill (IDNum, ItemID, RefNum, Amount,"
                       u" TransDate) VALUES ('V1B', 'D1', 'OR-M', 100, ?)"_s,
                       {kMorning});
         }},
        {"a charge below zero", u"R8"_s,
         [](db::Connection &c) {
             // The visit has a single charge at this point, so no WHERE is needed to turn its 450
             // into -450.
             c.execute(u"UPDATE billing.tbBillOPDailyOut SET Amount = -450"_s);
         }},
        // Its sums would overflow: the check says so instead of failing.
        {"a charge beyond the largest amount", u"R8"_s,
         [](db::Connection &c) {
             c.execute(u"UPDATE billing.tbBillOPDailyOut SET Amount = 900000000000000"_s);
             // Together with the line raised above, the visit now sums to 1,800,000,000,000,000,
             // twice what either row holds.
             charge(c, u"E"_s, u"XR"_s, u"XR002"_s, 900000000000000.0, u"XR1"_s);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The break and the check share one connection, so the check sees rows that are never
        // committed. Leaving the loop body ends the transaction, and the next case starts from the
        // balanced account again.
        db::Transaction undone(db()); // rolled back at the end of the case
        c.breakIt(db());
        const QList<accountcheck::Finding> found = accountcheck::check(db());
        // Other rules may speak as well: the fee of code ZZZ9, for one, also has no request, as in
        // the first case. The test therefore asks that the expected rule be among the findings,
        // not that it be the only one.
        const bool named = std::any_of(found.begin(), found.end(), [&](const auto &f) {
            return f.rule == c.rule;
        });
        // An expectation that fails here does not stop the loop, so one run reports all the cases
        // that go wrong.
        EXPECT_TRUE(named) << accountcheck::describe(found).toStdString();
    }
    // Balanced again after the last case, which shows that the rollbacks left nothing behind.
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// From a baseline, the stock on hand must move by what the stock card records.
// R9, one thing served once: a ward request's item, a booking and a paid
// receipt line each served by at most one standing line, and a served one by
// one. Each case breaks it once on top of visit V1B's chest film (request XR1
// on slip S1).
TEST_P(AccountCheckTest, AThingServedTwiceIsNamed)
{
    // A second standing chest film of the visit, XR2 on the slip, with its charge.
    const auto secondFilm = [](db::Connection &c, const QString &slip, const QString &ward) {
        // WardRequestNum is what ties a request to the thing it serves. It is NULL when ward is
        // empty, so the second film then claims no ward request or booking.
        c.execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
                  u" HospNum, IdNum, ItemID, Description, LineDepartment, Quantity, Amount,"
                  u" RefNum, TransDate, RequestDoctorCode, Status, issupply, WardRequestNum)"
                  u" VALUES ('XR2', 'XR', 'O', 'H1', 'V1B', 'XR001', 'CHEST PA', 'XR', 1, 450,"
                  u" ?, ?, 'D1', 'X', '0', ?)"_s,
                  {slip, kMorning, ward.isEmpty() ? QVariant() : QVariant(ward)});
        // The charge goes on the same slip as the request, so the second film is in order by
        // itself and any trouble comes from what it claims to serve.
        charge(c, u"E"_s, u"XR"_s, u"XR001"_s, 450, u"XR2"_s, slip);
    };
    // Always writes ward request NR1 for the chest film. An empty status is stored as NULL, which
    // is how the cases write a request still pending; "R" is used where it has been charged.
    const auto wardRow = [](db::Connection &c, const char *status) {
        c.execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                  u" RevenueID, ItemID, Quantity, RecordStatus) VALUES ('NR1', 'V1B', 'H1', 'XR',"
                  u" 'XR001', 1, ?)"_s,
                  {*status ? QVariant(QString::fromLatin1(status)) : QVariant()});
    };
    // Adds a booking and returns its number as text. The database assigns SequenceNum, so the
    // highest one is read back, and the text form is needed because a request keeps it in
    // WardRequestNum, the same column that holds ward request numbers.
    const auto booking = [](db::Connection &c, const char *status) {
        c.execute(u"INSERT INTO radiology.tbRadioSchedule (RevenueID, IDNum, ExamCode, Status,"
                  u" SchedDate) VALUES ('XR', 'V1B', 'XR001', ?, ?)"_s,
                  {QString::fromLatin1(status), kMorning});
        return c
            .scalar(u"SELECT CAST(MAX(SequenceNum) AS VARCHAR(20))"
                    u" FROM radiology.tbRadioSchedule"_s)
            .toText();
    };
    // Makes the visit's first film, XR1, the one that serves the given ward request or booking.
    const auto namesIt = [](db::Connection &c, const QString &ward) {
        c.execute(u"UPDATE radiology.tbXRRequest SET WardRequestNum = ? WHERE RequestNum = 'XR1'"_s,
                  {ward});
    };
    // One line of receipt OR1 for the chest film at 450. The date in ServedDate marks the line as
    // served; with NULL it is paid but still open.
    const auto paidLine = [](db::Connection &c, bool served) {
        c.execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, HospNum, IdNum,"
                  u" RevenueID, SectionID, ItemID, Quantity, Amount, TransDate, RecordStatus,"
                  u" ServedDate) VALUES ('A1', 'OR1', 'H1', 'V1B', 'XR', 'XR', 'XR001', 1, 450,"
                  u" ?, '1', ?)"_s,
                  {kMorning, served ? QVariant(kMorning) : QVariant()});
    };
    // No rule field here, since each of these breaks must be reported as R9.
    struct Case
    {
        const char *name;
        std::function<void(db::Connection &)> breakIt;
    };
    const Case cases[] = {
        {"a ward request's item charged by two requests",
         [&](db::Connection &c) {
             // NR1 asks for one film, and both XR1 and XR2 end up naming it.
             wardRow(c, "R");
             namesIt(c, u"NR1"_s);
             secondFilm(c, u"S1"_s, u"NR1"_s);
         }},
        {"a ward request's item charged and sent for payment",
         [&](db::Connection &c) {
             wardRow(c, "R");
             namesIt(c, u"NR1"_s);
             // XR1 already serves NR1; this assessment, without a receipt number, asks for payment
             // of the same item once more.
             c.execute(u"INSERT INTO billing.tbCashAssessment (RefNum, HospNum, IdNum, RevenueID,"
                       u" SectionID, ItemID, Quantity, Amount, TransDate, WardRequestNum)"
                       u" VALUES ('A2', 'H1', 'V1B', 'XR', 'XR', 'XR001', 1, 450, ?, 'NR1')"_s,
                       {kMorning});
         }},
        {"a charged ward request still pending on the board",
         [&](db::Connection &c) {
             // The request XR1 names NR1, yet the ward's row keeps its pending status. The status
             // alone makes the difference from the passing block below, which uses "R".
             wardRow(c, "");
             namesIt(c, u"NR1"_s);
         }},
        {"a booking charged twice",
         [&](db::Connection &c) {
             // The booking has status X, as in the passing block below, so the fault lies in the
             // two requests that carry its number.
             const QString number = booking(c, "X");
             namesIt(c, number);
             secondFilm(c, u"S1"_s, number);
         }},
        {"a charged booking still booked", [&](db::Connection &c) { namesIt(c, booking(c, "S")); }},
        {"one paid line serving two charges",
         [&](db::Connection &c) {
             paidLine(c, true);
             // Moves the visit's charge, and its request with it, onto receipt OR1, so that the
             // paid line covers XR1. The second film then goes on the same receipt: two charges
             // for one paid line.
             c.execute(u"UPDATE billing.tbBillOPDailyOut SET RefNum = 'OR1'"_s);
             c.execute(u"UPDATE radiology.tbXRRequest SET RefNum = 'OR1'"_s);
             secondFilm(c, u"OR1"_s, {});
         }},
        {"two paid lines marked served by one charge",
         [&](db::Connection &c) {
             // Two lines paid and both marked served, while XR1 is the one charge on the receipt.
             paidLine(c, true);
             paidLine(c, true);
             c.execute(u"UPDATE billing.tbBillOPDailyOut SET RefNum = 'OR1'"_s);
             c.execute(u"UPDATE radiology.tbXRRequest SET RefNum = 'OR1'"_s);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undone(db()); // rolled back at the end of the case
        c.breakIt(db());
        const QList<accountcheck::Finding> found = accountcheck::check(db());
        const bool named = std::any_of(
            found.begin(), found.end(), [](const auto &f) { return f.rule == u"R9"_s; });
        EXPECT_TRUE(named) << accountcheck::describe(found).toStdString();
    }
    // Served once each: a ward request's item, a booking, a paid line.
    {
        // One request per thing: XR1 serves the ward request and XR2 the booking. A second film is
        // no break as long as it serves something else.
        db::Transaction undone(db());
        wardRow(db(), "R");
        namesIt(db(), u"NR1"_s);
        const QString number = booking(db(), "X");
        secondFilm(db(), u"S1"_s, number);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
    {
        db::Transaction undone(db());
        paidLine(db(), true);
        // Differs from the failing case with two paid lines only in this false: the second line is
        // paid but not served, so one charge for one served line is in order.
        paidLine(db(), false);
        db().execute(u"UPDATE billing.tbBillOPDailyOut SET RefNum = 'OR1'"_s);
        db().execute(u"UPDATE radiology.tbXRRequest SET RefNum = 'OR1'"_s);
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// Starts from 10 on hand and records an issue of 2 without lowering the stock, so the check must
// expect 8 and find 10. Setting the stock to 8 then settles the books against the same baseline.
TEST_P(AccountCheckTest, StockOnHandMovesByTheStockCard)
{
    db().execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                 u" VALUES ('FLM1', 'L1', 10)"_s);
    // Must be taken before the stock card line is written: the check compares how far stock and
    // card have moved since this point.
    accountcheck::Baseline books = accountcheck::takeBaseline(db());
    // Two films used for the chest film, issued under its request.
    db().execute(u"INSERT INTO inventory.tbInvStockCard (IDNum, ItemID, RefNum, Quantity,"
                 u" LocationID, EntryKind, TransDate) VALUES ('V1B', 'FLM1', 'XR1', 2, 'L1', 'I', ?)"_s,
                 {kMorning});
    const QList<accountcheck::Finding> found = accountcheck::check(db(), &books);
    // Stops the test unless there is exactly one finding, as first() on an empty list is not
    // allowed.
    ASSERT_EQ(found.size(), 1) << accountcheck::describe(found).toStdString();
    EXPECT_EQ(found.first().rule, u"R3"_s);
    // Both figures are compared as text with two decimals.
    EXPECT_EQ(found.first().expected, u"8.00"_s);
    EXPECT_EQ(found.first().found, u"10.00"_s);
    db().execute(u"UPDATE inventory.tbinvent SET OnHand = 8"_s);
    EXPECT_TRUE(accountcheck::booksBalance(db(), books));
}

// The stock rules: a request's films used are what the stock card issued to it,
// lines older than request numbers once among the requests of their slip;
// where the section checks stock nothing is on hand below zero; an exam's
// supply names its request. Books that keep them pass; each break is named.
TEST_P(AccountCheckTest, TheStockCardHoldsFilmCountsAndStockAboveZero)
{
    // A second chest film on slip S1 counts 3 films of size 1, the first 2.
    db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, PatientType,"
                 u" HospNum, IdNum, ItemID, Description, LineDepartment, Quantity, Amount,"
                 u" RefNum, TransDate, RequestDoctorCode, Status, issupply, Film1)"
                 u" VALUES ('XR2', 'XR', 'O', 'H1', 'V1B', 'XR001', 'CHEST PA', 'XR', 1, 450,"
                 u" 'S1', ?, 'D1', 'X', '0', ' 3')"_s,
                 {kMorning});
    charge(db(), u"E"_s, u"XR"_s, u"XR001"_s, 450, u"XR2"_s);
    // The film count is text with a leading blank, here and on XR2. XR1 counts 2 films and XR2
    // counts 3, so the slip needs 5, the totals the cases below work with.
    db().execute(u"UPDATE radiology.tbXRRequest SET Film1 = ' 2' WHERE RequestNum = 'XR1'"_s);
    // Makes S100 a supply of exam XR001, which is what the supply case at the end depends on.
    db().execute(u"INSERT INTO radiology.tbRadioBuildSupplies (RevenueID, ExamCode, DeptID,"
                 u" ItemID, Quantity) VALUES ('XR', 'XR001', 'CS', 'S100', 1)"_s);
    // Writes films of item 1 for slip S1. A negative number is a return (R), a positive one an
    // issue (I), and an empty request stands for a line older than request numbers.
    const auto filmLine = [](db::Connection &c, const QString &request, double films) {
        c.execute(u"INSERT INTO inventory.tbInvStockCard (IDNum, ItemID, RefNum, Quantity,"
                  u" TransType, InventoryCode, LocationID, RequestNum, EntryKind, TransDate)"
                  u" VALUES ('V1B', '1', 'S1', ?, 'CS', 'CS', '165', ?, ?, ?)"_s,
                  {films,
                   request.isEmpty() ? QVariant() : QVariant(request),
                   films < 0 ? u"R"_s : u"I"_s,
                   kMorning});
    };
    // Issues the exam's supply S100, not a film; an empty request leaves the line without the name
    // the rule asks for.
    const auto supplyLine = [](db::Connection &c, const QString &request) {
        c.execute(u"INSERT INTO inventory.tbInvStockCard (IDNum, ItemID, RefNum, Quantity,"
                  u" TransType, InventoryCode, LocationID, RequestNum, EntryKind, TransDate,"
                  u" PostedAt) VALUES ('V1B', 'S100', 'S1', 1, 'PRN', 'CS', 'CS01', ?, 'I', ?, ?)"_s,
                  {request.isEmpty() ? QVariant() : QVariant(request), kMorning, kMorning});
    };
    // Has the section check its stock and sets the quantity on hand for the same item and location
    // that filmLine uses. Whatever the column name suggests, AllowZeroOnHand is 'True' in the
    // cases where stock below zero must be reported.
    const auto stockCheck = [](db::Connection &c, int onHand) {
        c.execute(u"INSERT INTO radiology.tbRadioSetup (Department, AllowZeroOnHand)"
                  u" VALUES ('XR', 'True')"_s);
        c.execute(u"INSERT INTO inventory.tbinvent (ItemID, LocationID, OnHand)"
                  u" VALUES ('1', '165', ?)"_s,
                  {onHand});
    };
    struct Case
    {
        const char *name;
        std::function<void(db::Connection &)> books;
        // All the breaks here fall under R3, so the wording of the finding is what tells them
        // apart.
        QString what; // empty: the books keep the rules
    };
    // Compared letter for letter with the finding's text, so a change of wording in the check has
    // to be made here too.
    const QString counted = u"films used counted otherwise than the stock card issued them to"
                            u" the request"_s;
    const QString slipCounted = u"films used on the slip counted otherwise than its lines,"
                                u" older lines once, issued them"_s;
    const Case cases[] = {
        {"each request issued its count",
         [&](db::Connection &c) {
             filmLine(c, u"XR1"_s, 2);
             // XR2 gets 4 films and returns 1, which leaves the 3 it counts.
             filmLine(c, u"XR2"_s, 4);
             filmLine(c, u"XR2"_s, -1);
         },
         {}},
        {"older lines once among the slip's requests, a correction beside them",
         [&](db::Connection &c) {
             filmLine(c, {}, 2);
             filmLine(c, {}, 3);
             filmLine(c, u"XR2"_s, 1);
             c.execute(u"UPDATE radiology.tbXRRequest SET Film1 = ' 4' WHERE RequestNum = 'XR2'"_s);
         },
         {}},
        {"films never issued are not held to their counts", [](db::Connection &) {}, {}},
        {"a supply naming its exam's request, the stock above zero",
         [&](db::Connection &c) {
             supplyLine(c, u"XR1"_s);
             // Zero is the limit that must still pass; the failing case uses -5.
             stockCheck(c, 0);
             // Matches XR1's count of 2. XR2 has no film lines at all and, as in the case above,
             // is then not held to its count.
             filmLine(c, u"XR1"_s, 2);
         },
         {}},
        {"a request counting fewer than were issued to it",
         [&](db::Connection &c) { filmLine(c, u"XR1"_s, 3); },
         counted},
        {"a film issued under a code the request does not count",
         [&](db::Connection &c) {
             // The quantity of 2 is right, but the line is moved to item 9, while XR1 counts its
             // films under size 1.
             filmLine(c, u"XR1"_s, 2);
             c.execute(u"UPDATE inventory.tbInvStockCard SET ItemID = '9'"_s);
         },
         counted},
        {"older lines counted twice: each request returned the other's films",
         [&](db::Connection &c) {
             // Issues of 5 and returns of 5 leave nothing issued on the slip, though its requests
             // count 5. Giving the older lines to each request in turn would hide this: 5 - 3 = 2
             // for XR1 and 5 - 2 = 3 for XR2, just what they count.
             filmLine(c, {}, 2);
             filmLine(c, {}, 3);
             filmLine(c, u"XR1"_s, -3);
             filmLine(c, u"XR2"_s, -2);
         },
         slipCounted},
        {"below zero where the section checks stock",
         [&](db::Connection &c) {
             stockCheck(c, -5);
             // Agrees with XR1's count, so the stock of -5 is what the case is about.
             filmLine(c, u"XR1"_s, 2);
         },
         u"stock on hand below zero where the section checks stock"_s},
        {"an exam's supply without its request",
         [&](db::Connection &c) { supplyLine(c, {}); },
         u"an exam's supply issued without naming its request"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undone(db()); // rolled back at the end of the case
        c.books(db());
        const QList<accountcheck::Finding> found = accountcheck::check(db());
        // A case without a text must raise no finding of any rule, which is stricter than the
        // breaks, where other findings may stand beside the expected one.
        if (c.what.isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << accountcheck::describe(found).toStdString();
            continue;
        }
        const bool named = std::any_of(found.begin(), found.end(), [&](const auto &f) {
            return f.rule == u"R3"_s && f.what == c.what;
        });
        EXPECT_TRUE(named) << accountcheck::describe(found).toStdString();
    }
}

// A finding says where and what: the account, the slip, the line and both figures.
TEST_P(AccountCheckTest, AFindingNamesTheAccountSlipLineAndFigures)
{
    // A fee without a request number, the same break as the first case of EachBrokenRuleIsNamed,
    // used here for the wording of its finding.
    charge(db(), u"D"_s, u"MD"_s, u"D9"_s, 100);
    const QList<accountcheck::Finding> found = accountcheck::check(db());
    // The next line takes the first finding, so an empty list has to end the test here.
    ASSERT_FALSE(found.isEmpty());
    const accountcheck::Finding &f = found.first();
    // The whole sentence is fixed: rule, account, slip, line, and then the expected and the found
    // figure. The fee must also be the first finding reported.
    EXPECT_EQ(f.toText(),
              u"R1: account V1B slip S1 line D9 - doctor's fee charged without its request"
              u" (expected 100.00 on a request, found 1 fee line(s) of 100.00 without one)"_s);
}

// A TEST_P suite runs for the parameters it is instantiated with, so each fixture class needs a
// line like this one.
RIS_INSTANTIATE_DB_TEST(AccountCheckTest);

// Runs against the demo hospital's schema in place of the default one, and adds no rows of its
// own, so the data is judged as it was set up.
class AccountCheckDemoTest : public testsupport::DbTest
{
protected:
    const testsupport::TestSchema *schema() const override
    {
        return &testsupport::demoHospitalSchema();
    }
};

TEST_P(AccountCheckDemoTest, TheDemoHospitalsBooksBalance)
{
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// A class of its own, without visit V1B, so that the rows of AccountCheckTest do not mix with the
// generated ones.
class AccountCheckGeneratedTest : public testsupport::DbTest
{
};

TEST_P(AccountCheckGeneratedTest, AGeneratedDepartmentsBooksBalance)
{
    // The sections are set up before the generator runs on the same database.
    testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
    database::GenerateOptions o;
    // Asks for 600 requests over 5 days with a fixed last day, so that the period does not move
    // with the calendar.
    o.requests = 600;
    o.days = 5;
    o.lastDay = QDate(2026, 3, 9);
    database::generateRequests(db(), o);
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(AccountCheckDemoTest);
RIS_INSTANTIATE_DB_TEST(AccountCheckGeneratedTest);

} // namespace
