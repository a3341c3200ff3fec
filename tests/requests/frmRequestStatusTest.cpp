// The request status monitor played as a user on both engines: search, the
// selection that clicks and arrow keys move alike, the "All Dates" box, the
// popup rules and the charge slip's refusals, procedure times stamped and
// typed, case numbers at SALTOR, the imaging reason, and reprints to PDF.
#include "requests/status/frmRequestStatus.h"

#include "data/frmReport.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Units.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "requests/RequestWindows.h"
#include "requests/status/RequestStatusData.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HelperObjects.h"
#include "support/Fixture.h"
#include "support/PdfPrinter.h"
#include "support/TestDatabase.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"
#include "support/forms/ScopedWindows.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using namespace requeststatus;

namespace {

// The day of the pinned clock, not of the machine, so that seeded requests fall inside the
// window's default dates.
const QDate kToday = testsupport::kPinnedNow.date();

// Sets up the program's globals, a section and four X-ray requests, one for each state the window
// treats differently: XR1 processed, XR2 verified, XR3 cancelled and XR4 paid in cash. Tests name
// the rows by request number through rowOf and click.
class frmRequestStatusTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The window reaches its data through the program-wide database, so that is pointed at the
        // test's own once the base class has set it up.
        setAppDb(&db());
        testsupport::Fixture(db())
            .hospital(u"GX"_s, u"Saint Test Hospital"_s)
            .standardSection(u"XRAY"_s)
            .standardSection(u"CTSCAN"_s);
        // The requests carry just the code D1; this row is what lets the header show "DR. Jose
        // Rizal Santos".
        db().execute(
            u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName)"
            u" VALUES ('D1', 'Santos', 'Jose', 'Rizal')"_s);
        // The login row of E1, whose empty Remarks collects the activity texts that trail() reads
        // back.
        db().execute(u"INSERT INTO radiology.tbRadiology_UserLogin (EmployeeID, LogInDate, Remarks)"
                     u" VALUES ('E1', ?, '')"_s,
                     {testsupport::kPinnedNow});
        // clang-format off
        request(u"XR1"_s, u"Abad"_s, u"1001"_s, u"CS100"_s, u"X"_s, {}, u"F"_s);
        request(u"XR2"_s, u"Bravo"_s, u"1002"_s, u"CS200"_s, u"V"_s, {}, u"M"_s);
        // XR3 has status X just like XR1; the C in swfin is what makes it cancelled.
        request(u"XR3"_s, u"Cruz"_s, u"1003"_s, u"CS300"_s, u"X"_s, u"C"_s, u"F"_s);
        // The "OR" at the start of the reference marks this as a cash request.
        request(u"XR4"_s, u"Dizon"_s, u"1004"_s, u"OR55"_s, u"X"_s, {}, u"M"_s);
        // clang-format on
        db().execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, Status,"
                     u" ResultDate, VerifyDate) VALUES ('XR2', 'XR', '1002', 'V', ?, ?)"_s,
                     {testsupport::kPinnedNow, testsupport::kPinnedNow});
        // The employee code comes first because SetCurrentSection is called with it.
        gEmployeeCode = u"E1"_s;
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
        // Components are registered before one of them is created by name below.
        HelperObjects::registerProgramComponents();
        gCodeSearch
            = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
        gCodeSearch->Initialize_Classes();
        // The component gets a function that returns the connection and that holds on to this
        // fixture, so it must not be used after the test ends.
        gCodeSearch->Connection = [this]() -> db::Connection & { return db(); };
    }
    // Undoes the setup in reverse: the code search and the global pointer are dropped while the
    // database they refer to still exists.
    void TearDown() override
    {
        gCodeSearch.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // Files one request for today at 9:00. Patient 1001 gets visit number V1001B, which other
    // tests use to attach a history or a ward request. An empty swfin is stored as NULL.
    void request(const QString &num,
                 const QString &last,
                 const QString &hosp,
                 const QString &ref,
                 const QString &status,
                 const QVariant &swfin,
                 const QString &sex)
    {
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, LastName,"
                     u" FirstName, MiddleName, HospNum, IdNum, ItemID, Description, LineDepartment,"
                     u" RefNum, TransDate, Status, swfin, Sex, RoomID, RequestDoctorCode, Amount,"
                     u" Quantity, Birthdate) VALUES (?, 'XR', ?, 'Ana', 'Go', ?, ?, 'XR01',"
                     u" 'CHEST PA', 'XR', ?, ?, ?, ?, ?, 'W3', 'D1', 450, 1, ?)"_s,
                     {num,
                      last,
                      hosp,
                      QString(u"V"_s + hosp + u"B"_s),
                      ref,
                      QDateTime(kToday, QTime(9, 0)),
                      status,
                      swfin,
                      sex,
                      QDateTime(QDate(1980, 1, 2), QTime(0, 0))});
    }

    // Row 0 holds the headings; -1 means the request is not in the list.
    int rowOf(const frmRequestStatus &w, const QString &requestNum) const
    {
        for (int r = 1; r < w.grdRequest->Rows(); ++r) {
            if (w.grdRequest->TextMatrix(r, kRequestNum) == requestNum) {
                return r;
            }
        }
        return -1;
    }
    // A click on the request's row.
    void click(frmRequestStatus &w, const QString &requestNum)
    {
        // Moving the row and the click handler are separate steps, as with a real mouse. A test
        // that calls setRow alone plays the arrow keys instead.
        w.grdRequest->setRow(rowOf(w, requestNum));
        w.grdRequest_Click();
    }
    QString trail()
    {
        return db()
            .scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                    u" WHERE EmployeeID = 'E1'"_s)
            .toText();
    }

    // Part of the fixture, so it is made anew for each test; the "All Dates" test writes a saved
    // setting that other windows read when they open.
    forms::test::TemporarySettings settings;
};

TEST_P(frmRequestStatusTest, OpensEmptyFromTheLauncher)
{
    std::unique_ptr<forms::Form> launched;
    {
        // The registration lasts for this block alone; the window made in it lives on and is
        // checked afterwards.
        const forms::test::ScopedWindows windows(requests::registerWindows);
        launched = forms::createWindow(u"frmRequestStatus"_s);
    }
    // The launcher hands back a plain form, so the cast proves that the name leads to this class.
    // The checks below dereference it, hence the ASSERT.
    auto *w = dynamic_cast<frmRequestStatus *>(launched.get());
    ASSERT_NE(w, nullptr);
    w->load();
    EXPECT_EQ(w->caption(), u"Request Status"_s);
    EXPECT_EQ(w->dtStartDate->Value().date(), kToday);
    EXPECT_EQ(w->DTEndDate->Value().date(), kToday);
    // isVisibleTo asks whether the panel would show if the window did. The window is not shown
    // here, so isVisible would be false for everything and prove nothing.
    for (QWidget *panel : {w->frmDatetime, w->frmPInfo, w->fraNoResult, w->frmAddInfo}) {
        EXPECT_FALSE(panel->isVisibleTo(w)) << panel->objectName().toStdString();
    }
    EXPECT_FALSE(w->lblOpenAddInfo->isVisibleTo(w));
    EXPECT_FALSE(w->optDepartment(1).isVisibleTo(w));
    // An empty grid still has a row 1, so emptiness is read from its blank request number and not
    // from the row count.
    EXPECT_EQ(w->grdRequest->TextMatrix(1, kRequestNum), QString());
}

TEST_P(frmRequestStatusTest, SearchColoursRowsAndTheSelectionFollowsClicksAndKeys)
{
    frmRequestStatus w;
    w.load();
    w.Command1->click();
    // The heading row and the four requests.
    ASSERT_EQ(w.grdRequest->Rows(), 5);
    EXPECT_TRUE(w.grdRequest->isEnabled());
    EXPECT_EQ(gFromPendingRequest, u"1"_s);
    EXPECT_TRUE(trail().contains(u"Open Pending Request Form; "_s));
    // OLE colours hold blue in the high byte and red in the low one: 0xFF0000 is blue for the two
    // processed requests, 0x00C000 green for the verified one and 0x0000FF red for the cancelled
    // one.
    const std::pair<const char16_t *, qint64> colours[]
        = {{u"XR1", 0xFF0000}, {u"XR2", 0x00C000}, {u"XR3", 0x0000FF}, {u"XR4", 0xFF0000}};
    for (const auto &[num, ole] : colours) {
        const int r = rowOf(w, QString::fromUtf16(num));
        ASSERT_GT(r, 0);
        EXPECT_EQ(w.grdRequest->CellForeColor(r, kPatientName), forms::fromOleColor(ole))
            << QString::fromUtf16(num).toStdString();
    }
    // The status column is hidden by a width of 0 but remains in the grid.
    EXPECT_EQ(w.grdRequest->ColWidth(kStatus), 0);
    EXPECT_GT(w.grdRequest->ColWidth(kRefNum), 0);

    // A processed request: every command; its doctor found by code.
    click(w, u"XR1"_s);
    EXPECT_EQ(w.lblPatientName->text(), u"Abad, Ana Go"_s);
    EXPECT_EQ(w.lblDoctor->text(), u"DR. Jose Rizal Santos"_s);
    EXPECT_EQ(w.lblRequestNum->text(), u"XR1"_s);
    // The window keeps the reference of the selected row apart from the labels, so both are
    // checked to move together.
    EXPECT_EQ(w.SelectedRefNum, u"CS100"_s);
    for (QPushButton *b : {w.cmdPrint, w.cmdEditWOResult, w.CmdTime}) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    // A verified one: printing only.
    click(w, u"XR2"_s);
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    EXPECT_FALSE(w.cmdEditWOResult->isEnabled());
    EXPECT_FALSE(w.CmdTime->isEnabled());
    EXPECT_FALSE(w.MnuEditWOResult->Enabled());
    // An arrow key to a cancelled row moves the header, the kept reference and
    // item and the commands together.
    w.grdRequest->setRow(rowOf(w, u"XR3"_s));
    EXPECT_EQ(w.lblPatientName->text(), u"Cruz, Ana Go"_s);
    EXPECT_EQ(w.SelectedRefNum, u"CS300"_s);
    EXPECT_FALSE(w.cmdPrint->isEnabled());

    // A search with nothing found.
    w.txtSearch->setText(u"Zz"_s);
    w.SearchRequests();
    // With no row to act on, the buttons and the menu entry must all go off, or a command would
    // work on the request selected before.
    EXPECT_FALSE(w.grdRequest->isEnabled());
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_FALSE(w.CmdTime->isEnabled());
    EXPECT_FALSE(w.mnuDateandTime->Enabled());

    // A request gone back to pending shows in the grid's own colour at the next
    // search, also on the first row, which the empty list left painted.
    db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'S' WHERE RequestNum = 'XR1'"_s);
    w.txtSearch->clear();
    w.SearchRequests();
    // The loop below reads row 1 by number, so this first makes sure that XR1 is there.
    ASSERT_EQ(rowOf(w, u"XR1"_s), 1);
    for (int c = 1; c < w.grdRequest->Cols(); ++c) {
        // A default QColor is invalid and stands for no colour set on the cell, which leaves the
        // grid's own.
        EXPECT_EQ(w.grdRequest->CellForeColor(1, c), QColor()) << c;
    }
    // Clearing the old paint must not take the colour from rows that should have one.
    EXPECT_EQ(w.grdRequest->CellForeColor(rowOf(w, u"XR4"_s), kPatientName),
              forms::fromOleColor(0xFF0000));
}

TEST_P(frmRequestStatusTest, AllDatesKeepsItsStateAndNeverLocksItselfOrTheSearch)
{
    frmRequestStatus w;
    w.load();
    w.chkAllDates->setValue(forms::vbChecked);
    // Ticking saves the setting at once, without waiting for the window to close.
    EXPECT_EQ(store::GetSetting(u"TORVIKRADIOLOGY"_s, u"REQUESTSTATUS"_s, u"SEARCHALL"_s), u"1"_s);
    EXPECT_FALSE(w.cmdYesterday->isEnabled());
    EXPECT_FALSE(w.Frame3->isEnabled());
    // Were the box locked along with the dates, it could not be unticked again.
    EXPECT_TRUE(w.chkAllDates->isEnabled());
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_TRUE(w.txtSearch->isEnabled());
    w.chkAllDates->setValue(forms::vbUnchecked);
    EXPECT_TRUE(w.Frame3->isEnabled());
    EXPECT_EQ(store::GetSetting(u"TORVIKRADIOLOGY"_s, u"REQUESTSTATUS"_s, u"SEARCHALL"_s), u"0"_s);
    w.Command1->click();
    EXPECT_EQ(w.grdRequest->Rows(), 5);

    // The next opening takes the saved state.
    w.chkAllDates->setValue(forms::vbChecked);
    // Opened while the first window still exists, so the tick can come just from the setting and
    // not from something saved at closing.
    frmRequestStatus again;
    again.load();
    EXPECT_EQ(again.chkAllDates->Value(), forms::vbChecked);
}

TEST_P(frmRequestStatusTest, PopupRulesAndTheChargeSlipsRefusals)
{
    // A slip saved under a receipt the cashier recorded is a cash slip
    // whatever its number looks like: an official receipt's "OR" number, and
    // a back-log receipt's without it.
    db().execute(u"UPDATE radiology.tbXRRequest SET RefNum = 'BL-77' WHERE RequestNum = 'XR2'"_s);
    // The link is the receipt number: ORNumber BL-77 equals the request's reference, while the
    // assessment's own RefNum, A-77, is different.
    db().execute(u"INSERT INTO billing.tbCashAssessment (RefNum, ORNumber, ItemID, SectionID,"
                 u" RevenueID, HospNum, IdNum, Quantity, Amount, TransDate)"
                 u" VALUES ('A-77', 'BL-77', 'XR01', 'XR', 'XR', '1002', 'V1002B', 1, 450, ?)"_s,
                 {QDateTime(kToday, QTime(8, 0))});
    frmRequestStatus w;
    w.load();
    w.SearchRequests();
    // A cash request's slip: no popup entry and a refusal unless the hospital allows it.
    forms::test::DialogScript dialogs;
    // XR4 is cash by the look of its number, OR55, and XR2 by the cashier's record alone.
    for (const QString &cash : {u"XR4"_s, u"XR2"_s}) {
        SCOPED_TRACE(cash.toStdString());
        click(w, cash);
        dialogs.expectPopup(QString());
        // Button 2 is the right one, which opens the popup; the handler settles which entries show
        // before that.
        w.grdRequest_MouseDown(2, 0, 0, 0);
        EXPECT_FALSE(w.mnuChargeslipPrinting->Visible());
        // Lives for one pass of the loop, so each of the two requests must bring its own refusal.
        PromptScript prompts;
        prompts.expect(u"Can't print chargeslip for cash basis!"_s);
        w.PrintChargeSlip();
    }
    click(w, u"XR4"_s);
    gPrintCashSlipOnRequest = true;
    // The left button works out the entries again without opening the popup, so no choice has to
    // be scripted.
    w.grdRequest_MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(w.mnuChargeslipPrinting->Visible());
    // A global outlives the test, so it is put back for those that follow.
    gPrintCashSlipOnRequest = false;
    // A cancelled request: printing off, no popup, the slip refused.
    click(w, u"XR3"_s);
    w.grdRequest_MouseDown(2, 0, 0, 0);
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    PromptScript prompts;
    prompts.expect(u"Can't print cancelled transaction!"_s);
    // XR3 is refused as cancelled and not as cash: its reference, CS300, is an ordinary slip
    // number.
    w.PrintChargeSlip();
    EXPECT_EQ(gRevenueID, u"XR"_s);
}

TEST_P(frmRequestStatusTest, ProcedureTimesStampedFromNotStartedToDone)
{
    // With timing on, the panel stamps the clock through Start and End and hides OK; with it off,
    // the times are typed, as in the next test.
    gProcedureTiming = true;
    frmRequestStatus w;
    w.load();
    w.SearchRequests();
    click(w, u"XR1"_s);
    w.CmdTime->click();
    EXPECT_TRUE(w.frmDatetime->isVisibleTo(&w));
    EXPECT_EQ(w.txtStatus->Text(), u"Not Started"_s);
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdEnd->isEnabled());
    EXPECT_FALSE(w.cmdOk->isVisibleTo(&w));
    // Another row selected while the panel is open is not the one stamped.
    click(w, u"XR4"_s);
    // The panel keeps the request it was opened for. XR4 is now the selected row, yet the stamp
    // must go to XR1, or a procedure would be timed on the wrong patient.
    w.cmdStart->click();
    EXPECT_FALSE(w.frmDatetime->isVisibleTo(&w));
    auto times = procedureTimes(db(), u"XR1"_s, gGtype);
    // The result is empty when no times are on file, so it is tested before it is read.
    ASSERT_TRUE(times);
    EXPECT_EQ(times->start, testsupport::kPinnedNow);
    EXPECT_FALSE(procedureTimes(db(), u"XR4"_s, gGtype));

    // XR4 is still selected from the step before, so XR1 is chosen again before the panel is
    // reopened.
    click(w, u"XR1"_s);
    w.CmdTime->click();
    EXPECT_EQ(w.txtStatus->Text(), u"Ongoing"_s);
    EXPECT_FALSE(w.cmdStart->isEnabled());
    EXPECT_TRUE(w.cmdEnd->isEnabled());
    EXPECT_EQ(w.dtBeginDate->Value(), testsupport::kPinnedNow);
    // Moves the clock on by 20 minutes, so that an end time copied from the start would be
    // noticed.
    db().pinClock(testsupport::kPinnedNow.addSecs(1200));
    w.cmdEnd->click();
    click(w, u"XR1"_s);
    w.CmdTime->click();
    EXPECT_EQ(w.txtStatus->Text(), u"Done"_s);
    EXPECT_FALSE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdEnd->isEnabled());
    EXPECT_EQ(w.dtReportDate->Value(), testsupport::kPinnedNow.addSecs(1200));
    gProcedureTiming = false;
}

TEST_P(frmRequestStatusTest, TypedProcedureTimesAreSavedAndReadBack)
{
    frmRequestStatus w;
    w.load();
    w.SearchRequests();
    click(w, u"XR2"_s);
    {
        // A row without a request number: the panel does not open.
        w.grdRequest->setTextMatrix(rowOf(w, u"XR2"_s), kRequestNum, QString());
        PromptScript prompts;
        prompts.expect(u"No Entry"_s);
        // Called directly because the button is disabled for a verified request such as XR2, and a
        // click on it would do nothing.
        w.CmdTime_Click();
        EXPECT_FALSE(w.frmDatetime->isVisibleTo(&w));
    }
    click(w, u"XR1"_s);
    w.CmdTime_Click();
    EXPECT_TRUE(w.cmdOk->isVisibleTo(&w));
    EXPECT_TRUE(w.dtBeginDate->isEnabled());
    const QDateTime start(QDate(2026, 3, 8), QTime(13, 45));
    const QDateTime end(QDate(2026, 3, 8), QTime(14, 30));
    // Date and time are separate controls that make up one value: the date is taken from one and
    // the time from the other, giving 13:45 to 14:30 on 8 March.
    w.dtBeginDate->setValue(start);
    w.dtBeginTime->setValue(start);
    w.dtReportDate->setValue(end);
    w.dtReportTime->setValue(end);
    w.cmdOk->click();
    EXPECT_FALSE(w.frmDatetime->isVisibleTo(&w));
    const auto times = procedureTimes(db(), u"XR1"_s, gGtype);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->start, start);
    EXPECT_EQ(times->end, end);
    // Puts a different date in the control, so the reopened panel can pass just by reading the
    // saved one.
    w.dtBeginDate->setValue(testsupport::kPinnedNow);
    w.CmdTime_Click();
    EXPECT_EQ(w.dtBeginDate->Value().date(), start.date());
    EXPECT_EQ(w.dtReportTime->Value().time(), end.time());

    // The CT section's panel finds its request's row by the number exactly.
    db().execute(u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, LastName, HospNum,"
                 u" ItemID, RefNum, TransDate, Status) VALUES ('CT7', 'CT', 'Ebro', '1007', 'CT01',"
                 u" 'CS700', ?, 'X')"_s,
                 {QDateTime(kToday, QTime(11, 0))});
    // These three globals together move the program to CT, so the next search lists CT7 and its
    // times are kept under type "2".
    gRevenueID = u"CT"_s;
    gGtype = u"2"_s;
    gSectionForm = u"CTSCAN"_s;
    w.SearchRequests();
    click(w, u"CT7"_s);
    w.CmdTime_Click();
    const QDateTime ctStart(QDate(2026, 3, 9), QTime(8, 5));
    for (auto *p : {w.dtBeginDate, w.dtBeginTime, w.dtReportDate, w.dtReportTime}) {
        p->setValue(ctStart);
    }
    w.cmdOk->click();
    for (auto *p : {w.dtBeginDate, w.dtReportDate}) {
        // An old date that must be replaced by 9 March when the panel opens again.
        p->setValue(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    }
    w.CmdTime_Click();
    EXPECT_EQ(w.dtBeginDate->Value().date(), ctStart.date());
    EXPECT_EQ(w.dtBeginTime->Value().time(), ctStart.time());
    EXPECT_EQ(procedureTimes(db(), u"CT7"_s, u"2"_s)->start, ctStart);
}

TEST_P(frmRequestStatusTest, CaseNumbersAtSaltor)
{
    // Set before the window is made, because the site decides which columns the grid has.
    gSiteCode = u"SALTOR"_s;
    frmRequestStatus w;
    w.load();
    w.SearchRequests();
    // Here the grid has the case number column, and it takes the place of the hospital number,
    // which is hidden by its width.
    EXPECT_EQ(w.grdRequest->Cols(), kCaseColumnCount);
    EXPECT_EQ(w.grdRequest->ColWidth(kHospNum), 0);
    EXPECT_GT(w.grdRequest->ColWidth(kAccessNum), 0);
    // A woman's request: the next number proposed, a period asked for.
    click(w, u"XR1"_s);
    w.grdRequest_DblClick();
    EXPECT_TRUE(w.frmPInfo->isVisibleTo(&w));
    EXPECT_EQ(w.txtPatName->Text(), u"Abad, Ana Go"_s);
    // No case number has been given yet, so the count starts at 1.
    EXPECT_EQ(w.txtCaseNum->Text(), u"1"_s);
    EXPECT_TRUE(w.txtPeriod->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    // The blanks around the text are there to be trimmed; "LMP 02/20" is what must be stored.
    w.txtPeriod->setText(u" LMP 02/20 "_s);
    w.cmdSave->click();
    EXPECT_FALSE(w.frmPInfo->isVisibleTo(&w));
    // The new number appears in the grid without another search.
    EXPECT_EQ(w.grdRequest->TextMatrix(rowOf(w, u"XR1"_s), kAccessNum), u"1"_s);
    EXPECT_EQ(caseNumber(db(), u"radiology.tbXRRequest"_s, u"XR1"_s)->period, u"LMP 02/20"_s);

    // A man's request: "N/A"; the number typed is one already given.
    click(w, u"XR4"_s);
    w.grdRequest_DblClick();
    // XR1 took 1, so 2 is proposed.
    EXPECT_EQ(w.txtCaseNum->Text(), u"2"_s);
    EXPECT_EQ(w.txtPeriod->Text(), u"N/A"_s);
    EXPECT_FALSE(w.txtPeriod->isEnabled());
    // Typing over the proposal with XR1's number brings up the duplicate check.
    w.txtCaseNum->setText(u"1"_s);
    {
        PromptScript prompts;
        prompts.expect(u"This Case Number is already taken!"_s);
        w.cmdSave->click();
    }
    // The refusal comes before the saving: XR4 still has no number.
    EXPECT_EQ(caseNumber(db(), u"radiology.tbXRRequest"_s, u"XR4"_s)->accessNum, QString());

    // A request given its number shows it read-only.
    click(w, u"XR1"_s);
    w.grdRequest_DblClick();
    EXPECT_EQ(w.txtCaseNum->Text(), u"1"_s);
    EXPECT_FALSE(w.txtCaseNum->isEnabled());
    EXPECT_FALSE(w.txtPeriod->isEnabled());
    // A cancelled one is refused.
    click(w, u"XR3"_s);
    PromptScript prompts;
    // XR3 is cancelled, so the double-click ends in this message.
    prompts.expect(u"Cannot Add Case Number if the Procedure was Revoke!"_s);
    w.grdRequest_DblClick();
    // The patient's name is filled in even though the request is refused.
    EXPECT_EQ(w.txtPatName->Text(), u"Cruz, Ana Go"_s);
    // Back to no site, so that later tests get the ordinary columns.
    gSiteCode.clear();
}

TEST_P(frmRequestStatusTest, ImagingReasonReachesTheRequestThePanelShows)
{
    frmRequestStatus w;
    w.load();
    w.SearchRequests();
    click(w, u"XR2"_s);
    // The handler is called directly because the button is off for a verified request; it must
    // refuse by itself as well.
    w.cmdEditWOResult_Click();
    EXPECT_FALSE(w.fraNoResult->isVisibleTo(&w)) << "a verified request has no reason to edit";
    click(w, u"XR1"_s);
    w.cmdEditWOResult->click();
    EXPECT_TRUE(w.fraNoResult->isVisibleTo(&w));
    // The panel also has a cancel reason, which stays locked while the imaging reason is edited.
    EXPECT_FALSE(w.txtCancelReason->isEnabled());
    EXPECT_EQ(w.txtRefNum->Text(), u"CS100"_s);
    w.txtImaginReason->setText(u"r/o patient's fracture"_s);
    // Selects another row while the panel is open; the update must still go to XR1, whose
    // reference the panel shows.
    click(w, u"XR4"_s);
    w.lblUpdateWoResult->click();
    EXPECT_FALSE(w.fraNoResult->isVisibleTo(&w));
    EXPECT_EQ(w.txtRefNum->Text(), QString());
    // Reads the reason from the database; a NULL comes back as an empty text, so an untouched
    // request compares equal to QString().
    const auto reasonOf = [&](const QString &num) {
        return db()
            .scalar(u"SELECT COALESCE(ImagingReason, '') FROM radiology.tbXRRequest"
                    u" WHERE RequestNum = ?"_s,
                    {num})
            .toText();
    };
    // The apostrophe is stored as a backquote, while the activity trail checked below keeps it as
    // typed.
    EXPECT_EQ(reasonOf(u"XR1"_s), u"r/o patient`s fracture"_s);
    EXPECT_EQ(reasonOf(u"XR4"_s), QString());
    EXPECT_TRUE(trail().contains(
        u"Updated Imaging Reason(r/o patient's fracture, Refnum CS100 ItemCode XR01); "_s));
}

TEST_P(frmRequestStatusTest, AdditionalDiagnosisPanelLoadsAndSavesThePatientsValues)
{
    // Hospital number 1001 and visit V1001B are those of XR1, so the three rows seeded here belong
    // to its patient.
    db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, TelNum)"
                 u" VALUES ('1001', 'Abad', '555-0101')"_s);
    db().execute(u"INSERT INTO patient_data.tbOutPatientHistory (IDNum, ChiefComplaints)"
                 u" VALUES ('V1001B', 'knee pain')"_s);
    // A request in another section three days earlier: the panel finds the patient's values by
    // hospital number and not by the selected request.
    db().execute(u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, HospNum, TransDate,"
                 u" Media, Relevant) VALUES ('CT5', 'CT', '1001', ?, 'iodine', '|')"_s,
                 {QDateTime(kToday.addDays(-3), QTime(9, 0))});
    frmRequestStatus w;
    w.load();
    w.SearchRequests();
    click(w, u"XR1"_s);
    w.lblOpenAddInfo_Click();
    EXPECT_TRUE(w.frmAddInfo->isVisibleTo(&w));
    EXPECT_EQ(w.Label10->text(), u"Abad, Ana Go"_s);
    EXPECT_EQ(w.txtParticular->Text(), u"knee pain"_s)
        << "a missing particular shows the complaint";
    EXPECT_EQ(w.txtPrecaution->Text(), u"|"_s);
    EXPECT_EQ(w.txtRelevant->Text(), QString()) << "a visit has no brief history";
    EXPECT_EQ(w.txtMedia->Text(), u"iodine"_s);
    EXPECT_EQ(w.txtContactNum->Text(), u"555-0101"_s);
    w.txtMedia->setText(u"gadolinium"_s);
    // This label is the panel's Cancel; the value on file must still be "iodine" after it.
    w.Label12_Click();
    EXPECT_FALSE(w.frmAddInfo->isVisibleTo(&w));
    EXPECT_EQ(requestFormDiagnosis(db(), u"1001"_s)->media, u"iodine"_s) << "Cancel writes nothing";
    w.lblOpenAddInfo_Click();
    w.txtMedia->setText(u"gadolinium"_s);
    // The panel was opened for patient 1001 and XR2 belongs to 1002, yet the saving that follows
    // must reach 1001.
    click(w, u"XR2"_s);
    w.lblCloseAddInfo_Click();
    EXPECT_EQ(requestFormDiagnosis(db(), u"1001"_s)->media, u"gadolinium"_s);
}

TEST_P(frmRequestStatusTest, ASectionButtonSwitchesTheProgramAndClearsTheList)
{
    frmRequestStatus w;
    w.load();
    w.SearchRequests();
    ASSERT_EQ(w.grdRequest->Rows(), 5);
    // The button's section code is carried in its Tag, which is set here by hand before the
    // handler runs.
    w.optDepartment(2).setProperty("Tag", u"XR"_s);
    w.optDepartment_Click(2);
    // The caption now names the section, unlike the plain "Request Status" at opening.
    EXPECT_EQ(w.caption(), gSectionName + u" REQUESTS STATUS"_s);
    // The old section's requests must not stay on screen, where a command could still be given on
    // them.
    EXPECT_EQ(w.grdRequest->TextMatrix(1, kRequestNum), QString());
    EXPECT_EQ(w.lblPatientName->text(), QString());
}

TEST_P(frmRequestStatusTest, ReprintsTheRequestFormAndTheSlipToPdf)
{
    QTemporaryDir dir;
    testsupport::ReportsFolder reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    testsupport::PdfPrinter printer(
        [&](qsizetype n) { return dir.filePath(u"print%1.pdf"_s.arg(n)); });
    frmRequestStatus w;
    w.load();
    w.SearchRequests();
    click(w, u"XR1"_s);
    QStringList captions;
    forms::test::DialogScript dialogs;
    // One print dialog for each of the three reports: the request form, the charge slip and the
    // nurse's form.
    dialogs.expectPrint().expectPrint().expectPrint();
    ModalScript modals;
    // Notes the caption before printing, since the window may be gone afterwards; the captions
    // show that the two commands opened different reports in the right order.
    const auto printAndClose = [&](frmReport &r) {
        captions << r.caption();
        r.cmdPrint_Click();
        if (r.isLoaded()) {
            r.cmdClose_Click();
        }
    };
    modals.on<frmReport>(printAndClose);
    w.cmdPrint->click();
    modals.on<frmReport>(printAndClose);
    w.mnuChargeslipPrinting_Click();
    EXPECT_EQ(captions, (QStringList{u"Exam Request Form"_s, u"Exam Charge Slip"_s}));
    // The PDFs are read by position next, so a missing one must stop the test here.
    ASSERT_EQ(printer.files().size(), 2);
    const QString form = testsupport::pdfText(printer.files().at(0)).simplified();
    const QString slip = testsupport::pdfText(printer.files().at(1)).simplified();
    for (const QString &text :
         {u"RADIOLOGY REQUEST FORM"_s, u"CS100"_s, u"Abad, Ana Go"_s, u"CHEST PA"_s}) {
        EXPECT_TRUE(form.contains(text)) << text.toStdString() << " in: " << form.toStdString();
    }
    for (const QString &text : {u"CHARGE SLIP"_s, u"CS100"_s, u"Abad, Ana Go"_s}) {
        EXPECT_TRUE(slip.contains(text)) << text.toStdString() << " in: " << slip.toStdString();
    }
    // The semicolon keeps the two entries apart: "Form; " does not match the longer "Form from
    // Communication; ".
    EXPECT_TRUE(trail().contains(u"Click Print Request Form; "_s));
    EXPECT_TRUE(trail().contains(u"Click Print Request Form from Communication; "_s));

    // The ward's nurse request form, by its named parameters.
    db().execute(u"INSERT INTO station.tbNurseCommunicationFile (RequestNum, IDNum, HospNum,"
                 u" RevenueID, ItemID, DoctorName, RequestBy, Stat) VALUES ('W9', 'V1001B',"
                 u" '1001', 'XR', 'XR01', 'Dr. Santos', 'NURSE7', 'Y')"_s);
    // Links the request to the ward's record W9, from which the nurse's form takes its details.
    db().execute(
        u"UPDATE radiology.tbXRRequest SET WardRequestNum = 'W9' WHERE RequestNum = 'XR1'"_s);
    modals.on<frmReport>(printAndClose);
    // The request is found by reference and item, CS100 and XR01, which are passed in and not read
    // from the grid.
    w.PrintRequestFormBAXU(u"CS100"_s, u"XR01"_s);
    ASSERT_EQ(printer.files().size(), 3);
    const QString nurse = testsupport::pdfText(printer.files().at(2)).simplified();
    // "STAT" comes from the Y in the ward record, and "Dr. Santos" is the doctor as written there,
    // not the name found by code D1.
    for (const QString &text :
         {u"RADIOLOGY NURSE REQUEST"_s, u"NURSE7"_s, u"STAT"_s, u"Dr. Santos"_s}) {
        EXPECT_TRUE(nurse.contains(text)) << text.toStdString() << " in: " << nurse.toStdString();
    }
}

// Value-parameterised tests do not run until they are instantiated; this supplies the engines.
RIS_INSTANTIATE_DB_TEST(frmRequestStatusTest);

} // namespace
