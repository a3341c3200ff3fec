// The out-patient window's entry rules and what it mends: the cursor's move-on
// table (column x line kind x key); a reader or PF doctor kept on Enter
// without typing; a line set back to Routine losing its STAT mark-up; a
// refused duplicate leaving no amount; a null HMO rate refused as a zero price;
// and the Corvale caption and brief history right at opening.
#include "OutPatientFixture.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

const QString kTitle = u"Rudozudazo Vidozev Evizuv"_s;
const QString kAlreadyCharged = u"Patient was already charged with (XR001)"_s;

class frmOutPatientEntryTest : public outpatienttest::OutPatientTest
{
protected:
    // Types the X-ray exam on the current line from its department on.
    void typeExam(frmOutPatient &w, const QString &code)
    {
        type(w, u"XR"_s);
        PromptScript prompts;
        if (code == u"XR001") {
            prompts.expectContaining(kAlreadyCharged);
        }
        type(w, code);
    }
};

enum class Kind { Exam, FixedExam, ExamWithReader, DoctorFee, Stock };

// A line of the kind on row 1 of a new window's grid.
void fillLine(chargeentry::ChargeGrid &g, Kind kind)
{
    const auto set = [&g](int c, const QString &text) { g.setCell(1, c, text); };
    set(col::Department, u"XR"_s);
    set(col::Code, u"XR001"_s);
    set(col::Price, u"450.00"_s);
    set(col::Quantity, u"1"_s);
    set(col::Reader, u"0"_s);
    set(col::PF, u"0"_s);
    set(col::CanEdit, kind == Kind::FixedExam ? u"Y"_s : u"N"_s);
    if (kind == Kind::ExamWithReader) {
        set(col::Reader, u"D1001"_s);
    }
    if (kind == Kind::DoctorFee) {
        set(col::Department, u"RD"_s);
        set(col::Code, u"D2001"_s);
        set(col::CanEdit, u"Y"_s);
        g.ColLocked[col::Price] = false; // as the fee's code opened it
    }
    if (kind == Kind::Stock) {
        set(col::Department, u"XS"_s);
        set(col::Code, u"FLM1417"_s);
        set(col::LocationID, u"LXR"_s);
    }
}

TEST_P(frmOutPatientEntryTest, MoveOnTable)
{
    struct Case
    {
        const char *name;
        Kind kind;
        int from;
        int key; // Qt key
        int row, col;
    };
    const Case cases[] = {
        {"exam: Quantity Enter -> Reader", Kind::Exam, col::Quantity, Qt::Key_Return, 1, col::Reader},
        {"fixed exam: Quantity Enter -> Reader", Kind::FixedExam, col::Quantity, Qt::Key_Return, 1,
         col::Reader},
        {"doctor fee: Price Enter -> Quantity", Kind::DoctorFee, col::Price, Qt::Key_Return, 1,
         col::Quantity},
        {"doctor fee: Quantity Enter -> next line (no fees of its own)", Kind::DoctorFee,
         col::Quantity, Qt::Key_Return, 2, col::Department},
        {"stock: Quantity Enter -> next line", Kind::Stock, col::Quantity, Qt::Key_Return, 2,
         col::Department},
        {"exam: Reader 0 Enter -> PF (fee passed over)", Kind::Exam, col::Reader, Qt::Key_Return,
         1, col::PF},
        {"exam with reader: Reader Enter -> ReaderFee", Kind::ExamWithReader, col::Reader,
         Qt::Key_Return, 1, col::ReaderFee},
        {"exam with reader: ReaderFee Enter -> PF", Kind::ExamWithReader, col::ReaderFee,
         Qt::Key_Return, 1, col::PF},
        {"exam: PF 0 Enter -> next line", Kind::Exam, col::PF, Qt::Key_Return, 2,
         col::Department},
        {"exam: Quantity Esc stays", Kind::Exam, col::Quantity, Qt::Key_Escape, 1, col::Quantity},
        {"stock: Quantity Esc stays", Kind::Stock, col::Quantity, Qt::Key_Escape, 1, col::Quantity},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(u"26030001B"_s);
        fillLine(w->chargeGrid(), c.kind);
        go(*w, 1, c.from);
        ASSERT_TRUE(w->txtEntry->isVisible());
        key(w->txtEntry,
            c.key,
            c.key == Qt::Key_Return ? u"\r"_s : QString(QChar(char16_t(27))));
        EXPECT_EQ(at(*w), std::make_pair(c.row, c.col));
        EXPECT_EQ(w->txtEntry->isVisible(), c.key == Qt::Key_Return);
        // Passing the last open column of the last line adds exactly one line.
        EXPECT_EQ(w->grdTable->Rows(), c.row + 1 > 2 ? 3 : 2);
        w->hide();
    }
}

// Where a code goes when it is not an exam: a later line's department of
// another section, a fee doctor or a supply that is not there, a supply under
// the set-up's zero-price rule.
TEST_P(frmOutPatientEntryTest, CodeRoutingRefusals)
{
    auto w = open(u"26030001B"_s);
    gAcceptRevenueCodes = true;
    w->grdTable->setRows(3);
    go(*w, 2, col::Department);
    {
        PromptScript prompts; // no message at all
        type(*w, u"CT"_s);
    }
    EXPECT_EQ(at(*w), std::make_pair(2, col::Department));
    EXPECT_EQ(w->chargeGrid().cell(2, col::Exam), QString());

    go(*w, 1, col::Department);
    type(*w, u"RD"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Invalid Code."_s);
        type(*w, u"ZZZ999"_s);
        EXPECT_EQ(prompts.shown().back().icon(), forms::vbExclamation);
    }
    EXPECT_EQ(at(*w), std::make_pair(1, col::Code));

    go(*w, 2, col::Department);
    gAcceptRevenueCodes = false;
    type(*w, u"XS"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Supply not found on file."_s);
        type(*w, u"999"_s); // a number is the item code itself: no pick list
        EXPECT_EQ(prompts.shown().front().icon(), forms::vbInformation);
    }
    // Refused: the line keeps what it had, the box what was typed.
    EXPECT_EQ(w->chargeGrid().cell(2, col::Code), QString());
    EXPECT_EQ(w->txtEntry->text(), u"999"_s);
    EXPECT_EQ(w->chargeGrid().cell(2, col::Price), QString());

    gZeroSupply = true;
    gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1014"_s);
    go(*w, 2, col::Code);
    type(*w, u"FILM"_s);
    EXPECT_EQ(line(*w, 2, {col::Code, col::Exam, col::Price, col::Quantity}),
              (QStringList{u"FLM1014"_s, u"X-RAY FILM 10X14"_s, u"0.00"_s, u"1"_s}));
}

TEST_P(frmOutPatientEntryTest, ReaderAndPFKeepTheirDoctorOnEnterWithoutTyping)
{
    auto w = open(u"26030001B"_s);
    typeExam(*w, u"XR001"_s);
    enter(*w); // quantity 1
    ASSERT_EQ(at(*w), std::make_pair(1, col::Reader));
    type(*w, u"D1001"_s);
    EXPECT_EQ(at(*w), std::make_pair(1, col::ReaderFee));
    enter(*w);
    type(*w, u"D1002"_s);
    const QStringList doctors{u"D1001"_s, u"DR. Reyes, Ramon"_s, u"D1002"_s, u"DR. Santos, Maria"_s};
    const std::initializer_list<int> cols{col::Reader, col::ReaderName, col::PF, col::PFName};
    ASSERT_EQ(line(*w, 1, cols), doctors);
    go(*w, 1, col::Reader);
    EXPECT_EQ(w->txtEntry->text(), u"D1001"_s);
    enter(*w);
    go(*w, 1, col::PF);
    enter(*w);
    EXPECT_EQ(line(*w, 1, cols), doctors);
    // Typing 0 still takes the doctor off.
    go(*w, 1, col::Reader);
    type(*w, u"0"_s);
    EXPECT_EQ(line(*w, 1, {col::Reader, col::ReaderName, col::ReaderFee}),
              (QStringList{u"0"_s, QString(), u"0"_s}));
}

TEST_P(frmOutPatientEntryTest, RoutineAgainLosesTheStatFlagAndMarkUp)
{
    auto w = open(u"26030001B"_s);
    typeExam(*w, u"XR001"_s);
    const auto setType = [&w](const QString &type) {
        go(*w, 1, col::Routine);
        ASSERT_TRUE(w->cmbType->isVisible());
        w->cmbType->setText(type);
        key(w->cmbType, Qt::Key_Return, u"\r"_s);
    };
    setType(u"Stat"_s);
    EXPECT_EQ(line(*w, 1, {col::Amount, col::LineStat, col::Routine}),
              (QStringList{u"562.50"_s, u"Y"_s, u"* .25"_s}));
    setType(u"Routine"_s);
    EXPECT_EQ(line(*w, 1, {col::Amount, col::LineStat, col::Routine}),
              (QStringList{u"450.00"_s, QString(), u"Routine"_s}));
    // A fee counts only under a doctor named in its cell.
    const double fees = w->chargeGrid().chargedFee(1, chargeentry::LineFee::Reader)
                        + w->chargeGrid().chargedFee(1, chargeentry::LineFee::Professional);
    EXPECT_EQ(w->txtTotal->text(), pricing::amountText(450 + fees));
}

TEST_P(frmOutPatientEntryTest, RefusedDuplicateLeavesNoAmount)
{
    // The exam already on the open last line: only the exam pricing can see it.
    auto w = open(u"26030001B"_s);
    w->grdTable->setRows(3);
    auto &g = w->chargeGrid();
    g.setCell(2, col::Department, u"XR"_s);
    g.setCell(2, col::Code, u"XR002"_s);
    g.setCell(2, col::Price, u"600.00"_s);
    g.setCell(2, col::Quantity, u"1"_s);
    g.setCell(2, col::Amount, u"600.00"_s);
    go(*w, 1, col::Department);
    type(*w, u"XR"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Exam already selected."_s);
        type(*w, u"XR002"_s);
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().front().title, kTitle);
        EXPECT_EQ(prompts.shown().front().icon(), forms::vbExclamation);
    }
    EXPECT_EQ(line(*w, 1, {col::Code, col::Price, col::Amount, col::ReaderFee, col::PFFee}),
              (QStringList{QString(), QString(), QString(), QString(), QString()}));
    EXPECT_EQ(w->txtTotal->text(), u"600.00"_s);
    EXPECT_EQ(at(*w), std::make_pair(1, col::Code));

    // A code another line holds, refused by the entry box before any pricing.
    go(*w, 1, col::Code);
    {
        PromptScript prompts;
        prompts.expectContaining(kAlreadyCharged);
        type(*w, u"XR001"_s);
    }
    w->grdTable->setRows(4);
    go(*w, 3, col::Department);
    type(*w, u"XR"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Exam already selected."_s);
        type(*w, u"XR001"_s);
        EXPECT_EQ(prompts.shown().front().title, forms::programTitle());
    }
    EXPECT_EQ(line(*w, 3, {col::Code, col::Price, col::Amount, col::ReaderFee}),
              (QStringList{QString(), QString(), QString(), QString()}));
    const auto &t = g.totals();
    EXPECT_EQ(w->txtTotal->text(), pricing::amountText(t.total));
    EXPECT_DOUBLE_EQ(t.total, g.number(1, col::Amount)
                                  + g.chargedFee(1, chargeentry::LineFee::Reader)
                                  + g.chargedFee(1, chargeentry::LineFee::Professional) + 600);
}

TEST_P(frmOutPatientEntryTest, NullHMORateIsAZeroPriceRefused)
{
    // The demo's 26030002B is an ER visit of an HMO patient; the section's
    // company rule "5" prices it from the price list's HMORateI.
    db().execute(u"UPDATE radiology.tbBillExamListing SET HMORateI = NULL"
                 u" WHERE RevenueID = 'XR' AND ItemID = 'XR002'"_s);
    // The line's section set-up is read again as the exam is typed.
    db().execute(u"UPDATE radiology.tbRadioSetup SET Company = '5', CompanyRates = '0'"
                 u" WHERE Department = 'XR'"_s);
    auto w = open(u"26030002B"_s);
    gSetupCompany = u"5"_s;
    gCompanyRates = false;
    type(*w, u"XR"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Cannot process Zero Amount. Contact IT department for details."_s);
        type(*w, u"XR002"_s);
        ASSERT_EQ(prompts.shown().size(), 1)
            << line(*w, 1, {col::Code, col::Exam, col::Price}).join(u'|').toStdString();
        EXPECT_EQ(prompts.shown().front().icon(), forms::vbCritical);
    }
    // Refused: the line keeps what it had, the box what was typed.
    EXPECT_EQ(line(*w, 1, {col::Code, col::Exam, col::Price, col::Amount}),
              (QStringList{QString(), u"X-RAY"_s, QString(), QString()}));
    EXPECT_EQ(w->txtEntry->text(), u"XR002"_s);
    EXPECT_EQ(at(*w), std::make_pair(1, col::Code));
    // With its rate the same line prices from the price list.
    const double rate = db().scalar(u"SELECT HMORateI FROM radiology.tbBillExamListing"
                                    u" WHERE RevenueID = 'XR' AND ItemID = 'XR003'"_s)
                            .toDouble();
    go(*w, 1, col::Code);
    type(*w, u"XR003"_s);
    EXPECT_EQ(w->grdTable->TextMatrix(1, col::Price), pricing::amountText(rate));
}

TEST_P(frmOutPatientEntryTest, BusinessClassAAAtPIRALTakesTheHMORate)
{
    db().execute(u"UPDATE patient_data.tbOutPatient SET BusinessClass = 'AA'"
                 u" WHERE IDNum = '26030001B'"_s);
    // The demo's exam master gives XR002 an HMO rate of its own.
    for (const QString &site : {u"PIRAL"_s, u"QEL"_s}) {
        SCOPED_TRACE(site.toStdString());
        gSiteCode = site;
        auto w = open(u"26030001B"_s);
        EXPECT_EQ(w->GetBusinessClass(u" 26030001B "_s), u"AA"_s);
        type(*w, u"XR"_s);
        type(*w, u"XR002"_s);
        const auto &exam = gCodeSearch->XRayExamRecord;
        EXPECT_EQ(exam.RateH, 720);
        EXPECT_EQ(w->grdTable->TextMatrix(1, col::Price),
                  pricing::amountText(site == u"PIRAL" ? 720 : exam.RateA));
        w->hide();
    }
}

// The demo's repeat film, a free item of the X-ray price list, is charged at no
// cost with its charge counter shown, not refused as a zero price.
TEST_P(frmOutPatientEntryTest, FreeRepeatFilmIsChargedAtNoCost)
{
    auto w = open(u"26030001B"_s);
    type(*w, u"XR"_s);
    {
        PromptScript prompts; // no message at all
        type(*w, u"XR900"_s);
    }
    EXPECT_EQ(line(*w, 1, {col::Code, col::Exam, col::Price, col::Amount}),
              (QStringList{u"XR900"_s, u"REPEAT FILM"_s, u"0.00"_s, u"0.00"_s}));
    EXPECT_TRUE(w->lblChargeCount->isVisible());
    EXPECT_EQ(w->lblChargeCount->text(), u" Exam (code : XR900) Charge Counter : 2"_s);
}

TEST_P(frmOutPatientEntryTest, CorvaleCaptionAndBriefHistoryAtOpening)
{
    db().execute(u"UPDATE patient_data.tbOutPatient SET Corvale = 1 WHERE IDNum = '26030001B'"_s);
    const db::Rows history = db().call(u"RADIOLOGY..Radio_BriefHistory"_s,
                                       {u"0"_s, u"26030001B"_s, QString(), QString()});
    ASSERT_FALSE(history.empty());
    // Opened the way the openers open it: the number first, the header after.
    auto made = forms::createWindow(u"frmOutPatient"_s);
    auto &w = static_cast<frmOutPatient &>(*made);
    forms::setInput(w, u"IdNum"_s, u"26030001B"_s);
    w.load();
    EXPECT_TRUE(w.txtOPDNo->text().isEmpty());
    EXPECT_EQ(w.caption(), u"CORVALE PATIENT"_s);
    EXPECT_EQ(w.txtDiagnosis->text(), history.front()[u"ChiefComplaint"_s].toText());
    EXPECT_EQ(w.txtReason->text(), history.front()[u"Reason"_s].toText());
    EXPECT_FALSE(w.txtReason->text().isEmpty());
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmOutPatientEntryTest);
