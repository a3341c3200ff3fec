// Sponsor funds: a line posted over the patient's fund accounts slot by slot,
// its reversal, the balances, the fund-company check, a save that fails half
// way, and two workstations posting against one fund, on both engines.
#include "platform/base/Currency.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "pricing/clsPDAF.h"
#include "state/AppDb.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/TestProcedure.h"
#include "support/db/WorkstationRace.h"
#include "support/forms/PromptScript.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString kVisit = u"V100A"_s;
const QString kHosp = u"H100"_s;
const QString kRegAccount = u"REG"_s;
const QString kDept = u"XR"_s;

struct Posting
{
    QString account;
    QString amount;
    bool operator==(const Posting &) const = default;
};

void PrintTo(const Posting &p, std::ostream *os)
{
    *os << p.account.toStdString() << ':' << p.amount.toStdString();
}

// Money as its shortest text, whatever form the engine returns it in.
QString money(const db::Value &v)
{
    return ris::Currency::fromText(v.toText()).value_or(ris::Currency()).toText();
}

void registration(db::Connection &c,
                  const QString &visit,
                  const QString &hosp,
                  const QString &account,
                  const QDate &admitted = QDate(2026, 3, 9))
{
    c.execute(u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum, AdmDate)"
              u" VALUES (?, ?, ?, ?)"_s,
              {visit, hosp, account, QDateTime(admitted, QTime(8, 0))});
}

void allocate(db::Connection &c,
              const QString &account,
              const QString &seq,
              const QString &allocated,
              const QString &utilized = u"0"_s,
              const QString &dept = kDept)
{
    c.execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
              u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
              u" VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
              {kHosp, account, QString(u"CO-"_s + account), dept, seq, allocated, utilized});
}

// A charge line of the section, as the out-patient save sets it up.
void setLine(clsPDAF &pdaf, double amount, const QString &item)
{
    pdaf.HospNum = kHosp;
    pdaf.IdNum = kVisit;
    pdaf.AccountNum = kRegAccount;
    pdaf.DeptID = kDept;
    pdaf.RevenueID = kDept;
    pdaf.DrCr = u"C"_s;
    pdaf.RefNum = u"S100"_s;
    pdaf.UserID = u"E01"_s;
    pdaf.ItemID = item;
    pdaf.ItemAmount = amount;
}

void postLine(clsPDAF &pdaf)
{
    if (pdaf.With_Fund()) {
        pdaf.Save_PDAF();
    }
}

class SponsorFundTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        registration(db(), kVisit, kHosp, kRegAccount);
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    void fund(const QString &account, const QString &seq, const QString &allocated)
    {
        allocate(db(), account, seq, allocated);
    }

    static clsPDAF line(double amount, const QString &item = u"XR01"_s)
    {
        clsPDAF pdaf;
        setLine(pdaf, amount, item);
        return pdaf;
    }

    QList<Posting> postings(const QString &where = u"Amount > 0"_s)
    {
        QList<Posting> out;
        for (const auto &r : db().select(u"SELECT AccountNum, Amount FROM billing.tbPDAFPayment"
                                         u" WHERE "_s
                                         + where + u" ORDER BY PaymentID"_s)) {
            out.append({r[u"AccountNum"_s].toText(), money(r[u"Amount"_s])});
        }
        return out;
    }
    QString utilized(const QString &account)
    {
        return money(db().scalar(u"SELECT SUM(UtilizedFund) FROM billing.tbPDAFAllocation"
                                 u" WHERE AccountNum = ?"_s,
                                 {account}));
    }
};

struct SlotCase
{
    const char *name;
    const char16_t *regBalance;                // the registration's own account; null: it has none
    QList<std::pair<QString, QString>> others; // further accounts in allocation order
    double amount;
    QList<Posting> expected;
};

// Worked out by hand from the slot rules: the registration's account first,
// up to its balance (the whole line when its balance is above the amount),
// then each further account in order up to its balance.
const SlotCase kSlotCases[] = {
    {"registered balance above the line", u"1000", {}, 600, {{u"REG"_s, u"600"_s}}},
    {"registered balance equal to the line", u"600", {}, 600, {{u"REG"_s, u"600"_s}}},
    {"three accounts share the line",
     u"400",
     {{u"A2"_s, u"500"_s}, {u"A3"_s, u"300"_s}},
     1000,
     {{u"REG"_s, u"400"_s}, {u"A2"_s, u"500"_s}, {u"A3"_s, u"100"_s}}},
    {"an account without a number ends the posting",
     u"400",
     {{u"A2"_s, u"500"_s}, {u""_s, u"300"_s}},
     1000,
     {{u"REG"_s, u"400"_s}, {u"A2"_s, u"500"_s}}},
    {"no registered account: the next one takes the line",
     nullptr,
     {{u"A2"_s, u"1000"_s}},
     700,
     {{u"A2"_s, u"700"_s}}},
    {"an empty fund in the middle takes nothing",
     u"100",
     {{u"A2"_s, u"0"_s}, {u"A3"_s, u"500"_s}},
     400,
     {{u"REG"_s, u"100"_s}, {u"A3"_s, u"300"_s}}},
    {"funds short of the line leave the rest unposted",
     u"100",
     {{u"A2"_s, u"50"_s}},
     400,
     {{u"REG"_s, u"100"_s}, {u"A2"_s, u"50"_s}}},
    {"cents are split exactly",
     u"0.1",
     {{u"A2"_s, u"0.2"_s}, {u"A3"_s, u"5"_s}},
     0.3,
     {{u"REG"_s, u"0.1"_s}, {u"A2"_s, u"0.2"_s}}},
};

TEST_P(SponsorFundTest, LinePostedOverTheSlotsInOrder)
{
    for (const SlotCase &c : kSlotCases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM billing.tbPDAFAllocation"_s);
        db().execute(u"DELETE FROM billing.tbPDAFPayment"_s);
        int seq = 0;
        // The registration's account is allocated last: the slots still put it first.
        for (const auto &[account, balance] : c.others) {
            fund(account, QString::number(++seq), balance);
        }
        if (c.regBalance) {
            fund(kRegAccount, u"R1"_s, QString::fromUtf16(c.regBalance));
        }
        clsPDAF pdaf = line(c.amount);
        ASSERT_TRUE(pdaf.With_Fund());
        pdaf.Save_PDAF();
        EXPECT_EQ(postings(), c.expected);
        for (const Posting &p : c.expected) {
            EXPECT_EQ(utilized(p.account), p.amount) << p.account.toStdString();
        }
    }
}

// Each posting carries the sequence number of the allocation it draws on, and
// the registration's fund total follows.
TEST_P(SponsorFundTest, PostingsRecordTheirAllocationAndTheRegistration)
{
    fund(u"A2"_s, u"S-2"_s, u"500"_s);
    fund(kRegAccount, u"S-1"_s, u"400"_s);
    clsPDAF pdaf = line(700);
    postLine(pdaf);
    const auto rows
        = db().select(u"SELECT AccountNum, RequestNum, CompanyID, RefNum, DrCr, RevenueID, ItemID,"
                      u" UserID, IdNum FROM billing.tbPDAFPayment ORDER BY PaymentID"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][u"RequestNum"_s].toText(), u"S-1"_s);
    EXPECT_EQ(rows[0][u"CompanyID"_s].toText(), u"CO-REG"_s);
    EXPECT_EQ(rows[1][u"RequestNum"_s].toText(), u"S-2"_s);
    EXPECT_EQ(rows[1][u"CompanyID"_s].toText(), u"CO-A2"_s);
    for (const auto &r : rows) {
        EXPECT_EQ(r[u"RefNum"_s].toText(), u"S100"_s);
        EXPECT_EQ(r[u"DrCr"_s].toText(), u"C"_s);
        EXPECT_EQ(r[u"RevenueID"_s].toText(), kDept);
        EXPECT_EQ(r[u"ItemID"_s].toText(), u"XR01"_s);
        EXPECT_EQ(r[u"UserID"_s].toText(), u"E01"_s);
        EXPECT_EQ(r[u"IdNum"_s].toText(), kVisit);
    }
    EXPECT_EQ(money(db().scalar(u"SELECT FundPosted FROM billing.tbPDAFRegistration"
                                u" WHERE IdNum = ?"_s,
                                {kVisit})),
              u"700"_s);
}

TEST_P(SponsorFundTest, NoFundAndAmountsNotAboveZero)
{
    clsPDAF none = line(500);
    EXPECT_FALSE(none.With_Fund());
    fund(kRegAccount, u"1"_s, u"1000"_s);
    clsPDAF pdaf = line(500);
    ASSERT_TRUE(pdaf.With_Fund());
    pdaf.InsertPDAF(kRegAccount, u"CO-REG"_s, 0);
    pdaf.InsertPDAF(kRegAccount, u"CO-REG"_s, -50);
    EXPECT_TRUE(postings(u"1 = 1"_s).isEmpty());
    // Another department's allocations are not the line's.
    clsPDAF other = line(500);
    other.RevenueID = u"CT"_s;
    EXPECT_FALSE(other.With_Fund());
}

// Fifty slots: a fifty-first allocation is reported and left out; each slot is
// posted at most once and what they cannot cover stays unposted.
TEST_P(SponsorFundTest, FiftySlotsAtMost)
{
    fund(kRegAccount, u"0"_s, u"10"_s);
    for (int i = 1; i <= clsPDAF::kSlots; ++i) {
        fund(u"A"_s + QString::number(i), QString::number(i), u"10"_s);
    }
    forms::test::PromptScript prompts;
    prompts.expect(u"Subscript out of range"_s);
    clsPDAF pdaf = line(1000);
    ASSERT_TRUE(pdaf.With_Fund());
    pdaf.Save_PDAF();
    const QList<Posting> posted = postings();
    ASSERT_EQ(posted.size(), clsPDAF::kSlots);
    QSet<QString> accounts;
    for (const Posting &p : posted) {
        accounts.insert(p.account);
        EXPECT_EQ(p.amount, u"10"_s);
    }
    EXPECT_EQ(accounts.size(), clsPDAF::kSlots);
    EXPECT_FALSE(accounts.contains(u"A50"_s));
}

// A patient registered again later under another company: a line charged on
// the older visit draws first on that visit's own account, never on the newer
// visit's as if it were the registration's; the newer account only follows
// as one of the patient's other funds.
TEST_P(SponsorFundTest, OlderVisitDrawsOnItsOwnAccountFirst)
{
    registration(db(), u"V200A"_s, kHosp, u"NEWER"_s, QDate(2026, 3, 12));
    struct Case
    {
        const char *name;
        const char16_t *ownBalance;
        double amount;
        QList<Posting> expected;
    };
    const Case cases[] = {
        {"the visit's account covers the line", u"1000", 600, {{u"REG"_s, u"600"_s}}},
        {"the visit's account falls short",
         u"400",
         600,
         {{u"REG"_s, u"400"_s}, {u"NEWER"_s, u"200"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM billing.tbPDAFAllocation"_s);
        db().execute(u"DELETE FROM billing.tbPDAFPayment"_s);
        fund(u"NEWER"_s, u"N1"_s, u"1000"_s);
        fund(kRegAccount, u"R1"_s, QString::fromUtf16(c.ownBalance));
        clsPDAF pdaf = line(c.amount); // on the older visit, kVisit
        ASSERT_TRUE(pdaf.With_Fund());
        pdaf.Save_PDAF();
        EXPECT_EQ(postings(), c.expected);
    }
}

// Inside a save, a fifty-first allocation is a limit of the posting, not a
// failed read: the line is posted on fifty slots, the log says so, and no
// message stops the save.
TEST_P(SponsorFundTest, FiftyOneAllocationsInASaveAreLoggedNotFailed)
{
    fund(kRegAccount, u"0"_s, u"10"_s);
    for (int i = 1; i <= clsPDAF::kSlots; ++i) {
        fund(u"A"_s + QString::number(i), QString::number(i), u"10"_s);
    }
    signintest::LogCapture log;
    db::Transaction save(db());
    clsPDAF pdaf = line(1000);
    pdaf.ThrowReadFailures = true;
    ASSERT_TRUE(pdaf.With_Fund());
    pdaf.Save_PDAF();
    save.commit();
    const QList<Posting> posted = postings();
    ASSERT_EQ(posted.size(), clsPDAF::kSlots);
    EXPECT_EQ(posted.first(), (Posting{kRegAccount, u"10"_s}));
    EXPECT_FALSE(posted.contains(Posting{u"A50"_s, u"10"_s}));
    EXPECT_EQ(log.lines().filter(u"more than 50 allocations"_s).size(), 1)
        << log.lines().join(u"\n"_s).toStdString();
}

// A registered account that cannot be read is reported and the line is not
// posted on the slots' older figures.
TEST_P(SponsorFundTest, UnreadableRegisteredAccountPostsNothing)
{
    fund(kRegAccount, u"1"_s, u"1000"_s);
    fund(u"A2"_s, u"2"_s, u"1000"_s);
    testsupport::TestProcedure failing(
        u"BILLING..sp_PDAF_GetAllocation_RegAccount"_s,
        {db::textParam(u"@HospNum"_s), db::textParam(u"@IdNum"_s), db::textParam(u"@DeptID"_s)},
        [](db::Connection &, const db::Args &) -> db::Rows {
            throw db::Error(50000, u"sp_PDAF_GetAllocation_RegAccount"_s, u"Billing is down."_s);
        });
    forms::test::PromptScript prompts;
    prompts.expect(u"Billing is down."_s);
    clsPDAF pdaf = line(600);
    ASSERT_TRUE(pdaf.With_Fund());
    pdaf.Save_PDAF();
    EXPECT_TRUE(postings().isEmpty());
}

// The reversal takes back exactly what the line posted, on every account it
// drew on; a second reversal finds nothing left, and other lines keep theirs.
TEST_P(SponsorFundTest, ReversalTakesBackEveryPostingOfTheLine)
{
    fund(kRegAccount, u"1"_s, u"400"_s);
    fund(u"A2"_s, u"2"_s, u"500"_s);
    fund(u"A3"_s, u"3"_s, u"300"_s);
    clsPDAF first = line(1000);
    postLine(first);
    clsPDAF second = line(150, u"XR02"_s);
    postLine(second);
    ASSERT_EQ(utilized(u"A3"_s), u"250"_s);

    for (int time = 0; time < 2; ++time) {
        clsPDAF cancel = line(-1000);
        cancel.With_SavedPayment();
    }
    EXPECT_EQ(postings(u"Amount < 0"_s),
              (QList<Posting>{{u"REG"_s, u"-400"_s}, {u"A2"_s, u"-500"_s}, {u"A3"_s, u"-100"_s}}));
    EXPECT_EQ(utilized(kRegAccount), u"0"_s);
    EXPECT_EQ(utilized(u"A2"_s), u"0"_s);
    EXPECT_EQ(utilized(u"A3"_s), u"150"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbPDAFPayment"
                          u" WHERE Amount > 0 AND ReversedBy IS NULL"_s)
                  .toInt(),
              1);
    EXPECT_EQ(money(db().scalar(u"SELECT FundPosted FROM billing.tbPDAFRegistration"
                                u" WHERE IdNum = ?"_s,
                                {kVisit})),
              u"150"_s);

    clsPDAF nothing = line(-75, u"XR09"_s);
    nothing.With_SavedPayment();
    EXPECT_EQ(postings(u"Amount < 0"_s).size(), 3);
}

// The postings are written in the caller's save: when a later step of the
// save fails, the save rolls back and no posting remains.
TEST_P(SponsorFundTest, FailedSaveLeavesNoPosting)
{
    fund(kRegAccount, u"1"_s, u"400"_s);
    fund(u"A2"_s, u"2"_s, u"500"_s);
    try {
        db::Transaction save(db());
        clsPDAF first = line(600);
        postLine(first);
        ASSERT_EQ(postings().size(), 2);
        clsPDAF second = line(200, u"XR02"_s);
        ASSERT_TRUE(second.With_Fund());
        // Another workstation's posting emptied the fund behind this line's slots.
        db().execute(u"DELETE FROM billing.tbPDAFAllocation WHERE AccountNum = 'A2'"_s);
        second.Save_PDAF();
        save.commit();
        FAIL() << "the posting against a removed fund went through";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.description().contains(u"A2"_s)) << e.description().toStdString();
    }
    EXPECT_TRUE(postings(u"1 = 1"_s).isEmpty());
    EXPECT_EQ(utilized(kRegAccount), u"0"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbPDAFAllocation"_s).toInt(), 2);
}

TEST_P(SponsorFundTest, BalancesAndBill)
{
    clsPDAF empty = line(0);
    empty.Show_FundBalance();
    EXPECT_EQ(empty.OutputFundBalance(), 0);
    EXPECT_EQ(empty.OutputTotalFund(), 0);
    EXPECT_EQ(empty.OutputHospBill(), 0);
    EXPECT_EQ(empty.OutputNetBill(), 0);

    allocate(db(), kRegAccount, u"1"_s, u"1000"_s, u"0"_s);
    allocate(db(), u"A2"_s, u"2"_s, u"500.5"_s, u"0"_s);
    allocate(db(), u"A3"_s, u"3"_s, u"9000"_s, u"0"_s, u"CT"_s);
    for (const auto &[amount, status] :
         {std::pair{u"1500"_s, QString()}, {u"750.25"_s, u"P"_s}, {u"300"_s, u"C"_s}}) {
        db().execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID,"
                     u" Amount, RefNum, RecordStatus) VALUES (?, ?, ?, 'XR01', ?, 'S100', ?)"_s,
                     {kVisit, kHosp, kDept, amount, status});
    }
    clsPDAF pdaf = line(1200);
    postLine(pdaf);
    pdaf.Show_FundBalance();
    EXPECT_DOUBLE_EQ(pdaf.OutputTotalFund(), 1500.5);
    EXPECT_DOUBLE_EQ(pdaf.OutputFundUtilized(), 1200);
    EXPECT_DOUBLE_EQ(pdaf.OutputFundBalance(), 300.5);
    EXPECT_DOUBLE_EQ(pdaf.OutputHospBill(), 2250.25);
    EXPECT_DOUBLE_EQ(pdaf.OutputNetBill(), 1050.25);
}

TEST_P(SponsorFundTest, FundCompanyOfTheRegistration)
{
    registration(db(), u"V200A"_s, kHosp, u"OTHER"_s);
    registration(db(), u"V300A"_s, u"H300"_s, u""_s);
    fund(kRegAccount, u"1"_s, u"1000"_s);
    EXPECT_TRUE(modCDF::CheckCompany(kVisit));
    EXPECT_FALSE(modCDF::CheckCompany(u"V200A"_s));
    EXPECT_FALSE(modCDF::CheckCompany(u"V300A"_s));
    EXPECT_FALSE(modCDF::CheckCompany(u"V999A"_s));
}

RIS_INSTANTIATE_DB_TEST(SponsorFundTest);

// Two workstations post lines of one patient against one fund at once: the
// fund is never overdrawn, and neither save fails, since each takes the fund's
// rows in turn and splits its line on the balance the other left.
class SponsorFundRaceTest : public testsupport::DbTest
{
};

TEST_P(SponsorFundRaceTest, TwoWorkstationsNeverOverdrawAFund)
{
    const QString location = sharedLocation();
    {
        auto c = db::Connection::open(location);
        registration(*c, kVisit, kHosp, kRegAccount);
        allocate(*c, kRegAccount, u"1"_s, u"1000"_s);
        allocate(*c, u"A2"_s, u"2"_s, u"500"_s);
    }
    constexpr int kLines = 12;
    ASSERT_TRUE(
        testsupport::raceTwoWorkstations(location, kLines, [](db::Connection &c, int which, int i) {
            db::Transaction save(c);
            clsPDAF pdaf(c);
            setLine(pdaf, 75, u"I"_s + QString::number(i));
            pdaf.RefNum = u"W"_s + QString::number(which);
            postLine(pdaf);
            save.commit();
        }));
    auto check = db::Connection::open(location);
    // 24 lines of 75 ask for 1800 against 1500 of funds.
    EXPECT_EQ(money(check->scalar(u"SELECT SUM(Amount) FROM billing.tbPDAFPayment"_s)), u"1500"_s);
    for (const auto &r : check->select(u"SELECT AllocatedFund, UtilizedFund"
                                       u" FROM billing.tbPDAFAllocation"_s)) {
        EXPECT_EQ(money(r[u"UtilizedFund"_s]), money(r[u"AllocatedFund"_s]));
    }
}

RIS_INSTANTIATE_DB_TEST(SponsorFundRaceTest);

} // namespace
