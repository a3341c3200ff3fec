// The back-log entry of a paid cash assessment and the doctor-fee view of a
// slip, played as the clerk, with the assessment, the bill, the audit log and
// the activity trail read back.
#include "accounts/frmBackLog.h"

#include "ProfessionalFeesFixture.h"
#include "accounts/frmDoctorPF.h"
#include "data/ActivityLog.h"
#include "database/procedures/SectionAccount.h"
#include "platform/base/ErrorNumbers.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "state/AdministratorOverride.h"
#include "support/SignInSupport.h"
#include "support/TestProcedure.h"
#include "support/TextLengthRule.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

using pftest::kAdmission;
using pftest::kVisit;

const QString kDoneTitle = u"Rudozudazo Vidozev Evizuv"_s;

class frmBackLogTest : public pftest::ProfessionalFeesTest
{
protected:
    void SetUp() override
    {
        ProfessionalFeesTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Two unpaid lines of an X-ray assessment, with the exam charged on the
        // visit's bill, and an assessment of a department that is no section.
        for (const QString &item : {u"XR01"_s, u"XR02"_s}) {
            assessment(u"XR601"_s, u"XR"_s, item);
        }
        assessment(u"LB700"_s, u"LB"_s, u"LB01"_s);
        charge(kVisit,
               u"XR"_s,
               u"E"_s,
               u"XR01"_s,
               {},
               u"450"_s,
               u"XR601"_s,
               QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
        db().execute(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate,"
                     u" Remarks) VALUES ('E100', ?, 'in; ')"_s,
                     {QDateTime(QDate(2026, 3, 10), QTime(8, 0))});
        gLogSequence
            = db().scalar(u"SELECT MAX(LogSequence) FROM radiology.tbRadiology_UserLogin"_s)
                  .toInt();
    }
    void TearDown() override
    {
        gRightsLogin.reset();
        ProfessionalFeesTest::TearDown();
    }

    void assessment(const QString &slip, const QString &revenueID, const QString &item)
    {
        db().execute(
            u"INSERT INTO billing.tbCashAssessment (RefNum, Gtype, PatientName,"
            u" TransDate, RevenueID, ItemID, Quantity, Amount, IdNum, HospNum,"
            u" SectionID) VALUES (?, '1', 'DELA CRUZ, JUAN R.', ?, ?, ?, 1, 450, ?,"
            u" 'H1', ?)"_s,
            {slip, QDateTime(QDate(2026, 3, 9), QTime(8, 0)), revenueID, item, kVisit, revenueID});
    }

    std::unique_ptr<frmBackLog> openWindow()
    {
        auto w = std::make_unique<frmBackLog>();
        w->load();
        return w;
    }

    // The receipts of the assessment's lines and of its bill lines.
    QStringList receipts(const QString &slip)
    {
        QStringList out;
        for (const QString &table :
             {u"billing.tbCashAssessment"_s, u"billing.tbBillOPDailyOut"_s}) {
            for (const db::Row &r :
                 db().select(u"SELECT ORNumber FROM "_s + table + u" WHERE RefNum = ? ORDER BY 1"_s,
                             {slip})) {
                out << r[0].toText();
            }
        }
        return out;
    }

    QStringList auditRows()
    {
        QStringList out;
        for (const db::Row &r : db().select(u"SELECT EmployeeID, Module, Action"
                                            u" FROM build_file.tbLogUserUpdate ORDER BY LogID"_s)) {
            out << r[0].toText() + u'|' + r[1].toText() + u'|' + r[2].toText();
        }
        return out;
    }

    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin WHERE LogSequence = ?"_s,
                    {gLogSequence})
            .toText();
    }
};

// Find shows a radiology assessment and enables Save; a changed slip number
// withdraws Save, a failed look-up leaves it withdrawn, and finding the slip
// again gives it back. A blank slip does nothing.
TEST_P(frmBackLogTest, FindChangeTheSlipFindAgain)
{
    auto w = openWindow();
    EXPECT_EQ(w->caption(), u"Cash Assessment Back Log Entry - "_s);
    EXPECT_FALSE(w->cmdSave->isEnabled());
    w->txtChargeSlip->setText(u"   "_s);
    w->cmdFind->click();
    EXPECT_FALSE(w->cmdSave->isEnabled());
    {
        PromptScript prompts;
        prompts.expect(u"Reference Number LB700 was not found in cash assessment file."_s);
        w->txtChargeSlip->setText(u"LB700"_s);
        w->cmdFind->click();
    }
    EXPECT_FALSE(w->cmdSave->isEnabled());

    w->txtChargeSlip->setText(u"XR601"_s);
    w->cmdFind->click();
    EXPECT_TRUE(w->cmdSave->isEnabled());
    ASSERT_EQ(w->grdDetails->Rows(), 2);
    EXPECT_EQ(w->grdDetails->TextMatrix(0, 2), u"Patient Name"_s);
    EXPECT_EQ(w->grdDetails->TextMatrix(1, 1), u"H1"_s);
    EXPECT_EQ(w->grdDetails->TextMatrix(1, 4), u"XR"_s);

    w->txtChargeSlip->setText(u"XR60"_s);
    EXPECT_FALSE(w->cmdSave->isEnabled());
    {
        PromptScript prompts;
        prompts.expect(u"Reference Number XR60 was not found in cash assessment file."_s);
        w->cmdFind->click();
    }
    EXPECT_FALSE(w->cmdSave->isEnabled());
    w->txtChargeSlip->setText(u"XR601"_s);
    EXPECT_FALSE(w->cmdSave->isEnabled());
    w->cmdFind->click();
    EXPECT_TRUE(w->cmdSave->isEnabled());
}

// The receipt box takes what its column holds; a receipt put in past the limit
// (set aside, as text put in by code would be) is refused by its caption and
// posts nothing.
TEST_P(frmBackLogTest, TextLengthRuleOfTheBackLogReceipt)
{
    auto w = openWindow();
    testsupport::expectBoxesTakeTheirColumns(
        db(), {{w->txtORNum, u"billing"_s, u"tbCashAssessment"_s, u"ORNumber"_s}});
    w->txtChargeSlip->setText(u"XR601"_s);
    w->cmdFind->click();
    w->txtORNum->setMaxLength(0);
    w->txtORNum->setText(QString(31, u'7'));
    {
        PromptScript prompts;
        prompts.expect(u"Manual OR Number takes at most 30 characters; 31 were entered."_s);
        w->cmdSave->click();
    }
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(receipts(u"XR601"_s), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(auditRows(), QStringList());
}

// The posting: both numbers required (the receipt first); the receipt lands,
// trimmed, on every line of the assessment and on its bill line; one audit row
// and the trail; "Done." and the window closes. A second posting of the slip
// is refused and writes nothing more.
TEST_P(frmBackLogTest, PostingOnceWithItsAuditRowAndTrail)
{
    auto w = openWindow();
    {
        PromptScript prompts;
        prompts.expect(u"OR Number is required!"_s).expect(u"Charge slip number is required!"_s);
        w->cmdSave_Click();
        w->txtORNum->setText(u"OR-555"_s);
        w->cmdSave_Click();
    }
    w->txtChargeSlip->setText(u"XR601"_s);
    w->cmdFind->click();
    w->txtORNum->setText(u" OR-555 "_s);
    {
        PromptScript prompts;
        prompts.expect(u"Done."_s);
        w->cmdSave->click();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().first().title, kDoneTitle);
    }
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(receipts(u"XR601"_s), (QStringList{u"OR-555"_s, u"OR-555"_s, u"OR-555"_s}));
    EXPECT_EQ(auditRows(), QStringList{u"E100|XRAY|Back Log entry. Chargeslip : XR601"_s});
    EXPECT_EQ(trail(), u"in; Chargeslipnumber XR601; "_s);

    auto again = openWindow();
    again->txtChargeSlip->setText(u"XR601"_s);
    again->cmdFind->click();
    again->txtORNum->setText(u"OR-556"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Charge slip XR601 has been posted already."_s);
        again->cmdSave->click();
    }
    EXPECT_TRUE(again->isLoaded());
    EXPECT_EQ(receipts(u"XR601"_s), (QStringList{u"OR-555"_s, u"OR-555"_s, u"OR-555"_s}));
    EXPECT_EQ(auditRows().size(), 1);
}

// The slip also charged SKULL APL (600.00), which the assessment never asked
// the cashier for. The back-log receipt pays what the cashier took on the
// assessment's lines, on the lines they were for: CHEST PA's 450.00 is paid;
// the skull series is still owed whole. (The assessment's second 450.00 line
// serves no charge yet.)
TEST_P(frmBackLogTest, APaymentPaysWhatTheCashierTookOnItsLine)
{
    charge(kVisit,
           u"XR"_s,
           u"E"_s,
           u"XR03"_s,
           {},
           u"600"_s,
           u"XR601"_s,
           QDateTime(QDate(2026, 3, 9), QTime(8, 5)));
    const auto owed = [&] { return database::sectionAccount(db(), kVisit, u"XR"_s, false).owed(); };
    const qint64 before = owed();
    auto w = openWindow();
    w->txtChargeSlip->setText(u"XR601"_s);
    w->cmdFind->click();
    w->txtORNum->setText(u"OR-557"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Done."_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(before - owed(), 450 * 10000);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM billing.tbBillOPDailyOut WHERE RefNum = 'XR601'"
                          u" AND ItemID = 'XR03' AND COALESCE(ORNumber, '') <> ''"_s)
                  .toInt(),
              0);
}

// A receipt is one patient's: the number posted to one patient's assessment
// is refused for another patient's, and nothing of that one is posted; the
// same patient's next assessment may take it.
TEST_P(frmBackLogTest, OneReceiptOnePatientInTheBackLog)
{
    const auto post = [this](const QString &slip, const QString &receipt, const QString &answer) {
        auto w = openWindow();
        w->txtChargeSlip->setText(slip);
        w->cmdFind->click();
        w->txtORNum->setText(receipt);
        PromptScript prompts;
        prompts.expect(answer);
        w->cmdSave->click();
    };
    db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, Gtype, PatientName, TransDate,"
                 u" RevenueID, ItemID, Quantity, Amount, IdNum, HospNum, SectionID) VALUES"
                 u" (?, '1', 'REYES, ANA', ?, 'XR', 'XR02', 1, 600, 'O-2002B', 'H2', 'XR'),"
                 u" (?, '1', 'DELA CRUZ, JUAN R.', ?, 'XR', 'XR03', 1, 500, ?, 'H1', 'XR')"_s,
                 {u"XR602"_s,
                  QDateTime(QDate(2026, 3, 9), QTime(9, 0)),
                  u"XR603"_s,
                  QDateTime(QDate(2026, 3, 9), QTime(9, 30)),
                  kVisit});
    post(u"XR601"_s, u"OR-555"_s, u"Done."_s);
    post(u"XR602"_s, u"OR-555"_s, u"O.R. # OR-555 is the receipt of another patient."_s);
    EXPECT_EQ(receipts(u"XR602"_s), QStringList{QString()});
    post(u"XR603"_s, u"OR-555"_s, u"Done."_s);
    EXPECT_EQ(receipts(u"XR603"_s), QStringList{u"OR-555"_s});
}

// A failure of the audit row takes the posting back with it: the slip stays
// unpaid, the error shows and the window stays open for a retry.
TEST_P(frmBackLogTest, AFailedAuditRowLeavesTheSlipUnposted)
{
    auto w = openWindow();
    w->txtChargeSlip->setText(u"XR601"_s);
    w->cmdFind->click();
    w->txtORNum->setText(u"OR-555"_s);
    {
        const testsupport::TestProcedure failing(
            u"BUILD_FILE..spBuild_LogUserUpdate"_s,
            {db::textParam(u"@EmployeeID"_s),
             db::textParam(u"@Module"_s),
             db::textParam(u"@Action"_s)},
            [](db::Connection &, const db::Args &) -> db::Rows {
                throw db::Error(ris::kErrRaised, u"spBuild_LogUserUpdate"_s, u"log is full"_s);
            });
        PromptScript prompts;
        prompts.expect(u"log is full"_s);
        w->cmdSave->click();
    }
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(receipts(u"XR601"_s), (QStringList{u""_s, u""_s, u""_s}));
    EXPECT_EQ(trail(), u"in; "_s);
    PromptScript prompts;
    prompts.expect(u"Done."_s);
    w->cmdSave->click();
    EXPECT_EQ(receipts(u"XR601"_s).first(), u"OR-555"_s);
}

// With the section's override on, the posting asks for an administrator, who
// is named in the audit row; a refused sign-in posts nothing.
TEST_P(frmBackLogTest, OverrideNamesTheAdministrator)
{
    signintest::CheapHashes cheap;
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    gLoginID = true;
    const auto signInAs = [](ModalScript &modals, const QString &employee) {
        modals.on<components::LoginDialog>([employee](components::LoginDialog &d) {
            signintest::signInWith(d, employee, signintest::kPassword);
        });
    };
    auto w = openWindow();
    w->txtChargeSlip->setText(u"XR601"_s);
    w->cmdFind->click();
    w->txtORNum->setText(u"OR-555"_s);
    {
        PromptScript prompts;
        ModalScript modals;
        prompts.expect(u"Access denied!"_s);
        signInAs(modals, u"C100"_s);
        w->cmdSave->click();
    }
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(receipts(u"XR601"_s).first(), u""_s);
    {
        PromptScript prompts;
        ModalScript modals;
        prompts.expect(u"Done."_s);
        signInAs(modals, u"A900"_s);
        w->cmdSave->click();
    }
    EXPECT_EQ(auditRows(), QStringList{u"A900|XRAY|Back Log entry. Chargeslip : XR601"_s});
    EXPECT_EQ(trail(), u"in; Chargeslipnumber XR601; "_s);
}

RIS_INSTANTIATE_DB_TEST(frmBackLogTest);

// The doctor-fee view of a slip: twelve columns with three hidden; a slip
// without fees clears the list; an empty box keeps what was shown.
class frmDoctorPFTest : public pftest::ProfessionalFeesTest
{
};

TEST_P(frmDoctorPFTest, FeesOfASlip)
{
    const QDateTime when(QDate(2026, 3, 9), QTime(8, 0));
    exam(u"tbXRRequest"_s, u"XR"_s, u"R1"_s, kAdmission, u"S1"_s, when);
    fee(kAdmission, u"D100"_s, u"300"_s, u"S1"_s, when);
    fee(kAdmission, u"D200"_s, u"150"_s, u"S1"_s, when.addSecs(60));
    fee(kAdmission, u"D200"_s, u"150"_s, u"S1"_s, when.addSecs(120), u"C"_s);
    exam(u"tbXRRequest"_s, u"XR"_s, u"R2"_s, kVisit, u"S2"_s, when);

    frmDoctorPF w;
    w.load();
    EXPECT_EQ(w.caption(), u"Doctor Professional Fee"_s);
    w.txtChargeSlip->setText(u"S1"_s);
    w.cmdFind->click();
    ASSERT_EQ(w.grdDetails->Rows(), 3);
    ASSERT_EQ(w.grdDetails->Cols(), 12);
    const int widths[] = {1100, 2100, 1000, 1000, 700, 3500, 0, 0, 3000, 1500, 1200, 0};
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(w.grdDetails->ColWidth(c), widths[c], 15); // whole pixels
    }
    EXPECT_EQ(w.grdDetails->TextMatrix(1, 5), u"MENDOZA, LIZA"_s);
    EXPECT_EQ(w.grdDetails->TextMatrix(1, 8), u"SANTOS, ANA C."_s);
    EXPECT_EQ(w.grdDetails->TextMatrix(2, 9), u"150.00"_s);
    EXPECT_EQ(w.grdDetails->TextMatrix(2, 4), u"I"_s);

    w.txtChargeSlip->setText(QString());
    w.cmdFind->click();
    EXPECT_EQ(w.grdDetails->Rows(), 3);

    w.txtChargeSlip->setText(u"S2"_s);
    w.cmdFind->click();
    EXPECT_EQ(w.grdDetails->Rows(), 1);
    EXPECT_EQ(w.grdDetails->Cols(), 1);
    EXPECT_NEAR(w.grdDetails->ColWidth(0), 1100, 15);
}

RIS_INSTANTIATE_DB_TEST(frmDoctorPFTest);

} // namespace
