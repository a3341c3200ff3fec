// The result-entry window played as the radiologist: what the load shows for
// each status, section and site, the staff entries, the window's saves, the
// reason panel, keys and closing; and one whole round from the worklist.
#include "results/entry/frmResultEntry.h"

#include "EntryFixture.h"
#include "data/PatientLookups.h"
#include "data/frmSearch.h"
#include "platform/components/ServiceComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Keys.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/store/Settings.h"
#include "results/aids/asRuler1.h"
#include "results/aids/frmResultFormat.h"
#include "results/aids/frmSymbols.h"
#include "results/entry/ResultEntryWindows.h"
#include "results/entry/ResultSave.h"
#include "session/HelperObjects.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"
#include "support/TestProcedure.h"
#include "support/TextLengthRule.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"
#include "worklist/frmStatusPatientList.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QUrl>

#include <functional>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// The title expected on the window's message boxes. FailedSaveIsReportedAndKeepsTheText and
// BarClicksAndNotices compare it with the title of a prompt that was shown.
const QString kTitle = u"Rudozudazo Vidozev Evizuv"_s;

// Takes the addresses the program hands the desktop, in place of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler through the slot name given as text, so open must stay a slot that
    // takes a QUrl. That is why the class carries Q_OBJECT and the file ends by including its moc
    // output.
    UrlCatcher()
    {
        // The file and javascript schemes are caught as well as the web ones. An address of the
        // wrong kind would therefore land in the list, where ClosingSequence can notice it,
        // instead of reaching the desktop.
        for (const auto &scheme : {u"http"_s, u"https"_s, u"file"_s, u"javascript"_s}) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    ~UrlCatcher() override
    {
        // The handlers are registered for the whole process, so they go with the object. Otherwise
        // addresses opened by a later test would still be directed to it.
        for (const auto &scheme : {u"http"_s, u"https"_s, u"file"_s, u"javascript"_s}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    // Grows over the life of the catcher and is never emptied. ClosingSequence uses one catcher
    // for all its blocks, so a count of 1 in a later block means that nothing was added since the
    // earlier one.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// Fixture shared by all the tests of the window. Each test starts signed in as E1 in section XR
// with the standard request XR100, and uses the helpers below to add stored results or requests of
// other sections before opening a window.
class frmResultEntryTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since everything after it works on db().
        DbTest::SetUp();
        setAppDb(&db());
        entrytest::standardRequest(db());
        gEmployeeCode = u"E1"_s;
        StoredProcs::SetCurrentSection(db(), gEmployeeCode, u"XR"_s);
        gRightVerifyResult = true;
        // The components have to be registered before the CreateObject call below, which asks for
        // one by its text name.
        HelperObjects::registerProgramComponents();
        gCodeSearch
            = components::CreateObject<components::clsCodeSearch>(u"Ostrel.clsCodeSearch"_s);
        gCodeSearch->Initialize_Classes();
        // Hands over a function, not a connection, so the test's database is looked up at each
        // use. The function captures this fixture, which is why TearDown drops gCodeSearch while
        // db() still exists.
        gCodeSearch->Connection = [this]() -> db::Connection & { return db(); };
        // Registers the windows only when the name is still unknown, because an earlier test in
        // the same process may already have done it.
        if (!forms::isWindowRegistered(u"frmResultEntry"_s)) {
            results::registerWindows();
        }
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the code search and the application's database pointer both
        // lead to db(), so both are let go before the base class takes the database down.
        gCodeSearch.reset();
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // The window as the worklist opens it: the six inputs in order, then shown.
    std::unique_ptr<frmResultEntry> open(const QString &status,
                                         const QString &request = u"XR100"_s,
                                         const QString &section = u"XR"_s)
    {
        // The caller owns the window, and a failed load still returns one. Tests therefore look at
        // loadOutcome() instead of testing the pointer, as
        // RequestNotFoundShowsTheMessageAndNoWindow does.
        return entrytest::openWindow(status, request, section);
    }

    // A stored result of XR100: drafted, or verified by E1.
    void storedResult(const QString &text, bool verified, int editCount = 0)
    {
        // The reading is stored twice, as rich text in Interpretation and as plain text in
        // InterpretationText. A draft gets typed nulls for the verifier and the verify date.
        // SaveStamp is fixed at 1, the value LoadByStatus later expects in LoadedStamp.
        db().execute(u"INSERT INTO radiology.tbXRResult (RequestNum, RevenueID, HospNum, IdNum,"
                     u" ItemCode, ResultDate, ExamDate, DoctorID, RadCode, CoRadiologist1,"
                     u" Interpretation, InterpretationText, Examination, FileNum, TranscribedByID,"
                     u" EditedBy, VerifyByID, VerifyDate, EditCount, Status, SaveStamp, SavedAt)"
                     u" VALUES ('XR100', 'XR', 'H100', 'A100', 'XR-CHEST', ?, ?, 'D1', 'R1', 'R2',"
                     u" ?, ?, 'CHEST PA', 'F-12', 'E1', 'E1', ?, ?, ?, ?, 1, ?)"_s,
                     {testsupport::kPinnedNow,
                      testsupport::kPinnedNow,
                      entrytest::SaveDefaults::rtfOf(text),
                      text,
                      verified ? QVariant(u"E1"_s) : QVariant(QMetaType(QMetaType::QString)),
                      verified ? QVariant(testsupport::kPinnedNow)
                               : QVariant(QMetaType(QMetaType::QDateTime)),
                      editCount,
                      verified ? u"V"_s : u"Y"_s,
                      testsupport::kPinnedNow});
        // Keeps the request's status in step with the result's. There is no WHERE clause, so every
        // row of tbXRRequest gets the status.
        db().execute(u"UPDATE radiology.tbXRRequest SET Status = ?"_s,
                     {verified ? u"V"_s : u"Y"_s});
    }

    // A pending request of patient H100 in a section's request table, numbered
    // after the section ("NU1").
    void pendingRequest(const QString &table, const QString &section)
    {
        // A table name cannot be a bound parameter, so it is joined into the statement while the
        // values are bound. The request number is the section code plus "1", and a test has to
        // pass the same number to open().
        db().execute(u"INSERT INTO radiology."_s + table
                         + u" (RequestNum, RevenueID, HospNum, IdNum, LastName, FirstName,"
                           u" ItemID, Description, TransDate, Status) VALUES (?, ?, 'H100',"
                           u" 'A100', 'Dela Cruz', 'Maria', 'EX1', 'EXAM', ?, 'X')"_s,
                     {QString(section + u"1"_s), section, testsupport::kPinnedNow});
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers everything a
    // test does with stored settings, the window's closing included.
    forms::test::TemporarySettings settings;
};

// What the load shows for each status: the command states and the text.
TEST_P(frmResultEntryTest, LoadByStatus)
{
    // One row is one load: what is stored, the status the opener passes, and the expected result.
    // The flag draft is checked on cmdSave, draftPrint on cmdPrint, verify on both cmdSaveVerify
    // and cmdPrintVerify, direct on cmdDirectPrintVerify, previous on the visibility of
    // cmdPrevious, and locked on the interpretation box.
    struct Case
    {
        const char *name;
        // Read as a scale further down: 1 and above stores a result, 2 and above stores it as
        // verified. On top of that, 3 gives it an edit count of 2 and 4 marks it released.
        int stored; // 0 none, 1 drafted, 2 verified, 3 verified with edits used up, 4 released
        QString input;
        bool draft, draftPrint, verify, direct, previous, locked;
        QString text;
    };
    // clang-format off
    const Case cases[] = {
        {"pending",            0, u"X"_s,       true,  true,  true,  false, true,  false, u"CHEST PA"_s},
        {"pending, stale V",   0, u"V"_s,    true,  true,  true,  false, true,  false, u"CHEST PA"_s},
        {"drafted",            1, u"Y"_s,       true,  true,  true,  true,  false, false, u"Patient's heart normal."_s},
        {"drafted, ONGOING",   1, u"ONGOING"_s, true,  true,  true,  true,  false, false, u"Patient's heart normal."_s},
        {"drafted, stale X",   1, u"X"_s,    true,  true,  true,  true,  false, false, u"Patient's heart normal."_s},
        {"drafted, empty",     1, QString(), true,  true,  true,  true,  false, false, u"Patient's heart normal."_s},
        {"verified",           2, u"V"_s,       false, false, true,  true,  true,  false, u"Patient's heart normal."_s},
        {"verified, used up",  3, u"Re"_s,      false, false, false, true,  false, true,  u"Patient's heart normal."_s},
        {"released",           4, u"V"_s,       false, false, true,  true,  true,  false, u"Patient's heart normal."_s},
    };
    // clang-format on
    gResultEdit = u"1"_s;
    // The edit limit is "1" for the whole table. The row "verified, used up" stores two edits,
    // which is over the limit, so it is the one row that loads locked and with the verify buttons
    // off.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Every row starts again from a request without a result and with status X. Without this
        // the result of the row before would decide the load.
        db().execute(u"DELETE FROM radiology.tbXRResult"_s);
        db().execute(u"UPDATE radiology.tbXRRequest SET Status = 'X'"_s);
        if (k.stored > 0) {
            // The stored text has a back-tick where the table expects an apostrophe: the load
            // turns it back for display. KeysAndApostrophes checks the opposite direction, on
            // input.
            storedResult(u"Patient`s heart normal."_s, k.stored >= 2, k.stored == 3 ? 2 : 0);
        }
        if (k.stored == 4) {
            db().execute(u"UPDATE radiology.tbXRResult SET isReleased = '1'"_s);
        }
        const auto w = open(k.input);
        ASSERT_EQ(w->loadOutcome(), frmResultEntry::LoadOutcome::Loaded);
        // The stored rows decide whatever the opener passed.
        const QString decided = k.stored == 0                              ? u"X"_s
                                : (k.input == u"Y"_s || k.input == u"V"_s) ? k.input
                                                                           : u"Y"_s;
        // Traced for the table: with nothing stored, an input of "V" still gives "X". With a
        // stored row, "Y" and "V" stay as passed, while "ONGOING", "X", "Re" and the empty text
        // all give "Y".
        EXPECT_EQ(w->PropRequestStatus(), decided);
        EXPECT_EQ(w->cmdSave->isEnabled(), k.draft);
        EXPECT_EQ(w->cmdPrint->isEnabled(), k.draftPrint);
        EXPECT_EQ(w->cmdSaveVerify->isEnabled(), k.verify);
        EXPECT_EQ(w->cmdPrintVerify->isEnabled(), k.verify);
        EXPECT_EQ(w->cmdDirectPrintVerify->isEnabled(), k.direct);
        // isHidden() tells whether the button itself was hidden. isVisible() would also depend on
        // whether the window around it is on screen.
        EXPECT_EQ(!w->cmdPrevious->isHidden(), k.previous);
        EXPECT_EQ(w->txtInterpretation->Locked(), k.locked);
        // Blanks and line ends around the text are ignored; the words themselves must match.
        EXPECT_EQ(w->txtInterpretation->Text().trimmed(), k.text);
        // The data boxes and the header, whatever the status.
        EXPECT_EQ(w->txtPatientName->Text(), u"Dela Cruz, Maria Santos"_s);
        EXPECT_EQ(w->txtHospitalNo->Text(), u"H100"_s);
        EXPECT_EQ(w->txtIDNum->Text(), u"A100"_s);
        EXPECT_EQ(w->txtTransNum->Text(), u"XR100"_s);
        // Only the sex at the end is compared, so the check does not depend on the age worked out
        // before it.
        EXPECT_EQ(w->txtAgeSex->Text().endsWith(u" / F"_s), true);
        EXPECT_EQ(w->txtPatientAddress->Text(),
                  u"12 Rizal St, San Roque, MARIKINA, METRO MANILA"_s);
        EXPECT_EQ(w->txtReason->Text(), u"Cough for two weeks"_s);
        EXPECT_EQ(w->caption(), u"Dela Cruz, Maria Santos "_s + gSectionName + u" Result Form"_s);
        EXPECT_EQ(w->txtRadioID->Text(), u"R1"_s);
        if (k.stored > 0) {
            EXPECT_EQ(w->txtRadioID2->Text(), u"R2"_s);
            EXPECT_EQ(w->txtRadio2->Text(), u"Leo Tan"_s);
            EXPECT_EQ(w->txtFileNo->Text(), u"F-12"_s);
            // This is the SaveStamp that storedResult wrote, so the window carries the stamp of
            // the row it read.
            EXPECT_EQ(w->LoadedStamp, 1);
        } else {
            // Without a stored result the window shows a control number of ten digits.
            // LoadedResultText stays empty even though the box already shows the examination
            // "CHEST PA", so the text on screen does not count as a loaded reading.
            EXPECT_EQ(w->txtControlNum->Text(), u"0000000001"_s);
            EXPECT_TRUE(w->LoadedResultText.isEmpty());
        }
    }
}

// The captions and rows by section and site.
TEST_P(frmResultEntryTest, PresentationBySectionAndSite)
{
    // The fields label15, label13 and resident are the texts of Label15, Label13 and Label9(5).
    // The two flags tell whether txtRadio3 and txtRadio4 are shown: site GX hides both in XR, and
    // so does section NU at BAXU.
    struct Case
    {
        QString section, site;
        QString label15, label13, resident;
        bool coRadiologists, secondCo;
    };
    // clang-format off
    const Case cases[] = {
        {u"XR"_s, u"TEST"_s, QString(30, u' ') + u"Radiologist"_s, u"Rad. Technologist"_s, u"Resident "_s, true, true},
        {u"XR"_s, u"GX"_s,   QString(30, u' ') + u"Radiologist"_s, u"Rad. Technologist"_s, u"Resident "_s, false, false},
        {u"XR"_s, u"BAXU"_s, QString(30, u' ') + u"Radiologist"_s, u"Assisted By"_s, u"Resident "_s, true, true},
        {u"MM"_s, u"TEST"_s, u"Physician"_s, u"Technologist"_s, u"Resident "_s, true, true},
        {u"NU"_s, u"BAXU"_s, u"NucMed Physician"_s, u"NucMed Physician"_s, u"NucTech"_s, false, false},
    };
    // clang-format on
    testsupport::Fixture(db()).standardSection(u"MAMMO"_s).standardSection(u"NUCLEAR"_s);
    // The standard request exists for XR only, so the other two sections need a pending request
    // each, MM1 and NU1, in their own request tables.
    for (const auto &[table, section] :
         {std::pair{u"tbMammoRequest"_s, u"MM"_s}, std::pair{u"tbNUCRequest"_s, u"NU"_s}}) {
        pendingRequest(table, section);
    }
    for (const auto &k : cases) {
        SCOPED_TRACE(QString(k.section + u' ' + k.site).toStdString());
        // The site has to be set before open(), because the captions and rows under test are
        // settled by the time it returns.
        gSiteCode = k.site;
        const auto w = open(
            u"X"_s, k.section == u"XR"_s ? u"XR100"_s : QString(k.section + u"1"_s), k.section);
        ASSERT_EQ(w->loadOutcome(), frmResultEntry::LoadOutcome::Loaded);
        EXPECT_EQ(w->Label15->text(), k.label15);
        EXPECT_EQ(w->Label13->text(), k.label13);
        EXPECT_EQ(w->Label9(5).text(), k.resident);
        EXPECT_EQ(!w->txtRadio3->isHidden(), k.coRadiologists);
        EXPECT_EQ(!w->txtRadio4->isHidden(), k.secondCo);
        const bool baxu = k.site == u"BAXU"_s;
        // Positions in actions() count from zero, so 6 is the button that
        // FormattingBarBySiteAndSection calls 7.
        EXPECT_EQ(w->tbrFormatting->actions().at(6)->isEnabled(), !baxu); // Image
        // Holds when Font is enabled, and also when the site is BAXU and the section is not NU.
        // The exact state for each site and section is checked in FormattingBarBySiteAndSection.
        EXPECT_TRUE(w->tbrFormatting->actions().at(0)->isEnabled()
                    || (baxu && k.section != u"NU"_s)); // Font, enabled again in NU
    }
}

TEST_P(frmResultEntryTest, RequestNotFoundShowsTheMessageAndNoWindow)
{
    // Both scripts have to be in place before open(), since the pick list and the message come up
    // while that call is still running.
    PromptScript prompts;
    // The request pick list opens for an unknown number; closing it picks nothing.
    forms::test::ModalScript modals;
    modals.on(u"frmSearchRequest"_s, [](forms::Form &f) { f.unload(); });
    prompts.expect(u"Request not found! Please notify IRM."_s);
    const auto w = open(u"X"_s, u"NOPE"_s);
    EXPECT_EQ(w->loadOutcome(), frmResultEntry::LoadOutcome::NotFound);
    EXPECT_FALSE(w->isLoaded());
    // A load that found no request must not leave an "Open Retrieve" entry in the login trail
    // either.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiology_UserLogin"
                          u" WHERE Remarks LIKE '%Open Retrieve%'"_s)
                  .toInt(),
              0);
}

// The boxes the save takes a number or a staff code from take what the result's
// columns hold.
TEST_P(frmResultEntryTest, TextLengthRuleTheBoxesTakeWhatTheirColumnsHold)
{
    const auto w = open(u"X"_s);
    const QString r = u"radiology"_s;
    const QString t = u"tbResultMaster"_s;
    // Each entry ties a box to a schema, table and column. The widths compared are those of
    // radiology.tbResultMaster, so a change of width there has to be matched by the box that feeds
    // the column.
    testsupport::expectBoxesTakeTheirColumns(db(),
                                             {{w->txtFileNo, r, t, u"FileNum"_s},
                                              {w->txtNumcase, r, t, u"NumCase"_s},
                                              {w->txtRadioID, r, t, u"RadCode"_s},
                                              {w->txtRadioID2, r, t, u"CoRadiologist1"_s},
                                              {w->txtRadioID3, r, t, u"CoRadiologist2"_s},
                                              {w->txtRadioID4, r, t, u"CoRadiologist3"_s},
                                              {w->txtRadTechID, r, t, u"RadTechID"_s}});
}

// The rules of the load beside the status: right 6, inquiry only, the reader
// check and the verify rights by section, on a drafted result.
TEST_P(frmResultEntryTest, LoadRules)
{
    // The first four flags go into the globals of the same sense, access and doctorOf into tables,
    // and the rest are expectations. The flag draft covers cmdSave and cmdPrint, and verify covers
    // cmdSaveVerify and cmdPrintVerify.
    struct Case
    {
        const char *name;
        bool right6, inquiryOnly, readerIsUser, verifyRights;
        // A list of section numbers, each preceded by "|". Number 1 is XR, as the GetRevenue check
        // at the end of the test shows, so "|2|1" gives the right for this section and "|2" does
        // not.
        QString access;   // tbVerifyRights of the user E2
        // With "Y" or "N" the user E2 becomes doctor R9 with that radiologist flag. When it is
        // empty, no doctor record points to E2.
        QString doctorOf; // the doctor record of the user E2: "" none, else its radiologist flag
        bool draft, verify, locked;
        bool inquiryCaption;
    };
    // clang-format off
    const Case cases[] = {
        {"plain",                          true,  false, false, false, {},        {},     true,  true,  false, false},
        {"without right 6",                false, false, false, false, {},        {},     true,  false, false, false},
        {"inquiry only, no doctor record", true,  true,  false, false, {},        {},     false, false, true,  true},
        {"inquiry only, a doctor",         true,  true,  false, false, {},        u"Y"_s, true,  true,  false, false},
        {"reader is another",              true,  false, true,  false, {},        u"Y"_s, false, false, true,  false},
        {"not a radiologist",              true,  false, false, false, {},        u"N"_s, true,  true,  false, false},
        {"verify rights, none",            true,  false, false, true,  {},        {},     false, false, false, false},
        {"verify rights, other section",   true,  false, false, true,  u"|2"_s,   {},     false, false, false, false},
        {"verify rights, this section",    false, true,  false, true,  u"|2|1"_s, {},     false, true,  true,  true},
        {"verify rights, not a radiologist", true, false, false, true, u"|1"_s,   u"N"_s, true,  false, false, false},
    };
    // clang-format on
    storedResult(u"Heart normal."_s, false);
    // The stored draft was read by R1 and transcribed by E1, so opening it as E2 lets the reader
    // check meet somebody other than the reader.
    gEmployeeCode = u"E2"_s;
    db().execute(u"INSERT INTO radiology.tbRadioUserRights (EmployeeID, isActive) VALUES"
                 u" ('E2', '1')"_s);
    // Some rows show which rule wins. With verify rights on, a listed section allows verifying
    // even without right 6, yet inquiry only still blocks drafting and locks the text. A doctor
    // who is not a radiologist loses Verify only while verify rights are on. The reader check
    // locks the text without adding the inquiry caption.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        gRightVerifyResult = k.right6;
        gResultUpdateOnlyByRadiologist = k.inquiryOnly;
        gDefaultReaderIsUser = k.readerIsUser;
        gVerifyRightsEnabled = k.verifyRights;
        // Clears what is known of the signed-in doctor, so that nothing found for the row before
        // carries over into this load.
        gCurrentDoctorID.clear();
        gCurrentIsRadiologist = false;
        db().execute(u"DELETE FROM radiology.tbVerifyRights"_s);
        if (!k.access.isEmpty()) {
            db().execute(u"INSERT INTO radiology.tbVerifyRights (EmployeeId, Access) VALUES"
                         u" ('E2', ?)"_s,
                         {k.access});
        }
        // Removes the doctor record of the row before. Otherwise a row that wants no doctor would
        // still find R9 for E2.
        db().execute(u"DELETE FROM build_file.tbCoDoctor WHERE DoctorID = 'R9'"_s);
        if (!k.doctorOf.isEmpty()) {
            db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName,"
                         u" UserID, Radiologist) VALUES ('R9', 'Diaz', 'Rey', 'E2', ?)"_s,
                         {k.doctorOf});
        }
        const auto w = open(u"Y"_s);
        ASSERT_EQ(w->loadOutcome(), frmResultEntry::LoadOutcome::Loaded);
        EXPECT_EQ(w->cmdSave->isEnabled(), k.draft);
        EXPECT_EQ(w->cmdPrint->isEnabled(), k.draft);
        EXPECT_EQ(w->cmdSaveVerify->isEnabled(), k.verify);
        EXPECT_EQ(w->cmdPrintVerify->isEnabled(), k.verify);
        EXPECT_EQ(w->txtInterpretation->Locked(), k.locked);
        EXPECT_EQ(w->caption().endsWith(u" -- INQUIRY ONLY"_s), k.inquiryCaption);
    }
    // The lookup works on a window that was never loaded, and a number without a section gives an
    // empty text, not an error.
    EXPECT_EQ(frmResultEntry().GetRevenue(u"1"_s), u"XR"_s);
    EXPECT_EQ(frmResultEntry().GetRevenue(u"99"_s), QString());
}

// The worklist is searched again after a command only while auto-search is on.
TEST_P(frmResultEntryTest, RefreshStatusListFollowsTheSetting)
{
    int searches = 0;
    // The counter goes up when a window is created, so the final check for 1 proves that the
    // worklist was built once, by the second call, and not at all while the setting was "0".
    forms::registerWindow(u"frmStatusPatientList"_s, [&searches] {
        auto w = std::make_unique<frmStatusPatientList>();
        ++searches;
        return w;
    });
    const auto w = open(u"X"_s);
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"AUTOSEARCHING"_s, u"ISENABLED"_s, u"0"_s);
    w->RefreshStatusList();
    // With auto-search off the worklist is not even created, so the call leaves no hidden window
    // behind.
    EXPECT_EQ(forms::findDefaultInstance(u"frmStatusPatientList"_s), nullptr);
    store::SaveSetting(u"TORVIKRADIOLOGY"_s, u"AUTOSEARCHING"_s, u"ISENABLED"_s, u"1"_s);
    w->RefreshStatusList();
    auto *list = qobject_cast<frmStatusPatientList *>(
        forms::findDefaultInstance(u"frmStatusPatientList"_s));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isLoaded());
    // The search runs on a loaded worklist that stays off the screen, so a command in the result
    // window does not bring the list to the front.
    EXPECT_FALSE(list->isVisible());
    // Row 0 is the heading, so more than one row means that at least one request was found.
    EXPECT_GT(list->grdRequest->Rows(), 1); // searched: XR100 is listed
    // The default instance does not belong to any pointer of this test, so it is deleted by hand.
    // The factory is unregistered next because it holds a reference to the local counter, which
    // ends with the test.
    delete list;
    forms::unregisterWindow(u"frmStatusPatientList"_s);
    EXPECT_EQ(searches, 1);
}

// The staff list of the technologist entry takes a row and closes.
TEST_P(frmResultEntryTest, StaffListTakesARowAndPickersClearFirst)
{
    const auto w = open(u"X"_s);
    // A few letters in lower case are enough to find "Lopez, Carla".
    w->txtRadTech->setText(u"lop"_s);
    w->cmdRadCode_Click();
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w.get()));
    EXPECT_EQ(w->lblDoctors->text(), u"Technologists"_s);
    // Two rows are the heading and the single match, so row 1 is the one to take.
    ASSERT_EQ(w->grdDoctors->Rows(), 2);
    w->grdDoctors->setRow(1);
    w->grdDoctors_Click(); // fewer than 8 rows: one click takes
    EXPECT_EQ(w->txtRadTechID->Text(), u"T1"_s);
    EXPECT_EQ(w->txtRadTech->Text(), u"Lopez, Carla "_s);
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w.get()));
    // An arrow key moves in the list; another key closes it without a take.
    w->cmdRadCode_Click();
    int key = forms::vbKeyDown;
    w->grdDoctors_KeyDown(key, 0);
    EXPECT_TRUE(w->pctDoctors->isVisibleTo(w.get()));
    key = forms::vbKeyEscape;
    w->grdDoctors_KeyDown(key, 0);
    EXPECT_FALSE(w->pctDoctors->isVisibleTo(w.get()));

    // The emptied co-radiologist name drops its code; a name of blanks keeps it.
    w->txtRadioID3->setText(u"R1"_s);
    w->txtRadio3->setText(u"  "_s);
    bool cancel = false;
    w->txtRadio3_Validate(cancel);
    EXPECT_EQ(w->txtRadioID3->Text(), u"R1"_s);
    w->txtRadio3->setText(QString());
    w->txtRadio3_Validate(cancel);
    EXPECT_EQ(w->txtRadioID3->Text(), QString());
    // Finds the doctor record that belongs to an employee code: E1 is R1, and E2 has no record,
    // which gives an empty text.
    EXPECT_EQ(w->GetDocID(u"E1"_s), u"R1"_s);
    EXPECT_EQ(w->GetDocID(u"E2"_s), QString());
}

// The technologist typed and listed with Enter is taken by the keyboard: Enter
// again, Down then Enter, or Tab then Enter. A click that takes a row is not
// also a double-click on the result text below the list.
TEST_P(frmResultEntryTest, TechnologistPickedByKeyboard)
{
    const auto w = open(u"X"_s);
    // The window must be shown and active here, because press() sends its keys to whichever widget
    // has the focus and there would be none otherwise.
    w->show();
    QApplication::setActiveWindow(w.get());
    // Sends the release to the widget that has the focus after the press, as a real keyboard does.
    // An Enter that moves the focus is thus released in the new place. A failed ASSERT_NE leaves
    // only this lambda, not the test.
    const auto press = [](Qt::Key key) {
        QWidget *at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(at, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    };
    // Brings the entry to the point where the list is open for "lop". The code is emptied first,
    // so a T1 left from the case before cannot satisfy the checks.
    const auto typeAndList = [&] {
        w->txtRadTechID->setText(QString());
        w->txtRadTech->setFocus();
        w->txtRadTech->setText(u"lop"_s);
        press(Qt::Key_Return);
    };
    struct Case
    {
        const char *name;
        QList<Qt::Key> keys;
    };
    const Case cases[] = {
        {"Enter again", {Qt::Key_Return}},
        {"Down, Enter", {Qt::Key_Down, Qt::Key_Return}},
        {"Tab, Enter", {Qt::Key_Tab, Qt::Key_Return}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeAndList();
        ASSERT_TRUE(w->pctDoctors->isVisibleTo(w.get()));
        for (const Qt::Key key : c.keys) {
            press(key);
        }
        EXPECT_EQ(w->txtRadTechID->Text(), u"T1"_s);
        EXPECT_EQ(w->txtRadTech->Text(), u"Lopez, Carla "_s);
        EXPECT_FALSE(w->pctDoctors->isVisibleTo(w.get()));
    }
    // Text changed after the list: Enter lists again rather than take.
    typeAndList();
    // The row found for "lop" must not be taken for a different text. If Enter still took it, the
    // code would become T1; it stays empty.
    w->txtRadTech->setText(u"xyz"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(w->txtRadTechID->Text(), QString());

    // A click takes the row; the double-click's second click lands on the text.
    w->txtInterpretation->setText(u"Lungs clear."_s);
    typeAndList();
    w->grdDoctors->setRow(1);
    w->grdDoctors_Click();
    EXPECT_EQ(w->txtRadTechID->Text(), u"T1"_s);
    // A text edit receives its mouse events on the viewport, so the events are built and sent
    // there and not to the box itself.
    QWidget *viewport = w->txtInterpretation->viewport();
    // The caret's rectangle at the start of the document marks the left edge of the first word.
    // Eight pixels further right the point lies inside "Lungs", where a double-click would
    // normally select the word.
    const QPoint at = w->txtInterpretation->cursorRect(QTextCursor(w->txtInterpretation->document())).center()
                      + QPoint(8, 0);
    // Qt reports the second press of a double-click as MouseButtonDblClick. The list has closed
    // after the first click, so this event reaches the text that was beneath it.
    QMouseEvent second(QEvent::MouseButtonDblClick,
                       QPointF(at),
                       QPointF(viewport->mapToGlobal(at)),
                       Qt::LeftButton,
                       Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(viewport, &second);
    EXPECT_FALSE(w->txtInterpretation->textCursor().hasSelection());
    // A double-click of its own on the text still selects a word.
    QMouseEvent own(QEvent::MouseButtonDblClick,
                    QPointF(at),
                    QPointF(viewport->mapToGlobal(at)),
                    Qt::LeftButton,
                    Qt::LeftButton,
                    Qt::NoModifier);
    // The same event at the same point now selects. The double-click ignored after a take is a
    // single one, and the text box works normally afterwards.
    QApplication::sendEvent(viewport, &own);
    EXPECT_TRUE(w->txtInterpretation->textCursor().hasSelection());
    w->hide();
}

// A technologist or radiologist changed since the load or the last save is a
// change to keep, as the reading is: closing asks first.
TEST_P(frmResultEntryTest, ChangedStaffIsAskedAboutOnClose)
{
    // Each case changes a freshly opened window. The flag asked tells whether closing must then
    // put the question; the unchanged window has to close without one.
    struct Case
    {
        const char *name;
        std::function<void(frmResultEntry &)> change;
        bool asked;
    };
    const Case cases[] = {
        {"nothing changed", [](frmResultEntry &) {}, false},
        {"another technologist",
         [](frmResultEntry &w) {
             w.txtRadTechID->setText(u"T9"_s);
             w.txtRadTech->setText(u"Dizon, Mara"_s);
         },
         true},
        {"another radiologist",
         [](frmResultEntry &w) {
             w.txtRadioID->setText(u"R2"_s);
             w.txtRadiologist->setText(u"Leo Tan"_s);
         },
         true},
        {"the reading", [](frmResultEntry &w) { w.txtInterpretation->setText(u"Typed."_s); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(u"X"_s);
        c.change(*w);
        PromptScript prompts;
        if (c.asked) {
            // The first answer is No and must leave the window loaded. Only the second attempt,
            // answered Yes, closes it, so both answers are tried on the same change.
            prompts.expect(u"Discard the changes?"_s, forms::vbNo);
            w->cmdClose_Click();
            EXPECT_TRUE(w->isLoaded());
            prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        }
        w->cmdClose_Click();
        EXPECT_FALSE(w->isLoaded());
        // Shows that no question was left unasked, since an expected prompt that never appeared
        // would still be pending.
        EXPECT_EQ(prompts.pending(), 0);
    }
}

// The radiologist's name reads the same when the result is first opened for
// the signed-in radiologist, when picked, and when the draft is opened again.
TEST_P(frmResultEntryTest, RadiologistNameOneForm)
{
    const QString name = u"Ana Lim Reyes"_s;
    {
        auto w = open(u"X"_s);
        // Nothing is stored yet, so the name comes from the signed-in user: E1 is the doctor R1.
        // Both name boxes must show it in the same form.
        EXPECT_EQ(w->txtRadiologist->Text(), name);
        EXPECT_EQ(w->txtRadio->Text(), name);
        forms::test::ModalScript modals;
        // Accepts the row the search list stands on when it opens.
        modals.on<frmSearch>([](frmSearch &s) { s.cmdSelect->click(); });
        w->cmdRadiologist_Click();
        EXPECT_EQ(w->txtRadiologist->Text(), name);
        // A draft is refused while the technologist is missing, as KeysAndApostrophes shows, so
        // the entry is filled before the save.
        w->txtRadTechID->setText(u"T1"_s);
        w->txtRadTech->setText(u"Lopez, Carla"_s);
        w->txtInterpretation->setText(u"Heart normal."_s);
        PromptScript prompts;
        w->cmdSave_Click();
        // A draft that succeeds closes the window. If it is still open, the failure message lists
        // the prompts shown, which tell why the save stopped.
        ASSERT_FALSE(w->isLoaded()) << prompts.texts().join(u" | "_s).toStdString();
    }
    auto again = open(u"Y"_s);
    EXPECT_EQ(again->txtRadiologist->Text(), name);
    EXPECT_EQ(again->txtRadio->Text(), name);
}

// Each picker empties its entry and searches the section's kind of staff; a
// cancelled list leaves the entry empty.
TEST_P(frmResultEntryTest, DoctorPickersBySection)
{
    // Each of the four doctors has exactly one of the flags set, so the doctor who is picked tells
    // which kind of staff the list was searched for.
    db().execute(u"INSERT INTO build_file.tbCoDoctor (DoctorID, LastName, FirstName, NucMed,"
                 u" NucTech, Cardiologist, Vascular) VALUES"
                 u" ('N1', 'Nolasco', 'Nina', 'Y', 'N', 'N', 'N'),"
                 u" ('NT1', 'Tolentino', 'Nestor', 'N', 'Y', 'N', 'N'),"
                 u" ('CD1', 'Corazon', 'Carlo', 'N', 'N', 'Y', 'N'),"
                 u" ('V1', 'Vera', 'Vic', 'N', 'N', 'N', 'Y')"_s);
    // The kind depends on section and entry together. In NU, entry 1 gives the NucMed doctor and
    // entry 2 the NucTech. In P4, entry 2 gives a radiologist instead. In C1, entry 3 gives the
    // cardiologist and entry 4 the vascular doctor.
    struct Case
    {
        QString section;
        int entry; // 1 radiologist, 2 resident, 3 and 4 co-radiologists
        QString picked;
        QString name;
    };
    // clang-format off
    const Case cases[] = {
        {u"XR"_s, 1, u"R1"_s,  u"Ana Lim Reyes"_s},  {u"XR"_s, 2, u"R2"_s, u"Leo Tan"_s},
        {u"XR"_s, 3, u"R1"_s,  u"Ana Lim Reyes"_s},  {u"NU"_s, 1, u"N1"_s, u"Nina Nolasco"_s},
        {u"NU"_s, 2, u"NT1"_s, u"Nestor Tolentino"_s}, {u"P4"_s, 1, u"N1"_s, u"Nina Nolasco"_s},
        {u"P4"_s, 2, u"R1"_s,  u"Ana Lim Reyes"_s},  {u"C1"_s, 1, u"CD1"_s, u"Carlo Corazon"_s},
        {u"C1"_s, 3, u"CD1"_s, u"Carlo Corazon"_s},  {u"C1"_s, 4, u"V1"_s, u"Vic Vera"_s},
    };
    // clang-format on
    for (const auto &k : cases) {
        SCOPED_TRACE(QString(k.section + u' ' + QString::number(k.entry)).toStdString());
        // The window is not loaded. The section code alone is enough for the pickers, so no
        // request is needed for NU, P4 or C1.
        frmResultEntry w;
        w.setPropRevenueID(k.section);
        // Entries count from 1 and the arrays from 0, so entry 3 is txtRadioID3 at index 2. Both
        // arrays must keep the same order, or a code would be checked against another person's
        // name.
        forms::TextBox *code[] = {w.txtRadioID, w.txtRadioID2, w.txtRadioID3, w.txtRadioID4};
        forms::TextBox *name[] = {w.txtRadiologist, w.txtRadio2, w.txtRadio3, w.txtRadio4};
        // No doctor has this code, so the check for the picked code also proves that the old one
        // is gone.
        code[k.entry - 1]->setText(u"OLD"_s);
        forms::test::ModalScript modals;
        modals.on<frmSearch>([](frmSearch &s) { s.cmdSelect->click(); });
        switch (k.entry) {
        case 1:
            w.cmdRadiologist_Click();
            break;
        case 2:
            w.cmdRadio2_Click();
            break;
        case 3:
            w.cmdRadio3_Click();
            break;
        default:
            w.cmdRadio4_Click();
            break;
        }
        EXPECT_EQ(code[k.entry - 1]->Text(), k.picked);
        EXPECT_EQ(name[k.entry - 1]->Text(), k.name);
        // The radiologist's name is shown in a second box, txtRadio, and a pick has to change
        // both.
        if (k.entry == 1) {
            EXPECT_EQ(w.txtRadio->Text(), k.name);
        }
    }
    // Cancel in the list removes the person.
    frmResultEntry w;
    w.setPropRevenueID(u"XR"_s);
    w.txtRadioID3->setText(u"R1"_s);
    w.txtRadio3->setText(u"Ana Reyes"_s);
    forms::test::ModalScript modals;
    modals.on<frmSearch>([](frmSearch &s) { s.cmdCancel->click(); });
    w.cmdRadio3_Click();
    // Code and name are emptied together, so a cancelled pick cannot leave a code without a name
    // or the other way round.
    EXPECT_EQ(w.txtRadioID3->Text(), QString());
    EXPECT_EQ(w.txtRadio3->Text(), QString());
}

TEST_P(frmResultEntryTest, KeysAndApostrophes)
{
    const auto w = open(u"X"_s);
    // F3 while Verify is disabled does nothing; the key is still taken.
    w->cmdSaveVerify->setEnabled(false);
    int pressed = 0;
    // Verify and Draft add to the same counter. It must be 0 after F3 and 3 after the three F5
    // presses, so a key that reached the wrong button or pressed twice would show.
    QObject::connect(w->cmdSaveVerify, &QPushButton::clicked, [&] { ++pressed; });
    QObject::connect(w->cmdSave, &QPushButton::clicked, [&] { ++pressed; });
    // The codes of the function keys follow each other, so F1 plus 2 is F3, plus 4 is F5 and plus
    // 10 is F11.
    int key = forms::vbKeyF1 + 2;
    w->Form_KeyDown(key, 0);
    EXPECT_EQ(pressed, 0);
    // F5 with Shift or Ctrl acts as F5 (Draft, which asks for the technologist).
    {
        PromptScript drafts;
        // No technologist is entered, so each draft stops at the message and the window stays open
        // for the next press. One prompt is expected for each of the three shift states.
        for (const int shift : {0, forms::vbShiftMask, forms::vbCtrlMask}) {
            drafts.expect(u"Please fill up the entry for the Radiologic Technologist."_s);
            key = forms::vbKeyF1 + 4;
            w->Form_KeyDown(key, shift);
        }
    }
    EXPECT_EQ(pressed, 3);
    // F11 with a patient loaded does nothing; without one it says so.
    key = forms::vbKeyF1 + 10;
    w->Form_KeyDown(key, 0);
    PromptScript prompts;
    prompts.expect(u"Unable to proceed, No patient selected"_s);
    // Empties both name boxes to bring the window into the state without a patient that F11
    // reports.
    w->txtSname->setText(QString());
    w->txtFname->setText(QString());
    key = forms::vbKeyF1 + 10;
    w->Form_KeyDown(key, 0);
    // Typed, pasted or dropped apostrophes become back-ticks.
    w->txtInterpretation->setText(QString());
    w->txtInterpretation->insertPlainText(u"O'Brien's film"_s);
    EXPECT_EQ(w->txtInterpretation->Text(), u"O`Brien`s film"_s);
    w->txtReasonEdit->setText(QString());
    w->txtReasonEdit->insert(u"it's"_s);
    // Raised by hand to stand for an edit by the user. Replacing apostrophes a second time changes
    // nothing, since none are left after the first.
    emit w->txtReasonEdit->textEdited(w->txtReasonEdit->text());
    EXPECT_EQ(w->txtReasonEdit->Text(), u"it`s"_s);
}

TEST_P(frmResultEntryTest, ReasonPanel)
{
    const auto w = open(u"X"_s);
    PromptScript prompts;
    w->showReasonPanel();
    // While the panel is open the entry area is disabled, so the result cannot be changed behind
    // it. Cancel enables it again, which is checked below.
    EXPECT_FALSE(w->pctEntry->isEnabled());
    // No category, also with "Other Category" ticked but empty.
    w->chkOthers->setValue(1);
    // The category is checked before the reason: both are missing here, and only the message about
    // the category appears.
    prompts.expect(u"Please select a category in the checklist."_s);
    w->imgSaveReasonEdit_Click();
    // A category but a reason of blanks.
    w->txtOtherCategory->setText(u"Late films"_s);
    // Blanks count as no reason. The category is filled by now, so the save gets as far as the
    // second check.
    w->txtReasonEdit->setText(u"   "_s);
    prompts.expect(u"Reason for editting field is blank."_s);
    w->imgSaveReasonEdit_Click();
    // A refused save leaves the panel open, so the user can complete the entry.
    EXPECT_TRUE(w->pctReasonEdit->isVisibleTo(w.get()));
    // Cancel clears the reason and the four boxes, not the other category.
    w->chkClassification(0).setValue(1);
    w->txtReasonEdit->setText(u"typo"_s);
    w->Image12_Click();
    EXPECT_EQ(w->txtReasonEdit->Text(), QString());
    EXPECT_EQ(w->GetReasonCategory(), u"0|0|0|0"_s);
    EXPECT_EQ(w->txtOtherCategory->Text(), u"Late films"_s);
    EXPECT_TRUE(w->pctEntry->isEnabled());
    // Unchecking "Other Category" empties its text.
    w->chkOthers->setValue(0);
    EXPECT_EQ(w->txtOtherCategory->Text(), QString());
    EXPECT_FALSE(w->txtOtherCategory->isEnabled());
    // The flags both ways.
    w->chkClassification(0).setValue(1);
    w->chkClassification(3).setValue(1);
    // One flag for each box, in the order of their index and joined by "|". Boxes 0 and 3 ticked
    // give "1|0|0|1".
    EXPECT_EQ(w->GetReasonCategory(), u"1|0|0|1"_s);
    w->SetReasonCategory(u"0|1|0|0"_s);
    EXPECT_EQ(w->GetReasonCategory(), u"0|1|0|0"_s);
    // An empty text is ignored and does not clear the boxes, so the flags set just before remain.
    w->SetReasonCategory(QString());
    EXPECT_EQ(w->GetReasonCategory(), u"0|1|0|0"_s);
    w->SetReasonCategory(u"1"_s); // a short text leaves the missing boxes unticked
    EXPECT_EQ(w->GetReasonCategory(), u"1|0|0|0"_s);
}

TEST_P(frmResultEntryTest, EditLimit)
{
    struct Case
    {
        QString limit;
        int stored;
        bool allowed;
    };
    // The limit itself is still allowed: with "2", a count of 2 passes and 3 is refused. An empty
    // limit behaves as 0, so a count of 0 passes and 1 does not.
    const Case cases[] = {{u"2"_s, 0, true},
                          {u"2"_s, 2, true},
                          {u"2"_s, 3, false},
                          {QString(), 0, true},
                          {QString(), 1, false}};
    storedResult(u"Heart normal."_s, true);
    const auto w = open(u"V"_s);
    // The limit is the one of the window's section, kept since it loaded.
    for (const auto &k : cases) {
        w->Setup.resultEdit = k.limit;
        // The count is changed in the table after the window was loaded. CheckWithEditCount has to
        // read it again, and LoadedEditCount must then hold the new value.
        db().execute(u"UPDATE radiology.tbXRResult SET EditCount = ?"_s, {k.stored});
        EXPECT_EQ(w->CheckWithEditCount(), k.allowed) << k.limit.toStdString() << k.stored;
        EXPECT_EQ(w->LoadedEditCount, k.stored);
        // When the limit is empty the check also fills it in, so the setting is not empty after
        // the call in any of the cases.
        EXPECT_FALSE(w->Setup.resultEdit.isEmpty());
    }
    // A limit that is not a number refuses the edit and tells the user, so a bad setting does not
    // open the result for unlimited edits.
    w->Setup.resultEdit = u"x"_s;
    PromptScript prompts;
    prompts.expect(u"Edit count value invalid: Type mismatch"_s);
    EXPECT_FALSE(w->CheckWithEditCount());
}

// Two windows on one request: the second save is refused, the user is told who
// saved and when, and keeps the typed text.
TEST_P(frmResultEntryTest, SecondWindowSaveIsRefusedAndKeepsItsText)
{
    // Both windows load the same draft before either of them saves. The first save changes the
    // stored row, so the second window then works from an outdated state.
    storedResult(u"Heart normal."_s, false);
    const auto first = open(u"Y"_s);
    const auto second = open(u"Y"_s);
    first->txtInterpretation->setText(u"Heart normal. Lungs clear."_s);
    ASSERT_TRUE(first->SaveRetrieve());
    second->txtInterpretation->setText(u"Heart enlarged."_s);
    PromptScript prompts;
    // Only the beginning is compared, because the time of the other save follows it.
    prompts.expectContaining(u"This result was saved by Ana Reyes on "_s);
    EXPECT_FALSE(second->SaveRetrieve());
    EXPECT_EQ(second->txtInterpretation->Text(), u"Heart enlarged."_s);
    // The refused save must not have touched the row: the first window's text is still the stored
    // one.
    EXPECT_EQ(db().scalar(u"SELECT InterpretationText FROM radiology.tbXRResult"_s).toText(),
              u"Heart normal. Lungs clear."_s);
}

// A save that fails tells the user, reports failure to its caller and keeps
// what was typed and the window's state.
TEST_P(frmResultEntryTest, FailedSaveIsReportedAndKeepsTheText)
{
    // Builds 34 optional text parameters, named @V0 to @V33, for the procedure that takes the
    // place of the real one. Being optional, they also accept a call that passes fewer values.
    std::vector<db::Param> params;
    for (int i = 0; i < 34; ++i) {
        params.push_back(db::optionalParam(db::textParam(u"@V"_s + QString::number(i))));
    }
    testsupport::TestProcedure failing(u"RADIOLOGY..spRadio_SaveResult"_s,
                                       params,
                                       [](db::Connection &, const db::Args &) -> db::Rows {
                                           // The last argument is the text the user gets to see,
                                           // and the prompt expected below is exactly this.
                                           throw db::Error(50000, u"save"_s, u"disk full"_s);
                                       });
    const auto w = open(u"X"_s);
    w->txtInterpretation->setText(u"Typed reading."_s);
    PromptScript prompts;
    prompts.expect(u"disk full"_s);
    EXPECT_FALSE(w->SaveResult());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, kTitle);
    EXPECT_EQ(w->txtInterpretation->Text(), u"Typed reading."_s);
    // The text loaded, the request status and the Draft button are as before the attempt. The
    // typed reading thus still counts as unsaved, and the user can try again.
    EXPECT_TRUE(w->LoadedResultText.isEmpty());
    EXPECT_EQ(w->PropRequestStatus(), u"X"_s);
    EXPECT_TRUE(w->cmdSave->isEnabled());
    // Nothing was stored for the request, so the window's state and the database agree.
    EXPECT_FALSE(ResultEntry::readStored(db(), u"XR"_s, u"XR100"_s));
}

// The radiologist's round: a pending request opened from the worklist, a draft,
// the window closed and opened again, an edit verified, and the versions read.
TEST_P(frmResultEntryTest, PlayedRadiologist)
{
    // With this on, opening a request from the worklist writes the user's code into
    // isResultOngoing, and closing clears it. Both are checked below.
    gResultOngoingStatus = true;
    frmStatusPatientList worklist;
    worklist.load();
    worklist.chkAllExams->setValue(1);
    // Searches anew on each call, because the request's status has changed by the second time. It
    // starts at row 1, below the heading, compares the request number in column 16, and returns
    // false when XR100 is not listed.
    const auto select = [&worklist] {
        worklist.Search();
        for (int r = 1; r < worklist.grdRequest->Rows(); ++r) {
            if (worklist.grdRequest->TextMatrix(r, 16) == u"XR100"_s) {
                worklist.grdRequest->setRow(r);
                worklist.cmdSelectPatient_Click();
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(select());
    // The worklist opened the window, so the test does not own it and it may be destroyed on
    // closing. QPointer becomes null in that case, which is why the check after the close accepts
    // either a null pointer or an unloaded window.
    QPointer<frmResultEntry> w;
    // The worklist hands back no pointer to what it opened, so the window is searched among the
    // visible top-level widgets.
    for (auto *top : QApplication::topLevelWidgets()) {
        if (auto *entry = qobject_cast<frmResultEntry *>(top); entry && entry->isVisible()) {
            w = entry;
        }
    }
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->PropRequestStatus(), u"X"_s);
    EXPECT_EQ(db().scalar(u"SELECT isResultOngoing FROM radiology.tbXRRequest"_s).toText(),
              u"E1"_s);

    // Types the reading and saves a draft.
    w->txtInterpretation->setText(u"Heart normal size. Lungs clear."_s);
    // SaveResult is called directly and not through the Draft button, so the choice between draft
    // and verified, and the new status Y afterwards, are set here by hand.
    w->SaveAsVerified = false;
    ASSERT_TRUE(w->SaveResult());
    w->setPropRequestStatus(u"Y"_s);
    // No prompt is expected, since the text was just saved and closing has nothing to ask about.
    w->cmdClose->click();
    ASSERT_TRUE(w.isNull() || !w->isLoaded());
    EXPECT_EQ(
        db().scalar(u"SELECT COALESCE(isResultOngoing, '') FROM radiology.tbXRRequest"_s).toText(),
        QString());

    // Opens it again: the draft is there; edits and verifies it.
    ASSERT_TRUE(select());
    QPointer<frmResultEntry> again;
    for (auto *top : QApplication::topLevelWidgets()) {
        // The first window may still exist after closing, so only a visible one counts as the
        // window now open.
        if (auto *entry = qobject_cast<frmResultEntry *>(top); entry && entry->isVisible()) {
            again = entry;
        }
    }
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(again->PropRequestStatus(), u"Y"_s);
    EXPECT_EQ(again->txtInterpretation->Text(), u"Heart normal size. Lungs clear."_s);
    again->txtInterpretation->setText(u"Heart normal size. Lungs clear. No effusion."_s);
    // A verified save needs the verifier's code besides the flag, as both are set before the call.
    again->SaveAsVerified = true;
    again->VerifierID = u"E1"_s;
    ASSERT_TRUE(again->SaveRetrieve());
    // SaveRetrieve also brings the window up to date: it now shows one edit, Draft is off, and
    // printing the verified result is possible.
    EXPECT_EQ(again->LoadedEditCount, 1);
    EXPECT_FALSE(again->cmdSave->isEnabled());
    EXPECT_TRUE(again->cmdDirectPrintVerify->isEnabled());
    again->cmdClose->click();

    // The versions: the draft kept when it was verified.
    const auto versions = db().select(u"SELECT Version, InterpretationText FROM"
                                      u" radiology.tbXrResultHistory ORDER BY Version"_s);
    // Exactly one version is expected. The first draft had nothing to replace and added none;
    // verifying the changed text kept the draft's wording as the only entry.
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0][u"InterpretationText"_s].toText(), u"Heart normal size. Lungs clear."_s);
    const auto stored = db().first(u"SELECT Status, EditCount, InterpretationText FROM"
                                   u" radiology.tbXRResult"_s);
    EXPECT_EQ((*stored)[u"Status"_s].toText(), u"V"_s);
    EXPECT_EQ((*stored)[u"EditCount"_s].toInt(), 1);
}

// Closing: the trail, the viewer closed through its web address only, the
// ongoing marker released even when an earlier step fails, the placement kept.
TEST_P(frmResultEntryTest, ClosingSequence)
{
    gResultOngoingStatus = true;
    gPacs = true;
    gPACSProvider = u"URL"_s;
    gAutoClosePACS = u"1"_s;
    db().execute(u"INSERT INTO radiology.tbPACSUrlParts (Mode, Seq, urlstring, FieldName) VALUES"
                 u" ('OEM_UNLOAD', 1, 'https://pacs.example/close?acc=', 'accession'),"
                 u" ('OEM_UNLOAD', 2, '&mode=', 'mode')"_s);
    // Writes the marker straight into the table, so every block starts with one to release,
    // however its window was opened.
    const auto marked
        = [this] { db().execute(u"UPDATE radiology.tbXRRequest SET isResultOngoing = 'E1'"_s); };
    const auto marker = [this] {
        return db()
            .scalar(u"SELECT COALESCE(isResultOngoing, '') FROM radiology.tbXRRequest"_s)
            .toText();
    };
    UrlCatcher browser;
    // A reading typed and not saved is thrown away only after the question.
    PromptScript prompts;
    {
        // Unchanged text: no viewer; the marker goes.
        marked();
        auto w = open(u"X"_s);
        // For a pending request LoadedResultText is empty while the box shows the examination.
        // Setting the two equal gives the unchanged case, in which the viewer is left alone.
        w->LoadedResultText = w->txtInterpretation->Text();
        w->cmdClose_Click();
        EXPECT_TRUE(browser.opened.isEmpty());
        EXPECT_EQ(marker(), QString());
    }
    {
        // Changed text: the close address of the returned parts.
        marked();
        auto w = open(u"X"_s);
        w->txtInterpretation->setText(u"Typed but not saved."_s);
        prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        w->cmdClose_Click();
        ASSERT_EQ(browser.opened.size(), 1);
        EXPECT_EQ(browser.opened[0].toString(),
                  u"https://pacs.example/close?acc=XR100&mode=OEM_UNLOAD"_s);
        EXPECT_EQ(marker(), QString());
    }
    {
        // An address that is not a web address is never opened.
        db().execute(u"UPDATE radiology.tbPACSUrlParts SET urlstring = 'file:///etc/passwd#'"
                     u" WHERE Seq = 1"_s);
        marked();
        auto w = open(u"X"_s);
        w->txtInterpretation->setText(u"Typed but not saved."_s);
        prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        w->cmdClose_Click();
        // The 1 is the address opened in the block before. The catcher also takes file addresses,
        // so opening this one would have made it 2.
        EXPECT_EQ(browser.opened.size(), 1);
    }
    {
        // The address request fails: the window still closes and the marker goes.
        std::vector<db::Param> params;
        for (int i = 0; i < 10; ++i) {
            params.push_back(db::textParam(u"@V"_s + QString::number(i)));
        }
        // Makes the request for the address throw. The step sits in the middle of closing, so the
        // checks below show that unloading and releasing the marker do not depend on its success.
        testsupport::TestProcedure failing(u"radiology..spRadio_GenerateURL"_s,
                                           params,
                                           [](db::Connection &, const db::Args &) -> db::Rows {
                                               throw db::Error(50000, u"url"_s, u"down"_s);
                                           });
        marked();
        auto w = open(u"X"_s);
        w->txtInterpretation->setText(u"Typed but not saved."_s);
        prompts.expect(u"Discard the changes?"_s, forms::vbYes);
        w->cmdClose_Click();
        EXPECT_FALSE(w->isLoaded());
        EXPECT_EQ(marker(), QString());
    }
    EXPECT_EQ(prompts.pending(), 0);
}

// The formatting bar by site and section: at BAXU only P4 keeps Font, Image,
// Color and Bullets; NU gets Font back at every site.
TEST_P(frmResultEntryTest, FormattingBarBySiteAndSection)
{
    // The four flags are the expected states of buttons 1, 7, 8 and 15 of the bar.
    struct Case
    {
        QString site, section;
        bool font, image, color, bullets;
    };
    const Case cases[] = {
        {u"BAXU"_s, u"XR"_s, false, false, false, false},
        {u"BAXU"_s, u"P4"_s, true, true, true, true},
        {u"BAXU"_s, u"NU"_s, true, false, false, false},
        {u"TEST"_s, u"XR"_s, true, true, true, true},
        {u"TEST"_s, u"NU"_s, true, true, true, true},
    };
    // A nuclear section and a PET section (P4) on the nuclear tables, a request each.
    testsupport::Fixture(db())
        .standardSection(u"NUCLEAR"_s)
        .section({u"P4"_s,
                  8,
                  u"NUCLEAR"_s,
                  u"PET"_s,
                  u"P"_s,
                  u"1"_s,
                  {},
                  u"tbNUCRequest"_s,
                  u"tbNUCResult"_s,
                  u"tbNUCResultHistory"_s,
                  1,
                  u"PET"_s});
    // Both sections share tbNUCRequest, and the requests NU1 and P41 are told apart by their
    // RevenueID.
    for (const auto &section : {u"NU"_s, u"P4"_s}) {
        pendingRequest(u"tbNUCRequest"_s, section);
    }
    for (const auto &k : cases) {
        SCOPED_TRACE(QString(k.site + u' ' + k.section).toStdString());
        gSiteCode = k.site;
        const auto w = open(
            u"X"_s, k.section == u"XR"_s ? u"XR100"_s : QString(k.section + u"1"_s), k.section);
        ASSERT_EQ(w->loadOutcome(), frmResultEntry::LoadOutcome::Loaded);
        // Takes button numbers that count from 1 and turns them into positions in the toolbar, so
        // button 7 is position 6.
        const auto enabled
            = [&](int button) { return w->tbrFormatting->actions().at(button - 1)->isEnabled(); };
        EXPECT_EQ(enabled(1), k.font);
        EXPECT_EQ(enabled(7), k.image);
        EXPECT_EQ(enabled(8), k.color);
        EXPECT_EQ(enabled(15), k.bullets);
        // Buttons 3 and 13 are not affected by the site or the section, so they must be enabled in
        // all the cases.
        EXPECT_TRUE(enabled(3) && enabled(13));
    }
}

// The bar's clicks reach the text; the notices of the information strip.
TEST_P(frmResultEntryTest, BarClicksAndNotices)
{
    const auto w = open(u"X"_s);
    w->txtInterpretation->setText(u"Lungs clear."_s);
    w->txtInterpretation->setSelStart(0);
    // Selects the first five characters, "Lungs", so the buttons have a selection to work on.
    w->txtInterpretation->setSelLength(5);
    // The buttons are found by their object names, so renaming an action in the window breaks this
    // test although the bar would look the same.
    w->tbrFormatting->findChild<QAction *>(u"Bold"_s)->trigger();
    EXPECT_EQ(w->txtInterpretation->SelBold(), true);
    EXPECT_TRUE(w->tbrFormatting->findChild<QAction *>(u"Bold"_s)->isChecked());
    w->tbrFormatting->findChild<QAction *>(u"AlignCenter"_s)->trigger();
    EXPECT_EQ(w->txtInterpretation->SelAlignment(), richtext::RichTextBox::rtfCenter);

    PromptScript prompts;
    // The prompts are expected in the order of the two double-clicks, so index 1 below is the
    // notice of lblPageNum.
    prompts.expect(u"Please contact IT Department for template, page, formattin settings."_s);
    prompts.expect(u"Please contact IT Department for result template settings."_s);
    w->Label38_DblClick();
    w->lblPageNum_DblClick();
    EXPECT_EQ(prompts.shown().at(1).title, kTitle);
    EXPECT_EQ(prompts.shown().at(1).icon(), forms::vbInformation);
    // The notices only inform: both labels keep their texts after the double-click.
    EXPECT_EQ(w->Label38->text(), u"Page"_s);
    EXPECT_EQ(w->lblPageNum->text(), u"1"_s);
}

// The counter follows the caret through the window's text; the ruler's marker
// follows the mouse over it.
TEST_P(frmResultEntryTest, PageCounterAndRulerFollowTheText)
{
    const auto w = open(u"X"_s);
    QStringList lines;
    for (int i = 0; i < 40; ++i) {
        lines.append(u"Line "_s + QString::number(i));
    }
    w->txtInterpretation->setText(lines.join(u'\n'));
    w->txtInterpretation->setSelStart(
        int(w->txtInterpretation->document()->findBlockByNumber(36).position()));
    EXPECT_EQ(w->lblLineBreaks->text(), u"36"_s);
    EXPECT_EQ(w->lblPageNum->text(), u"2"_s);
    w->txtInterpretation_MouseMove(900);
    // The position of the mouse is passed on unchanged and gives exactly one marker.
    EXPECT_EQ(w->asRuler11->markers(), QList<float>{900});
    EXPECT_EQ(w->asRuler11->RulerMode(), 1);
}

// A verified result has no File menu, and its shortcuts open no dialog.
TEST_P(frmResultEntryTest, NoFileCommandsOnAVerifiedResult)
{
    storedResult(u"Verified reading."_s, true);
    const auto w = open(u"V"_s);
    EXPECT_FALSE(w->mnuFile->menuAction()->isVisible());
    forms::test::DialogScript dialogs; // any dialog would fail the test
    // The handlers are called directly, the way a shortcut could still reach them while the menu
    // is hidden. They have to refuse by themselves and not rely on the menu.
    w->mnuSaveas_Click();
    w->open_Click();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The pickers are there for a caller: the symbol chosen, and the result format
// chosen without touching the section.
TEST_P(frmResultEntryTest, SymbolAndResultFormatPickers)
{
    // Each row plays one way of leaving the window and gives the symbol a caller then reads.
    // Select takes the symbol last pointed at, a double-click takes its own without pointing
    // first, and Close gives an empty text even after pointing.
    struct Pick
    {
        const char *name;
        std::function<void(frmSymbols &)> play;
        QString symbol;
    };
    const Pick picks[] = {
        {"one half, then Select",
         [](frmSymbols &f) {
             f.Label1_MouseMove(2);
             f.cmdSelect_Click();
         },
         u"\u00BD"_s},
        {"pound sign without its blanks",
         [](frmSymbols &f) {
             f.Label1_MouseMove(11);
             f.cmdSelect_Click();
         },
         u"\u00A3"_s},
        {"double-click", [](frmSymbols &f) { f.Label1_DblClick(16); }, u"\u00AE"_s},
        {"Close",
         [](frmSymbols &f) {
             f.Label1_MouseMove(3);
             f.Command1_Click();
         },
         QString()},
        {"Select without pointing", [](frmSymbols &f) { f.cmdSelect_Click(); }, QString()},
    };
    for (const auto &p : picks) {
        SCOPED_TRACE(p.name);
        forms::test::ModalScript modals;
        modals.on<frmSymbols>(p.play);
        const auto window = forms::showWindowModal(u"frmSymbols"_s);
        // The caller reads the choice by name after the window has closed, so an empty text is how
        // it learns that nothing was chosen.
        EXPECT_EQ(forms::result(*window, u"Symbol"_s).toString(), p.symbol);
    }

    // An empty list leaves the grid unbound.
    {
        auto empty = forms::createWindow(u"frmResultFormat"_s);
        // An untouched grid supplies the default numbers of rows and columns, so the check does
        // not have to know them.
        const forms::FlexGrid fresh;
        empty->load();
        const auto *grid = empty->findChild<forms::FlexGrid *>(u"grdResultFormat"_s);
        EXPECT_EQ(grid->Rows(), fresh.Rows());
        EXPECT_EQ(grid->Cols(), fresh.Cols());
        empty->unload();
    }
    // The rows are inserted with F2 before F1, while the checks below want F1 in row 1. The list
    // must therefore come sorted and not in the order of insertion.
    db().execute(u"INSERT INTO radiology.tbRadioFormFormats (FormType, FormDescription) VALUES"
                 u" ('F2', 'Narrative'), ('F1', 'Bulleted')"_s);
    const QString gtypeBefore = gGtype;
    auto window = forms::createWindow(u"frmResultFormat"_s);
    window->load();
    auto *grid = window->findChild<forms::FlexGrid *>(u"grdResultFormat"_s);
    EXPECT_EQ(grid->TextMatrix(1, 2), u"Bulleted"_s);
    EXPECT_EQ(grid->TextMatrix(2, 2), u"Narrative"_s);
    grid->setRow(2);
    // createWindow returns the general window type, so the cast is needed to reach the handler of
    // this particular form.
    static_cast<frmResultFormat *>(window.get())->grdResultFormat_DblClick();
    EXPECT_EQ(forms::result(*window, u"SelectedResultFormat"_s).toString(), u"F2"_s);
    // Picking a format must leave the global gGtype as it was; the choice travels only through the
    // window's result.
    EXPECT_EQ(gGtype, gtypeBefore);
    // The window is still loaded after the pick, so its result can be read, and unloading it is a
    // separate step.
    EXPECT_TRUE(window->isLoaded());
}

// TEST_P only describes the tests. Without this instantiation GoogleTest would have no parameters
// for them and none of them would run.
RIS_INSTANTIATE_DB_TEST(frmResultEntryTest);

} // namespace

#include "frmResultEntryTest.moc"
