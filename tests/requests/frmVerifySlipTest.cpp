// Charge-slip verification on the demo hospital: a request slip, a paid
// receipt and an unpaid assessment looked up by their numbers, a number
// without rows after a found one, a quote typed into the number, and the
// department buttons with the sections handled together.
#include "requests/cash/frmVerifySlip.h"

#include "CashWindowsFixture.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "state/CurrentSection.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

class frmVerifySlipTest : public cashtest::CashWindowsTest
{
protected:
    static QStringList column(const frmVerifySlip &w, int c)
    {
        QStringList out;
        for (int r = 1; r < w.grdSlip->Rows(); ++r) {
            out << w.grdSlip->TextMatrix(r, c);
        }
        return out;
    }
};

TEST_P(frmVerifySlipTest, LooksSlipsUpByTheirNumber)
{
    // An unpaid assessment of two lines, one of them a reader's fee.
    for (const auto &[item, amount] : {std::pair{u"XR001"_s, 450}, std::pair{u"D1001"_s, 90}}) {
        db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, PatientName, TransDate,"
                     u" RevenueID, ItemID, Quantity, Amount) VALUES ('XR9100', 'MENDOZA, LIZA ',"
                     u" ?, 'XR', ?, 1, ?)"_s,
                     {testsupport::kPinnedNow, item, amount});
    }
    const QString requestSlip
        = db().scalar(u"SELECT MIN(RefNum) FROM radiology.tbRadiologyRequests"_s).toText();
    const qint64 requestLines
        = db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRequests WHERE RefNum = ?"_s,
                      {requestSlip})
              .toInt();
    ASSERT_FALSE(requestSlip.isEmpty());

    frmVerifySlip w;
    w.load();
    EXPECT_EQ(w.Label6->text(), u"Charge Slip Verification"_s);
    // The empty list names its columns.
    const auto headings = [&w] {
        QStringList texts;
        for (int c = 1; c < w.grdSlip->Cols(); ++c) {
            texts << w.grdSlip->TextMatrix(0, c);
        }
        return texts;
    };
    const QStringList columns{u"Slip #"_s, u"Date"_s, u"Patient"_s, u"Item"_s, u"Amount"_s, u"Status"_s};
    EXPECT_EQ(headings(), columns);
    struct Case
    {
        QString number;
        QStringList amounts, statuses;
    };
    const Case cases[] = {
        {u"OR-1001"_s, {u"450.00"_s, u"600.00"_s}, {u"PAID OR-1001"_s, u"PAID OR-1001"_s}},
        {u"XR9100"_s, {u"450.00"_s, u"90.00"_s}, {u"UNPAID"_s, u"UNPAID"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        w.txtRefNum->setText(c.number);
        int key = forms::vbKeyReturn;
        PromptScript none;
        w.txtRefNum_KeyPress(key);
        EXPECT_EQ(w.grdSlip->TextMatrix(0, 1), u"Slip #"_s);
        EXPECT_EQ(w.grdSlip->Cols(), 7);
        EXPECT_EQ(column(w, 5), c.amounts);
        EXPECT_EQ(column(w, 6), c.statuses);
    }
    w.txtRefNum->setText(requestSlip);
    w.cmdSearch_Click();
    EXPECT_EQ(column(w, 1), QStringList(int(requestLines), requestSlip));
    EXPECT_EQ(w.grdSlip->ColWidth(3), 3000);

    // Nothing under the number: the earlier result goes, and the clerk is told.
    {
        PromptScript prompts;
        prompts.expect(u"Charge Slip # X'; DROP TABLE x; -- does not exists."_s);
        w.txtRefNum->setText(u"X'; DROP TABLE x; --"_s);
        w.cmdSearch_Click();
    }
    EXPECT_TRUE(w.grdSlip->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(headings(), columns);

    // An empty box looks nothing up; Reset empties the box and the list.
    w.txtRefNum->setText(u"OR-1001"_s);
    w.cmdSearch_Click();
    w.cmdReset_Click();
    EXPECT_TRUE(w.txtRefNum->text().isEmpty());
    EXPECT_TRUE(w.grdSlip->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(headings(), columns);
    {
        PromptScript none;
        w.cmdSearch_Click();
        int key = forms::vbKeyReturn;
        w.txtRefNum_KeyPress(key);
    }
    w.cmdClose_Click();
}

// The department buttons show only with the sections handled together; a
// click switches the section of the whole program.
TEST_P(frmVerifySlipTest, DepartmentButtonsSwitchTheSection)
{
    {
        gUnifiedSections = false;
        frmVerifySlip w;
        w.load();
        EXPECT_FALSE(w.optDepartment(1).isVisibleTo(&w));
        w.unload();
    }
    gUnifiedSections = true;
    frmVerifySlip w;
    w.load();
    ASSERT_TRUE(w.optDepartment(1).isVisibleTo(&w));
    int other = 0;
    for (const int i : w.optDepartment.indexes()) {
        if (w.optDepartment(i).isVisibleTo(&w) && w.optDepartment(i).text() != gRevenueID) {
            other = i;
            break;
        }
    }
    ASSERT_NE(other, 0);
    const QString chosen = w.optDepartment(other).text();
    w.optDepartment(other).setValue(true);
    w.unload();
    EXPECT_EQ(gRevenueID, chosen);
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmVerifySlipTest);
