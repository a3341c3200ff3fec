// The late-charge window on the demo hospital: the worked prices of exam
// pricing (rate letter, HMO class and company option, the QEL site's admission
// type 9, the portable add-on, zero and duplicate refusals), the rate class of
// the patient, the move to the next cell by column, line kind and key, the
// quantity's range, the reason panel's prompts and the commands up to the save.
#include "PickingDrugList.h"
#include "ReceivableFixture.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Keys.h"
#include "pricing/MarkUpController.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

class frmReceivableEntryTest : public receivabletest::ReceivableTest
{
protected:
    // The exam typed on the first line under its department; the prompts the
    // pricing shows are the caller's.
    static void exam(frmReceivableEntry &w, const QString &department, const QString &code)
    {
        go(w, 1, col::Department);
        type(w, department);
        ASSERT_EQ(at(w), std::make_pair(1, int(col::Code)));
        type(w, code);
    }
    void portableOption(const QString &markUp, const QString &op)
    {
        db().execute(u"DELETE FROM radiology.tbRadioMarkUpOptions WHERE DepartmentID = 'XR'"_s);
        if (!op.isNull()) {
            db().execute(u"INSERT INTO radiology.tbRadioMarkUpOptions"
                         u" (DepartmentID, Markup, Operator) VALUES ('XR', ?, ?)"_s,
                         {markUp, op});
        }
    }
};

// The worked prices of a late-charge exam. The demo's X-ray exam XR001 has
// RateA 450, RateF 675 and RateH 540 in its master, HMORateA 405 and HMORateB
// 445 (its ReaderFeeA 90) in the price list. 2602000008 is an HMO member's
// admission of type 9 in a class A room; 26020005B a personal out-patient
// account ("A"), 26020006B an HMO company's ("H").
struct PriceCase
{
    const char *name;
    const char16_t *idNum;
    const char16_t *rateClass; // null: as the window loaded it
    const char16_t *company;   // the section's company option
    const char16_t *companyMarkUp;
    const char16_t *site;
    const char16_t *department;
    const char16_t *code;
    const char16_t *price;
};

TEST_P(frmReceivableEntryTest, WorkedPricesOfAnExam)
{
    db().execute(u"UPDATE build_file.tbCoXrayExam SET RateB = 500 WHERE XrayExamID = 'XR001'"_s);
    db().execute(u"UPDATE build_file.tbCoCTExam SET RateF = 1000 WHERE CTExamID = 'CT001'"_s);
    db().execute(u"UPDATE build_file.tbCoUltraExam SET RateF = 800 WHERE UltraExamID = 'US001'"_s);
    const PriceCase cases[] = {
        {"HMO member, option 1 and 10%, letter B",
         u"2602000008",
         u"B",
         u"1",
         u"10",
         u"MAIN",
         u"XR",
         u"XR001",
         u"550.00"},
        {"HMO member, option 3: RateH for letter A",
         u"2602000008",
         nullptr,
         u"3",
         u"0",
         u"MAIN",
         u"XR",
         u"XR001",
         u"540.00"},
        {"QEL, admission type 9, CT RateF 1000 and 20%",
         u"2602000008",
         nullptr,
         u"3",
         u"20",
         u"QEL",
         u"CT",
         u"CT001",
         u"1200.00"},
        {"QEL, admission type 9, ultrasound RateF 800",
         u"2602000008",
         nullptr,
         u"3",
         u"20",
         u"QEL",
         u"US",
         u"US001",
         u"800.00"},
        {"option 4, HMO out-patient: HMORateA",
         u"26020006B",
         nullptr,
         u"4",
         u"0",
         u"MAIN",
         u"XR",
         u"XR001",
         u"405.00"},
        {"option 4, HMO in-patient, letter b: HMORateB, never the reader's fee",
         u"2602000008",
         u"b",
         u"4",
         u"0",
         u"MAIN",
         u"XR",
         u"XR001",
         u"445.00"},
        {"personal out-patient account: RateA",
         u"26020005B",
         nullptr,
         u"3",
         u"0",
         u"MAIN",
         u"XR",
         u"XR001",
         u"450.00"},
        {"lower-case letter b without HMO: RateB",
         u"26020005B",
         u"b",
         u"3",
         u"0",
         u"MAIN",
         u"XR",
         u"XR001",
         u"500.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString department = QString::fromUtf16(c.department);
        // The company option of the line's section; the percentage of the
        // section the window opened in.
        setSetup(department, u"company"_s, QString::fromUtf16(c.company));
        setSetup(u"XR"_s, u"CompanyMarkUp"_s, QString::fromUtf16(c.companyMarkUp));
        StoredProcs::SetCurrentSection(u"XR"_s);
        StoredProcs::LoadRadioSetup(gRevenueID);
        auto w = open(QString::fromUtf16(c.idNum));
        gSiteCode = QString::fromUtf16(c.site);
        if (c.rateClass) {
            w->RateClass = QString::fromUtf16(c.rateClass);
        }
        exam(*w, department, QString::fromUtf16(c.code));
        EXPECT_EQ(line(*w, 1, {col::Code, col::Price, col::Regular, col::Quantity, col::Amount}),
                  (QStringList{QString::fromUtf16(c.code),
                               QString::fromUtf16(c.price),
                               QString::fromUtf16(c.price),
                               u"1"_s,
                               QString::fromUtf16(c.price)}));
        EXPECT_EQ(w->txtTotal->text(), QString::fromUtf16(c.price));
        gSiteCode = u"MAIN"_s;
        w->unload();
    }
}

// The portable add-on by the section's option, on a price of 400: the
// Holiday/Sunday box puts it into the Portable column, the Portable box only
// chooses which column the line charges.
TEST_P(frmReceivableEntryTest, PortableAddOnByOperatorAndBoxes)
{
    db().execute(u"UPDATE build_file.tbCoXrayExam SET RateA = 400 WHERE XrayExamID = 'XR001'"_s);
    struct Case
    {
        const char *name;
        const char16_t *markUp;
        const char16_t *op; // null: no option row
        bool holiday, portable;
        const char16_t *portableCell, *price;
    };
    const Case cases[] = {
        {"+ 150, Holiday only", u"150", u"+", true, false, u"550.00", u"400.00"},
        {"+ 150, Holiday and Portable", u"150", u"+", true, true, u"550.00", u"550.00"},
        {"+ 150, Portable only", u"150", u"+", false, true, u"400.00", u"400.00"},
        {"* 0.25, Holiday", u"0.25", u"*", true, false, u"500.00", u"400.00"},
        {"no option row: half the price", u"0", nullptr, true, true, u"600.00", u"600.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        portableOption(QString::fromUtf16(c.markUp), c.op ? QString::fromUtf16(c.op) : QString());
        auto w = open(u"26020005B"_s);
        // Ticked before the line is entered; the set-up's own mark-ups are
        // off, so the boxes' re-pricing adds nothing.
        setSetup(u"XR"_s, u"PMarkUp"_s, u"0"_s);
        w->markUps().setSettings({});
        w->chkHoliday->setValue(c.holiday ? forms::vbChecked : forms::vbUnchecked);
        w->chkPortable->setValue(c.portable ? forms::vbChecked : forms::vbUnchecked);
        // The look-up itself, before the line is completed and re-priced.
        w->chargeGrid().setCell(1, col::Department, u"XR"_s);
        w->grdTable->setRow(1);
        w->grdTable->setCol(col::Code);
        QString code = u"XR001"_s;
        ASSERT_TRUE(w->SelectExam(code));
        EXPECT_EQ(line(*w, 1, {col::Regular, col::Portable, col::Price}),
                  (QStringList{u"400.00"_s,
                               QString::fromUtf16(c.portableCell),
                               QString::fromUtf16(c.price)}));
        w->unload();
    }
}

// A price of 0 and a code already on another line are refused; a refused line
// keeps what it had.
TEST_P(frmReceivableEntryTest, ZeroAndDuplicateExamsAreRefused)
{
    auto w = open(u"26020005B"_s);
    w->RateClass = u"Z"_s; // no rate of that letter
    {
        PromptScript prompts;
        prompts.expect(
            u"Cannot process Zero Amount.CHEST PA. Contact IT department for details."_s);
        exam(*w, u"XR"_s, u"XR001"_s);
    }
    EXPECT_EQ(at(*w), std::make_pair(1, int(col::Code))); // the cursor stays
    // Refused: the line keeps what it had (the department's name), the box the code.
    EXPECT_EQ(line(*w, 1, {col::Code, col::Exam, col::Price}),
              (QStringList{QString(), u"X-RAY"_s, QString()}));
    EXPECT_EQ(w->txtEntry->text(), u"XR001"_s);

    w->RateClass = u"A"_s;
    type(*w, u"XR001"_s);
    // A fixed price is passed over, and a class "A" exam's quantity taken as it
    // comes; the changeable line stops on its amount.
    EXPECT_EQ(at(*w), std::make_pair(1, int(col::Amount)));
    EXPECT_TRUE(w->ColumnLocked(col::Price));
    EXPECT_EQ(line(*w, 1, {col::FixedRate, col::CanEdit, col::Classification, col::Quantity}),
              (QStringList{u"True"_s, u"Y"_s, u"A"_s, u"1"_s}));
    enter(*w);
    ASSERT_EQ(at(*w), std::make_pair(2, int(col::Department)));
    enter(*w);
    {
        PromptScript prompts;
        prompts.expect(u"Exam already selected."_s);
        type(*w, u"XR001"_s);
    }
    EXPECT_EQ(at(*w), std::make_pair(2, int(col::Code)));
    EXPECT_EQ(line(*w, 2, {col::Code, col::Price, col::Amount}),
              (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(w->txtTotal->text(), u"450.00"_s);
}

// The rate class: an out-patient's by the account, an in-patient's by the room.
TEST_P(frmReceivableEntryTest, RateClassOfThePatient)
{
    db().execute(u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum, BillingDate)"
                 u" VALUES ('26020007B', '100009', NULL, ?)"_s,
                 {QDateTime(QDate(2026, 2, 6), QTime(9, 0))});
    struct Case
    {
        const char *name;
        const char16_t *idNum, *rateClass;
    };
    const Case cases[] = {
        {"out-patient, own account", u"26020005B", u"A"},
        {"out-patient, company account", u"26020006B", u"H"},
        {"out-patient, null account", u"26020007B", u"H"},
        {"in-patient in a class A room", u"2602000008", u"A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(QString::fromUtf16(c.idNum));
        EXPECT_EQ(w->RateClass, QString::fromUtf16(c.rateClass));
        w->unload();
    }
    // The in-patient's header and doctor come from the admission.
    auto w = open(u"2602000008"_s);
    EXPECT_EQ(w->txtSname->text(), u"Villanueva"_s);
    EXPECT_EQ(w->txtRoomNo->text(), u"101"_s);
    EXPECT_EQ(w->txtDoctorID->text(), u"D2001"_s);
    EXPECT_TRUE(w->Account.startsWith(u"C0001 "_s));
    EXPECT_TRUE(w->optSex(1).isChecked());
}

// The move to the next cell: by the column the cursor leaves, the kind of the
// line and the key. Enter moves on to the next open cell; Esc hides the box
// and leaves the cursor where it was.
TEST_P(frmReceivableEntryTest, MovingOnByColumnLineKindAndKey)
{
    auto w = open(u"26020005B"_s);
    auto &g = w->chargeGrid();
    // Line 1 an exam with a fixed price, line 2 a doctor's fee, line 3 a
    // supply, line 4 an exam whose price may be changed.
    const auto fill
        = [&](int row, const QString &dept, const QString &code, const QString &canEdit) {
              if (w->grdTable->Rows() <= row) {
                  w->grdTable->setRows(row + 1);
              }
              g.setCell(row, col::Department, dept);
              g.setCell(row, col::Code, code);
              g.setCell(row, col::Price, u"100.00"_s);
              g.setCell(row, col::Quantity, u"1"_s);
              g.setCell(row, col::CanEdit, canEdit);
          };
    fill(1, u"XR"_s, u"XR001"_s, u"Y"_s);
    fill(2, u"RD"_s, u"D2001"_s, QString());
    fill(3, u"XS"_s, u"FLM1417"_s, QString());
    fill(4, u"XR"_s, u"XR002"_s, u"N"_s);
    fill(5, QString(), QString(), QString());
    struct Case
    {
        const char *name;
        int row, column;
        bool escape;
        std::pair<int, int> expected;
    };
    const Case cases[] = {
        {"changeable exam (Y), Quantity, Enter: Amount", 1, col::Quantity, false, {1, col::Amount}},
        {"changeable exam (Y), Amount, Enter: next line",
         1,
         col::Amount,
         false,
         {2, col::Department}},
        {"changeable exam (Y), Quantity, Esc: stays", 1, col::Quantity, true, {1, col::Quantity}},
        {"doctor's fee, Price, Enter: Quantity", 2, col::Price, false, {2, col::Quantity}},
        {"doctor's fee, Quantity, Enter: next line", 2, col::Quantity, false, {3, col::Department}},
        {"supply, Price, Enter: Quantity", 3, col::Price, false, {3, col::Quantity}},
        {"supply, Quantity, Esc: stays", 3, col::Quantity, true, {3, col::Quantity}},
        {"exam (N), Quantity, Enter: next line", 4, col::Quantity, false, {5, col::Department}},
        {"exam (N), Department, Enter: Code", 4, col::Department, false, {4, col::Code}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The column flags as a new window has them, the cell entered open.
        w->ColumnLocked(col::Amount) = true;
        w->ColumnLocked(c.column) = false;
        go(*w, c.row, c.column);
        if (c.escape) {
            escape(*w);
            EXPECT_FALSE(w->txtEntry->isVisible());
        } else {
            enter(*w);
        }
        EXPECT_EQ(at(*w), c.expected);
    }
    // Past the last open cell of the last line exactly one line is added.
    const int rows = w->grdTable->Rows();
    g.setCell(rows - 1, col::Quantity, u"1"_s);
    w->ColumnLocked(col::Amount) = true;
    w->ColumnLocked(col::Quantity) = false;
    go(*w, rows - 1, col::Quantity);
    enter(*w);
    EXPECT_EQ(w->grdTable->Rows(), rows + 1);
    EXPECT_EQ(at(*w), std::make_pair(rows, int(col::Department)));
}

// Department and Code take capitals; Price and Quantity only "1234567890.+";
// a quantity is a whole number from 1 to 32767.
TEST_P(frmReceivableEntryTest, KeysAndQuantityRange)
{
    auto w = open(u"26020005B"_s);
    EXPECT_EQ(w->ColumnKeyKind(col::Department), chargeentry::UpperCase);
    EXPECT_EQ(w->ColumnKeyKind(col::Price), chargeentry::Number);
    // No minus sign in an amount: a late charge never credits.
    EXPECT_EQ(w->ColumnKeyKind(col::Amount), chargeentry::Number);
    EXPECT_TRUE(w->ColumnIsLookup(col::Code));
    EXPECT_FALSE(w->ColumnIsLookup(col::Quantity));
    go(*w, 1, col::Department);
    int letter = 'x';
    w->txtEntry_KeyPress(letter);
    EXPECT_EQ(letter, 'X');
    // A supply line stops on its quantity.
    gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1417"_s);
    type(*w, u"XS"_s);
    type(*w, u"FILM"_s);
    ASSERT_EQ(at(*w), std::make_pair(1, int(col::Price)));
    enter(*w);
    ASSERT_EQ(at(*w), std::make_pair(1, int(col::Quantity)));
    for (const char16_t *refused : {u"0", u"32768", u"1.5", u"-2"}) {
        SCOPED_TRACE(QString::fromUtf16(refused).toStdString());
        PromptScript prompts;
        prompts.expect(u"The quantity must be a whole number from 1 to 32767."_s);
        type(*w, QString::fromUtf16(refused));
        EXPECT_EQ(at(*w), std::make_pair(1, int(col::Quantity)));
    }
    int minus = '-';
    w->txtEntry_KeyPress(minus);
    EXPECT_EQ(minus, 0);
    type(*w, u"32767"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Amount), u"2785195.00"_s);
}

// The reason panel's prompts close the charge lines only until the clerk has
// typed what they asked for; the lines typed before stay.
TEST_P(frmReceivableEntryTest, ReasonPromptsReopenTheLinesOnceFilled)
{
    auto w = open(u"26020005B"_s);
    exam(*w, u"XR"_s, u"XR002"_s);
    gImagingReason = true;
    {
        PromptScript prompts;
        prompts.expectContaining(u"No chief complaint or purpose of request is indicated.  "_s);
        prompts.expectContaining(u"If no surgical history, type-in NONE."_s);
        w->txtSurgical_LostFocus();
    }
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_TRUE(w->Frame5->isEnabled()); // the clerk can still type the reason
    w->txtReason->setText(u"Cough for two weeks"_s);
    EXPECT_FALSE(w->Frame2->isEnabled());
    w->txtSurgical->setText(u"NONE"_s);
    EXPECT_TRUE(w->Frame2->isEnabled());
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Code), u"XR002"_s);
    gImagingReason = false;
}

// Save stops at its checks: the reason (not for "CASH"), the doctor code, the
// administrator override; Close asks.
TEST_P(frmReceivableEntryTest, SaveChecksAndClose)
{
    auto w = open(u"26020005B"_s);
    EXPECT_TRUE(w->txtDoctorID->text().isEmpty());
    {
        PromptScript prompts;
        prompts.expect(u"Pls verify the doctor code."_s);
        w->cmdSave_Click();
    }
    gImagingReason = true;
    {
        PromptScript prompts;
        prompts.expect(u"No chief complaint or purpose of request is indicated. Interpretations "
                       u"can be entered only after this information is provided in the request."_s);
        w->cmdPrint_Click();
    }
    EXPECT_FALSE(w->grdTable->isEnabled());
    w->txtReason->setText(u"Follow-up"_s);
    EXPECT_TRUE(w->grdTable->isEnabled());
    w->txtOPDNo->setText(u"CASH"_s);
    w->txtReason->setText(QString());
    w->txtDoctorID->setText(u"0"_s);
    {
        // "CASH" skips the reason, "0" is no doctor: the save itself answers.
        PromptScript prompts;
        prompts.expect(u"There are no entries to be saved."_s);
        w->cmdSave_Click();
    }
    gImagingReason = false;
    {
        PromptScript prompts;
        prompts.expect(u"Data is not saved. Abandon current entry?"_s, forms::vbNo);
        w->cmdClose_Click();
    }
    EXPECT_TRUE(w->isLoaded());
    {
        PromptScript prompts;
        prompts.expect(u"Data is not saved. Abandon current entry?"_s, forms::vbYes);
        w->cmdClose_Click();
    }
    EXPECT_FALSE(w->isLoaded());
}

// A box click on a doctor's fee whose price is still empty re-prices it as 0
// and the other lines with the mark-up; a line completed later carries the
// mark-ups of the ticked boxes.
TEST_P(frmReceivableEntryTest, BoxClicksAndLaterLinesCarryTheMarkUps)
{
    setSetup(u"XR"_s, u"HolidayMarkUp"_s, u"100"_s);
    setSetup(u"XR"_s, u"HolidayOperator"_s, u"+"_s);
    auto w = open(u"26020005B"_s);
    ASSERT_FALSE(w->chkHoliday->isHidden());
    go(*w, 1, col::Department);
    type(*w, u"RD"_s);
    type(*w, u"D2001"_s);
    ASSERT_EQ(at(*w), std::make_pair(1, int(col::Price)));
    EXPECT_TRUE(w->grdTable->TextMatrix(1, col::Price).isEmpty());
    w->chkHoliday->setValue(forms::vbChecked);
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Amount), u"100.00"_s);
    enter(*w); // no fee typed yet
    enter(*w); // quantity 1
    ASSERT_EQ(at(*w), std::make_pair(1, int(col::Amount)));
    enter(*w);
    ASSERT_EQ(at(*w), std::make_pair(2, int(col::Department)));
    type(*w, u"XR"_s);
    type(*w, u"XR002"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(2, col::Amount), u"700.00"_s); // 600 and the holiday's 100
    EXPECT_EQ(w->txtTotal->text(), u"800.00"_s);
}

// At the QEL site the holiday box names the emergency-room rate too; the
// Corvale programme's visit is named in the caption once the header is filled.
TEST_P(frmReceivableEntryTest, SiteCaptionsAndCorvaleCaption)
{
    gSiteCode = u"QEL"_s;
    auto qel = open(u"26020006B"_s);
    EXPECT_EQ(qel->chkHoliday->text(), u"&Holiday/Sunday/E.R. Rate"_s);
    EXPECT_EQ(qel->caption(), u"Receivable Request Entry"_s);
    gSiteCode = u"MAIN"_s;
    auto corvale = open(u"26020005B"_s);
    EXPECT_EQ(corvale->caption(), u"CORVALE PATIENT"_s);
}

RIS_INSTANTIATE_DB_TEST(frmReceivableEntryTest);

} // namespace
