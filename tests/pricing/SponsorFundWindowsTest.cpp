// The sponsor-fund viewing windows: the figures a registration's fund and bill
// show in frmPDAF, and what frmCdfViewing shows of the figures handed to it.
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "pricing/frmCdfViewing.h"
#include "pricing/frmPDAF.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "support/TestDatabase.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Both windows are read through their common CdfDetailsWindow type. Expected lists must keep this
// order: hospital bill, total fund, fund balance, net bill.
QStringList figures(const CdfDetailsWindow &w)
{
    return {w.txtHospBill->text(),
            w.txtTotalCDF->text(),
            w.txtCDFBalance->text(),
            w.txtNetHospBill->text()};
}

class frmPDAFTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because db() is handed to setAppDb next; gRevenueID then
        // selects the section whose rows the window counts.
        DbTest::SetUp();
        setAppDb(&db());
        gRevenueID = u"XR"_s;
    }
    void TearDown() override
    {
        // The application's pointer is cleared before the base tears the test database down, so it
        // never outlives the connection.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(frmPDAFTest, FiguresOfTheRegistrationAtTheSection)
{
    // With no rows at all the sums come out as a plain 0, and load() supplies the caption because
    // none was set beforehand.
    frmPDAF none;
    none.HospNum = u"H100"_s;
    none.IdNum = u"V100A"_s;
    none.load();
    EXPECT_EQ(none.caption(), u"Viewing"_s);
    EXPECT_EQ(figures(none), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    none.cmdClose->click();
    EXPECT_FALSE(none.isLoaded());

    // The CT allocation of 900, like the CT bill line of 4000 below, must stay out of the figures,
    // which are for XR alone.
    db().execute(u"INSERT INTO billing.tbPDAFAllocation (HospNum, AccountNum, CompanyID,"
                 u" DepartmentID, SeqNum, AllocatedFund, UtilizedFund)"
                 u" VALUES ('H100', 'REG', 'CO', 'XR', '1', '2000', '749.5'),"
                 u" ('H100', 'A2', 'CO', 'CT', '2', '900', '0')"_s);
    db().execute(u"INSERT INTO billing.tbBillOPDailyOut (IDNum, HospNum, RevenueID, ItemID,"
                 u" Amount, RefNum) VALUES ('V100A', 'H100', 'XR', 'XR01', '1500', 'S1'),"
                 u" ('V100A', 'H100', 'CT', 'CT01', '4000', 'S2')"_s);
    db().execute(u"INSERT INTO billing.tbPDAFPayment (AllocationID, IdNum, HospNum, AccountNum,"
                 u" Amount, RevenueID) VALUES (1, 'V100A', 'H100', 'REG', '249.5', 'XR')"_s);
    // The out-patient save names the patient in the caption before it opens the window.
    frmPDAF w;
    // Setting by name works only while the form declares these as Qt properties; otherwise Qt
    // would just attach a dynamic property and leave the member empty.
    w.setProperty("HospNum", u"H100"_s);
    w.setProperty("IdNum", u"V100A"_s);
    w.setCaption(u"DELA CRUZ, JUAN [ H100 ]"_s);
    w.load();
    EXPECT_EQ(w.caption(), u"DELA CRUZ, JUAN [ H100 ]"_s);
    // The two equal figures come from different sums: the balance is 2000 - 749.5 and the net bill
    // is 1500 - 249.5, the payment posted for the visit.
    EXPECT_EQ(figures(w), (QStringList{u"1500"_s, u"2000"_s, u"1250.5"_s, u"1250.5"_s}));
}

RIS_INSTANTIATE_DB_TEST(frmPDAFTest);

struct MoneyCase
{
    const char *name;
    double value;
    const char16_t *shown;
};
const MoneyCase kMoneyCases[] = {
    {"nothing handed over", 0, u"0.00"},
    {"thousands grouped", 1234.5, u"1,234.50"},
    {"negative in parentheses", -250, u"(250.00)"},
    {"millions rounded to the centavo", 1234567.896, u"1,234,567.90"},
};

TEST(frmCdfViewingTest, ShowsTheFiguresHandedOver)
{
    frmCdfViewing blank;
    blank.load();
    EXPECT_EQ(blank.caption(), u"CDF"_s);
    EXPECT_EQ(figures(blank), (QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}));
    for (const MoneyCase &c : kMoneyCases) {
        SCOPED_TRACE(c.name);
        frmCdfViewing w;
        w.setProperty("HospBill", c.value);
        w.TotalCDF = 1000;
        w.PaidCDF = 777;
        // A negative balance below one keeps its leading zero inside the parentheses: -0.5 shows
        // as (0.50).
        w.CDFBalance = -0.5;
        w.load();
        EXPECT_EQ(w.txtHospBill->text(), QString::fromUtf16(c.shown));
        EXPECT_EQ(w.txtTotalCDF->text(), u"1,000.00"_s);
        EXPECT_EQ(w.txtCDFBalance->text(), u"(0.50)"_s);
        // PaidCDF has no box of its own, so its 777 must not turn up in any of the four; the
        // separator keeps digits of neighbouring boxes from running together into a false match.
        EXPECT_FALSE(figures(w).join(u'|').contains(u"777"_s));
    }
}

} // namespace
