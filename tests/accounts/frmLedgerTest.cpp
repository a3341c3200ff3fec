// The patient ledger on the demo hospital: View Ledger's checks, the section
// ledger of an admission with its charge and a payment in date order with the
// running balance (prepared per connection), shown in a
// modeless viewer after the window closes, the statement of account with both
// subreports in a modal viewer after the window closes, and a missing ledger
// template.
#include "AccountsFixture.h"
#include "data/frmReport.h"
#include "lookups/frmPatientList.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Controls.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/PdfPrinter.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

using accountstest::Line;

class frmLedgerTest : public accountstest::AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The demo admission's earlier charges and payments are left out: each
        // test's are its own.
        for (const QString &table : {u"billing.tbBillDailyBill"_s, u"billing.tbBillPayment"_s}) {
            db().execute(u"DELETE FROM "_s + table + u" WHERE IDNum = ?"_s,
                         {accountstest::kAdmission});
        }
        m_ownList = !forms::isWindowRegistered(u"frmPatientList"_s);
        if (m_ownList) {
            forms::registerWindow(u"frmPatientList"_s,
                                  [] { return std::make_unique<frmPatientList>(); });
        }
    }
    void TearDown() override
    {
        if (!IsSkipped() && m_ownList) {
            forms::unregisterWindow(u"frmPatientList"_s);
        }
        AccountsTest::TearDown();
    }

    // The ledger window with the admission picked.
    std::unique_ptr<frmLedger> openLedger()
    {
        auto made = forms::createWindow(u"frmLedger"_s);
        std::unique_ptr<frmLedger> w(static_cast<frmLedger *>(made.release()));
        w->load();
        ModalScript modals;
        modals.on<frmPatientList>([](frmPatientList &l) {
            l.setHospNumber(accountstest::kAdmissionHospNum);
            l.setIdnumber(accountstest::kAdmission);
            l.unload();
        });
        w->cmdSearch_Click();
        return w;
    }

    // An in-patient slip with an exam of 450 and a fee of 500, the fee
    // reversed (unless kept), and a payment of 200 to the section a day later.
    QString chargeReverseAndPay(bool keepFee = false)
    {
        const QString slip
            = saveInPatientSlip({{u"XR"_s, u"XR001"_s, u"CHEST PA"_s, u"1"_s, u"450.00"_s},
                                 {u"RD"_s, u"D2001"_s, u"PROF. FEE"_s, u"1"_s, u"500.00"_s}});
        if (!keepFee) {
            appDb().call(u"RADIOLOGY..spRadio_DoctorCharge1"_s,
                         {u"I"_s,
                          slip,
                          accountstest::kAdmission,
                          u"D2001"_s,
                          u"-500.00"_s,
                          u"9001"_s,
                          accountstest::kAdmissionHospNum,
                          QString()});
        }
        db().execute(u"INSERT INTO billing.tbBillPayment (IDNum, RevenueID, ORNumber, Amount,"
                     u" PaymentDate) VALUES (?, 'XR', 'OR5550', '200', ?)"_s,
                     {accountstest::kAdmission, testsupport::kPinnedNow.addDays(1)});
        return slip;
    }

    static frmReport *shownViewer()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *r = qobject_cast<frmReport *>(top); r && r->isLoaded()) {
                return r;
            }
        }
        return nullptr;
    }

    bool m_ownList = false;
};

TEST_P(frmLedgerTest, ViewLedgerNeedsBothNumbers)
{
    auto made = forms::createWindow(u"frmLedger"_s);
    auto &w = static_cast<frmLedger &>(*made);
    w.load();
    {
        PromptScript prompts;
        prompts.expect(u"There was a problem retrieving patient's registration number."
                       u" Unable to continue."_s);
        w.cmdView_Click();
    }
    w.txtIDNum->setText(accountstest::kAdmission);
    PromptScript prompts;
    prompts.expect(u"There was a problem retrieving patient's hospital number."
                   u" Unable to continue."_s);
    w.cmdView_Click();
    EXPECT_TRUE(w.isLoaded());
}

// The search opens the patient list on the patient type where the typed name
// or hospital number is found, and says so when no patient has it; the list's
// own search then finds the patient.
TEST_P(frmLedgerTest, SearchOpensTheListWhereThePatientIs)
{
    struct Case
    {
        const char *name;
        QString typed;
        QString patientType; // empty: no list, a message
        QString found;       // a hospital number the list's search then shows
    };
    const Case cases[] = {
        {"an in-patient's last name", u"SANTOS"_s, u"Confined Patients"_s, u"100007"_s},
        {"an out-patient's last name", u"MENDOZA"_s, u"OPD/Regular Patients"_s, u"100002"_s},
        {"an out-patient's hospital number", u"100002"_s, u"OPD/Regular Patients"_s, u"100002"_s},
        {"nobody's", u"NOBODY"_s, QString(), QString()},
    };
    auto made = forms::createWindow(u"frmLedger"_s);
    auto &w = static_cast<frmLedger &>(*made);
    w.load();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.txtSearch->setText(c.typed);
        QString shownType;
        QStringList shownNumbers;
        ModalScript modals;
        PromptScript prompts;
        if (c.patientType.isEmpty()) {
            prompts.expect(u"No in-patient or out-patient is found by the last name or"
                           u" hospital number \"NOBODY\"."_s);
        } else {
            modals.on<frmPatientList>([&](frmPatientList &l) {
                shownType = l.cmbPatientCode->Text();
                l.cmdSearch_Click();
                for (int r = 1; r < l.flexMSHList->Rows(); ++r) {
                    shownNumbers << l.flexMSHList->TextMatrix(r, 1);
                }
                l.cmdCancel_Click();
            });
        }
        w.cmdSearch_Click();
        EXPECT_EQ(shownType, c.patientType);
        EXPECT_EQ(shownNumbers.contains(c.found), !c.found.isEmpty())
            << shownNumbers.join(u' ').toStdString();
        EXPECT_TRUE(w.isLoaded());
    }
}

// A patient with a current admission and a charged out-patient visit: the
// ledger's search offers the visit that holds the charges, its list titled and
// filled as it opens; switching the patient type clears the rows of the other.
TEST_P(frmLedgerTest, TheLedgerSearchOffersTheChargedVisitInAFilledList)
{
    const QString admission = u"2603000004"_s;
    const QString visit = u"26030003B"_s;
    ASSERT_TRUE(db().first(u"SELECT 1 FROM patient_data.tbPatient WHERE IDNum = ?"_s, {admission})
                    .has_value())
        << "the demo's patient has a current admission";
    ASSERT_TRUE(
        db().first(u"SELECT 1 FROM radiology.tbRadiologyRequests WHERE IdNum = ?"_s, {visit})
            .has_value())
        << "and a charged visit";
    auto made = forms::createWindow(u"frmLedger"_s);
    auto &w = static_cast<frmLedger &>(*made);
    w.load();
    for (const QString &typed : {u"TORRES"_s, u"100006"_s}) {
        SCOPED_TRACE(typed.toStdString());
        w.txtIDNum->clear();
        w.txtSearch->setText(typed);
        QString title, shownType;
        QStringList shownAtOnce, afterSwitch;
        ModalScript modals;
        modals.on<frmPatientList>([&](frmPatientList &l) {
            title = l.caption().trimmed();
            shownType = l.cmbPatientCode->Text();
            for (int r = 1; r < l.flexMSHList->Rows(); ++r) {
                shownAtOnce << l.flexMSHList->TextMatrix(r, 0);
            }
            l.cmbPatientCode->setListIndex(l.cmbPatientCode->ListIndex() == 0 ? 1 : 0);
            for (int r = 1; r < l.flexMSHList->Rows(); ++r) {
                afterSwitch << l.flexMSHList->TextMatrix(r, 0);
            }
            // Back on the visits, searched by the user, and the visit picked.
            l.cmbPatientCode->setListIndex(1);
            l.cmdSearch_Click();
            for (int r = 1; r < l.flexMSHList->Rows(); ++r) {
                if (l.flexMSHList->TextMatrix(r, 0) == visit) {
                    l.flexMSHList->setRow(r);
                }
            }
            l.cmdOK_Click();
        });
        w.cmdSearch_Click();
        EXPECT_EQ(title, u"Patient List"_s);
        EXPECT_EQ(shownType, u"OPD/Regular Patients"_s);
        EXPECT_TRUE(shownAtOnce.contains(visit)) << shownAtOnce.join(u' ').toStdString();
        EXPECT_FALSE(shownAtOnce.contains(admission));
        EXPECT_EQ(afterSwitch, QStringList());
        EXPECT_EQ(w.txtIDNum->text(), visit);
    }
}

TEST_P(frmLedgerTest, TheSectionLedgerRunsItsBalanceAndClosesTheWindow)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(dir.filePath(u"ledger.pdf"_s));
    const QString slip = chargeReverseAndPay();
    // A personal account: the company is the hospital number.
    db().execute(u"UPDATE patient_data.tbPatient SET AccountNum = HospNum WHERE IDNum = ?"_s,
                 {accountstest::kAdmission});
    auto w = openLedger();
    gSectionName = u"X-Ray Section"_s;
    EXPECT_FALSE(w->txtLastName->text().isEmpty());
    {
        outpatienttest::SentStatements sent;
        w->cmdView_Click();
        const auto calls = sent.callsOf(u"RADIOLOGY..spRadio_Ledger"_s);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0][0].toString(), u"I"_s);
        EXPECT_EQ(calls[0][1].toString(), accountstest::kAdmission);
        EXPECT_EQ(calls[0][2].toString(), gRevenueID);
    }
    EXPECT_FALSE(w->isLoaded());
    frmReport *viewer = shownViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->caption(), u"PATIENT'S LEDGER"_s);
    EXPECT_FALSE(viewer->isShownModally());

    // Charge 450 and the payment of 200: the balance after each. The fee, a
    // doctor's and reversed, is no charge of the section's account.
    QStringList balances;
    for (const db::Row &r : appDb().select(u"SELECT Balance FROM radiology.tbRadioLedger"
                                           u" ORDER BY LineSeq"_s)) {
        balances << QString::number(r[u"Balance"_s].toDouble(), 'f', 2);
    }
    EXPECT_EQ(balances, (QStringList{u"450.00"_s, u"250.00"_s}));
    // Another workstation's ledger leaves this connection's rows alone.
    db().call(u"RADIOLOGY..spRadio_Ledger"_s, {u"O"_s, accountstest::kVisit, u"XR"_s, u"1001"_s});
    EXPECT_EQ(appDb()
                  .scalar(u"SELECT COUNT(*) FROM radiology.tbRadioLedger"
                          u" WHERE IdNum = ?"_s,
                          {accountstest::kAdmission})
                  .toInt(),
              2);

    forms::test::DialogScript dialogs;
    dialogs.expectPrint();
    viewer->cmdPrint_Click();
    if (viewer->isLoaded()) {
        viewer->cmdClose_Click();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString text = testsupport::pdfText(dir.filePath(u"ledger.pdf"_s)).simplified();
    for (const QString &part : {u"PATIENT'S X-RAY SECTION LEDGER"_s,
                                u"PERSONAL"_s,
                                accountstest::kAdmission,
                                slip,
                                u"OR5550"_s,
                                u"250.00"_s}) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in: " << text.toStdString();
    }
}

TEST_P(frmLedgerTest, TheStatementOfAccountClosesTheWindowAndOpensModally)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(dir.filePath(u"soa.pdf"_s));
    chargeReverseAndPay(true);
    gCompanyName = u"ST. TESTING HOSPITAL"_s;
    auto w = openLedger();
    w->chkPayment->setValue(forms::vbChecked);
    QString caption;
    forms::test::DialogScript dialogs;
    dialogs.expectPrint();
    ModalScript modals;
    bool ledgerOpenBehind = true;
    modals.on<frmReport>([&](frmReport &r) {
        caption = r.caption();
        ledgerOpenBehind = w->isLoaded();
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    });
    w->cmdView_Click();
    EXPECT_EQ(caption, u"Patient Ledger"_s);
    EXPECT_FALSE(ledgerOpenBehind);
    EXPECT_FALSE(w->isLoaded());
    const QString text = testsupport::pdfText(dir.filePath(u"soa.pdf"_s)).simplified();
    for (const QString &part : {u"ST. TESTING HOSPITAL"_s,
                                u"STATEMENT OF ACCOUNT"_s,
                                u"HOSPITAL CHARGES"_s,
                                u"DOCTORS' FEES"_s,
                                u"750.00"_s,
                                u"HOSPITAL BILL"_s,
                                u"XR001"_s,
                                u"PAYMENTS"_s,
                                u"BALANCE DUE"_s}) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in: " << text.toStdString();
    }
}

TEST_P(frmLedgerTest, AMissingLedgerTemplateGetsTheRunnersMessage)
{
    QTemporaryDir empty;
    testsupport::ReportsFolder reports{empty.path()};
    auto w = openLedger();
    PromptScript prompts;
    prompts.expectContaining(u"not exists. Please contact IT Department."_s);
    w->cmdView_Click();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_EQ(shownViewer(), nullptr);
}

RIS_INSTANTIATE_DB_TEST(frmLedgerTest);

} // namespace
