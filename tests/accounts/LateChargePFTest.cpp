// A doctor's fee posted by the late-charge save, on the demo hospital: it is
// on the professional-fee census, the account's fee list and the fee reports
// like any fee, until it is billed by hand; and it follows its exam there and
// on the bill.
#include "ReceivableFixture.h"
#include "accounts/AccountsData.h"
#include "accounts/ProfessionalFees.h"
#include "data/FeeProviders.h"
#include "database/procedures/SectionAccount.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

class LateChargePFTest : public receivabletest::ReceivableTest
{
};

// The late charges of an admission and of a visit, each a chest film with a
// radiologist's fee (D2001, 500.00) on one slip: the census row of the fee
// names the exam and the patient, the fee list and the unsettled-fees lines
// hold it with the patient's hospital number; a manual bill of the fee,
// written from its census row, settles it in all three.
TEST_P(LateChargePFTest, ALateChargeFeeIsOnEveryFeeListUntilBilled)
{
    for (const QString &idNum : {u"2602000008"_s, u"26020005B"_s}) {
        SCOPED_TRACE(idNum.toStdString());
        auto w = openWithLines(idNum);
        const QString hospNum = w->txtHospNo->text().trimmed();
        QString slip;
        {
            PromptScript prompts;
            prompts.expect(u"Requests have been saved."_s);
            ASSERT_TRUE(w->SaveCharges(slip));
        }
        w->unload();
        const QDate day = db().serverDateTime().date();

        const auto censusRow = [&]() -> std::optional<db::Row> {
            for (const db::Row &r :
                 ProfessionalFees::SearchDailyCensus(db(), day, day, u"XR"_s, QString())) {
                if (r[u"RefNum"_s].toText() == slip) {
                    return r;
                }
            }
            return std::nullopt;
        };
        const auto onFeeList = [&] {
            for (const db::Row &r : ProfessionalFees::SearchCharges(db(), idNum)) {
                if (r[u"RefNum"_s].toText() == slip) {
                    EXPECT_EQ(r[u"Amount"_s].toText(), u"500.00"_s);
                    return true;
                }
            }
            return false;
        };
        const reportdata::FeeRange range{day, day, u"XR"_s, {}};
        const auto unsettled = [&]() -> std::optional<reportdata::FeeLine> {
            for (const reportdata::FeeLine &l : reportdata::unsettledFeeLines(db(), range)) {
                if (l.slip == slip) {
                    return l;
                }
            }
            return std::nullopt;
        };

        const auto row = censusRow();
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ((*row)[u"ProfFee"_s].toText(), u"500.00"_s);
        EXPECT_EQ((*row)[u"Description"_s].toText(), u"CHEST PA"_s);
        EXPECT_TRUE((*row)[u"ORNum"_s].toText().isEmpty());
        EXPECT_TRUE(onFeeList());
        const auto line = unsettled();
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->doctorId, u"D2001"_s);
        EXPECT_EQ(line->hospNum, hospNum);
        EXPECT_EQ(line->fee.toText(), ris::Currency::fromUnits(5000000).toText());

        ProfessionalFees::ManualBill bill;
        bill.idNum = (*row)[u"IdNum"_s].toText();
        bill.doctorID = u"D2001"_s;
        // Each patient's receipt is that patient's own.
        const QString receipt = u"OR-LATE-"_s + idNum;
        bill.orNum = receipt;
        bill.amount = u"500"_s;
        bill.transDate = (*row)[u"TransDate"_s].toDateTime();
        bill.dateSettled = db().serverDateTime();
        bill.employee = u"9001"_s;
        bill.insertNew = u"0"_s;
        bill.deleteFlag = u"0"_s;
        ASSERT_EQ(ProfessionalFees::SaveManualBill(db(), bill), 1);
        const auto settled = censusRow();
        ASSERT_TRUE(settled.has_value());
        EXPECT_EQ((*settled)[u"ORNum"_s].toText(), receipt);
        EXPECT_FALSE(onFeeList());
        EXPECT_FALSE(unsettled().has_value());
    }
}

// A doctor's fee follows its exam, on the bill (the fee's own account) and on
// every fee document (the census, the account's fee list, the fee reports)
// alike: a reading fee charged late on a slip without an exam stands on all
// of them; the fee of an exam credited back falls from all of them.
TEST_P(LateChargePFTest, FeeFollowsItsExamOnTheBillAndEveryFeeDocument)
{
    struct Where
    {
        bool billed = false, census = false, feeList = false, reports = false;
        bool operator==(const Where &) const = default;
    };
    const auto where = [&](const QString &idNum, const QString &slip) {
        const QDate day = db().serverDateTime().date();
        Where w;
        for (const database::AccountCharge &charge :
             database::sectionAccount(db(), idNum, u"RD"_s, database::isAdmissionNumber(idNum))
                 .charges) {
            w.billed = w.billed || (charge.refNum.trimmed() == slip && !charge.reversed);
        }
        for (const db::Row &r :
             ProfessionalFees::SearchDailyCensus(db(), day, day, u"XR"_s, QString())) {
            w.census = w.census || r[u"RefNum"_s].toText().trimmed() == slip;
        }
        for (const db::Row &r : ProfessionalFees::SearchCharges(db(), idNum)) {
            w.feeList = w.feeList || r[u"RefNum"_s].toText().trimmed() == slip;
        }
        for (const reportdata::FeeLine &l : reportdata::feeLines(db(), {day, day, u"XR"_s, {}})) {
            w.reports = w.reports || l.slip == slip;
        }
        return w;
    };
    const Where everywhere{true, true, true, true};
    for (const QString &idNum : {u"2602000008"_s, u"26020005B"_s}) {
        SCOPED_TRACE(idNum.toStdString());
        // A reading fee forgotten at the save, charged late on its own.
        auto w = openWithLines(idNum);
        const QString hospNum = w->txtHospNo->text().trimmed();
        setLine(*w,
                1,
                {{chargeentry::col::Department, u"RD"_s},
                 {chargeentry::col::Code, u"D2001"_s},
                 {chargeentry::col::Exam, u"PROF. FEE: DR. Garcia, Jose"_s},
                 {chargeentry::col::Price, u"500.00"_s},
                 {chargeentry::col::Quantity, u"1"_s},
                 {chargeentry::col::Amount, u"500.00"_s}});
        w->grdTable->setRows(2);
        QString alone;
        {
            PromptScript prompts;
            prompts.expect(u"Requests have been saved."_s);
            ASSERT_TRUE(w->SaveCharges(alone));
        }
        w->unload();
        EXPECT_TRUE(where(idNum, alone) == everywhere) << "a fee charged on its own";

        // An exam with its fee, then the exam credited back.
        w = openWithLines(idNum);
        QString slip;
        {
            PromptScript prompts;
            prompts.expect(u"Requests have been saved."_s);
            ASSERT_TRUE(w->SaveCharges(slip));
        }
        w->unload();
        ASSERT_TRUE(where(idNum, slip) == everywhere);
        const auto exam = db().first(u"SELECT RequestNum FROM radiology.tbRadiologyRequests"
                                     u" WHERE RefNum = ? AND ItemID = 'XR001'"_s,
                                     {slip});
        ASSERT_TRUE(exam.has_value());
        AccountsData::issueCredit(
            db(),
            {(*exam)[u"RequestNum"_s].toText(), u"XR001"_s, u"1"_s, u"450.00"_s, u"XR"_s, {}, {}},
            {u"1"_s, u"XR"_s, hospNum, idNum, slip, u"9001"_s, QString()});
        EXPECT_TRUE(where(idNum, slip) == Where{}) << "the fee of an exam credited back";
        EXPECT_TRUE(where(idNum, alone) == everywhere);
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

RIS_INSTANTIATE_DB_TEST(LateChargePFTest);

} // namespace
