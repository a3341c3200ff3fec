// The billed-patient search and the road of a late charge played by a clerk:
// typing and searching (capitals, literal apostrophes and wildcards), the
// late-charges flag of an account (admission or visit x true, false, null),
// the header a list row gives the late-charge window (sex, civil status, age),
// Select on an empty list, and a clerk refused a closed account who then
// charges an exam, a doctor's fee and a supply to a billed admission; and a
// clerk who saves and prints a late charge from the search to the slip.
#include "PdfForms.h"
#include "PickingDrugList.h"
#include "ReceivableFixture.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Keys.h"
#include "requests/chargeentry/BuildSupplies.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/receivables/ReceivableData.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

const QString kClosed = u"Patient`s account has already been closed.\r\nIf you have charges to "
                        u"make, pls. notify the Credit/Collections for further instructions."_s;

class frmReceivableSearchTest : public receivabletest::ReceivableTest
{
protected:
    // A billed admission (number ending in a digit) or visit of a new patient.
    void billed(const QString &idNum,
                const QString &hospNum,
                const QString &lastName,
                const QVariant &lateCharges)
    {
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, Sex,"
                     u" CivilStatus) VALUES (?, ?, 'Ana', 'F', 'Married')"_s,
                     {hospNum, lastName});
        const QString table = receivables::isInPatientNumber(idNum)
                                  ? u"patient_data.tbPatient"_s
                                  : u"patient_data.tbOutPatient"_s;
        db().execute(
            u"INSERT INTO "_s + table
                + u" (IDNum, HospNum, AccountNum, BillingDate, Latecharges)"
                  u" VALUES (?, ?, ?, ?, ?)"_s,
            {idNum, hospNum, hospNum, QDateTime(QDate(2026, 2, 6), QTime(9, 0)), lateCharges});
    }
    static void typeKeys(frmReceivableSearch &w, const QString &text)
    {
        for (const QChar ch : text) {
            key(w.txtSearch, Qt::Key_A, QString(ch));
        }
    }
    static void search(frmReceivableSearch &w, const QString &text)
    {
        w.txtSearch->setText(text);
        key(w.txtSearch, Qt::Key_Return, u"\r"_s);
    }
    static QStringList listed(frmReceivableSearch &w, int column)
    {
        QStringList out;
        for (int r = 1; r < w.grdTable->Rows(); ++r) {
            out << w.grdTable->TextMatrix(r, column);
        }
        return out;
    }
    std::unique_ptr<frmReceivableSearch> openSearch()
    {
        auto w = std::make_unique<frmReceivableSearch>();
        w->load();
        showActive(*w);
        return w;
    }
};

// Latecharges "0" closes the account; "1", another text and null leave it
// open, for an admission (read from the admissions) and a visit (from the
// out-patient registrations) alike.
TEST_P(frmReceivableSearchTest, AccountClosedByKindAndFlag)
{
    struct Case
    {
        const char16_t *idNum;
        QVariant flag;
        bool closed;
    };
    const Case cases[] = {
        {u"2699000001", u"1"_s, false},
        {u"2699000002", u"0"_s, true},
        {u"2699000003", QVariant(), false},
        {u"26990001B", u"True"_s, false},
        {u"26990002B", u"False"_s, true},
        {u"26990003B", QVariant(), false},
    };
    int patient = 700001;
    for (const auto &c : cases) {
        billed(QString::fromUtf16(c.idNum), QString::number(patient++), u"Flag"_s, c.flag);
    }
    auto w = openSearch();
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.idNum).toStdString());
        EXPECT_EQ(w->IsAccountClosed(QString::fromUtf16(c.idNum)), c.closed);
    }
    // A number with neither an admission nor a visit is said, not guessed.
    EXPECT_THROW(w->IsAccountClosed(u"2699999999"_s), std::runtime_error);
}

// What a list row ticks in the late-charge window.
TEST(ReceivableListRow, SexCivilStatusAndAge)
{
    struct Civil
    {
        const char16_t *code;
        std::optional<int> option;
    };
    const Civil civil[] = {{u"", 1},
                           {u"0", 1},
                           {u"1", 1},
                           {u"2", 2},
                           {u"3", 3},
                           {u"5", 5},
                           {u"6", std::nullopt},
                           {u"X", std::nullopt}};
    for (const auto &c : civil) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        EXPECT_EQ(receivables::civilOption(QString::fromUtf16(c.code)), c.option);
    }
    EXPECT_EQ(receivables::sexOption(u"M"_s), 0);
    EXPECT_EQ(receivables::sexOption(u"F"_s), 1);
    EXPECT_EQ(receivables::sexOption(QString()), 1);
    EXPECT_TRUE(receivables::hasListedAge(u"41"_s));
    EXPECT_FALSE(receivables::hasListedAge(u"0"_s));
    EXPECT_FALSE(receivables::hasListedAge(QString()));
    EXPECT_TRUE(receivables::isInPatientNumber(u" 2602000008 "_s));
    EXPECT_FALSE(receivables::isInPatientNumber(u"26020005B"_s));
    EXPECT_FALSE(receivables::isInPatientNumber(QString()));
}

// Typed letters come out in capitals; the text is matched as typed, its
// apostrophes, "%" and "_" literally, against the start of the number, the
// hospital number or the last name.
TEST_P(frmReceivableSearchTest, SearchTextIsUpperCasedAndLiteral)
{
    billed(u"2699000011"_s, u"700011"_s, u"D_LA PAZ"_s, u"1"_s);
    billed(u"2699000012"_s, u"700012"_s, u"DELA ROSA"_s, u"1"_s);
    billed(u"2699000013"_s, u"700013"_s, u"O'NEIL"_s, u"1"_s);
    billed(u"2699000014"_s, u"700014"_s, u"100%"_s, u"1"_s);
    auto w = openSearch();
    EXPECT_EQ(w->caption(), QString());
    EXPECT_EQ(w->cmbSearch->Text(), u"Last Name"_s);
    typeKeys(*w, u"d_l"_s);
    EXPECT_EQ(w->txtSearch->text(), u"D_L"_s);
    key(w->txtSearch, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(listed(*w, 3), QStringList{u"D_LA PAZ"_s});
    EXPECT_TRUE(w->cmdSelect->isEnabled());
    search(*w, u"O'NEIL"_s);
    EXPECT_EQ(listed(*w, 2), QStringList{u"2699000013"_s});
    search(*w, u"100%"_s);
    EXPECT_EQ(listed(*w, 2), QStringList{u"2699000014"_s});
    search(*w, u"2699000012"_s); // by the admission number
    EXPECT_EQ(listed(*w, 3), QStringList{u"DELA ROSA"_s});
    search(*w, u"70001"_s); // by the hospital number: four patients
    EXPECT_EQ(listed(*w, 1).size(), 4);
    // "Search by" and "Current Registration Only" change nothing.
    w->chkCurrent->setValue(forms::vbChecked);
    w->cmbSearch->setListIndex(1);
    search(*w, u"70001"_s);
    EXPECT_EQ(listed(*w, 1).size(), 4);

    // Nothing found: one empty row, Select off, and Select there says so.
    search(*w, u"NOBODY"_s);
    EXPECT_EQ(w->grdTable->Rows(), 2);
    EXPECT_FALSE(w->cmdSelect->isEnabled());
    PromptScript prompts;
    prompts.expect(u"There is no patient in the list to select."_s);
    w->grdTable_DblClick();
    EXPECT_TRUE(w->isLoaded());
}

// The header a list row writes: the age from the birth date when the list has
// none, and "0" when there is no birth date either.
TEST_P(frmReceivableSearchTest, SelectedRowFillsTheHeader)
{
    billed(u"26990021B"_s, u"700021"_s, u"BAUTISTA"_s, u"1"_s);
    db().execute(u"UPDATE patient_data.tbMaster SET BirthDate = ?, Age = NULL, Sex = 'M',"
                 u" CivilStatus = NULL, Town = 'Demo City', Province = 'Demo Province'"
                 u" WHERE HospNum = '700021'"_s,
                 {QDateTime(QDate(1980, 3, 10), QTime(0, 0))});
    auto w = openSearch();
    search(*w, u"BAUTISTA"_s);
    ASSERT_EQ(listed(*w, 2), QStringList{u"26990021B"_s});
    bool shown = false;
    ModalScript modals;
    modals.on(u"frmReceivableEntry"_s, [&](forms::Form &f) {
        auto &e = static_cast<frmReceivableEntry &>(f);
        EXPECT_EQ(e.txtOPDNo->text(), u"26990021B"_s);
        EXPECT_EQ(e.txtAdmNo->text(), u"26990021B"_s);
        EXPECT_EQ(e.txtBirth->text(), u"03/10/1980"_s);
        EXPECT_EQ(e.txtAge->text(), u"45"_s); // the day before the birthday in 2026
        EXPECT_TRUE(e.optSex(0).isChecked());
        EXPECT_TRUE(e.optCivil(1).isChecked());
        EXPECT_EQ(e.txtTown->text(), u"Demo City, Demo Province"_s);
        EXPECT_EQ(e.Account, u"700021"_s);
        EXPECT_EQ(e.RateClass, u"A"_s);
        shown = true;
        e.unload();
    });
    w->cmdSelect_Click();
    EXPECT_TRUE(shown);
}

// The road of a late charge: the search from the main window, a closed account
// refused, then a billed admission's exam, doctor's fee and supply, the
// holiday ticked, the amounts and total; the list stays for the next patient.
TEST_P(frmReceivableSearchTest, ClerkChargesLateChargesToABilledAdmission)
{
    setSetup(u"XR"_s, u"HolidayMarkUp"_s, u"100"_s);
    setSetup(u"XR"_s, u"HolidayOperator"_s, u"+"_s);
    gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1417"_s);
    bool charged = false;
    bool searched = false;
    ModalScript modals;
    modals.on(u"frmReceivableSearch"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmReceivableSearch &>(f);
        showActive(w);
        typeKeys(w, u"santos"_s);
        key(w.txtSearch, Qt::Key_Return, u"\r"_s);
        ASSERT_EQ(listed(w, 2), (QStringList{u"26020006B"_s, u"2602000009"_s}));
        {
            PromptScript prompts;
            prompts.expect(kClosed);
            w.cmdSelect_Click(); // Carmen Santos's visit: closed
        }
        search(w, u"VILLA"_s);
        ASSERT_EQ(listed(w, 2), QStringList{u"2602000008"_s});
        w.cmdSelect_Click();
        EXPECT_TRUE(charged);
        // The list is kept for the next patient.
        EXPECT_EQ(listed(w, 2), QStringList{u"2602000008"_s});
        searched = true;
        w.cmdClose_Click();
    });
    modals.on(u"frmReceivableEntry"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmReceivableEntry &>(f);
        showActive(w);
        EXPECT_EQ(w.txtSname->text(), u"Villanueva"_s);
        EXPECT_EQ(w.txtDoctorID->text(), u"D2001"_s);
        EXPECT_EQ(w.RateClass, u"A"_s);
        EXPECT_EQ(w.lblChargeType->text(), u" CHARGE RATE"_s);

        // The exam: an HMO member under option "3" pays RateH.
        go(w, 1, col::Department);
        type(w, u"XR"_s);
        type(w, u"XR001"_s);
        EXPECT_EQ(line(w, 1, {col::Code, col::Exam, col::Price, col::Quantity, col::Amount}),
                  (QStringList{u"XR001"_s, u"CHEST PA"_s, u"540.00"_s, u"1"_s, u"540.00"_s}));
        // The fixed price and a class "A" quantity are passed over.
        ASSERT_EQ(at(w), std::make_pair(1, int(col::Amount)));
        enter(w);
        ASSERT_EQ(at(w), std::make_pair(2, int(col::Department)));
        // Its build supplies are listed when the cursor left it.
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, chargeentry::supplycol::Code), u"FLM1417"_s);
        EXPECT_EQ(w.grdSupplies->TextMatrix(1, chargeentry::supplycol::ExamRow), u"1"_s);

        // A radiologist's fee, typed as its price.
        type(w, u"RD"_s);
        type(w, u"D2001"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(2, col::Exam), u"PROF. FEE: DR. Garcia, Jose"_s);
        ASSERT_EQ(at(w), std::make_pair(2, int(col::Price)));
        type(w, u"500"_s);
        ASSERT_EQ(at(w), std::make_pair(2, int(col::Quantity)));
        enter(w);
        EXPECT_EQ(w.grdTable->TextMatrix(2, col::Amount), u"500.00"_s);
        enter(w);
        ASSERT_EQ(at(w), std::make_pair(3, int(col::Department)));

        // A film from the X-ray supplies at the in-patient price.
        type(w, u"XS"_s);
        type(w, u"FILM"_s);
        EXPECT_EQ(line(w, 3, {col::Code, col::Exam, col::Price}),
                  (QStringList{u"FLM1417"_s, u"X-RAY FILM 14X17"_s, u"93.50"_s}));
        ASSERT_EQ(at(w), std::make_pair(3, int(col::Price)));
        enter(w);
        type(w, u"2"_s);
        EXPECT_EQ(w.grdTable->TextMatrix(3, col::Amount), u"187.00"_s);
        EXPECT_EQ(w.txtTotal->text(), u"1227.00"_s);

        // Holiday: every line takes its 100 per piece.
        w.chkHoliday->setValue(forms::vbChecked);
        EXPECT_EQ(line(w, 1, {col::Amount}), QStringList{u"640.00"_s});
        EXPECT_EQ(line(w, 2, {col::Amount}), QStringList{u"600.00"_s});
        EXPECT_EQ(line(w, 3, {col::Amount}), QStringList{u"387.00"_s});
        EXPECT_EQ(w.txtTotal->text(), u"1627.00"_s);

        PromptScript prompts;
        prompts.expect(u"Data is not saved. Abandon current entry?"_s, forms::vbYes);
        w.cmdClose_Click();
        charged = true;
    });
    main().cmdReceivableEntry_Click();
    EXPECT_TRUE(searched);
}

// From the main window's search to the printed slip: the billed admission's
// exam and supply typed in, Save/Print, the charge slip and request form
// printed with the lines, the total and the slip of the admission's bill; the
// search stays open for the next patient.
TEST_P(frmReceivableSearchTest, ClerkSavesAndPrintsTheSlipOfALateCharge)
{
    chargeforms::PdfForms printed;
    gCompanyName = u"Demo General Hospital"_s;
    // The section prints at once, with the request form.
    setSetup(u"XR"_s, u"AutoPrintForms"_s, u"1"_s);
    setSetup(u"XR"_s, u"OPDRequestForm"_s, u"1"_s);
    gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1417"_s);
    bool saved = false;
    ModalScript modals;
    modals.on(u"frmReceivableSearch"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmReceivableSearch &>(f);
        showActive(w);
        search(w, u"VILLA"_s);
        ASSERT_EQ(listed(w, 2), QStringList{u"2602000008"_s});
        w.cmdSelect_Click();
        EXPECT_TRUE(saved);
        EXPECT_EQ(listed(w, 2), QStringList{u"2602000008"_s});
        w.cmdClose_Click();
    });
    modals.on(u"frmReceivableEntry"_s, [&](forms::Form &f) {
        auto &w = static_cast<frmReceivableEntry &>(f);
        showActive(w);
        go(w, 1, col::Department);
        type(w, u"XR"_s);
        type(w, u"XR001"_s);
        enter(w);
        ASSERT_EQ(at(w), std::make_pair(2, int(col::Department)));
        type(w, u"XS"_s);
        type(w, u"FILM"_s);
        enter(w);
        type(w, u"2"_s);
        ASSERT_EQ(w.txtTotal->text(), u"727.00"_s); // 540 and two films at 93.50
        PromptScript prompts;
        prompts.expect(u"Requests have been saved."_s);
        w.cmdPrint_Click();
        EXPECT_FALSE(w.isLoaded());
        saved = true;
    });
    main().cmdReceivableEntry_Click();
    ASSERT_TRUE(saved);
    const QString slip
        = db().scalar(u"SELECT RefNum FROM billing.tbBillDailyBill WHERE IDNum = '2602000008'"
                      u" AND ItemID = 'XR001'"_s)
              .toText();
    ASSERT_FALSE(slip.isEmpty());
    ASSERT_EQ(printed.files().size(), 2);
    const QString chargeSlip = testsupport::pdfText(printed.files()[0]);
    const QString requestForm = testsupport::pdfText(printed.files()[1]);
    EXPECT_TRUE(chargeSlip.contains(u"CHARGE SLIP"_s)) << chargeSlip.toStdString();
    EXPECT_TRUE(requestForm.contains(u"RADIOLOGY REQUEST FORM"_s)) << requestForm.toStdString();
    for (const QString &text : {chargeSlip, requestForm}) {
        EXPECT_TRUE(text.contains(u"Slip No.: "_s + slip)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Villanueva"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"CHEST PA"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"X-RAY FILM 14X17"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"727.00"_s)) << text.toStdString();
    }
}

RIS_INSTANTIATE_DB_TEST(frmReceivableSearchTest);

} // namespace
