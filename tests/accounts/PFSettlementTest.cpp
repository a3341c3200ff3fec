// What settles a doctor's fee, read alike by the professional-fee census, the
// account's fee list and the unsettled-fees report: two fees of one doctor on
// one account, each paid, billed by hand, cancelled or credited back in turn,
// and the three readers compared fee by fee.
#include "ProfessionalFeesFixture.h"
#include "accounts/ProfessionalFees.h"
#include "data/FeeProviders.h"

#include <QMap>
#include <array>
#include <initializer_list>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using pftest::kAdmission;
using pftest::kVisit;

const QDateTime kFirstFee(QDate(2026, 3, 2), QTime(10, 30));
const QDateTime kSecondFee(QDate(2026, 3, 3), QTime(11, 0));

// How a reader shows a fee.
enum class Shown { Settled, Unsettled };

// The fees a reader shows, by slip.
using Fees = QMap<QString, Shown>;

// "S1 settled", ... by slip.
QStringList text(const Fees &fees)
{
    QStringList out;
    for (auto it = fees.cbegin(); it != fees.cend(); ++it) {
        out << it.key() + (it.value() == Shown::Settled ? u" settled"_s : u" unsettled"_s);
    }
    return out;
}

class PFSettlementTest : public pftest::ProfessionalFeesTest
{
protected:
    // Two X-ray exams of the account on two slips, each carrying a fee of
    // doctor D100 charged with it.
    void twoFees(const QString &idNum)
    {
        for (const char *table : {"billing.tbBillOPDailyOut",
                                  "billing.tbBillDailyBill",
                                  "radiology.tbXRRequest",
                                  "radiology.tbRadManualBill",
                                  "billing.tbCashAssessment"}) {
            db().execute(u"DELETE FROM "_s + QString::fromLatin1(table));
        }
        exam(u"tbXRRequest"_s, u"XR"_s, u"R1"_s, idNum, u"S1"_s, kFirstFee);
        fee(idNum, u"D100"_s, u"300"_s, u"S1"_s, kFirstFee);
        exam(u"tbXRRequest"_s, u"XR"_s, u"R2"_s, idNum, u"S2"_s, kSecondFee);
        fee(idNum, u"D100"_s, u"200"_s, u"S2"_s, kSecondFee);
    }

    // A manual bill saved as the fee window saves it.
    void billByHand(const QString &idNum,
                    const QString &doctor,
                    const QString &amount,
                    const QDateTime &chargedAt)
    {
        ProfessionalFees::ManualBill bill;
        bill.idNum = idNum;
        bill.doctorID = doctor;
        bill.orNum = u"OR-M"_s;
        bill.amount = amount;
        bill.transDate = chargedAt;
        bill.dateSettled = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        bill.employee = u"E100"_s;
        bill.insertNew = u"0"_s;
        bill.deleteFlag = u"0"_s;
        ASSERT_EQ(ProfessionalFees::SaveManualBill(db(), bill), 1);
    }

    // The census of the month: a row with a receipt or manual bill shows a
    // settled fee, one without an unsettled fee; each fee once.
    Fees census()
    {
        Fees out;
        for (const db::Row &r : ProfessionalFees::SearchDailyCensus(
                 db(), QDate(2026, 3, 1), QDate(2026, 3, 10), u"XR"_s, QString())) {
            const QString slip = r[u"RefNum"_s].toText();
            EXPECT_FALSE(out.contains(slip)) << "twice in the census: " << slip.toStdString();
            out.insert(slip, r[u"ORNum"_s].toText().isEmpty() ? Shown::Unsettled : Shown::Settled);
        }
        return out;
    }

    // The account's fee list: the fees still to be paid.
    Fees feeList(const QString &idNum)
    {
        Fees out;
        for (const db::Row &r : ProfessionalFees::SearchCharges(db(), idNum)) {
            out.insert(r[u"RefNum"_s].toText(), Shown::Unsettled);
        }
        return out;
    }

    // The fee reports: every fee that counts, and those the unsettled-fees
    // report lists.
    Fees report()
    {
        const reportdata::FeeRange range{QDate(2026, 3, 1), QDate(2026, 3, 10), u"XR"_s, {}};
        Fees out;
        for (const reportdata::FeeLine &l : reportdata::feeLines(db(), range)) {
            out.insert(l.slip, Shown::Settled);
        }
        for (const reportdata::FeeLine &l : reportdata::unsettledFeeLines(db(), range)) {
            out.insert(l.slip, Shown::Unsettled);
        }
        return out;
    }

    static Fees unsettledOnly(const Fees &fees)
    {
        Fees out;
        for (auto it = fees.cbegin(); it != fees.cend(); ++it) {
            if (it.value() == Shown::Unsettled) {
                out.insert(it.key(), it.value());
            }
        }
        return out;
    }
};

// A receipt on the fee's own line (the back-log entry's, or the cashier's)
// settles it; a manual bill settles the fee it was written for and not the
// doctor's other fee on the account; a bill of 0.00 or of another doctor
// settles nothing; a fee whose exam was credited back or whose request or
// itself was cancelled leaves every reader. The census, the fee list and the
// reports agree on each.
TEST_P(PFSettlementTest, TheCensusTheFeeListAndTheReportsAgreeOnWhatIsSettled)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &idNum)> act;
        Fees expected;
        bool outPatientOnly = false;
    };
    // Marks lines of the first slip on the account's bill: its fee line or
    // its exam line.
    const auto markFirst = [this](const QString &idNum, const QString &set, const QString &kind) {
        db().execute(u"UPDATE "_s
                         + (idNum == kAdmission ? u"billing.tbBillDailyBill"_s
                                                : u"billing.tbBillOPDailyOut"_s)
                         + u" SET "_s + set + u" WHERE RefNum = 'S1' AND ChargeKind = ?"_s,
                     {kind});
    };
    // Lines of the first slip's cash assessment (department, item, amount).
    const auto assessFirst = [this](std::initializer_list<std::array<QString, 3>> lines) {
        for (const auto &[department, item, amount] : lines) {
            db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, Gtype, PatientName,"
                         u" TransDate, RevenueID, ItemID, Quantity, Amount, IdNum, HospNum,"
                         u" SectionID) VALUES ('S1', '1', 'DELA CRUZ, JUAN R.', ?, ?, ?,"
                         u" 1, ?, ?, 'H1', 'XR')"_s,
                         {kFirstFee, department, item, amount, kVisit});
        }
    };
    const Fees both = {{u"S1"_s, Shown::Unsettled}, {u"S2"_s, Shown::Unsettled}};
    const Fees firstSettled = {{u"S1"_s, Shown::Settled}, {u"S2"_s, Shown::Unsettled}};
    const Fees secondOnly = {{u"S2"_s, Shown::Unsettled}};
    const Case cases[] = {
        {"nothing paid", [](const QString &) {}, both},
        {"the first slip's exam and fee assessed and posted by the back-log entry",
         [this, assessFirst](const QString &) {
             assessFirst({{u"XR"_s, u"XR01"_s, u"450"_s}, {u"MD"_s, u"D100"_s, u"300"_s}});
             db().call(u"Radiology..spRadio_BackEntry"_s, {u"S1"_s, u"OR-BL"_s});
         },
         firstSettled,
         true},
        // The cashier took the exam alone: the receipt pays no fee.
        {"the first slip's exam alone assessed and posted by the back-log entry",
         [this, assessFirst](const QString &) {
             assessFirst({{u"XR"_s, u"XR01"_s, u"450"_s}});
             db().call(u"Radiology..spRadio_BackEntry"_s, {u"S1"_s, u"OR-BL"_s});
         },
         both,
         true},
        {"a receipt on the first fee's line",
         [&](const QString &idNum) { markFirst(idNum, u"ORNumber = 'OR-C'"_s, u"D"_s); },
         firstSettled},
        {"a manual bill of the first fee",
         [this](const QString &idNum) { billByHand(idNum, u"D100"_s, u"300"_s, kFirstFee); },
         firstSettled},
        // The fee window refuses these two; rows kept from before still
        // settle nothing.
        {"a manual bill of 0.00 of the first fee",
         [this](const QString &idNum) {
             manualBill(idNum, u"D100"_s, u"OR-M"_s, u"0.00"_s, kFirstFee, {});
         },
         both},
        {"a manual bill of another doctor",
         [this](const QString &idNum) {
             manualBill(idNum, u"D200"_s, u"OR-M"_s, u"300"_s, kFirstFee, {});
         },
         both},
        {"the first exam credited back",
         [&](const QString &idNum) { markFirst(idNum, u"RecordStatus = 'C'"_s, u"E"_s); },
         secondOnly},
        {"the first exam credited back after its fee was billed by hand",
         [&](const QString &idNum) {
             billByHand(idNum, u"D100"_s, u"300"_s, kFirstFee);
             markFirst(idNum, u"RecordStatus = 'C'"_s, u"E"_s);
         },
         secondOnly},
        {"the first request cancelled",
         [this](const QString &) {
             db().execute(
                 u"UPDATE radiology.tbXRRequest SET swfin = 'C' WHERE RequestNum = 'R1'"_s);
         },
         secondOnly},
        {"the first fee reversed",
         [&](const QString &idNum) { markFirst(idNum, u"RecordStatus = 'C'"_s, u"D"_s); },
         secondOnly},
    };
    for (const QString &idNum : {kVisit, kAdmission}) {
        for (const Case &c : cases) {
            if (c.outPatientOnly && idNum == kAdmission) {
                continue;
            }
            SCOPED_TRACE(idNum.toStdString() + ": " + c.name);
            twoFees(idNum);
            c.act(idNum);
            EXPECT_EQ(text(census()), text(c.expected));
            EXPECT_EQ(text(report()), text(c.expected));
            EXPECT_EQ(text(feeList(idNum)), text(unsettledOnly(c.expected)));
        }
    }
}

RIS_INSTANTIATE_DB_TEST(PFSettlementTest);

} // namespace
