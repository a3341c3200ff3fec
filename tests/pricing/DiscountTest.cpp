// Out-patient discounts: the patient's hospital number by the kind of number,
// the discount type and its name, the MSS classification, and a line's price,
// discount and net amount, on both engines.
#include "platform/db/Connection.h"
#include "pricing/clsComputeDiscount.h"
#include "state/AppDb.h"
#include "support/TestDatabase.h"
#include "support/TestProcedure.h"

using namespace Qt::StringLiterals;

namespace {

// Gives each test the same small set of patients, prices and rates. The application's database
// pointer is set after the base class has prepared the database and cleared before the base class
// takes it down, so it does not outlast the connection.
class DiscountTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        // The same hospital number registered as an in-patient and an out-patient.
        db().execute(
            u"INSERT INTO patient_data.tbPatient (IDNum, HospNum) VALUES ('100234', 'HIN')"_s);
        db().execute(
            u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum) VALUES ('100234B', 'HOUT')"_s);
        // Only the in-patient record has a classification. The class found therefore reveals which
        // hospital number was looked up.
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, MSSClassification) VALUES"
                     u" ('HIN', 'C1'), ('HOUT', NULL)"_s);
        db().execute(u"INSERT INTO radiology.tbBillExamListing (RevenueID, ItemID, RateA)"
                     u" VALUES ('XR', 'XR01', '1250.50')"_s);
        // A blank classification is the rate for everyone without a rate of their own: QF gives 20
        // percent in general but 50 percent for class C1.
        db().execute(u"INSERT INTO radiology.tbRadioDiscountRates (DiscType, MSSClassification,"
                     u" RevenueID, DiscountPercent) VALUES ('QF', '', 'XR', '20'),"
                     u" ('QF', 'C1', 'XR', '50'), ('SM', '', 'XR', '20')"_s);
    }
    void TearDown() override
    {
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    // A null visit records the patient's standing discount; a visit number ties the type to that
    // visit alone.
    void discountType(const QString &hosp, const QVariant &visit, const QString &type)
    {
        db().execute(u"INSERT INTO radiology.tbRadioPatientDiscount (HospNum, IdNum, DiscType)"
                     u" VALUES (?, ?, ?)"_s,
                     {hosp, visit, type});
    }
    // Sets the inputs that the class looks everything else up from. No hospital number or discount
    // type is given, so those have to be found through IdNum.
    static clsComputeDiscount line(const QString &idNum, const QString &item = u"XR01"_s)
    {
        clsComputeDiscount d;
        d.IdNum = idNum;
        d.RevenueID = u"XR"_s;
        d.ItemCode = item;
        return d;
    }
};

// A number ending in a digit is an admission; with a letter after it, a visit.
TEST_P(DiscountTest, HospitalNumberByTheKindOfNumber)
{
    // The two hospital numbers get different types, so a name that belongs to the wrong record
    // shows that the number was resolved in the wrong table.
    discountType(u"HIN"_s, QVariant(), u"QF"_s);
    discountType(u"HOUT"_s, QVariant(), u"SM"_s);
    clsComputeDiscount admitted = line(u"100234"_s);
    EXPECT_EQ(admitted.DiscountName(), u"Med.Social Service Discount"_s);
    admitted.getMSSClassification();
    EXPECT_EQ(admitted.MSSClassification(), u"C1"_s);
    clsComputeDiscount visit = line(u"100234B"_s);
    EXPECT_EQ(visit.DiscountName(), u"Senior Citizen"_s);
    visit.getMSSClassification();
    EXPECT_TRUE(visit.MSSClassification().isEmpty());
}

// A discount code and the name expected for it; an empty name stands for a code that is not known.
struct NameCase
{
    const char *type;
    const char16_t *name;
};
const NameCase kNames[] = {
    {"SM", u"Senior Citizen"},
    {"QF", u"Med.Social Service Discount"},
    {"GE", u"Gov`t Employees Discount"},
    {"GD", u"Gov`t Employees Dependent Discount"},
    {"KE", u"BAXU Employees Discount"},
    {"KD", u"BAXU Employees Dependent Discount"},
    {"qf", u""},
    {"XX", u""},
};

// The visit's own discount type wins over the patient's standing one; a read
// that finds none keeps the type read before.
TEST_P(DiscountTest, DiscountTypeAndItsName)
{
    clsComputeDiscount d = line(u"100234B"_s);
    d.getDiscountType();
    EXPECT_TRUE(d.DiscountType().isEmpty());
    for (const NameCase &c : kNames) {
        SCOPED_TRACE(c.type);
        db().execute(u"DELETE FROM radiology.tbRadioPatientDiscount"_s);
        // Three rows compete: the standing type, this visit's own and another visit's. Taking the
        // standing or the foreign one would give the GE or KD name in the other rounds.
        discountType(u"HOUT"_s, QVariant(), u"GE"_s);
        discountType(u"HOUT"_s, u"100234B"_s, QString::fromLatin1(c.type));
        discountType(u"HOUT"_s, u"999999B"_s, u"KD"_s);
        // The same object is used throughout, so the name must come from a fresh read of the type
        // and not from the one found in the round before. A lower-case "qf" is read as a type but
        // has no name.
        EXPECT_EQ(d.DiscountName(), QString::fromUtf16(c.name));
        EXPECT_EQ(d.DiscountType(), QString::fromLatin1(c.type));
    }
    db().execute(u"DELETE FROM radiology.tbRadioPatientDiscount"_s);
    d.getDiscountType();
    // XX is the last code in the table above, and with the rows deleted it must remain. Adding a
    // case at the end of that table changes this expectation.
    EXPECT_EQ(d.DiscountType(), u"XX"_s);
}

// Inputs for one charge line and the three amounts expected; UTF-16 literals so that they convert
// directly to QString.
struct AmountCase
{
    const char *name;
    const char16_t *idNum;
    const char16_t *hospNum;
    const char16_t *type; // nullptr: none
    const char16_t *item;
    double price, discount, net;
};
// Rates: QF 20 %, QF for class C1 50 %, SM 20 % of 1250.50.
const AmountCase kAmounts[] = {
    {"classification's own rate", u"100234", u"HIN", u"QF", u"XR01", 1250.5, 625.25, 625.25},
    {"rate for every classification", u"100234B", u"HOUT", u"QF", u"XR01", 1250.5, 250.1, 1000.4},
    {"no discount type", u"100234B", u"HOUT", nullptr, u"XR01", 1250.5, 0, 1250.5},
    {"item not in the price list", u"100234B", u"HOUT", u"SM", u"XR99", 0, 0, 0},
};

TEST_P(DiscountTest, LineAmounts)
{
    for (const AmountCase &c : kAmounts) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM radiology.tbRadioPatientDiscount"_s);
        if (c.type) {
            discountType(QString::fromUtf16(c.hospNum), QVariant(), QString::fromUtf16(c.type));
        }
        // A new object for each case, because a type once found is kept when a later read finds
        // none and would spoil the case without a discount. Worked through: 1250.50 at 50 percent
        // gives 625.25 off, and at 20 percent 250.10 off, leaving 1000.40.
        clsComputeDiscount d = line(QString::fromUtf16(c.idNum), QString::fromUtf16(c.item));
        EXPECT_DOUBLE_EQ(d.ItemPrice(), c.price);
        EXPECT_DOUBLE_EQ(d.DiscountAmount(), c.discount);
        EXPECT_DOUBLE_EQ(d.NetAmount(), c.net);
    }
}

// The mark-up flag reaches the price procedure as -1 or 0.
TEST_P(DiscountTest, MarkUpFlagSentAsANumber)
{
    // Declared before the procedure that captures it by reference, so it is destroyed after it.
    QList<qint64> sent;
    testsupport::TestProcedure spy(u"RADIOLOGY..spRadio_GetDiscount"_s,
                                   {db::textParam(u"@RevenueID"_s),
                                    db::textParam(u"@ItemID"_s),
                                    db::textParam(u"@DiscType"_s),
                                    db::textParam(u"@MSSClassification"_s),
                                    db::integerParam(u"@WithMarkUp"_s)},
                                   [&sent](db::Connection &, const db::Args &a) {
                                       sent.append(a[4].toInt());
                                       // No rows come back, so the amounts below are 0; what
                                       // counts is the argument that was sent.
                                       return db::Rows{};
                                   });
    clsComputeDiscount d = line(u"100234B"_s);
    d.WithMarkUp = true;
    EXPECT_EQ(d.NetAmount(), 0);
    d.WithMarkUp = false;
    EXPECT_EQ(d.ItemPrice(), 0);
    // Exactly two entries also show that each amount asked for makes one call to the procedure,
    // with the flag as it stands at that moment.
    EXPECT_EQ(sent, (QList<qint64>{-1, 0}));
}

TEST_P(DiscountTest, SavedDiscountOfTheSlip)
{
    db().call(u"RADIOLOGY..spRadio_SaveDiscount"_s,
              {u"100234B"_s, u"HOUT"_s, u"SM"_s, u"XR"_s, u"S100"_s, u"250.1"_s, u"E01"_s});
    const auto row = db().first(u"SELECT IdNum, DiscType, RevenueID, RefNum, Amount, UserID,"
                                u" TransDate FROM radiology.tbRadioDiscounts"_s);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[u"RefNum"_s].toText(), u"S100"_s);
    EXPECT_DOUBLE_EQ((*row)[u"Amount"_s].toDouble(), 250.1);
    // The date is not among the arguments, so it has to come from the clock that the test support
    // pins. The time of day is left out of the comparison.
    EXPECT_EQ((*row)[u"TransDate"_s].toDateTime().date(), testsupport::kPinnedNow.date());
}

// TEST_P only defines the tests; they run through this instantiation, so it must stay in place.
RIS_INSTANTIATE_DB_TEST(DiscountTest);

} // namespace
