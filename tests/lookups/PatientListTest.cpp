// The cash-side patient look-up and its pick list: one patient by kind and
// field, the list, a failing procedure, and the window's presets, search kinds,
// the cash-basis check by section and closing without a pick.
#include "lookups/LookupTestSupport.h"
#include "lookups/clsAssessInfo.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListRad.h"
#include "lookups/frmSearchPatient.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Units.h"
#include "platform/store/Settings.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/forms/TemporarySettings.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// The refusal a Select shows when the admission's flag for the current section is set. Out-patient
// registrations never raise it.
const QString kNotCash = u"Patient is not Under Cash Basis. Use Post Charges Option."_s;

// Holds the rows that the look-up tests and both window fixtures count on. Patient H1 has two
// admissions, 1001 still open and 1000 discharged; H2 has two registrations, 2002B unbilled and
// 2001B billed; T1 is a walk-in. Many expectations are row counts or "exactly one match", so
// another patient named like DELA, or another visit for H1 or H2, would change results in several
// tests.
class PatientListTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The look-up classes and windows are built without a connection argument, so the test's
        // connection is set for the whole program here, before any of them is used.
        setAppDb(&db());
        // The other dates are counted from this one: admission 1000 starts on 2025-12-01 and ends
        // on 2025-12-04, and registration 2001B is both opened and billed on 2026-10-01.
        const QDateTime admitted(QDate(2026, 12, 1), QTime(8, 0));
        db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName)"
                     u" VALUES ('D1', 'REYES', 'ANA')"_s);
        // H1's middle name is NULL to show that it is read back as empty text. O`BRIEN is stored
        // with a back-tick, so a search typed with an apostrophe finds it after the character has
        // been replaced.
        db().execute(u"INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName,"
                     u" MiddleName, Sex, Age, ZipCode, Barangay, CivilStatus)"
                     u" VALUES ('H1', 'DELA CRUZ', 'JUANA', NULL, 'F', '46', '1100', 'San Roque',"
                     u" '2'), ('H2', 'O`BRIEN', 'PAT', 'L', 'M', '30', NULL, NULL, '1')"_s);
        // A NULL discharge date is what makes 1001 current. Admission 1000 belongs to the same
        // patient, so a search for DELA gives one row among current admissions and two among all
        // of them.
        db().execute(u"INSERT INTO patient_data.tbPatient (IDNum, HospNum, AdmDate, DischargeDate,"
                     u" AttendingDR1) VALUES ('1001', 'H1', ?, NULL, 'D1'),"
                     u" ('1000', 'H1', ?, ?, 'D1')"_s,
                     {admitted, admitted.addYears(-1), admitted.addYears(-1).addDays(3)});
        // These flags decide the cash-basis check: 1 for X-ray means the admission is refused
        // there, 0 for CT means it is accepted. Admission 1000 gets no row here, and under CT it
        // can still be picked.
        db().execute(u"INSERT INTO patient_data.tbPatient2 (IDNum, OkeyXray, OkeyCT)"
                     u" VALUES ('1001', 1, 0)"_s);
        // For registrations the billing date plays the part of the discharge date: NULL keeps
        // 2002B current, while 2001B shows up among all registrations.
        db().execute(
            u"INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AdmDate, BillingDate,"
            u" OPDStatus) VALUES ('2002B', 'H2', ?, NULL, 'A'), ('2001B', 'H2', ?, ?, 'A')"_s,
            {admitted, admitted.addMonths(-2), admitted.addMonths(-2)});
        // T1 has no row in the master table, so it can be found through the walk-in kind but not
        // as a registered patient.
        db().execute(u"INSERT INTO patient_data.tbCashPatient (HospNum, LastName, FirstName)"
                     u" VALUES ('T1', 'RAMOS', 'CARLO')"_s);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the program-wide pointer is cleared before the
        // base class ends its own part of the test.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(PatientListTest, OnePatientByKindAndField)
{
    // One call of the look-up. The kind chooses which visits are searched and the field chooses
    // what the text is compared with: 1 hospital number, 2 visit number, 3 last name.
    struct Case
    {
        const char *name;
        qint16 kind, field;
        QString text;
        bool found;
        QString idNum;
    };
    // The cases work in pairs over the same rows. For example, "dela" under kind 3 leaves out the
    // discharged 1000 and finds 1001, while "DELA" under kind 6 matches 1000 and 1001 and so
    // counts as not found. The differing letter case also shows that the search ignores it.
    const Case cases[] = {
        {"current admission by number", 3, 2, u"1001"_s, true, u"1001"_s},
        {"a discharged admission is not current", 3, 2, u"1000"_s, false, {}},
        {"all admissions", 6, 2, u"1000"_s, true, u"1000"_s},
        {"current registration", 4, 2, u"2002B"_s, true, u"2002B"_s},
        {"a billed registration is not current", 4, 2, u"2001B"_s, false, {}},
        {"all registrations", 5, 2, u"2001B"_s, true, u"2001B"_s},
        {"a walk-in by its hospital number", 1, 2, u"T1"_s, true, u"CASH"_s},
        {"last name, one current admission", 3, 3, u"dela"_s, true, u"1001"_s},
        {"last name, two admissions", 6, 3, u"DELA"_s, false, {}},
        {"an apostrophe is sent as a back-tick", 4, 3, u"O'BRIEN"_s, true, u"2002B"_s},
        {"registered patient by hospital number", 7, 1, u"H1"_s, true, u"1001"_s},
        {"text with SQL", 6, 2, u"1' OR '1'='1"_s, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case is needed because a miss keeps the values of the last hit.
        // With one shared object, the "not found" cases would read the number of the case before
        // them instead of empty text.
        clsAssessInfo info;
        EXPECT_EQ(info.PatientInformationFound(c.kind, c.field, c.text), c.found);
        EXPECT_EQ(info.Idnumber(), c.idNum);
    }
}

TEST_P(PatientListTest, FoundPatientFillsThePropertiesAndAMissKeepsThem)
{
    // The program's shared instance is used here, so what it holds stays in place after this test
    // ends.
    clsAssessInfo &info = gAssessInfo();
    ASSERT_TRUE(info.PatientInformationFound(3, 2, u"1001"_s));
    // All the properties are compared as one list, so a failure prints every value side by side.
    // The doctor's name is put together as last name, comma and first name from the doctor row,
    // and the NULL middle name arrives as an empty string.
    EXPECT_EQ((QStringList{info.Idnumber(),
                           info.HospNumber(),
                           info.LastName(),
                           info.FirstName(),
                           info.MiddleName(),
                           info.Sex(),
                           info.Age(),
                           info.ZipCode(),
                           info.Barangay(),
                           info.CivilStatus(),
                           info.ReqDocID(),
                           info.ReqDocName()}),
              (QStringList{u"1001"_s,
                           u"H1"_s,
                           u"DELA CRUZ"_s,
                           u"JUANA"_s,
                           QString(),
                           u"F"_s,
                           u"46"_s,
                           u"1100"_s,
                           u"San Roque"_s,
                           u"2"_s,
                           u"D1"_s,
                           u"REYES, ANA"_s}));
    // Two admissions match, which is no single patient. The call returns false and must leave the
    // earlier 1001 alone.
    EXPECT_FALSE(info.PatientInformationFound(6, 3, u"DELA"_s));
    EXPECT_EQ(info.Idnumber(), u"1001"_s);

    // The same arguments that gave "not found" above return both rows here, with 1000 ahead of
    // 1001. Callers use this to offer a choice after an ambiguous search.
    const db::Rows list = info.PatientList(6, 3, u"DELA"_s);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0][u"IdNum"_s].toText(), u"1000"_s);
    EXPECT_EQ(list[1][u"IdNum"_s].toText(), u"1001"_s);
    EXPECT_TRUE(info.PatientList(6, 3, u"NOBODY"_s).isEmpty());
}

TEST_P(PatientListTest, AFailingProcedureIsShownAndFindsNothing)
{
    // Replaces the stored procedure for the life of this object with one that takes three
    // parameters and throws. Both look-up methods call this procedure, so each of them meets the
    // error.
    testsupport::TestProcedure failing(
        u"RADIOLOGY..Radio_CashAssessmentInfo_WithLastNameSearching"_s,
        {db::textParam(u"@a"_s), db::textParam(u"@b"_s), db::textParam(u"@c"_s)},
        [](db::Connection &, const db::Args &) -> db::Rows {
            throw db::Error(-1, u"test"_s, u"connection lost"_s);
        });
    // The expected messages are queued before the calls that raise them. Each method words its
    // own: the single look-up puts its name before the error text, the list puts its phrase after
    // it.
    PromptScript prompts;
    prompts.expect(u"PatientInformationFound connection lost"_s)
        .expect(u"connection lost Patient Listing."_s);
    clsAssessInfo info;
    // The database error does not escape to the caller; it becomes a message plus the ordinary
    // "nothing found" result, false here and an empty list below.
    EXPECT_FALSE(info.PatientInformationFound(3, 2, u"1001"_s));
    EXPECT_TRUE(info.PatientList(3, 2, u"1001"_s).isEmpty());
}

// Adds the program-wide state the pick list depends on to the seeded rows: the current-only
// switch, the walk-in feature and the section whose cash flag is checked.
class PatientListWindowTest : public PatientListTest
{
protected:
    void SetUp() override
    {
        PatientListTest::SetUp();
        // These globals outlive a single test, so each test sets them again rather than taking
        // what the one before left behind.
        gShowCurrentRegistration = true;
        gWalkIn = true;
        gSectionForm = u"XRAY"_s;
    }

    // Opens the window as a caller does.
    std::unique_ptr<frmPatientList> open(int listOption, int searchField, const QString &text)
    {
        // The presets have to be set before load(), because loading turns them into the chosen
        // patient type, the search option and the search text. Loading does not search by itself;
        // a test clicks Search when it needs rows.
        auto w = std::make_unique<frmPatientList>();
        w->setListOption(listOption);
        w->setSearchField(searchField);
        w->setSearchString(text);
        w->setComboBoxEnable(true);
        w->load();
        return w;
    }
    // Finds a visit by its number in column 0. Row 0 holds the headings, so the scan starts at 1,
    // and -1 means the number is not listed. Callers assert on the result before they select a row
    // where a miss is possible.
    static int rowOf(const frmPatientList &w, const QString &idNum)
    {
        for (int r = 1; r < w.flexMSHList->Rows(); ++r) {
            if (w.flexMSHList->TextMatrix(r, 0) == idNum) {
                return r;
            }
        }
        return -1;
    }

    // Kept for the whole test because clearing the "current" box writes a stored setting, which
    // the next window reads as it opens.
    forms::test::TemporarySettings m_settings;
};

TEST_P(PatientListWindowTest, OpeningPresetsTypeOptionAndWalkIn)
{
    // List option 1 presets the out-patient type and enables Add Walkin; field 2 selects the
    // number option.
    auto w = open(1, 2, u"RAMOS"_s);
    EXPECT_EQ(w->cmbPatientCode->Text(), u"OPD/Regular Patients"_s);
    EXPECT_TRUE(w->cmdAddWalkIn->isEnabled());
    EXPECT_TRUE(w->optAdm->Value());
    EXPECT_EQ(w->txtSearch->Text(), u"RAMOS"_s);
    EXPECT_EQ(w->Label6->text(), u"OutPatient List - (Currently Registered/Admitted) "_s);
    EXPECT_EQ(w->flexMSHList->Rows(), 1); // nothing searched yet

    // Field 9 is none of the values 1 to 3 used in the look-up cases, and the window settles on
    // last name. Option 3 gives the confined type, where Add Walkin is disabled.
    auto confined = open(3, 9, QString());
    EXPECT_EQ(confined->cmbPatientCode->Text(), u"Confined Patients"_s);
    EXPECT_FALSE(confined->cmdAddWalkIn->isEnabled());
    EXPECT_TRUE(confined->optLastName->Value());

    // The box writes the user's setting at once and only changes the heading.
    confined->chkCurrentt->setValue(forms::vbUnchecked);
    EXPECT_EQ(store::GetSetting(u"TORVIKRADIOLOGY"_s, u"CURRENTREGSETTINGS"_s, u"ISENABLED"_s),
              u"0"_s);
    EXPECT_EQ(confined->Label6->text(), u"InPatient List "_s);
    EXPECT_EQ(confined->flexMSHList->Rows(), 1);
    // A second window starts with the box cleared although open() never touches it, so the choice
    // came from the stored setting and not from the first window.
    auto again = open(3, 3, QString());
    EXPECT_EQ(again->chkCurrentt->Value(), forms::vbUnchecked);
}

TEST_P(PatientListWindowTest, SelectChecksTheCashBasisOfTheSection)
{
    // One pick under a given section. The last three fields are what the caller reads afterwards,
    // and they stay empty when the pick is refused.
    struct Case
    {
        const char *name;
        QString sectionForm;
        int listOption;
        QString search, idNum;
        bool refused;
        QString hospNum, returnedId, kind;
    };
    // The first three cases pick the same admission, 1001, and change just the section: XRAY reads
    // a flag of 1 and refuses, CTSCAN reads 0 and accepts, OTHER has no flag to read and accepts.
    // The fourth stays under XRAY but picks a registration, which skips the check.
    const Case cases[] = {
        {"X-ray charges the admission", u"XRAY"_s, 3, u"DELA"_s, u"1001"_s, true, {}, {}, {}},
        {"CT has it on cash basis",
         u"CTSCAN"_s,
         3,
         u"DELA"_s,
         u"1001"_s,
         false,
         u"H1"_s,
         u"1001"_s,
         u"3"_s},
        {"another section checks no flag",
         u"OTHER"_s,
         3,
         u"DELA"_s,
         u"1001"_s,
         false,
         u"H1"_s,
         u"1001"_s,
         u"3"_s},
        {"an out-patient registration is never refused",
         u"XRAY"_s,
         4,
         u"O`BRIEN"_s,
         u"2002B"_s,
         false,
         u"H2"_s,
         u"2002B"_s,
         u"4"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSectionForm = c.sectionForm;
        PromptScript prompts;
        // A message is expected in the refused case alone.
        if (c.refused) {
            prompts.expect(kNotCash);
        }
        auto w = open(c.listOption, 3, c.search);
        w->cmdSearch->click();
        const int row = rowOf(*w, c.idNum);
        // Stops before the selection if the visit is not listed, since -1 is not a row that can be
        // picked.
        ASSERT_GT(row, 0);
        w->flexMSHList->setRow(row);
        w->cmdOK->click();
        // A refusal keeps the window open so that the user can choose another row; an accepted
        // pick closes it.
        EXPECT_EQ(w->isLoaded(), c.refused);
        if (c.refused) {
            EXPECT_EQ(prompts.shown().first().title, u"Message Alert"_s);
            // Closes the refused window by hand, so that in all cases the results below are read
            // from a closed window.
            w->cmdCancel->click();
        }
        // The window object outlives its closing, and this is how a caller gets the pick: numbers
        // and kind from the properties, with SearchNow and isCancel always opposite to each other
        // here.
        EXPECT_EQ(w->HospNumber(), c.hospNum);
        EXPECT_EQ(w->Idnumber(), c.returnedId);
        EXPECT_EQ(w->SearchOption1(), c.kind);
        EXPECT_EQ(w->SearchNow(), !c.refused);
        EXPECT_EQ(w->isCancel(), c.refused);
    }
}

TEST_P(PatientListWindowTest, AllAdmissionsAndClosingWithoutAPick)
{
    auto w = open(3, 3, u"DELA"_s);
    // Clearing the box widens the search. The window was opened with kind 3, current admissions,
    // and after Search its list option reads 6, all admissions.
    w->chkCurrentt->setValue(forms::vbUnchecked);
    gSectionForm = u"CTSCAN"_s;
    w->cmdSearch->click();
    EXPECT_EQ(w->ListOption(), 6);
    // One heading row plus admissions 1000 and 1001.
    ASSERT_EQ(w->flexMSHList->Rows(), 3);
    w->flexMSHList->setRow(rowOf(*w, u"1000"_s));
    // A double click picks the row in the same way as Select. The kind handed back is the widened
    // 6 and not the 3 passed in; a caller that looked 1000 up again under kind 3 would miss it,
    // because it is discharged.
    w->flexMSHList_DblClick();
    EXPECT_EQ(w->SearchOption1(), u"6"_s);
    EXPECT_EQ(w->Idnumber(), u"1000"_s);

    // The next showing closed without a pick leaves nothing of this one.
    auto next = open(3, 3, u"DELA"_s);
    next->cmdCancel->click();
    EXPECT_TRUE(next->isCancel());
    EXPECT_FALSE(next->SearchNow());
    EXPECT_EQ(next->HospNumber(), QString());
    EXPECT_EQ(next->Idnumber(), QString());
    EXPECT_EQ(next->SearchOption1(), QString());
}

TEST_P(PatientListWindowTest, AWalkInRowReturnsItsHospitalNumberTwice)
{
    auto w = open(1, 3, u"RAM"_s);
    // Walk-ins are listed by the cash assessment's own look-up; the window's
    // list shows the row as the procedure gives it.
    w->flexMSHList->setRows(2);
    w->flexMSHList->setCols(2);
    w->flexMSHList->setTextMatrix(1, 0, u"CASH"_s);
    w->flexMSHList->setTextMatrix(1, 1, u"T1"_s);
    w->flexMSHList->setRow(1);
    // CASH names no visit, so the pick takes T1 from column 1 for both numbers, and the kind "1"
    // tells the caller to look among walk-ins.
    w->cmdOK->click();
    EXPECT_EQ(w->HospNumber(), u"T1"_s);
    EXPECT_EQ(w->Idnumber(), u"T1"_s);
    EXPECT_EQ(w->SearchOption1(), u"1"_s); // a walk-in
}

// Add Walkin closes the list before the walk-in window shows. A walk-in saved
// there comes back as a pick of the walk-in kind "1", even after an earlier
// Select of a confined patient, so the caller's second ask looks among the
// walk-ins; a walk-in window closed without saving leaves no patient at all.
TEST_P(PatientListWindowTest, AddWalkinHandsBackTheSavedWalkIn)
{
    for (const bool saves : {true, false}) {
        SCOPED_TRACE(saves ? "walk-in saved" : "walk-in window closed");
        // Leaves a finished pick of kind "3" behind first. If the next window did not reset it,
        // the saved walk-in would be handed back as a confined patient.
        auto earlier = open(3, 3, u"DELA"_s);
        // CT carries a flag of 0 for 1001, so this Select goes through without a cash-basis
        // message.
        gSectionForm = u"CTSCAN"_s;
        earlier->cmdSearch->click();
        earlier->flexMSHList->setRow(rowOf(*earlier, u"1001"_s));
        earlier->cmdOK->click();
        ASSERT_EQ(earlier->SearchOption1(), u"3"_s);

        auto w = open(1, 3, QString());
        bool listClosedFirst = false;
        QVariant fromAssessment;
        forms::test::ModalScript modals;
        // Runs while the click on Add Walkin is still in progress, in place of a user at the
        // walk-in window. That is the one moment at which the order "list closed, then walk-in
        // shown" can be seen, so the values are captured here and checked after the click returns.
        modals.on(u"frmWalkIn"_s, [&](forms::Form &walkIn) {
            listClosedFirst = !w->isLoaded();
            fromAssessment = walkIn.property("FromAssessment");
            if (saves) {
                // Stands for a save: the numbers are written to the list window, which is already
                // closed at this point but still holds the results its caller will read.
                w->setHospNumber(u"W-77"_s);
                w->setIdnumber(u"W-77"_s);
            }
            walkIn.unload();
        });
        w->cmdAddWalkIn->click();
        EXPECT_TRUE(listClosedFirst);
        EXPECT_TRUE(fromAssessment.toBool());
        // Without a save, the numbers and the kind must be empty and the window must count as
        // cancelled, so nothing of the earlier 1001 shows through.
        EXPECT_EQ(w->HospNumber(), saves ? u"W-77"_s : QString());
        EXPECT_EQ(w->Idnumber(), saves ? u"W-77"_s : QString());
        EXPECT_EQ(w->SearchOption1(), saves ? u"1"_s : QString());
        EXPECT_EQ(w->SearchNow(), saves);
        EXPECT_EQ(w->isCancel(), !saves);
    }
}

// A click on a heading of the list sorts its rows by that column, the other way
// at the second click, with the marker in the heading.
// A list the window fills while it opens (a caller's search at once, as the
// ledger's patient search opens it) shows its columns once the window is
// shown at 1366x768: the visit, hospital number and name columns have width,
// as the list's own Search gives them.
TEST_P(PatientListWindowTest, AListFilledAsItOpensShowsItsColumns)
{
    // Reads the widths of the first columns, stopping early if the grid has fewer than asked for.
    const auto widths = [](const forms::FlexGrid &g, int count) {
        QList<int> out;
        for (int c = 0; c < count && c < g.Cols(); ++c) {
            out << g.ColWidth(c);
        }
        return out;
    };
    // Sizes and shows the window, then lets the waiting events run, so widths are read after the
    // layout has settled.
    const auto shown = [](forms::Form &w) {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
    };
    {
        SCOPED_TRACE("frmPatientList");
        auto w = std::make_unique<frmPatientList>();
        w->setListOption(6);
        w->setSearchField(3);
        w->setSearchString(u"DELA"_s);
        // Makes load() run the search itself, so the grid is filled and its columns are set before
        // the window has ever been shown.
        w->setSearchAtOnce(true);
        w->resize(1366, 768);
        w->load();
        shown(*w);
        ASSERT_GE(w->flexMSHList->Rows(), 2);
        const QList<int> opened = widths(*w->flexMSHList, 8);
        // Widths are in twips. The limit of 300 is far below a normal column and serves to catch
        // columns left collapsed.
        for (const int width : opened) {
            EXPECT_GT(width, 300) << "columns " << ::testing::PrintToString(opened);
        }
        // The list's own Search gives the same columns.
        w->cmdSearch_Click();
        EXPECT_EQ(widths(*w->flexMSHList, 8), opened);
    }
    {
        SCOPED_TRACE("frmPatientListRad");
        frmPatientListRad l;
        // This window needs no search-at-once switch; the preset text is enough to fill its list
        // during load().
        l.setListOption(6);
        l.setSearchString(u"DELA"_s);
        l.resize(1366, 768);
        l.load();
        shown(l);
        ASSERT_GE(l.flexMSHList->Rows(), 2);
        for (const int width : widths(*l.flexMSHList, 5)) {
            EXPECT_GT(width, 300);
        }
    }
}

TEST_P(PatientListWindowTest, HeadingClickSortsTheList)
{
    // Kind 6 with an empty text lists every admission, which gives the two rows that a sort needs.
    auto w = open(6, 3, QString());
    w->chkCurrentt->setValue(forms::vbUnchecked);
    w->show();
    w->cmdSearch->click();
    ASSERT_EQ(w->flexMSHList->Rows(), 3);
    // The clicks below are aimed at cells of the shown grid, so its pending layout events are
    // handled first.
    QCoreApplication::processEvents();
    // Row 0 is the heading. The first click sorts upwards, 1000 then 1001, and puts "> " before
    // the heading text; the second click reverses both the order and the marker.
    lookuptest::clickCell(*w->flexMSHList, 0, 0);
    EXPECT_EQ(lookuptest::column(*w->flexMSHList, 0), (QStringList{u"1000"_s, u"1001"_s}));
    EXPECT_TRUE(w->flexMSHList->TextMatrix(0, 0).startsWith(u"> "_s));
    lookuptest::clickCell(*w->flexMSHList, 0, 0);
    EXPECT_EQ(lookuptest::column(*w->flexMSHList, 0), (QStringList{u"1001"_s, u"1000"_s}));
    EXPECT_TRUE(w->flexMSHList->TextMatrix(0, 0).startsWith(u"< "_s));
    // A click on a data row sorts nothing.
    lookuptest::clickCell(*w->flexMSHList, 2, 0);
    EXPECT_EQ(lookuptest::column(*w->flexMSHList, 0), (QStringList{u"1001"_s, u"1000"_s}));
}

// The patient search panel and its in-patient list.
class PatientSearchTest : public PatientListTest
{
protected:
    static int rowOf(const frmPatientListRad &w, const QString &idNum)
    {
        for (int r = 1; r < w.flexMSHList->Rows(); ++r) {
            if (w.flexMSHList->TextMatrix(r, 0) == idNum) {
                return r;
            }
        }
        return -1;
    }
    // Answers the list windows that the panel opens, and records their names so that a test can
    // also prove that none was opened.
    forms::test::ModalScript modals;
};

TEST_P(PatientSearchTest, ANumberOfOnePatientFillsThePanel)
{
    // One search from the panel. The typed key picks the patient type first, and 0 leaves the
    // in-patient default in place.
    struct Case
    {
        const char *name;
        int typed; // on the patient type; 0 none
        QString number;
        QStringList boxes; // name, hospital number, admission number
    };
    // The name box shows last name, comma, first name, a blank and then the middle name. H1 has no
    // middle name, so its text ends in a blank that must not be trimmed from the expectation. The
    // number " 1000 " is typed with blanks around it and comes back without them.
    const Case cases[] = {
        {"in-patient", 0, u"1001"_s, {u"DELA CRUZ, JUANA "_s, u"H1"_s, u"1001"_s}},
        {"a discharged admission", 'I', u" 1000 "_s, {u"DELA CRUZ, JUANA "_s, u"H1"_s, u"1000"_s}},
        {"a lower-case o chooses out-patients",
         'o',
         u"2001B"_s,
         {u"O`BRIEN, PAT L"_s, u"H2"_s, u"2001B"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmSearchPatient w;
        w.load();
        EXPECT_EQ(w.cmbPatientCode->Text(), u"Inpatient"_s);
        EXPECT_FALSE(w.cmdView->isEnabled());
        if (c.typed != 0) {
            int key = c.typed;
            w.cmbPatientCode_KeyPress(key);
            // The handler takes the key by reference and sets it to 0, so the letter chooses a
            // type and is not processed any further.
            EXPECT_EQ(key, 0);
        }
        w.txtIDNum->setText(c.number);
        int enter = forms::vbKeyReturn;
        w.txtIDNum_KeyPress(enter);
        EXPECT_EQ((QStringList{w.txtPatientName->Text(), w.txtHospNum->Text(), w.txtIDNum->Text()}),
                  c.boxes);
        EXPECT_TRUE(w.cmdView->isEnabled());
        // A number with exactly one match fills the panel directly, without the list window.
        EXPECT_TRUE(modals.shown().isEmpty());
    }
}

// A number that gives no single patient opens the list with it; the pick is
// found again and fills the panel. Exit from the list ends the find with the
// list's earlier numbers in the boxes.
TEST_P(PatientSearchTest, AnUnknownNumberOpensTheListAndThePickIsFound)
{
    // The handler has to be in place before Find is clicked, because the click does not return
    // until the list has been closed.
    modals.on<frmPatientListRad>([](frmPatientListRad &l) {
        EXPECT_EQ(l.caption(), u"In Patient"_s);
        EXPECT_EQ(l.txtSearch->Text(), u"DELA"_s);
        // With automatic search on, the list fills as the text changes, and the Search button is
        // disabled.
        EXPECT_EQ(l.chkAuto->Value(), forms::vbChecked);
        EXPECT_FALSE(l.cmdSearch->isEnabled());
        // Both admissions of the patient are listed by last name.
        EXPECT_EQ(l.flexMSHList->TextMatrix(0, 0), u"Admission No. "_s);
        const int row = rowOf(l, u"1001"_s);
        ASSERT_GE(row, 1);
        EXPECT_GE(rowOf(l, u"1000"_s), 1);
        l.flexMSHList->setRow(row);
        l.cmdOK->click();
    });
    frmSearchPatient w;
    w.load();
    w.txtIDNum->setText(u"DELA"_s);
    w.cmdFind->click();
    EXPECT_EQ(modals.shown(), QStringList{u"frmPatientListRad"_s});
    EXPECT_EQ(w.txtPatientName->Text(), u"DELA CRUZ, JUANA "_s);
    // The box that held the typed DELA now holds the number of the picked admission.
    EXPECT_EQ(w.txtIDNum->Text(), u"1001"_s);
    EXPECT_TRUE(w.cmdView->isEnabled());

    // Replaces the first handler, so the second list is closed without a pick.
    modals.on<frmPatientListRad>([](frmPatientListRad &l) { l.cmdCancel->click(); });
    frmSearchPatient again;
    again.load();
    again.txtIDNum->setText(u"NOBODY"_s);
    again.cmdFind->click();
    EXPECT_EQ((QStringList{again.txtHospNum->Text(), again.txtIDNum->Text()}),
              (QStringList{u"H1"_s, u"1001"_s}));
    // The two numbers came from the list, but no patient was looked up with them: the name stays
    // empty and View stays disabled.
    EXPECT_EQ(again.txtPatientName->Text(), QString());
    EXPECT_FALSE(again.cmdView->isEnabled());
}

TEST_P(PatientSearchTest, TheListsPicks)
{
    frmPatientListRad l;
    l.setListOption(6);
    l.setSearchString(QString());
    l.load();
    // An empty search text searches at once.
    EXPECT_GE(rowOf(l, u"1000"_s), 1);
    EXPECT_EQ(l.flexMSHList->TextMatrix(0, 2), u"Last Name"_s);
    // The widths follow the grid's width in the window, already before it shows:
    // a sixth of it for the numbers, 100 twips more for the names.
    const int sixth = forms::pixelsToTwips(l.flexMSHList->width(), &l) / 6;
    EXPECT_GT(sixth, 1000);
    // The tolerance of 30 twips is two pixels at 96 dpi, which leaves room for rounding between
    // the units.
    EXPECT_NEAR(l.flexMSHList->ColWidth(0), sixth, 30);
    EXPECT_NEAR(l.flexMSHList->ColWidth(2) - l.flexMSHList->ColWidth(0), 100, 30);
    // A walk-in row hands back its hospital number as both numbers, unchecked.
    l.flexMSHList->setRows(2);
    l.flexMSHList->setTextMatrix(1, 0, u"CASH"_s);
    l.flexMSHList->setTextMatrix(1, 1, u"T1"_s);
    l.flexMSHList->setRow(1);
    int enter = forms::vbKeyReturn;
    // Enter on a row is a pick, like Select and a double click.
    l.flexMSHList_KeyPress(enter);
    EXPECT_FALSE(l.isCancel());
    EXPECT_EQ((QStringList{l.HospNumber(), l.Idnumber()}), (QStringList{u"T1"_s, u"T1"_s}));

    // An admission that is no longer on file is no pick: the numbers stay.
    frmPatientListRad gone;
    // Loaded without an option or a search text of its own, and admission 1000 is still expected
    // in the list.
    gone.load();
    const int row = rowOf(gone, u"1000"_s);
    ASSERT_GE(row, 1);
    gone.flexMSHList->setRow(row);
    gone.flexMSHList_DblClick();
    EXPECT_TRUE(gone.isCancel());
    // T1 was picked in the other window object above. Windows of this type therefore share their
    // result numbers, and a caller has to check isCancel before using them.
    EXPECT_EQ((QStringList{gone.HospNumber(), gone.Idnumber()}), (QStringList{u"T1"_s, u"T1"_s}));
}

TEST_P(PatientSearchTest, AutoSearchAndKeys)
{
    frmPatientListRad l;
    l.setListOption(6);
    l.setSearchString(u"ZZZ"_s);
    l.load();
    // A search without matches leaves one blank data row below the heading, so the column reads as
    // a single empty string and not as an empty list.
    const QStringList nothing{QString()}; // one empty row
    EXPECT_EQ(l.txtSearch->Text(), u"ZZZ"_s);
    EXPECT_EQ(lookuptest::column(*l.flexMSHList, 0), nothing);
    // Turning automatic search off enables the Search button and leaves it to the user to start
    // the search.
    l.chkAuto->setValue(forms::vbUnchecked);
    EXPECT_TRUE(l.cmdSearch->isEnabled());
    l.txtSearch->setText(u"DELA"_s);
    EXPECT_EQ(lookuptest::column(*l.flexMSHList, 0), nothing); // typing no longer searches
    int key = 'x';
    l.txtSearch_KeyPress(key);
    // Typed letters are changed to capitals through the key reference.
    EXPECT_EQ(key, 'X');
    key = forms::vbKeyReturn;
    l.txtSearch_KeyPress(key);
    // Enter searches even with automatic search off: the heading plus admissions 1000 and 1001.
    EXPECT_EQ(l.flexMSHList->Rows(), 3);

    l.show();
    // Keyboard focus is given to widgets of the active window, so without this the hasFocus checks
    // below could fail for no fault of the key handling.
    QApplication::setActiveWindow(&l);
    l.txtSearch->setFocus();
    int down = forms::vbKeyDown;
    l.txtSearch_KeyDown(down, 0);
    EXPECT_TRUE(l.flexMSHList->hasFocus());
    // Up on the first row reached from the search box goes back at once.
    int up = forms::vbKeyUp;
    l.flexMSHList_KeyDown(up, 0);
    EXPECT_TRUE(l.txtSearch->hasFocus());
    // The text is selected on the way back, so the next typed character replaces it.
    EXPECT_EQ(l.txtSearch->selectedText(), u"DELA"_s);
    // Reached by a key from the row below, it takes a second press.
    l.flexMSHList->setFocus();
    l.flexMSHList->setRow(2);
    // Going to row 2 and back to row 1 makes the list treat row 1 as just reached from below. The
    // first upward key, Page Up here, then stays in the list, and the next one leaves it.
    l.flexMSHList->setRow(1);
    up = forms::vbKeyPageUp;
    l.flexMSHList_KeyDown(up, 0);
    EXPECT_TRUE(l.flexMSHList->hasFocus());
    up = forms::vbKeyUp;
    l.flexMSHList_KeyDown(up, 0);
    EXPECT_TRUE(l.txtSearch->hasFocus());

    l.cmdCancel->click();
    EXPECT_TRUE(l.isCancel());
}

// Parameterized tests run only through an instantiation, and each fixture class needs its own.
RIS_INSTANTIATE_DB_TEST(PatientListTest);
RIS_INSTANTIATE_DB_TEST(PatientListWindowTest);
RIS_INSTANTIATE_DB_TEST(PatientSearchTest);

} // namespace
