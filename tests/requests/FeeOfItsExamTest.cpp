// A doctor's fee belongs to the exam it was typed for: on a slip of two exams,
// each with its own reader's fee, the fee of the exam that is credited or
// cancelled falls with it on every document, and the fee of the exam that
// stands stays. Slips are typed with the clerk's keys in the out-patient
// window, reversed through the credit memo and the request cancellation, and
// read back as the bill, the fee census, the doctors' fee view of the slip,
// the list of fees still to be paid and the statement of account show them.
#include "CancellationFixture.h"
#include "accounts/frmCreditMemo.h"
#include "database/procedures/SectionAccount.h"
#include "SlipFigures.h"
#include "support/AccountCheck.h"

using namespace Qt::StringLiterals;

namespace {

using namespace cancellationtest;

const QString kChestCharged = u"Patient was already charged with (XR001) CHEST PA"_s;

class FeeOfItsExamTest : public CancellationFixture
{
protected:
    void SetUp() override
    {
        CancellationFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmCreditMemo"_s, [] { return std::make_unique<frmCreditMemo>(); });
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            forms::unregisterWindow(u"frmCreditMemo"_s);
        }
        CancellationFixture::TearDown();
    }

    // Typed with the clerk's keys: XR001 CHEST PA 450.00 read by Dr. Reyes
    // (D1001) for 90.00, then XR002 SKULL APL 600.00 read by Dr. Santos
    // (D1002) for 200.00, saved; gives the slip. The window showed 1,340.00.
    QString typeTwoExams()
    {
        auto w = open(QString::fromUtf16(kVisit));
        w->txtHospNo->setText(m_hospNum);
        w->txtAccountNum->setText(m_account);
        w->txtDoctorID->setText(u"D2001"_s);
        w->txtDoctor->setText(u"Garcia, Jose"_s);
        type(*w, u"XR"_s);
        {
            PromptScript prompts; // the demo patient had a chest film this year
            prompts.expectContaining(kChestCharged);
            type(*w, u"XR001"_s);
        }
        enter(*w); // quantity 1
        type(*w, u"D1001"_s);
        type(*w, u"90"_s);
        enter(*w); // no professional fee
        EXPECT_EQ(at(*w), std::make_pair(2, int(col::Department)));
        enter(*w); // the department as the line opened
        type(*w, u"XR002"_s);
        enter(*w);
        type(*w, u"D1002"_s);
        type(*w, u"200"_s);
        enter(*w);
        EXPECT_EQ(w->txtTotal->text(), u"1340.00"_s);
        outpatienttest::SentStatements sent;
        {
            PromptScript none;
            w->cmdSave_Click();
        }
        EXPECT_FALSE(w->isLoaded());
        const auto charges = sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s);
        return charges.isEmpty() ? QString() : charges[0].value(8).toString();
    }

    QString examRequest(const QString &slip, const QString &item)
    {
        return db().scalar(u"SELECT RequestNum FROM billing.tbBillOPDailyOut WHERE RefNum = ?"
                           u" AND ItemID = ? AND ChargeKind = 'E'"_s,
                           {slip, item})
            .toText();
    }

    void credit(const QString &slip, const QString &item)
    {
        auto made = forms::createWindow(u"frmCreditMemo"_s);
        std::unique_ptr<frmCreditMemo> w(static_cast<frmCreditMemo *>(made.release()));
        forms::setInput(*w, u"HospNum"_s, m_hospNum);
        forms::setInput(*w, u"IdNum"_s, QString::fromUtf16(kVisit));
        forms::setInput(*w, u"RefNum"_s, slip);
        forms::setInput(*w, u"TransDate"_s, u"03/02/2026"_s);
        forms::setInput(*w, u"RoomID"_s, QString());
        w->load();
        for (int r = 1; r < w->grdExams->Rows(); ++r) {
            if (w->grdExams->TextMatrix(r, frmCreditMemo::kItemID) == item) {
                w->grdExams->setRow(r);
                PromptScript prompts;
                prompts.expect(u"Charge slip cancellation completed."_s);
                w->cmdSave_Click();
                return;
            }
        }
        FAIL() << "the credit memo lists no " << item.toStdString();
    }

    void cancelPerItem(const QString &slip, const QString &requestNum)
    {
        gCancelRequestBy = false;
        auto w = openCancellation(slip);
        ASSERT_TRUE(w->cmdSave->isEnabled());
        for (int row = 1; row < w->grdExams->Rows(); ++row) {
            if (w->grdExams->TextMatrix(row, frmCancellation::kRequestNum) == requestNum) {
                w->txtReason->setText(u"wrong exam"_s);
                w->grdExams->setRow(row);
                w->grdExams_Click();
                PromptScript prompts;
                prompts.expectContaining(u"Cancel "_s, forms::vbYes);
                prompts.expect(kDone);
                w->cmdSave_Click();
                return;
            }
        }
        FAIL() << "request " << requestNum.toStdString() << " is not listed";
    }

    static QString money(const db::Value &v) { return slipfigures::moneyText(database::moneyUnits(v.variant())); }

    // The doctors' fees of the slip, "doctor amount", as each document shows
    // them.
    struct FeeDocuments
    {
        QStringList bill, census, slipView, unpaid;
    };
    FeeDocuments feesOf(const QString &slip)
    {
        FeeDocuments d;
        for (const database::AccountCharge &c :
             database::sectionAccount(db(), QString::fromUtf16(kVisit), u"MD"_s, false).charges) {
            if (c.refNum.trimmed() == slip && !c.reversed) {
                d.bill << c.itemId.trimmed() + u' ' + slipfigures::moneyText(c.charged);
            }
        }
        const QDate today = db().serverDateTime().date();
        for (const db::Row &r : db().call(u"RADIOLOGY..Radio_SearchDailyCensusPF"_s,
                                          {today, today, u"XR"_s, QString()})) {
            if (r[u"RefNum"_s].toText().trimmed() == slip) {
                d.census << r[u"DoctorsName"_s].toText().section(u',', 0, 0) + u' '
                                + money(r[u"ProfFee"_s]);
            }
        }
        for (const db::Row &r : db().call(u"Radiology..spRadio_Procedure_PF"_s, {slip})) {
            d.slipView << r[u"DoctorID"_s].toText().trimmed() + u' ' + money(r[u"Amount"_s]);
        }
        for (const db::Row &r :
             db().call(u"RADIOLOGY..Radio_SearchPFCharges"_s, {QString::fromUtf16(kVisit)})) {
            if (r[u"RefNum"_s].toText().trimmed() == slip) {
                d.unpaid << r[u"DoctorsName"_s].toText().section(u',', 0, 0) + u' '
                                + money(r[u"Amount"_s]);
            }
        }
        return d;
    }

    qint64 statementOwed()
    {
        return slipfigures::statementOwed(
            db(), QString::fromUtf16(kVisit), QStringLiteral(RIS_PROGRAM_REPORTS));
    }
};

// XR001 450.00 read by D1001 for 90.00 and XR002 600.00 read by D1002 for
// 200.00 on one slip; XR002 credited, or cancelled by itself: D1002's 200.00
// falls with it on every document, D1001's 90.00 stands with XR001, and the
// statement owes what stands: 450.00 and 90.00.
TEST_P(FeeOfItsExamTest, AFeeFallsWithItsOwnExamOnASlipOfTwo)
{
    const auto unit = [](qint64 pesos) { return pesos * 10000; };
    const FeeDocuments both{{u"D1001 90.00"_s, u"D1002 200.00"_s},
                            {u"Reyes 90.00"_s, u"Santos 200.00"_s},
                            {u"D1001 90.00"_s, u"D1002 200.00"_s},
                            {u"Reyes 90.00"_s, u"Santos 200.00"_s}};
    const FeeDocuments chestOnly{
        {u"D1001 90.00"_s}, {u"Reyes 90.00"_s}, {u"D1001 90.00"_s}, {u"Reyes 90.00"_s}};
    for (const bool credited : {true, false}) {
        SCOPED_TRACE(credited ? "XR002 credited" : "XR002 cancelled per item");
        const qint64 owedBefore = statementOwed();
        const QString slip = typeTwoExams();
        ASSERT_FALSE(slip.isEmpty());
        const FeeDocuments saved = feesOf(slip);
        EXPECT_EQ(saved.bill, both.bill);
        EXPECT_EQ(saved.census, both.census);
        EXPECT_EQ(saved.slipView, both.slipView);
        EXPECT_EQ(saved.unpaid, both.unpaid);
        EXPECT_EQ(statementOwed() - owedBefore, unit(1340));

        if (credited) {
            credit(slip, u"XR002"_s);
        } else {
            cancelPerItem(slip, examRequest(slip, u"XR002"_s));
        }
        const FeeDocuments after = feesOf(slip);
        EXPECT_EQ(after.bill, chestOnly.bill);
        EXPECT_EQ(after.census, chestOnly.census);
        EXPECT_EQ(after.slipView, chestOnly.slipView);
        EXPECT_EQ(after.unpaid, chestOnly.unpaid);
        EXPECT_EQ(statementOwed() - owedBefore, unit(540));
        EXPECT_TRUE(accountcheck::booksBalance(db()));
    }
}

} // namespace

RIS_INSTANTIATE_DB_TEST(FeeOfItsExamTest);
