// The in-patient window's request lines on the demo hospital, signed in as the
// demo administrator in the X-ray section (reader and PF columns shown, films
// through the stock card): a clerk typing an exam, a doctor's fee, a supply and
// a reader, then Stat and back to Routine; where Enter moves the cursor on each
// kind of line; the cash-basis and clearance checks with the Save buttons; the
// exam look-up's refusals and its department; supplies posted per exam line.
#include "MainWindowFixture.h"
#include "PickingDrugList.h"
#include "SlipFigures.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/chargeentry/ChargeEntryValues.h"
#include "requests/chargeentry/ChargeGrid.h"
#include "requests/inpatient/InPatientData.h"
#include "requests/inpatient/frmInPatient.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "state/RadioSetup.h"
#include "support/AccountCheck.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
namespace col = chargeentry::col;

namespace {

class frmInPatientLinesTest : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        forms::registerWindow(u"frmInPatient"_s, [] { return std::make_unique<frmInPatient>(); });
        startAs(u"9001"_s);
    }
    void TearDown() override
    {
        forms::unregisterWindow(u"frmInPatient"_s);
        MainWindowTest::TearDown();
    }

    // A plain opening for the admission, shown and active, the focus parked
    // on a button so that no header box validates when the editor takes it.
    std::unique_ptr<frmInPatient> open(const QString &idNum, const QString &room)
    {
        auto made = forms::createWindow(u"frmInPatient"_s);
        std::unique_ptr<frmInPatient> w(static_cast<frmInPatient *>(made.release()));
        w->load();
        w->txtAdmNo->setText(idNum);
        w->txtHospNo->setText(u"100007"_s);
        w->txtRoomNo->setText(room);
        w->cmdClose->setFocus();
        w->show();
        QApplication::setActiveWindow(w.get());
        w->activate();
        return w;
    }

    static void key(QWidget *target, int qtKey, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    }
    static void type(frmInPatient &w, const QString &text)
    {
        ASSERT_TRUE(w.txtEntry->isVisible()) << "no editor at column " << w.grdTable->Col();
        w.txtEntry->setText(text);
        key(w.txtEntry, Qt::Key_Return, u"\r"_s);
    }
    static void enter(frmInPatient &w) { key(w.txtEntry, Qt::Key_Return, u"\r"_s); }
    static void go(frmInPatient &w, int row, int column)
    {
        w.grdTable_LeaveCell();
        w.grdTable->setRow(row);
        w.grdTable->setCol(column);
        w.grdTable_EnterCell();
    }
    static std::pair<int, int> at(const frmInPatient &w)
    {
        return {w.grdTable->Row(), w.grdTable->Col()};
    }
    static QStringList line(frmInPatient &w, int row, std::initializer_list<int> columns)
    {
        QStringList out;
        for (const int c : columns) {
            out << w.grdTable->TextMatrix(row, c);
        }
        return out;
    }
    // The supplies list: code, quantity, exam code and exam row of each line.
    static QStringList supplies(frmInPatient &w)
    {
        QStringList out;
        for (int r = 1; r < w.grdSupplies->Rows(); ++r) {
            out << w.grdSupplies->TextMatrix(r, 2) + u'|' + w.grdSupplies->TextMatrix(r, 4) + u'|'
                       + w.grdSupplies->TextMatrix(r, 7) + u'|' + w.grdSupplies->TextMatrix(r, 8);
        }
        return out;
    }
};

// Admission 2603000005 lies in room 101, class A; its company is no HMO and it
// came in through no emergency room: CHEST PA (XR001) costs its RateA, 450,
// with the reader's fee ReaderFeeA 90 and the professional fee ProfFeeA 112.
TEST_P(frmInPatientLinesTest, ClerkTypesAnExamAFeeASupplyAndAReaderThenStatAndRoutine)
{
    auto w = open(u"2603000005"_s, u"101"_s);
    ASSERT_TRUE(gItemReader && gItemPF && gFilmStockCard);
    auto drugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1014"_s);
    auto *picks = drugs.get();
    gListDrugs = std::move(drugs);

    go(*w, 1, col::Department);
    EXPECT_EQ(w->txtEntry->text(), u"XR"_s); // an empty department starts as the section
    enter(*w);
    ASSERT_EQ(at(*w), std::make_pair(1, col::Code));
    {
        PromptScript none;
        type(*w, u"XR001"_s);
    }
    EXPECT_EQ(line(*w,
                   1,
                   {col::Code,
                    col::Exam,
                    col::Price,
                    col::Quantity,
                    col::Amount,
                    col::Classification,
                    col::CanEdit,
                    col::Regular,
                    col::FixedRate,
                    col::ReaderFee,
                    col::PFFee}),
              (QStringList{u"XR001"_s,
                           u"CHEST PA"_s,
                           u"450.00"_s,
                           u"1"_s,
                           u"450.00"_s,
                           u"A"_s,
                           u"Y"_s,
                           u"450.00"_s,
                           u"True"_s,
                           u"90.00"_s,
                           u"112.00"_s}));
    EXPECT_EQ(line(*w, 1, {22, 23, 24, 25, 26, 27}), QStringList(6, u"0.00"_s));
    // The section's exam line opens its quantity and amount.
    EXPECT_EQ(at(*w), std::make_pair(1, col::Quantity));
    EXPECT_EQ(w->txtEntry->text(), u"1"_s);
    enter(*w);
    EXPECT_EQ(at(*w), std::make_pair(1, col::Amount)); // a fixed-rate line's amount opens
    enter(*w);
    EXPECT_EQ(at(*w), std::make_pair(1, col::Reader));
    EXPECT_EQ(w->txtEntry->text(), u"0"_s);
    type(*w, u"D1001"_s);
    EXPECT_EQ(line(*w, 1, {col::Reader, col::ReaderName, col::ReaderFee}),
              (QStringList{u"D1001"_s, u"DR. Reyes, Ramon"_s, u"90.00"_s}));
    EXPECT_EQ(at(*w), std::make_pair(1, col::ReaderFee));
    enter(*w);
    EXPECT_EQ(at(*w), std::make_pair(1, col::PF));
    type(*w, u"0"_s); // no PF doctor: its fee cell is passed over
    EXPECT_EQ(line(*w, 1, {col::PF, col::PFName, col::PFFee}),
              (QStringList{u"0"_s, QString(), u"0"_s}));
    EXPECT_EQ(at(*w), std::make_pair(2, col::Department));
    EXPECT_EQ(w->txtTotal->text(), u"540.00"_s); // 450 + reader 90
    // Leaving the completed exam line lists its build supplies.
    EXPECT_EQ(supplies(*w), (QStringList{u"FLM1417|1|XR001|1"_s}));

    // A doctor's fee: the cursor waits on its price.
    type(*w, u"RD"_s);
    EXPECT_EQ(w->chargeGrid().cell(2, col::Exam), u"RADIOLOGIST FEES"_s);
    type(*w, u"D2001"_s);
    EXPECT_EQ(
        line(*w, 2, {col::Code, col::Exam, col::Price, col::Quantity, col::Amount, col::CanEdit}),
        (QStringList{u"D2001"_s, u"DR. Garcia, Jose"_s, QString(), u"1"_s, QString(), u"Y"_s}));
    ASSERT_EQ(at(*w), std::make_pair(2, col::Price));
    type(*w, u"500"_s);
    EXPECT_EQ(w->chargeGrid().cell(2, col::Amount), u"500.00"_s);
    EXPECT_EQ(w->txtTotal->text(), u"1040.00"_s);
    go(*w, 3, col::Department);

    // A supply from the X-ray supplies, picked from the list.
    type(*w, u"XS"_s);
    EXPECT_EQ(line(*w, 3, {col::Exam, col::LocationID}),
              (QStringList{u"X-RAY SUPPLIES"_s, u"LXR"_s}));
    type(*w, u"FILM"_s);
    EXPECT_EQ(picks->shown, (QStringList{u"X-ray Supplies|FILM|LXR"_s}));
    // The in-patient selling price: the film's 60 and a tenth.
    EXPECT_EQ(line(*w, 3, {col::Code, col::Exam, col::Price}),
              (QStringList{u"FLM1014"_s, u"X-RAY FILM 10X14"_s, u"66.00"_s}));
    // The price column the fee line opened stays open for the next line: the
    // locks belong to the columns.
    ASSERT_EQ(at(*w), std::make_pair(3, col::Price));
    enter(*w);
    ASSERT_EQ(at(*w), std::make_pair(3, col::Quantity));
    type(*w, u"2"_s);
    EXPECT_EQ(w->chargeGrid().cell(3, col::Amount), u"132.00"_s);
    EXPECT_EQ(w->txtTotal->text(), u"1172.00"_s);
    // The supplies list holds the exam's films only.
    EXPECT_EQ(supplies(*w), (QStringList{u"FLM1417|1|XR001|1"_s}));

    // Stat on the exam line: the section's STAT mark-up "* .25" on 450.
    go(*w, 1, col::Routine);
    ASSERT_TRUE(w->cmbType->isVisible());
    EXPECT_EQ(w->cmbType->Text(), u"Routine"_s);
    w->cmbType->setText(u"Stat"_s);
    key(w->cmbType, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(line(*w, 1, {col::Routine, 28, col::Amount}),
              (QStringList{u"* .25"_s, u"Y"_s, u"562.50"_s}));
    EXPECT_EQ(w->txtTotal->text(), u"1284.50"_s); // every line counted
    go(*w, 1, col::Routine);
    EXPECT_EQ(w->cmbType->Text(), u"Stat"_s);
    // Back to Routine: the line loses its mark and its mark-up.
    w->cmbType->setText(u"Routine"_s);
    key(w->cmbType, Qt::Key_Return, u"\r"_s);
    EXPECT_EQ(line(*w, 1, {col::Routine, 28, col::Amount}),
              (QStringList{u"Routine"_s, QString(), u"450.00"_s}));
    EXPECT_EQ(w->txtTotal->text(), u"1172.00"_s);
    w->unload();
}

// Where Enter (or Escape) leaves the cursor, by the line's kind and the
// column it is pressed in, with the locks of a fresh layout.
TEST_P(frmInPatientLinesTest, MoveOnByColumnLineKindAndKey)
{
    auto w = open(u"2603000005"_s, u"101"_s);
    struct Case
    {
        const char *name;
        QString department;
        QString canEdit;
        QString reader;
        QString pf;
        int column;
        int qtKey;
        std::pair<int, int> to;
        bool editorShown;
    };
    const Case cases[] = {
        {"exam, quantity: amount passed over",
         u"XR"_s,
         u"N"_s,
         u"0"_s,
         u"0"_s,
         col::Quantity,
         Qt::Key_Return,
         {1, col::Reader},
         true},
        {"editable exam, quantity: on to its amount",
         u"XR"_s,
         u"Y"_s,
         u"0"_s,
         u"0"_s,
         col::Quantity,
         Qt::Key_Return,
         {1, col::Amount},
         true},
        {"exam, reader 0: its fee passed over",
         u"XR"_s,
         u"N"_s,
         u"0"_s,
         u"0"_s,
         col::Reader,
         Qt::Key_Return,
         {1, col::PF},
         true},
        {"exam, reader fee: on to the PF doctor",
         u"XR"_s,
         u"N"_s,
         u"D1001"_s,
         u"0"_s,
         col::ReaderFee,
         Qt::Key_Return,
         {1, col::PF},
         true},
        {"exam, PF fee: on to the next line",
         u"XR"_s,
         u"N"_s,
         u"0"_s,
         u"D1002"_s,
         col::PFFee,
         Qt::Key_Return,
         {2, col::Department},
         true},
        {"supply, quantity: doctors passed over, next line",
         u"XS"_s,
         QString(),
         u"0"_s,
         u"0"_s,
         col::Quantity,
         Qt::Key_Return,
         {2, col::Department},
         true},
        {"escape keeps the cursor, hides the editor",
         u"XR"_s,
         u"N"_s,
         u"0"_s,
         u"0"_s,
         col::Quantity,
         Qt::Key_Escape,
         {1, col::Quantity},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->LayoutRequestGrid();
        auto &g = w->chargeGrid();
        g.setCell(1, col::Department, c.department);
        g.setCell(1, col::Code, u"X1"_s);
        g.setCell(1, col::Price, u"10.00"_s);
        g.setCell(1, col::Quantity, u"1"_s);
        g.setCell(1, col::CanEdit, c.canEdit);
        g.setCell(1, col::Reader, c.reader);
        g.setCell(1, col::PF, c.pf);
        go(*w, 1, c.column);
        ASSERT_TRUE(w->txtEntry->isVisible());
        PromptScript none;
        key(w->txtEntry, c.qtKey, c.qtKey == Qt::Key_Return ? u"\r"_s : u"\x1b"_s);
        EXPECT_EQ(at(*w), c.to);
        EXPECT_EQ(w->txtEntry->isVisible(), c.editorShown);
    }
    // A quantity that reads as no number becomes 1, and the amount follows.
    w->LayoutRequestGrid();
    w->chargeGrid().setCell(1, col::Department, u"XS"_s);
    w->chargeGrid().setCell(1, col::Price, u"60.00"_s);
    go(*w, 1, col::Quantity);
    EXPECT_EQ(w->txtEntry->text(), u"1"_s); // an empty quantity starts at 1
    type(*w, u"x"_s);
    EXPECT_EQ(line(*w, 1, {col::Quantity, col::Amount}), (QStringList{u"1"_s, u"60.00"_s}));
    // A quantity already on the line stays when its cell is entered.
    w->chargeGrid().setCell(1, col::Quantity, u"2"_s);
    go(*w, 1, col::Quantity);
    EXPECT_EQ(w->txtEntry->text(), u"2"_s);
    w->unload();
}

// The cash-basis flag of each section type and the clearance of a department,
// read from the admission's rows.
TEST_P(frmInPatientLinesTest, CashBasisFlagAndClearanceRows)
{
    struct FlagCase
    {
        const char *name;
        QString gtype;
        QVariant stored; // OkeyXray of the admission; an invalid value for NULL
        QString flag;
        bool cashBasis;
    };
    const FlagCase flags[] = {
        {"X-ray, charging", u"2"_s, 1, u"1"_s, false},
        {"X-ray, on cash basis", u"2"_s, 0, u"0"_s, true},
        {"X-ray, flag never set", u"2"_s, QVariant(), u"1"_s, false},
        {"CT reads its own flag", u"1"_s, 0, u"1"_s, false},
        {"a type outside 1 to 7 never refuses", u"9"_s, 0, u"1"_s, false},
        {"a type that is not a plain number", u"2 "_s, 0, u"1"_s, false},
    };
    for (const FlagCase &c : flags) {
        SCOPED_TRACE(c.name);
        db().execute(
            u"UPDATE patient_data.tbPatient2 SET OkeyXray = ? WHERE IDNum = '2603000005'"_s,
            {c.stored});
        const QString flag = InPatientData::cashBasisFlag(db(), c.gtype, u"2603000005"_s);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(InPatientData::isCashBasis(flag), c.cashBasis);
    }
    EXPECT_EQ(InPatientData::cashBasisFlag(db(), u"2"_s, u"0000000000"_s), u"True"_s);

    EXPECT_FALSE(InPatientData::isDepartmentCleared(db(), u"2603000005"_s, u"XR"_s)); // no notice
    db().execute(u"INSERT INTO station.tbDischargeNotice (IdNum, RevenueID, NoticeDate)"
                 u" VALUES ('2603000005', 'XR', ?)"_s,
                 {testsupport::kPinnedNow});
    EXPECT_FALSE(InPatientData::isDepartmentCleared(db(), u"2603000005"_s, u"XR"_s)); // not yet
    db().execute(u"UPDATE station.tbDischargeNotice SET ClearDate = ? WHERE IdNum = '2603000005'"_s,
                 {testsupport::kPinnedNow});
    EXPECT_TRUE(InPatientData::isDepartmentCleared(db(), u"2603000005"_s, u"XR"_s));
    EXPECT_FALSE(InPatientData::isDepartmentCleared(db(), u"2603000005"_s, u"CT"_s));
}

// The Save buttons after a department entry, by the stored flag, the site
// and the department's clearance.
TEST_P(frmInPatientLinesTest, CashBasisAndClearanceSetTheSaveButtons)
{
    const QString kCash = u"Patient has been placed under cash basis. Please contact the credit"
                          u" and collections officer.\r\n Unable to continue."_s;
    const QString kCleared = u"XR is already cleared!"_s;
    struct Case
    {
        const char *name;
        int stored;
        QString site;
        bool cleared;
        QStringList messages;
        bool saveEnabled;
    };
    const Case cases[] = {
        {"charging patient", 1, u"GEN"_s, false, {}, true},
        {"cash basis", 0, u"GEN"_s, false, {kCash}, false},
        {"cleared, but not at the clearance site", 1, u"GEN"_s, true, {}, true},
        {"clearance site, not cleared", 1, u"BAXU"_s, false, {}, true},
        {"clearance site, cleared", 1, u"BAXU"_s, true, {kCleared}, false},
        {"clearance site, cleared and cash basis", 0, u"BAXU"_s, true, {kCleared, kCash}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag of the section's type, whichever of the two X-ray and CT
        // columns the demo's numbering of the types points at.
        db().execute(u"UPDATE patient_data.tbPatient2 SET OkeyXray = ?, OkeyCT = ?"
                     u" WHERE IDNum = '2603000005'"_s,
                     {c.stored, c.stored});
        db().execute(u"DELETE FROM station.tbDischargeNotice WHERE IdNum = '2603000005'"_s);
        if (c.cleared) {
            db().execute(u"INSERT INTO station.tbDischargeNotice (IdNum, RevenueID, NoticeDate,"
                         u" ClearDate) VALUES ('2603000005', 'XR', ?, ?)"_s,
                         {testsupport::kPinnedNow, testsupport::kPinnedNow});
        }
        auto w = open(u"2603000005"_s, u"101"_s);
        gSiteCode = c.site;
        go(*w, 1, col::Department);
        {
            PromptScript prompts;
            for (const QString &m : c.messages) {
                prompts.expect(m);
            }
            type(*w, u"XR"_s);
        }
        EXPECT_EQ(w->cmdSave->isEnabled(), c.saveEnabled);
        EXPECT_EQ(w->cmdPrint->isEnabled(), c.saveEnabled);
        w->unload();
    }
}

// A refused exam leaves nothing chargeable in its line: a zero price, and a
// duplicate found only after the look-up; a room without a class stops the
// look-up before it starts.
TEST_P(frmInPatientLinesTest, RefusedExamsLeaveNothingToCharge)
{
    // Room 301 is of class C, for which the X-ray master here has no rate.
    db().execute(u"UPDATE build_file.tbCoXrayExam SET RateC = NULL WHERE XrayExamID = 'XR001'"_s);
    auto w = open(u"2603000006"_s, u"301"_s);
    go(*w, 1, col::Department);
    enter(*w);
    {
        PromptScript prompts;
        prompts.expect(u"Cannot process Zero Amount.CHEST PA. Please Contact IT department for"
                       u" details."_s);
        type(*w, u"XR001"_s);
    }
    EXPECT_EQ(line(*w,
                   1,
                   {col::Code,
                    col::Exam,
                    col::Price,
                    col::Amount,
                    col::Regular,
                    col::ReaderFee,
                    col::PFFee}),
              (QStringList{QString(),
                           u"X-RAY"_s,
                           QString(),
                           QString(),
                           QString(),
                           QString(),
                           QString()})); // the department's name, as before the code
    EXPECT_EQ(w->txtTotal->text(), u"0.00"_s);
    EXPECT_EQ(at(*w), std::make_pair(1, col::Code));
    w->unload();

    w = open(u"2603000005"_s, u"101"_s);
    go(*w, 1, col::Department);
    enter(*w);
    type(*w, u"XR001"_s);
    w->grdTable->setRows(3);
    go(*w, 2, col::Department);
    enter(*w);
    {
        // Typed in other letters, the code is found as XR001, already on line 1.
        PromptScript prompts;
        prompts.expect(u"Exam already selected."_s);
        type(*w, u"xr001"_s);
        EXPECT_EQ(prompts.shown().front().icon(), forms::vbExclamation);
    }
    EXPECT_EQ(line(*w, 2, {col::Code, col::Exam, col::Price, col::Amount, col::ReaderFee}),
              (QStringList{QString(), u"X-RAY"_s, QString(), QString(), QString()}));
    // Line 1 alone: 450; its fees count once a doctor is named for them.
    EXPECT_EQ(w->txtTotal->text(), u"450.00"_s);
    // A code typed again on another line of the department is refused at once.
    go(*w, 2, col::Code);
    {
        PromptScript prompts;
        prompts.expect(u"Exam already selected."_s);
        type(*w, u"XR001"_s);
    }
    EXPECT_EQ(w->chargeGrid().cell(2, col::Code), QString());

    // An admission whose room has no class.
    w->txtAdmNo->setText(u"0000000000"_s);
    w->txtRoomNo->setText(u"999"_s);
    w->chargeGrid().setCell(2, col::Code, u"XR002"_s);
    w->grdTable_LeaveCell();
    QString criteria = u"XR002"_s;
    {
        PromptScript prompts;
        prompts.expect(
            u"Unidentified Room Classification. Room:999\r\nPlease Contact IT Department."_s);
        EXPECT_FALSE(w->ValidateExams(criteria));
        EXPECT_EQ(prompts.shown().front().icon(), forms::vbCritical);
    }
    w->unload();
}

// In a plain opening the exam is searched in the line's own department, even
// after a ward request of another department was handed over; a look-up whose
// step keeps failing is tried twice and ends with its message.
TEST_P(frmInPatientLinesTest, ExamLookUpDepartmentAndFailedSteps)
{
    auto w = open(u"2603000005"_s, u"101"_s);
    gNurseRequestDept = u"CT"_s; // an earlier hand-over
    gUnifiedSections = false;
    w->chargeGrid().setCell(1, col::Department, u"XR"_s);
    w->grdTable->setRow(1);
    w->grdTable->setCol(col::Code);
    QString criteria = u"XR002"_s;
    {
        PromptScript none;
        EXPECT_TRUE(w->ValidateExams(criteria));
    }
    EXPECT_EQ(w->mRequestDept, u"XR"_s);
    EXPECT_EQ(line(*w, 1, {col::Code, col::Price, col::Classification}),
              (QStringList{u"XR002"_s, u"600.00"_s, u"A"_s}));
    EXPECT_EQ(w->RoomClassID, u"A"_s);

    db().execute(u"ALTER TABLE radiology.tbBillExamListing RENAME TO tbBillExamListingGone"_s);
    w->grdTable->setRows(3);
    w->grdTable->setRow(2);
    w->chargeGrid().setCell(2, col::Department, u"XR"_s);
    criteria = u"XR001"_s;
    {
        PromptScript prompts;
        prompts.expectContaining(u"isting"_s); // the table's name, in the engine's letter case
        EXPECT_FALSE(w->ValidateExams(criteria));
    }
    EXPECT_EQ(w->chargeGrid().cell(2, col::Code), QString());
    db().execute(u"ALTER TABLE radiology.tbBillExamListingGone RENAME TO tbBillExamListing"_s);
    w->unload();
}

// The supplies of each exam line go to the stock card once, also when two
// lines hold the same exam.
TEST_P(frmInPatientLinesTest, SuppliesPostedPerExamLine)
{
    auto w = open(u"2603000005"_s, u"101"_s);
    auto &g = w->chargeGrid();
    w->grdTable->setRows(4);
    for (const int row : {1, 2}) {
        g.setCell(row, col::Department, u"XR"_s);
        g.setCell(row, col::Code, u"XR002"_s);
    }
    w->LoadAllBuildSupplies();
    EXPECT_EQ(supplies(*w), (QStringList{u"FLM1014|2|XR002|1"_s, u"FLM1014|2|XR002|2"_s}));
    w->ClearBuildSupplies(u"1"_s);
    w->LoadBuildSupplies(u"XR002"_s, u"XR"_s, u"1"_s);
    EXPECT_EQ(supplies(*w),
              (QStringList{u"|||"_s, u"FLM1014|2|XR002|2"_s, u"FLM1014|2|XR002|1"_s}));
    w->PostSuppliesToStockCard(u"CS-1"_s, u"XR002"_s, u"1"_s);
    w->PostSuppliesToStockCard(u"CS-1"_s, u"XR002"_s, u"2"_s);
    const db::Rows posted = db().select(u"SELECT ItemID, Quantity, LocationID, IDNum"
                                        u" FROM inventory.tbInvStockCard WHERE RefNum = 'CS-1'"_s);
    ASSERT_EQ(posted.size(), 2); // one set per line, not both sets twice
    for (const db::Row &r : posted) {
        EXPECT_EQ(r[u"ItemID"_s].toText(), u"FLM1014"_s);
        EXPECT_DOUBLE_EQ(r[u"Quantity"_s].toDouble(), 2);
        EXPECT_EQ(r[u"IDNum"_s].toText(), u"2603000005"_s);
    }
    w->unload();
}

// The road's keys in the in-patient window: XR, Enter, XR001, Enter and Enter
// on quantity and amount leave the cursor in the Reader cell, which shows "0";
// Save there. A doctor left at "0" (or never reached) is no doctor: its fee is
// neither in the total nor charged, and no request is written for it. The
// total the window showed is what the bill, the slip and the ledger hold.
TEST_P(frmInPatientLinesTest, RoadsTotalIsWhatTheSaveCharges)
{
    struct Case
    {
        const char *name;
        QString reader; // typed over the Reader cell's "0"; empty: Save there
        QString total;
        QStringList slipItems;
    };
    const Case cases[] = {
        {"saved in the Reader cell, its doctor left at 0", QString(), u"450.00"_s, {u"XR001"_s}},
        {"a reader chosen, no professional-fee doctor",
         u"D1001"_s,
         u"540.00"_s,
         {u"XR001"_s, u"D1001"_s}},
    };
    const QString admission = u"2603000005"_s;
    const auto slips = [&] {
        QStringList out;
        for (const db::Row &r :
             db().select(u"SELECT DISTINCT RefNum FROM billing.tbBillDailyBill WHERE IDNum = ?"_s,
                         {admission})) {
            out << r[0].toText();
        }
        return out;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(admission, u"101"_s);
        go(*w, 1, col::Department);
        type(*w, u"XR"_s);
        {
            PromptScript prompts; // the case before charged a CHEST PA
            if (&c != &cases[0]) {
                prompts.expectContaining(u"already charged with (XR001) CHEST PA"_s);
            }
            type(*w, u"XR001"_s);
        }
        enter(*w); // quantity 1
        enter(*w); // the amount as priced
        ASSERT_EQ(at(*w), std::make_pair(1, col::Reader));
        EXPECT_EQ(w->txtEntry->text(), u"0"_s);
        if (!c.reader.isEmpty()) {
            type(*w, c.reader);
            ASSERT_EQ(at(*w), std::make_pair(1, col::ReaderFee));
        }
        const QString total = w->txtTotal->text();
        EXPECT_EQ(total, c.total);

        const QStringList before = slips();
        w->txtDoctorID->setText(u"D2002"_s);
        {
            PromptScript none;
            w->cmdSave_Click();
        }
        ASSERT_FALSE(w->isLoaded());
        QStringList after = slips();
        for (const QString &old : before) {
            after.removeAll(old);
        }
        ASSERT_EQ(after.size(), 1);
        const auto figures = slipfigures::ofSlip(db(), after[0], admission, u"XR"_s, true);
        EXPECT_EQ(figures.bill, total);
        EXPECT_EQ(figures.slip, total);
        EXPECT_EQ(figures.ledger, total);
        EXPECT_EQ(figures.slipItems, c.slipItems);
    }
    EXPECT_TRUE(accountcheck::booksBalance(db()));
}

// The default film of the exam on the line above becomes the current line.
TEST_P(frmInPatientLinesTest, DefaultFilmOfTheExamAbove)
{
    auto w = open(u"2603000005"_s, u"101"_s);
    gListDrugs = std::make_unique<outpatienttest::PickingDrugList>(u"FLM1417"_s);
    auto &g = w->chargeGrid();
    w->grdTable->setRows(4);
    g.setCell(1, col::Department, u"XR"_s);
    g.setCell(1, col::Code, u"XR001"_s);
    w->grdTable->setRow(2);
    w->grdTable->setCol(col::Department);
    {
        PromptScript none;
        w->AddDefaultFilm();
    }
    EXPECT_EQ(line(*w,
                   2,
                   {col::Department,
                    col::Code,
                    col::Exam,
                    col::Price,
                    col::Quantity,
                    col::Amount,
                    col::LocationID}),
              (QStringList{u"XS"_s,
                           u"FLM1417"_s,
                           u"X-RAY FILM 14X17"_s,
                           u"93.50"_s,
                           u"1"_s,
                           u"93.50"_s,
                           u"LXR"_s}));
    w->unload();
}

} // namespace

RIS_INSTANTIATE_DB_TEST(frmInPatientLinesTest);
