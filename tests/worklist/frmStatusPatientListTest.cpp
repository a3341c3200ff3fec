// The worklist window played as a user: what it shows with nothing stored, the
// list it fills and paints, the settings panel, the hand-over to result entry
// with the ongoing marker, keys, and the printed list kept per workstation.
#include "worklist/frmStatusPatientList.h"

#include "data/ReleaseFlag.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/Fixture.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"
#include "worklist/WorklistPrint.h"
#include "worklist/WorklistWindows.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

const QDate kToday = testsupport::kPinnedNow.date();
const QString kTitle = u"Rudozudazo Vidozev Evizuv"_s;

class frmStatusPatientListTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName)"
                     u" VALUES ('E9', 'Reyes', 'Nora')"_s);
        // clang-format off
        request(u"XR1"_s, u"Abad"_s, u"H1"_s, 8, u"X"_s, {}, {});
        request(u"XR2"_s, u"Cruz"_s, u"H2"_s, 9, u"X"_s, u"C"_s, {});
        request(u"XR3"_s, u"Bravo"_s, u"H3"_s, 10, u"V"_s, {}, {});
        request(u"XR4"_s, u"Dizon"_s, u"H4"_s, 11, u"X"_s, {}, u"E9"_s);
        // clang-format on
        db().execute(u"UPDATE radiology.tbXRRequest SET EmailResult = '1', isImageAvailable = '1'"
                     u" WHERE RequestNum = 'XR3'"_s);
        db().execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, Status,"
                     u" ResultDate, VerifyDate, InterpretationText) VALUES ('XR3', 'XR', 'H3', 'V',"
                     u" ?, ?, 'Normal chest')"_s,
                     {testsupport::kPinnedNow, testsupport::kPinnedNow});
        gEmployeeCode = u"E1"_s;
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
        forms::registerWindow(u"frmResultEntry"_s, [this] {
            auto w = std::make_unique<forms::Form>();
            opened = w.get();
            return w;
        });
    }
    void TearDown() override
    {
        forms::unregisterWindow(u"frmResultEntry"_s);
        if (opened) {
            delete opened.data();
        }
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    void request(const QString &num,
                 const QString &last,
                 const QString &hosp,
                 int hour,
                 const QString &status,
                 const QVariant &swfin,
                 const QVariant &ongoing)
    {
        db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, LastName,"
                     u" FirstName, HospNum, IdNum, ItemID, Description, TransDate, Status, swfin,"
                     u" isResultOngoing) VALUES (?, 'XR', ?, 'Ana', ?, 'V1B', 'XR01', 'CHEST PA',"
                     u" ?, ?, ?, ?)"_s,
                     {num, last, hosp, QDateTime(kToday, QTime(hour, 0)), status, swfin, ongoing});
    }

    QStringList column(const frmStatusPatientList &w, int col) const
    {
        QStringList out;
        for (int r = 1; r < w.grdRequest->Rows(); ++r) {
            out.append(w.grdRequest->TextMatrix(r, col));
        }
        return out;
    }
    int rowOf(const frmStatusPatientList &w, const QString &requestNum) const
    {
        for (int r = 1; r < w.grdRequest->Rows(); ++r) {
            if (w.grdRequest->TextMatrix(r, 16) == requestNum) {
                return r;
            }
        }
        return -1;
    }
    QString marker(const QString &requestNum)
    {
        return db()
            .scalar(u"SELECT COALESCE(isResultOngoing, '') FROM radiology.tbXRRequest"
                    u" WHERE RequestNum = ?"_s,
                    {requestNum})
            .toText();
    }

    forms::test::TemporarySettings settings;
    QPointer<forms::Form> opened;
};

TEST_P(frmStatusPatientListTest, OpensWithNothingStored)
{
    frmStatusPatientList w;
    w.load();
    EXPECT_EQ(w.caption(), u"Patients Requests Monitoring "_s);
    // The main window's launchers open this window, not a placeholder.
    worklist::registerWindows();
    const auto launched = forms::createWindow(u"frmStatusPatientList"_s);
    forms::unregisterWindow(u"frmStatusPatientList"_s);
    EXPECT_NE(dynamic_cast<frmStatusPatientList *>(launched.get()), nullptr);
    // Search fields: only the report body shows; the section boxes need unified sections.
    EXPECT_FALSE(w.txtHospNum->isVisibleTo(&w));
    EXPECT_FALSE(w.txtResidentID->isVisibleTo(&w));
    EXPECT_FALSE(w.txtAccession->isVisibleTo(&w));
    EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
    EXPECT_FALSE(w.txtExams->isVisibleTo(&w));
    EXPECT_TRUE(w.txtReportBody->isVisibleTo(&w));
    EXPECT_FALSE(w.picDept->isVisibleTo(&w));
    EXPECT_FALSE(w.optOngoingExam->isVisibleTo(&w));
    EXPECT_FALSE(w.chkMyPatient->isVisibleTo(&w));
    // Top 100 shows while 200 rows is the limit in force; name order, descending.
    EXPECT_EQ(w.strSelectAll, u"C"_s);
    EXPECT_TRUE(w.mnuTop100->Value());
    EXPECT_TRUE(w.optOrderByFieldName(1).Value());
    EXPECT_TRUE(w.optOrderBy(1).Value());
    EXPECT_EQ(w.strcolor, u"12648447"_s);
    // Columns 2 to 6, 8, 13 to 15, 18 to 20 and 22 show.
    QList<int> shown;
    for (int c = 0; c < w.grdRequest->Cols(); ++c) {
        if (w.grdRequest->ColWidth(c) > 0) {
            shown.append(c);
        }
    }
    EXPECT_EQ(shown, (QList<int>{2, 3, 4, 5, 6, 8, 13, 14, 15, 18, 19, 20, 22}));
    EXPECT_EQ(w.grdRequest->TextMatrix(0, 6), u"Patient Name"_s);
    // Commands without rights or features.
    EXPECT_FALSE(w.cmdESend->isEnabled());
    EXPECT_EQ(w.cmdESend->text(), u"Email"_s); // greyed, its caption kept
    EXPECT_FALSE(w.cmdPrintGrid->isEnabled());
    EXPECT_FALSE(w.optPending->isEnabled());
    EXPECT_EQ(w.txtStatus->Text(), u"All Status"_s);
    // The first search ran: today's requests by name, descending, painted.
    EXPECT_EQ(column(w, 16), (QStringList{u"XR4"_s, u"XR2"_s, u"XR3"_s, u"XR1"_s}));
    EXPECT_EQ(column(w, 2),
              (QStringList{u"Pending"_s, u"Cancelled"_s, u"Verified"_s, u"Pending"_s}));
    const int cancelled = rowOf(w, u"XR2"_s);
    EXPECT_EQ(w.grdRequest->CellBackColor(cancelled, 2), QColor(255, 192, 128));
    EXPECT_EQ(w.dtSearchStartDate->Value().date(), kToday);
}

// The note on previous files follows the right and the workstation each time
// the window is opened again, and is never added twice.
TEST_P(frmStatusPatientListTest, CaptionNotesPreviousFilesOnceAtEveryOpening)
{
    const QString plain = u"Patients Requests Monitoring "_s;
    const QString noted = plain + u"(with access to previous files)"_s;
    struct Opening
    {
        bool right;
        bool workstation;
        QString caption;
    };
    const Opening openings[] = {
        {true, true, noted},
        {true, true, noted},
        {true, false, plain},
        {false, true, plain},
        {true, true, noted},
    };
    frmStatusPatientList w;
    int n = 0;
    for (const auto &o : openings) {
        SCOPED_TRACE(++n);
        gRightPreviousResults = o.right;
        gWorkstationPrevResults = o.workstation;
        w.load();
        EXPECT_EQ(w.caption(), o.caption);
        w.unload();
    }
}

TEST_P(frmStatusPatientListTest, PaintsByStatusEmailAndImage)
{
    gEmailResultsEnabled = true;
    gRightEmailResult = true;
    gResultOngoingStatus = true;
    store::SaveSetting(
        u"TORVIKRADIOLOGY"_s, u"FRMSTATUSPATIENTLIST"_s, u"EnableWithImageColorCoding"_s, u"1"_s);
    store::SaveSetting(
        u"TORVIKRADIOLOGY"_s, u"FRMSTATUSPATIENTLIST"_s, u"WithImageColorCoding"_s, u"255"_s);
    frmStatusPatientList w;
    w.load();
    EXPECT_TRUE(w.cmdESend->isEnabled());
    EXPECT_TRUE(w.chkForEmail->isVisibleTo(&w));
    const int verified = rowOf(w, u"XR3"_s);
    EXPECT_EQ(w.grdRequest->TextMatrix(verified, 2), u"Verified + PACS"_s);
    EXPECT_EQ(w.grdRequest->TextMatrix(verified, 29), u"1"_s);
    EXPECT_EQ(w.grdRequest->CellBackColor(verified, 3), QColor(255, 0, 0));
    // Another user's open request shows as ongoing and keeps its cell unpainted.
    const int ongoing = rowOf(w, u"XR4"_s);
    EXPECT_EQ(w.grdRequest->TextMatrix(ongoing, 1), u"ONGOING"_s);
    EXPECT_EQ(w.grdRequest->TextMatrix(ongoing, 2), QString());
    // The status boxes still find it by its own status.
    w.chkAllExams->setValue(forms::vbUnchecked);
    w.optPending->setValue(forms::vbChecked);
    EXPECT_EQ(w.txtStatus->Text(), u"Pending"_s);
    w.Search();
    EXPECT_EQ(column(w, 16), (QStringList{u"XR4"_s, u"XR1"_s}));
}

// One section: the current section's own tables, as the section switch read
// them; a section code a site rule put in its place is looked up.
TEST_P(frmStatusPatientListTest, ListsTheCurrentSectionsTables)
{
    db().execute(u"INSERT INTO radiology.tbCTRequest (RequestNum, RevenueID, LastName, FirstName,"
                 u" HospNum, IdNum, ItemID, Description, TransDate, Status) VALUES ('CT1', 'CT',"
                 u" 'Eco', 'Ana', 'H9', 'V9B', 'CT01', 'CT HEAD', ?, 'X')"_s,
                 {QDateTime(kToday, QTime(7, 0))});
    frmStatusPatientList w;
    w.load();
    EXPECT_EQ(column(w, 16), (QStringList{u"XR4"_s, u"XR2"_s, u"XR3"_s, u"XR1"_s}));

    gRevenueID = u"CT"_s; // gSectionRevenueID stays XR
    w.Search();
    EXPECT_EQ(column(w, 16), QStringList{u"CT1"_s});

    gRevenueID = gSectionRevenueID;
    gRequestTable = u"tbCTRequest"_s;
    gResultTable = u"tbCTResult"_s;
    w.Search();
    EXPECT_EQ(column(w, 16), QStringList()) << "CT1 is no request of section XR";

    gRequestTable = u"tbPasswordMain"_s;
    PromptScript prompts;
    prompts.expectContaining(u"Invalid object name 'tbPasswordMain'."_s);
    w.Search();
    EXPECT_EQ(prompts.pending(), 0);
    EXPECT_EQ(column(w, 16), QStringList()) << "a refused search leaves the last list";
}

// An earlier visit's file is listed only with the employee's right together
// with the workstation's flag, and the caption says so; either one off keeps
// the list to current patients. A workstation without an access row has the
// flag, so the right alone decides there.
TEST_P(frmStatusPatientListTest, PreviousFilesNeedTheRightAndTheWorkstation)
{
    const QDateTime weekAgo(kToday.addDays(-7), QTime(9, 0));
    request(u"XR5"_s, u"Estrada"_s, u"H5"_s, 9, u"V"_s, {}, {});
    db().execute(u"UPDATE radiology.tbXRRequest SET TransDate = ? WHERE RequestNum = 'XR5'"_s,
                 {weekAgo});
    db().execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, Status,"
                 u" ResultDate, VerifyDate, InterpretationText) VALUES ('XR5', 'XR', 'H5', 'V',"
                 u" ?, ?, 'Old fracture')"_s,
                 {weekAgo, weekAgo});
    struct PreviousFilesCase
    {
        bool right;
        bool workstation;
        bool previousFiles;
    };
    const PreviousFilesCase cases[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},
        {false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "right 36 " << c.right << ", workstation " << c.workstation);
        gRightPreviousResults = c.right;
        gWorkstationPrevResults = c.workstation;
        frmStatusPatientList w;
        w.load();
        w.dtSearchStartDate->setDate(kToday.addDays(-30));
        w.Search();
        EXPECT_EQ(column(w, 16).contains(u"XR5"_s), c.previousFiles);
        EXPECT_TRUE(column(w, 16).contains(u"XR1"_s)) << "today's patients are listed always";
        EXPECT_EQ(w.caption().endsWith(u"(with access to previous files)"_s), c.previousFiles);
    }
}

TEST_P(frmStatusPatientListTest, HandsOverToResultEntryWithTheMarker)
{
    gResultOngoingStatus = true;
    frmStatusPatientList w;
    w.load();
    PromptScript prompts;
    // The header row.
    prompts.expect(u"No data selected."_s);
    w.grdRequest->setRow(0);
    w.grdRequest->setRowSel(0);
    w.cmdSelectPatient_Click();
    // A cancelled request: no marker, no window.
    prompts.expect(u"This Request is Cancelled."_s);
    w.grdRequest->setRow(rowOf(w, u"XR2"_s));
    w.cmdSelectPatient_Click();
    EXPECT_EQ(marker(u"XR2"_s), QString());
    // Another user holds the request: told who; not taken over, nothing is
    // overwritten.
    prompts.expect(u"This request is open in result entry by Reyes, Nora.\n\nTake it over with an"
                   u" administrator's sign-in?"_s,
                   forms::vbNo);
    w.grdRequest->setRow(rowOf(w, u"XR4"_s));
    w.cmdSelectPatient_Click();
    EXPECT_EQ(marker(u"XR4"_s), u"E9"_s);
    EXPECT_TRUE(opened.isNull());
    // A free request: marked, and result entry opens with the row's values.
    w.grdRequest->setRow(rowOf(w, u"XR1"_s));
    w.cmdSelectPatient_Click();
    EXPECT_EQ(marker(u"XR1"_s), u"E1"_s);
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(opened->property("propRequestnum").toString(), u"XR1"_s);
    EXPECT_EQ(opened->property("propRevenueID").toString(), u"XR"_s);
    EXPECT_EQ(opened->property("PropHospNum").toString(), u"H1"_s);
    EXPECT_EQ(opened->property("PropRequestStatus").toString(), u"X"_s);
    EXPECT_EQ(opened->property("PropProcedureDate").toString(), u"03/09/2026"_s);
    // The user's own marker asks first; No changes nothing.
    prompts.expect(u"Warning!\n\nYou have a current entry ongoing.\nOverwrite?"_s, forms::vbNo);
    QPointer<forms::Form> first = opened;
    w.cmdSelectPatient_Click();
    EXPECT_EQ(opened, first);
    // Closing result entry clears the marker.
    opened->unload();
    EXPECT_EQ(marker(u"XR1"_s), QString());
    EXPECT_EQ(prompts.pending(), 0);
}

// The worklist searched while result entry held the request shows it as
// ongoing; when the window closes after its draft, the row shows the status
// the draft saved, without a search by hand.
TEST_P(frmStatusPatientListTest, WorklistRowAfterDraft)
{
    gResultOngoingStatus = true;
    frmStatusPatientList w;
    w.load();
    w.grdRequest->setRow(rowOf(w, u"XR1"_s));
    w.cmdSelectPatient_Click();
    ASSERT_FALSE(opened.isNull());
    w.Search();
    EXPECT_EQ(w.grdRequest->TextMatrix(rowOf(w, u"XR1"_s), 1), u"ONGOING"_s);
    // The draft, as result entry saves it.
    db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'Y' WHERE RequestNum = 'XR1'"_s);
    opened->unload();
    EXPECT_EQ(marker(u"XR1"_s), QString());
    EXPECT_EQ(w.grdRequest->TextMatrix(rowOf(w, u"XR1"_s), 1), u"Y"_s);
    // Another user's request keeps showing as ongoing.
    EXPECT_EQ(w.grdRequest->TextMatrix(rowOf(w, u"XR4"_s), 1), u"ONGOING"_s);
}

// A verified result printed from the window the list opened reads released on
// its row at once: while the window stays open where the list shows no
// ongoing marker, else as the window closes.
TEST_P(frmStatusPatientListTest, ThePrintedRowReadsReleasedAtOnce)
{
    for (const bool ongoingMarker : {false, true}) {
        SCOPED_TRACE(ongoingMarker ? "with the ongoing marker" : "without the ongoing marker");
        gResultOngoingStatus = ongoingMarker;
        db().execute(
            u"UPDATE radiology.tbXRResult SET isReleased = NULL WHERE RequestNum = 'XR3'"_s);
        frmStatusPatientList w;
        w.load();
        ASSERT_EQ(w.grdRequest->TextMatrix(rowOf(w, u"XR3"_s), 1), u"V"_s);
        w.grdRequest->setRow(rowOf(w, u"XR3"_s));
        w.cmdSelectPatient_Click();
        ASSERT_FALSE(opened.isNull());
        // The print releases the verified result, as the preview's Print does.
        ASSERT_TRUE(StoredProcs::MarkSectionResultReleased(db(), u"XR3"_s, u"H3"_s, u"XR"_s));
        if (ongoingMarker) {
            opened->unload();
        }
        EXPECT_EQ(w.grdRequest->TextMatrix(rowOf(w, u"XR3"_s), 1), u"Re"_s);
        if (opened) {
            opened->unload();
        }
    }
}

// The user's own request chosen again, with its result window open behind the
// list that fills the screen: "Overwrite?" answered No brings the open result
// windows back in front, the chosen request's active, and nothing changes.
TEST_P(frmStatusPatientListTest, OpenFormsStayInFrontOfTheWorklistAfterNo)
{
    gResultOngoingStatus = true;
    frmStatusPatientList w;
    w.load();
    w.show();
    QList<QPointer<forms::Form>> windows;
    for (const QString &request : {u"XR1"_s, u"XR3"_s}) {
        w.grdRequest->setRow(rowOf(w, request));
        w.cmdSelectPatient_Click();
        ASSERT_FALSE(opened.isNull());
        windows << opened;
        opened = nullptr;
    }
    // The user goes back to the list.
    w.raise();
    w.activateWindow();
    QApplication::processEvents();
    PromptScript prompts;
    prompts.expect(u"Warning!\n\nYou have a current entry ongoing.\nOverwrite?"_s, forms::vbNo);
    w.grdRequest->setRow(rowOf(w, u"XR1"_s));
    w.cmdSelectPatient_Click();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isNull()) << "no second window";
    EXPECT_EQ(QApplication::activeWindow(), windows[0].data());
    EXPECT_EQ(marker(u"XR1"_s), u"E1"_s);
    EXPECT_EQ(prompts.pending(), 0);
    for (const QPointer<forms::Form> &form : windows) {
        if (form) {
            form->unload();
            delete form.data();
        }
    }
}

// Ticking or clearing a section box changes its caption's weight only: the
// boxes keep their places, so a click lands on the box under the pointer.
TEST_P(frmStatusPatientListTest, SectionBoxesKeepTheirPlaces)
{
    gUnifiedSections = true;
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                 u" OriginalDepartment) VALUES ('E1', 'Cruz', 'Lea', 'IMG')"_s);
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG', Active = '1'"_s);
    frmStatusPatientList w;
    w.load();
    w.show();
    ASSERT_TRUE(w.chkRevenues(1).isVisibleTo(&w));
    ASSERT_TRUE(w.chkRevenues(2).isVisibleTo(&w));
    const auto places = [&w] {
        w.picDept->layout()->activate();
        return QList<int>{w.chkRevenues(1).x(), w.chkRevenues(2).x(), w.chkRevenues(2).width()};
    };
    const QList<int> start = places();
    for (const int value : {forms::vbUnchecked, forms::vbChecked, forms::vbUnchecked}) {
        SCOPED_TRACE(value);
        w.chkRevenues(1).setValue(value);
        EXPECT_EQ(w.chkRevenues(1).font().bold(), value == forms::vbChecked);
        EXPECT_EQ(places(), start);
    }
    w.chkRevenues(2).setValue(forms::vbChecked);
    EXPECT_EQ(places(), start);
}

// A reader's fee saved with an exam (its request under the doctor's code, of
// department MD) and a film charged with the exams as a supply line are not
// exams: the list leaves both out, whatever its supply setting, and neither is
// handed over to result entry from a row that names it: the user is told, no
// marker is set and no window opens.
TEST_P(frmStatusPatientListTest, SupplyRequestsAreNotExamsInTheWorklistNorFees)
{
    gResultOngoingStatus = true;
    db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, LastName, FirstName,"
                 u" HospNum, IdNum, ItemID, Description, LineDepartment, issupply, TransDate,"
                 u" Status) VALUES ('XR5', 'XR', 'Reyes', 'Ramon', 'H5', 'V1B', 'D1001',"
                 u" 'DR. Garcia, Jose', 'MD', '1', ?, 'X'), ('XR6', 'XR', 'Reyes', 'Ramon', 'H5',"
                 u" 'V1B', 'FLM1417', 'X-RAY FILM 14X17', 'XS', '1', ?, 'X')"_s,
                 {QDateTime(kToday, QTime(12, 0)), QDateTime(kToday, QTime(12, 0))});
    frmStatusPatientList w;
    w.load();
    EXPECT_EQ(rowOf(w, u"XR5"_s), -1);
    EXPECT_EQ(rowOf(w, u"XR6"_s), -1);
    EXPECT_NE(rowOf(w, u"XR1"_s), -1);
    const QString refused
        = u"This line is a doctor's fee or a supply, not an exam: it has no result."_s;
    PromptScript prompts;
    // Rows that name a supply's and a fee's request.
    const int row = rowOf(w, u"XR1"_s);
    for (const auto &[request, item] : {std::pair{u"XR6"_s, u"FLM1417"_s},
                                        std::pair{u"XR5"_s, u"D1001"_s}}) {
        SCOPED_TRACE(request.toStdString());
        w.grdRequest->setTextMatrix(row, 16, request);
        w.grdRequest->setTextMatrix(row, 7, item);
        prompts.expect(refused);
        w.grdRequest->setRow(row);
        w.cmdSelectPatient_Click();
    }
    EXPECT_EQ(marker(u"XR5"_s), QString());
    EXPECT_EQ(marker(u"XR6"_s), QString());
    EXPECT_TRUE(opened.isNull());
    EXPECT_EQ(prompts.pending(), 0);
}

// A marker left by a workstation that stopped: the user is told who holds the
// request and since when; the administrator's sign-in takes it over for the
// user, with an audit row naming the administrator and both employees. The
// window's marker goes when it closes, whoever is signed in by then.
TEST_P(frmStatusPatientListTest, StaleMarkerTakenOverWithTheAdministrator)
{
    gResultOngoingStatus = true;
    signintest::CheapHashes cheap;
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    db().execute(u"UPDATE radiology.tbXRRequest SET OngoingSince = ? WHERE RequestNum = 'XR4'"_s,
                 {QDateTime(kToday.addDays(-1), QTime(18, 0))});
    frmStatusPatientList w;
    w.load();
    PromptScript prompts;
    forms::test::ModalScript modals;
    const QString question = u"This request is open in result entry by Reyes, Nora since 03/08/2026 06:00 PM."
                             u"\n\nTake it over with an administrator's sign-in?"_s;
    // A refused sign-in takes nothing over.
    prompts.expect(question, forms::vbYes).expect(u"Access denied!"_s);
    modals.on<components::LoginDialog>(
        [](components::LoginDialog &d) { signintest::signInWith(d, u"C100"_s, signintest::kPassword); });
    w.grdRequest->setRow(rowOf(w, u"XR4"_s));
    w.cmdSelectPatient_Click();
    EXPECT_EQ(marker(u"XR4"_s), u"E9"_s);
    EXPECT_TRUE(opened.isNull());

    prompts.expect(question, forms::vbYes);
    modals.on<components::LoginDialog>(
        [](components::LoginDialog &d) { signintest::signInWith(d, u"A900"_s, signintest::kPassword); });
    w.cmdSelectPatient_Click();
    EXPECT_EQ(marker(u"XR4"_s), u"E1"_s);
    ASSERT_FALSE(opened.isNull());
    const auto audit = db().first(u"SELECT EmployeeID, Action FROM build_file.tbLogUserUpdate"
                                  u" WHERE Action LIKE 'TAKE OVER%'"_s);
    ASSERT_TRUE(audit);
    EXPECT_EQ((*audit)[u"EmployeeID"_s].toText(), u"A900"_s);
    EXPECT_EQ((*audit)[u"Action"_s].toText(), u"TAKE OVER ONGOING RESULT{XR4}; HOSPNUM:H4 ;FROM:E9 ;TO:E1"_s);

    // The user is signed off before the window closes: E1's marker still goes.
    gEmployeeCode = u"C100"_s;
    opened->unload();
    EXPECT_EQ(marker(u"XR4"_s), QString());
    EXPECT_EQ(prompts.pending(), 0);
    gRightsLogin.reset();
}

TEST_P(frmStatusPatientListTest, SettingsPanelWritesEveryKey)
{
    frmStatusPatientList w;
    w.load();
    w.cmdSettings_Click();
    EXPECT_TRUE(w.fraMonitoringSettings->isVisibleTo(&w));
    w.mnuHospNum->setValue(forms::vbChecked);
    w.optOrderByFieldName(0).setValue(true);
    w.optOrderBy(0).setValue(true);
    w.columnBoxes[11]->setValue(forms::vbUnchecked); // "Encoded By"
    w.cmdOKSettings_Click();
    EXPECT_FALSE(w.fraMonitoringSettings->isVisibleTo(&w));
    const auto get = [](const QString &key) {
        return store::GetSetting(u"TORVIKRADIOLOGY"_s, u"FRMSTATUSPATIENTLIST"_s, key);
    };
    EXPECT_EQ(get(u"SEARCHBYHOSPNUM3"_s), u"vbChecked"_s);
    EXPECT_EQ(get(u"SEARCHBYRESIDENT3"_s), u"vbUnchecked"_s);
    EXPECT_EQ(get(u"SELECTALL"_s), u"B"_s);
    EXPECT_EQ(get(u"ORDERFIELDS"_s), u"0"_s);
    EXPECT_EQ(get(u"ORDERBY"_s), u"0"_s);
    EXPECT_EQ(get(u"EmaiColorCoding"_s), u"12648447"_s);
    EXPECT_EQ(store::GetSetting(u"RADIOLOGY"_s, u"RADIOLOGYMONITORINGCOLUMNS"_s, u"chkRoomID"_s),
              u"1"_s);
    EXPECT_TRUE(w.txtHospNum->isVisibleTo(&w));
    // The boxes showed ticked, so the hidden-by-default columns now show; "Encoded
    // By" hides both of its columns.
    EXPECT_GT(w.grdRequest->ColWidth(10), 0);
    EXPECT_EQ(w.grdRequest->ColWidth(18), 0);
    EXPECT_EQ(w.grdRequest->ColWidth(19), 0);
    // The order takes effect at the next search: by date, ascending.
    w.Search();
    EXPECT_EQ(column(w, 16), (QStringList{u"XR1"_s, u"XR2"_s, u"XR3"_s, u"XR4"_s}));
}

TEST_P(frmStatusPatientListTest, KeysOfTheWindow)
{
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"AUTOSEARCHING"_s, u"ISENABLED"_s, u"0"_s);
    frmStatusPatientList w;
    w.load();
    EXPECT_EQ(w.grdRequest->Rows(), 2); // no search yet
    // An apostrophe arrives as a back-tick; in the exams box as a blank.
    QKeyEvent quote(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::NoModifier, u"'"_s);
    QApplication::sendEvent(w.txtSearch, &quote);
    EXPECT_EQ(w.txtSearch->Text(), u"`"_s);
    QApplication::sendEvent(w.txtExams, &quote);
    EXPECT_EQ(w.txtExams->Text(), u" "_s);
    w.txtSearch->clear();
    // F5 searches from any control.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(w.txtSearch, &f5);
    EXPECT_EQ(w.grdRequest->Rows(), 5);
}

TEST_P(frmStatusPatientListTest, PrintedListKeepsOtherWorkstationsRows)
{
    db().execute(u"INSERT INTO radiology.tbRadio_PatientsMonitring (SessionKey, HospNum)"
                 u" VALUES ('another-workstation', 'H77')"_s);
    frmStatusPatientList w;
    w.load();
    EXPECT_EQ(worklist::fillPrintList(db(), w), 4);
    EXPECT_EQ(worklist::fillPrintList(db(), w), 4); // a second print replaces its own rows
    const auto count = [&](const QString &key) {
        return db()
            .scalar(u"SELECT COUNT(*) FROM radiology.tbRadio_PatientsMonitring"
                    u" WHERE SessionKey = ?"_s,
                    {key})
            .toInt();
    };
    EXPECT_EQ(count(worklist::printSessionKey()), 4);
    EXPECT_EQ(count(u"another-workstation"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT PatientName FROM radiology.tbRadio_PatientsMonitring"
                          u" WHERE SessionKey = ? AND HospNum = 'H3'"_s,
                          {worklist::printSessionKey()})
                  .toText(),
              u"Bravo, Ana "_s);
    EXPECT_EQ(worklist::printSortCode(true, true), 4);
    EXPECT_EQ(worklist::printSortCode(false, false), 1);
}

RIS_INSTANTIATE_DB_TEST(frmStatusPatientListTest);

} // namespace
