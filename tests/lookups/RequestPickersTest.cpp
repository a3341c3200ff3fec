// The request pickers and the file numbers inquiry: the two-step request pick
// through the window launcher, the master list's filters, the radiologist of the
// signed-in user, and the file numbers by display type.
#include "data/PatientPickers.h"
#include "lookups/LookupTestSupport.h"
#include "lookups/LookupWindows.h"
#include "lookups/frmAdmittedER.h"
#include "lookups/frmFileNumbers.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmSelectExam.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/forms/TemporarySettings.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Exact text the scripted prompt must match in the radiologist test, so a change to the message in
// the form has to be repeated here.
const QString kNoRadiologist = u"No Logged In Radiologist detected. Kindly select a Radiologist "
                               u"to further filter search"_s;

// The tests share one seed of three X-ray requests and one CT request, and the lists they expect
// are traced from it. A row added in SetUp whose name starts with DELA can change the expected
// result of several tests at once.
class RequestPickersTest : public testsupport::DbTest
{
protected:
    // The base class goes first because the steps after it use db(). The application-wide
    // connection is then set before a test creates a window, since the windows are given no
    // connection by their callers.
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        testsupport::Fixture(db()).standardSection(u"XRAY"_s).standardSection(u"CTSCAN"_s);
        struct Line
        {
            const char16_t *table, *section, *request, *hospNum, *idNum, *type, *slip, *last,
                *status, *reader;
            int day;
        };
        // H1 has two X-ray requests, so a list of patients must show that patient once, with X-2
        // of 2 December rather than X-1 of the day before. H2 has one request on slip OR5. S-1
        // belongs to H1 as well but sits in the CT table, so it must stay out of the X-ray lists.
        const Line lines[] = {
            {u"tbXRRequest",
             u"XR",
             u"X-1",
             u"H1",
             u"1001",
             u"I",
             u"C1S",
             u"DELA CRUZ",
             u"V",
             u"D1",
             1},
            {u"tbXRRequest",
             u"XR",
             u"X-2",
             u"H1",
             u"1001",
             u"I",
             u"C2S",
             u"DELA CRUZ",
             u"X",
             u"D2",
             2},
            {u"tbXRRequest",
             u"XR",
             u"X-3",
             u"H2",
             u"2002B",
             u"O",
             u"OR5",
             u"DELA PAZ",
             u"X",
             u"D2",
             3},
            {u"tbCTRequest",
             u"CT",
             u"S-1",
             u"H1",
             u"1001",
             u"I",
             u"C3S",
             u"DELA CRUZ",
             u"X",
             u"D1",
             1},
        };
        for (const auto &l : lines) {
            // A placeholder can stand for a value but not for a table name, so the table is joined
            // into the statement and the rest is bound.
            db().execute(u"INSERT INTO radiology."_s + QString::fromUtf16(l.table)
                             + u" (RequestNum, RevenueID, HospNum, IdNum, PatientType, RefNum,"
                               u" LastName, FirstName, Status, ReaderCode, TransDate, Description)"
                               u" VALUES (?, ?, ?, ?, ?, ?, ?, 'ANA', ?, ?, ?, 'EXAM')"_s,
                         {QString::fromUtf16(l.request),
                          QString::fromUtf16(l.section),
                          QString::fromUtf16(l.hospNum),
                          QString::fromUtf16(l.idNum),
                          QString::fromUtf16(l.type),
                          QString::fromUtf16(l.slip),
                          QString::fromUtf16(l.last),
                          QString::fromUtf16(l.status),
                          QString::fromUtf16(l.reader),
                          QDateTime(QDate(2026, 12, l.day), QTime(9, 0))});
        }
        // These are globals that outlive a test, so they are set again before each one. With the
        // section at XR, the CT request S-1 is out of reach.
        gRevenueID = u"XR"_s;
        gGtype = u"1"_s;
        gSectionForm = u"XRAY"_s;
        // SelectPatientRequest opens its two windows through the launcher, so they have to be
        // registered before it is called. TearDown takes the registration back.
        lookups::registerWindows();
    }
    // The steps of SetUp are undone in reverse: the global connection is cleared before the base
    // class tears down, so it is not left pointing at a database that is gone.
    void TearDown() override
    {
        lookups::unregisterWindows();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // Reads one column from row 1 down, because row 0 holds the headings. A grid with headings
    // only has Rows() equal to 1 and gives an empty list.
    static QStringList column(const forms::FlexGrid &g, int col)
    {
        QStringList values;
        for (int r = 1; r < g.Rows(); ++r) {
            values << g.TextMatrix(r, col);
        }
        return values;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers the whole
    // life of the windows a test opens.
    forms::test::TemporarySettings m_settings;
};

// The handlers are registered first because both windows run inside the SelectPatientRequest call.
// The patient chosen in the master list decides what the second window shows, and the row chosen
// there is the return value.
TEST_P(RequestPickersTest, TheTwoStepPickReturnsTheChosenRequest)
{
    ModalScript modals;
    modals.on<frmRequestMaster>([](frmRequestMaster &w) {
        w.txtSearch->setText(u"dela"_s);
        w.LoadPatientList();
        // Lower-case text finds the upper-case names, and H1 appears once although two of its
        // requests match.
        EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"H1"_s, u"H2"_s}));
        EXPECT_EQ(column(*w.grdTable, 5), (QStringList{u"X-2"_s, u"X-3"_s}));
        w.grdTable->setRow(1);
        w.cmdSelect->click();
    });
    modals.on<frmRequestFile>([](frmRequestFile &w) {
        EXPECT_EQ(w.lblName->text(), u"DELA CRUZ, ANA"_s);
        // The patient's requests in the current section only, latest first.
        EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"X-2"_s, u"X-1"_s}));
        EXPECT_TRUE(w.cmdSelect->isEnabled());
        // Row 2 is X-1, while the master row showed X-2, so the result can only have come from
        // this second step.
        w.grdTable->setRow(2);
        w.cmdSelect->click();
    });
    EXPECT_EQ(ModFunc::SelectPatientRequest(), u"X-1"_s);

    // Closing either step picks nothing.
    modals.on<frmRequestMaster>([](frmRequestMaster &w) { w.cmdClose->click(); });
    EXPECT_EQ(ModFunc::SelectPatientRequest(), QString());
}

TEST_P(RequestPickersTest, TheMasterListFilters)
{
    frmRequestMaster w;
    w.load();
    struct Case
    {
        const char *name;
        forms::OptionButton *patientClass;
        bool verified;
        QStringList patients;
    };
    // DELA matches both patients, so the filters alone make the difference. H2 is of type O and
    // drops out of the in-patients. For charge patients H2 falls away with slip OR5, and H1, of
    // type I, is not listed either. Only X-1 has status V, which leaves H1 for the verified
    // results.
    const Case cases[] = {
        {"all patients", w.rbInOutpatients, false, {u"H1"_s, u"H2"_s}},
        {"in-patients", w.rbInpatients, false, {u"H1"_s}},
        {"charge patients leave O.R. slips out", w.rbChargePatients, false, {}},
        {"verified results", w.rbInOutpatients, true, {u"H1"_s}},
    };
    w.txtSearch->setText(u"DELA"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases, so both filters are set each time; otherwise a case
        // would inherit the choice of the one before.
        w.chkVerified->setValue(c.verified ? forms::vbChecked : forms::vbUnchecked);
        c.patientClass->setValue(true);
        w.LoadPatientList();
        EXPECT_EQ(column(*w.grdTable, 1), c.patients);
    }
    // No match: the headings come back; a Select then returns empty values.
    w.txtSearch->setText(u"NOBODY' OR '1'='1"_s);
    // Read as SQL, the quote and the OR would match every row. Only the heading row is left, so
    // the text was compared as a plain name.
    w.LoadPatientList();
    EXPECT_EQ(w.grdTable->Rows(), 1);
    EXPECT_EQ(w.grdTable->TextMatrix(0, 5), u"Request Number"_s);
    w.cmdSelect->click();
    // Valid() is true even though nothing was chosen, and the name is still joined around its
    // comma. A caller has to look at ResultCode() to tell an empty pick from a real one.
    EXPECT_TRUE(w.Valid());
    EXPECT_EQ(w.ResultCode(), QString());
    EXPECT_EQ(w.RecordName(), u","_s);
}

TEST_P(RequestPickersTest, TheSignedInRadiologistFiltersTheList)
{
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName) VALUES"
                 u" ('E1', 'REYES'), ('E2', 'CLERK')"_s);
    // UserID ties the doctor to the employee: E1 leads to doctor D2. E2 has no such row and serves
    // as the clerk further down.
    db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, UserID,"
                 u" Radiologist) VALUES ('D2', 'REYES', 'ANA', 'E1', 'Y')"_s);
    gEmployeeCode = u"E1"_s;
    frmRequestMaster w;
    w.load();
    w.txtSearch->setText(u"DELA"_s);
    // Unticking looks up the radiologist and reloads the list by itself, with no call to
    // LoadPatientList. D2 is the reader of X-2 and X-3, hence both patients.
    w.ChkAll->setValue(forms::vbUnchecked);
    EXPECT_EQ(w.txtRadsCode->Text(), u"D2"_s);
    EXPECT_EQ(w.txtRadsName->Text(), u"REYES, ANA"_s);
    EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"H1"_s, u"H2"_s}));
    // A new code reloads the list too. Among the X-ray requests D1 reads only X-1, so H2 goes.
    w.txtRadsCode->setText(u"D1"_s);
    EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"H1"_s}));
    w.cmdSelect->click();
    EXPECT_EQ(w.RadCode(), u"D1"_s);

    // A clerk: the first miss clears the boxes quietly, the next one tells.
    gEmployeeCode = u"E2"_s;
    PromptScript prompts;
    prompts.expect(kNoRadiologist);
    frmRequestMaster clerk;
    clerk.load();
    clerk.ChkAll->setValue(forms::vbUnchecked);
    EXPECT_EQ(clerk.txtRadsCode->Text(), QString());
    // The box must be ticked again before it can be unticked a second time, and that second miss
    // raises the one prompt scripted above.
    clerk.ChkAll->setValue(forms::vbChecked);
    clerk.ChkAll->setValue(forms::vbUnchecked);
}

TEST_P(RequestPickersTest, FileNumbersByDisplayType)
{
    // The numbers go in as 200, 100, 300, which is neither their own order nor that of the names,
    // so each list expected below can come from one ordering only.
    const std::pair<const char16_t *, const char16_t *> numbers[]
        = {{u"X-200", u"SANTOS"}, {u"X-100", u"DELA CRUZ"}, {u"X-300", u"DELA PAZ"}};
    int n = 0;
    for (const auto &[number, last] : numbers) {
        db().execute(u"INSERT INTO radiology.tbRadioFileNumbers (RevenueID, HospNum, FileNum,"
                     u" LastName) VALUES ('XR', ?, ?, ?)"_s,
                     {QString(u"H"_s + QString::number(++n)),
                      QString::fromUtf16(number),
                      QString::fromUtf16(last)});
    }
    frmFileNumbers w;
    w.load();
    EXPECT_EQ(w.lblLastNumber->text(), u"X-300"_s);
    EXPECT_FALSE(w.txtSearch->isEnabled());
    // The first display runs backwards through the order of insertion: 300, 100, 200. The next one
    // sorts by the number itself.
    EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"X-300"_s, u"X-100"_s, u"X-200"_s}));
    w.cmbDisplay->setListIndex(1);
    EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"X-100"_s, u"X-200"_s, u"X-300"_s}));
    w.cmbDisplay->setListIndex(3);
    EXPECT_TRUE(w.txtSearch->isEnabled());
    // Four rows are the heading and the three numbers left from the previous display.
    EXPECT_EQ(w.grdTable->Rows(), 4); // the list waits for Enter
    w.txtSearch->setText(u"DELA"_s);
    // Called directly in place of the Enter key. SANTOS does not match, so X-200 is missing.
    w.LoadFileNumbers();
    EXPECT_EQ(column(*w.grdTable, 1), (QStringList{u"X-100"_s, u"X-300"_s}));

    // With no file numbers at all, a new window must still load, with an empty label and just its
    // headings.
    db().execute(u"DELETE FROM radiology.tbRadioFileNumbers"_s);
    frmFileNumbers empty;
    empty.load();
    EXPECT_EQ(empty.lblLastNumber->text(), QString());
    EXPECT_EQ(empty.grdTable->Rows(), 1);
}

TEST_P(RequestPickersTest, AdmittedERPatientsOfTheDays)
{
    // The visit is at 22:00 on the 5th and the admission three hours later, at 01:00 on the 6th,
    // so the two fall on different days.
    const QDateTime visit(QDate(2026, 12, 5), QTime(22, 0));
    db().execute(u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AdmDate, ERPatient)"
                 u" VALUES ('E1B', 'H1', ?, '1'), ('E2B', 'H2', ?, '1')"_s,
                 {visit, visit});
    // The hospital number H1 links the ER visit E1B to the admission 1005. H2 gets no row here and
    // so does not count as admitted.
    db().execute(u"INSERT INTO patient_data.tbPatient (IDNum, HospNum, AdmDate, RoomID)"
                 u" VALUES ('1005', 'H1', ?, 'W201')"_s,
                 {visit.addSecs(3 * 3600)});
    // H1's X-ray in the ER, then admitted; H2 went home.
    db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, HospNum, IdNum,"
                 u" LastName, FirstName, Description, Amount, TransDate, RequestDoctorName, isStat)"
                 u" VALUES ('X-7', 'XR', 'H1', 'E1B', 'DELA CRUZ', 'ANA', 'CHEST PA', 1250, ?,"
                 u" 'DR. REYES', '1'), ('X-8', 'XR', 'H2', 'E2B', 'DELA PAZ', 'ANA', 'SKULL',"
                 u" NULL, ?, NULL, '0')"_s,
                 {visit.addSecs(600), visit.addSecs(600)});
    // The window takes its starting date from the clock, so the clock is pinned before load().
    db().pinClock(QDateTime(QDate(2026, 12, 5), QTime(23, 0)));
    frmAdmittedER w;
    w.load();
    EXPECT_EQ(w.dtStart->Value().date(), QDate(2026, 12, 5));
    // An assertion that stops the test, because the lines after it read item 1. Items in this list
    // count from 1.
    ASSERT_EQ(w.lvwRequest->ItemCount(), 1);
    EXPECT_EQ(w.lvwRequest->ColumnCount(), 10);
    EXPECT_EQ(w.lvwRequest->ItemText(1), u"DELA CRUZ, ANA"_s);
    EXPECT_EQ(w.lvwRequest->SubItem(1, 1), u"1005"_s);
    EXPECT_EQ(w.lvwRequest->SubItem(1, 2), u"E1B"_s);
    EXPECT_EQ(w.lvwRequest->SubItem(1, 5), u"1250.00"_s);
    EXPECT_EQ(w.lvwRequest->SubItem(1, 8), u"W201"_s);

    w.txtCriteria->setText(u"DELA PAZ"_s);
    w.cmdSearch->click();
    // H2 has an ER request but no admission, so the name finds nothing. The ten columns must
    // survive an empty result.
    EXPECT_EQ(w.lvwRequest->ItemCount(), 0);
    EXPECT_EQ(w.lvwRequest->ColumnCount(), 10);
    w.txtCriteria->setText(QString());
    // The name is cleared first so that the dates alone empty the list. The 6th is the day of the
    // admission, which shows that the range is not applied to the admission date.
    w.dtStart->setDate(QDate(2026, 12, 6));
    w.dtEnd->setDate(QDate(2026, 12, 6));
    w.cmdSearch->click();
    EXPECT_EQ(w.lvwRequest->ItemCount(), 0);
}

TEST_P(RequestPickersTest, ExamsOfOneBatchMarkedInRowOrder)
{
    // Both rows share slip C2S with the seeded X-2, which makes a batch of three. X-1 of the same
    // patient is on C1S and stays out.
    db().execute(u"INSERT INTO radiology.tbXRRequest (RequestNum, RevenueID, HospNum, RefNum,"
                 u" ItemID, Description) VALUES ('X-21', 'XR', 'H1', 'C2S', 'XR009', 'SPINE'),"
                 u" ('X-22', 'XR', 'H1', 'C2S', 'XR010', 'PELVIS')"_s);
    frmSelectExam w;
    // The blanks around the number must not keep the batch from being found.
    w.setRequestNum(u" X-2 "_s);
    w.load();
    ASSERT_EQ(column(*w.grdExams, 1), (QStringList{u"X-2"_s, u"X-21"_s, u"X-22"_s}));
    // The click handler works on the current row, so setRow comes first. Rows 3 and 1 are ticked,
    // row 2 is ticked and unticked again, and the result follows the rows, X-2 before X-22, not
    // the clicks.
    for (const int row : {3, 1, 2, 2}) {
        w.grdExams->setRow(row);
        w.grdExams_Click();
    }
    w.cmdSelect->click();
    EXPECT_EQ(w.RequestNumbers(), u"X-2|X-22"_s);

    frmSelectExam all;
    all.setRequestNum(u"X-2"_s);
    all.load();
    all.grdExams->setRow(1);
    all.grdExams_Click();
    // Ticking and unticking the box for all clears row 1 too, although that row had been ticked by
    // hand beforehand.
    all.chkAll->setValue(forms::vbChecked);
    all.chkAll->setValue(forms::vbUnchecked);
    all.cmdSelect->click();
    EXPECT_EQ(all.RequestNumbers(), QString());

    // An unknown number gives an empty batch, and Select then returns an empty string.
    frmSelectExam none;
    none.setRequestNum(u"X-404"_s);
    none.load();
    EXPECT_EQ(none.grdExams->Rows(), 1);
    none.cmdSelect->click();
    EXPECT_EQ(none.RequestNumbers(), QString());
}

// The TEST_P bodies need an instantiation to supply their parameter; without one they would not
// run.
RIS_INSTANTIATE_DB_TEST(RequestPickersTest);

} // namespace
