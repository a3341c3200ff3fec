// The out-patient request window played by a clerk: opened from the main window
// for a demo patient, a department, two exams, a doctor's fee and a supply
// typed in, a quantity and a type changed, the grid and totals read back, and
// the charge slip printed by Save/Print; then
// a ward request opened with its line loaded, and that line revoked (behind the
// administrator override when the section asks for it).
#include "OutPatientFixture.h"
#include "SlipFigures.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/AdministratorOverride.h"
#include "state/CurrentSection.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

#include <QAction>
#include <QLabel>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

// The radiology search answering with one demo registration.
class PickingRadioSearch : public components::clsRadioSearch
{
public:
    explicit PickingRadioSearch(PatientRecord pick)
        : m_pick(std::move(pick))
    {}
    void Initialize_Classes() override {}
    bool PatientListing(const QString &, int, bool) override
    {
        Outpatient = m_pick;
        return true;
    }
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }

private:
    PatientRecord m_pick;
};

components::clsRadioSearch::PatientRecord demoRegistration()
{
    components::clsRadioSearch::PatientRecord r;
    r.Idnumber = u"26030001B"_s;
    r.HospitalNumber = u"100002"_s;
    r.AccountNum = u"100002"_s;
    r.LastName = u"Reyes"_s;
    r.FirstName = u"Maria"_s;
    r.Sex = u"F"_s;
    return r;
}

class frmOutPatientClerkTest : public outpatienttest::OutPatientTest
{
};

TEST_P(frmOutPatientClerkTest, ClerkChargesExamsFeeAndSupplyFromTheMainWindow)
{
    gDirodovSearch = std::make_unique<PickingRadioSearch>(demoRegistration());
    auto drugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1417"_s);
    auto &drugList = *drugs;
    gListDrugs = std::move(drugs);
    ModalScript modals;
    bool played = false;
    modals.on(u"frmOutPatient"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmOutPatient &>(f);
        showActive(w);
        EXPECT_EQ(w.txtOPDNo->text(), u"26030001B"_s);
        EXPECT_EQ(at(w), std::make_pair(1, 1));
        EXPECT_EQ(w.grdTable->TextMatrix(1, col::Department), u"XR"_s);

        // Line 1: the department typed, then an exam at its regular rate.
        type(w, u"XR"_s);
        EXPECT_EQ(at(w), std::make_pair(1, col::Code));
        {
            PromptScript prompts; // the demo patient had a chest film this year
            prompts.expectContaining(u"Patient was already charged with (XR001) CHEST PA"_s);
            type(w, u"XR001"_s);
        }
        EXPECT_EQ(line(w, 1, {col::Code, col::Exam, col::Price, col::Quantity, col::Amount,
                              col::FixedRate, col::CanEdit}),
                  (QStringList{u"XR001"_s, u"CHEST PA"_s, u"450.00"_s, u"1"_s, u"450.00"_s,
                               u"True"_s, u"Y"_s}));
        EXPECT_EQ(at(w), std::make_pair(1, col::Quantity)); // a fixed price is passed over
        type(w, u"2"_s);                                    // two views
        EXPECT_EQ(w.grdTable->TextMatrix(1, col::Amount), u"900.00"_s);
        EXPECT_EQ(at(w), std::make_pair(1, col::Reader));
        enter(w); // no reader: the fee goes
        EXPECT_EQ(at(w), std::make_pair(1, col::PF));
        enter(w); // no professional fee: on to the next line
        EXPECT_EQ(at(w), std::make_pair(2, col::Department));
        EXPECT_EQ(w.grdTable->Rows(), 3);

        // Line 2: the second exam, the department as the line opened.
        enter(w);
        type(w, u"XR002"_s);
        EXPECT_EQ(line(w, 2, {col::Code, col::Price, col::Amount}),
                  (QStringList{u"XR002"_s, u"600.00"_s, u"600.00"_s}));
        // The total follows at once: line 1 and line 2; the line's fees wait
        // for their doctors.
        EXPECT_EQ(w.txtTotal->text(), u"1500.00"_s);
        enter(w); // quantity 1
        enter(w); // reader
        enter(w); // PF
        EXPECT_EQ(at(w), std::make_pair(3, col::Department));

        // Line 3: a radiologist's fee, the fee typed as its price.
        type(w, u"RD"_s);
        type(w, u"D2001"_s);
        EXPECT_EQ(line(w, 3, {col::Department, col::Code, col::Exam, col::Quantity, col::CanEdit}),
                  (QStringList{u"RD"_s, u"D2001"_s, u"PROF. FEE: DR. Garcia, Jose"_s, u"1"_s,
                               u"Y"_s}));
        EXPECT_EQ(at(w), std::make_pair(3, col::Price));
        type(w, u"500"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(3, col::Amount), u"500.00"_s);
        EXPECT_EQ(at(w), std::make_pair(3, col::Quantity));
        enter(w); // the fee line has no reader or PF of its own
        EXPECT_EQ(at(w), std::make_pair(4, col::Department));

        // Line 4: a film from the X-ray supplies, picked from the list.
        type(w, u"XS"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(4, col::LocationID), u"LXR"_s);
        type(w, u"FILM"_s);
        EXPECT_EQ(drugList.shown, (QStringList{u"X-ray Supplies|FILM|LXR"_s}));
        EXPECT_EQ(line(w, 4, {col::Code, col::Exam, col::Price, col::Quantity}),
                  (QStringList{u"FLM1417"_s, u"X-RAY FILM 14X17"_s, u"85.00"_s, u"1"_s}));
        EXPECT_EQ(at(w), std::make_pair(4, col::Price)); // the fee line left Price open
        enter(w);
        type(w, u"3"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(4, col::Amount), u"255.00"_s);
        EXPECT_EQ(w.txtTotal->text(), u"2255.00"_s);

        // The second exam made STAT: a quarter more.
        go(w, 2, col::Routine);
        ASSERT_TRUE(w.cmbType->isVisible());
        w.cmbType->setText(u"Stat"_s);
        key(w.cmbType, Qt::Key_Return, u"\r"_s);
        EXPECT_EQ(line(w, 2, {col::Amount, col::LineStat, col::Routine}),
                  (QStringList{u"750.00"_s, u"Y"_s, u"* .25"_s}));
        EXPECT_EQ(w.txtTotal->text(), u"2405.00"_s);
        EXPECT_EQ(w.txtNetAmount->text(), u"2405.00"_s); // no discount: the total

        // The supplies of the first exam were listed when the cursor left it.
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, chargeentry::supplycol::Code), u"FLM1417"_s);
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, chargeentry::supplycol::ExamRow), u"1"_s);

        // Save/Print: the charge slip comes out of the printer and the window closes.
        w.txtDoctorID->setText(u"D2001"_s);
        gAutoPrintForms = true;
        outpatienttest::PdfForms forms;
        w.cmdPrint_Click();
        EXPECT_FALSE(w.isLoaded());
        ASSERT_FALSE(forms.files().isEmpty()); // the slip first, then the request form
        const QString slip = testsupport::pdfText(forms.files()[0]);
        EXPECT_TRUE(slip.contains(u"CHARGE SLIP"_s)) << slip.toStdString();
        for (const QString &item : {u"XR001"_s, u"XR002"_s, u"D2001"_s, u"FLM1417"_s}) {
            EXPECT_TRUE(slip.contains(item)) << item.toStdString();
        }
        EXPECT_TRUE(slip.contains(u"2,405.00"_s)) << slip.toStdString();
        played = true;
    });
    main().cmdCharge_Click();
    EXPECT_TRUE(played);
}

TEST_P(frmOutPatientClerkTest, WardRequestLoadsItsLineAndIsRevoked)
{
    auto w = open(u"26030002B"_s, true, u"XR003"_s);
    EXPECT_EQ(w->SourceRequestNum, u"NR-0003"_s);
    EXPECT_EQ(line(*w, 1, {col::Department, col::Code, col::Exam, col::Quantity,
                           col::Classification, col::FixedRate, col::Portable}),
              (QStringList{u"XR"_s, u"XR003"_s, u"PLAIN ABDOMEN"_s, u"1"_s, u"A"_s, u"Y"_s,
                           u"0.00"_s})); // the mark-ups replaced "Portable" with its amount
    EXPECT_EQ(w->txtDoctor->text(), u"Garcia, Jose"_s);
    EXPECT_EQ(w->chkStat->Value(), forms::vbChecked); // a STAT ward request
    EXPECT_EQ(w->txtReason->text(), u"Evaluate for pathology"_s); // the brief history's
    {
        PromptScript prompts;
        prompts.expect(u"Do you want to cancel request?"_s, forms::vbNo);
        w->grdTable_DblClick();
        EXPECT_TRUE(w->isLoaded());
    }
    // With the section's administrator override, a refused sign-in revokes nothing.
    gLoginID = true;
    {
        PromptScript prompts;
        prompts.expect(u"Do you want to cancel request?"_s, forms::vbYes);
        prompts.expect(u"Access denied!"_s);
        ModalScript modals;
        modals.on(u"LoginDialog"_s, mainwindowtest::cancelling());
        w->grdTable_DblClick();
        EXPECT_TRUE(w->isLoaded());
    }
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(RecordStatus, '') FROM station.tbNurseCommunicationFile"
                          u" WHERE RequestNum = 'NR-0003'"_s)
                  .toText(),
              QString());
    PromptScript prompts;
    prompts.expect(u"Do you want to cancel request?"_s, forms::vbYes);
    ModalScript modals;
    modals.on(u"LoginDialog"_s, mainwindowtest::signingIn(u"9001"_s));
    w->grdTable_DblClick();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(db().scalar(u"SELECT RecordStatus FROM station.tbNurseCommunicationFile"
                          u" WHERE RequestNum = 'NR-0003'"_s)
                  .toText(),
              u"R"_s);
}

// The README's road typed as a new clerk types it: XR, Enter, XR001, Enter and
// Enter leave the cursor in the Reader cell, which shows "0"; Save there. A
// doctor left at "0" (or never reached) is no doctor: the fee is neither shown
// in the total nor charged, and no request is written for it. What the window
// showed as Total and Net Amount is what the bill, the slip and the ledger hold.
TEST_P(frmOutPatientClerkTest, RoadsTotalIsWhatTheSaveCharges)
{
    struct Case
    {
        const char *name;
        QString reader; // typed over the Reader cell's "0"; empty: Save there
        QString total;
        QStringList slipItems;
    };
    // CHEST PA 450, its reader's fee 90 and professional fee 112 (demo price list).
    const Case cases[] = {
        {"saved in the Reader cell, its doctor left at 0", QString(), u"450.00"_s, {u"XR001"_s}},
        {"a reader chosen, no professional-fee doctor",
         u"D1001"_s,
         u"540.00"_s,
         {u"XR001"_s, u"D1001"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(u"26030001B"_s);
        EXPECT_EQ(at(*w), std::make_pair(1, 1));
        type(*w, u"XR"_s);
        {
            PromptScript prompts; // the demo patient had a chest film this year
            prompts.expectContaining(u"Patient was already charged with (XR001) CHEST PA"_s);
            type(*w, u"XR001"_s);
        }
        enter(*w); // quantity 1
        ASSERT_EQ(at(*w), std::make_pair(1, col::Reader));
        EXPECT_EQ(w->txtEntry->text(), u"0"_s);
        if (!c.reader.isEmpty()) {
            type(*w, c.reader);
            ASSERT_EQ(at(*w), std::make_pair(1, col::ReaderFee));
        }
        const QString total = w->txtTotal->text();
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(w->txtNetAmount->text(), total);

        w->txtDoctorID->setText(u"D2001"_s);
        outpatienttest::SentStatements sent;
        w->cmdSave_Click();
        ASSERT_FALSE(w->isLoaded());
        const auto charge = sent.callsOf(u"RADIOLOGY..spRadio_SaveOutCharge"_s);
        ASSERT_EQ(charge.size(), 1);
        const QString slip = charge[0].value(8).toString();
        const auto figures = slipfigures::ofSlip(db(), slip, u"26030001B"_s, u"XR"_s, false);
        EXPECT_EQ(figures.bill, total);
        EXPECT_EQ(figures.slip, total);
        EXPECT_EQ(figures.ledger, total);
        EXPECT_EQ(figures.slipItems, c.slipItems);
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmOutPatientClerkTest);
