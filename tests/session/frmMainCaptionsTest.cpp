// The main window's captions and start-up panels by section, site and feature;
// the holiday check and its label; the site picture; the announcement; the
// layout when the window is resized.
#include "MainWindowFixture.h"
#include "platform/components/Credentials.h"
#include "platform/devices/Assistant.h"
#include "platform/forms/Views.h"
#include "state/CommandStates.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;

namespace {

// Starts the main window as a chosen employee on the test database and checks what it shows:
// section and site captions, feature panels, button pictures, holiday label, site picture and
// layout. A test usually arranges its rows first, calls startAs, then reads the widgets through
// main(), the program's globals and CommandStates. Rows that start-up depends on, such as the site
// name or a holiday, must be in place before startAs. Tests that start the window several times
// call TearDown and SetUp themselves between the starts.
class frmMainCaptionsTest : public mainwindowtest::MainWindowTest
{
public:
    // The update has no condition, so it renames the client in whatever rows the table holds. Call
    // it before startAs when the differences made at start-up are what is being tested.
    void setSite(const QString &site)
    {
        db().execute(u"UPDATE patient_data.tbHospitalInfo SET ClientName = ?"_s, {site});
    }
    // The two flags are stored as the texts "1" and "0". A fixed holiday counts on its day in
    // later years too, a moving one only on its exact date, and one not in use not at all.
    void addHoliday(const QString &name, const QDate &date, bool fixed, bool inUse = true)
    {
        db().execute(u"INSERT INTO build_file.tbcoHolidays (HolidayName, HolidayDate, isFixed,"
                     u" Status) VALUES (?, ?, ?, ?)"_s,
                     {name, date, fixed ? u"1"_s : u"0"_s, inUse ? u"1"_s : u"0"_s});
    }

protected:
    // The pinned date keeps the holiday tests independent of the day they are run. It must not be
    // 29 February: addYears(-3) would then give 28 February, and the fixed holiday would no longer
    // fall on the same day.
    static QDate today() { return testsupport::kPinnedNow.date(); }
};

// After Log-off the next employee's section shows: its set-up, the caption and
// the status bar, not the section of the employee who left.
TEST_P(frmMainCaptionsTest, SectionShownFollowsTheEmployeeAfterLogOff)
{
    // An ultrasound sonographer of a department of its own, whose section is
    // not handled together with others.
    db().execute(u"UPDATE radiology.tbRadiologyRevenues SET DeptNum = 'IMG3'"
                 u" WHERE RevenueID = 'US'"_s);
    db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '0'"
                 u" WHERE Department = 'US'"_s);
    credentials::Employee e;
    e.code = u"3001"_s;
    e.lastName = u"Sono"_s;
    e.firstName = u"Sara"_s;
    e.initial = u"SS"_s;
    // Matches the department number given to the US revenue row above; this is what leads the
    // sign-in to the ultrasound section.
    e.originalDepartment = u"IMG3"_s;
    credentials::saveEmployee(db(), e, {QStringList{u"IMG"_s}, {}, {}});
    credentials::setPassword(db(), e.code, mainwindowtest::kDemoPassword);

    const QString version = u" v.6.2.234"_s;
    // The first employee starts with the X-ray section and unified sections on, so both values
    // have to change at the next sign-in for the checks below to pass.
    startAs(u"9001"_s);
    EXPECT_EQ(main().lblSection->text(), u"X-RAY SECTION"_s);
    EXPECT_TRUE(gUnifiedSections);
    {
        // The script must exist before the click, because the sign-in dialog is modal and the
        // click does not return until the dialog has been answered.
        forms::test::ModalScript modal;
        modal.on(u"LoginDialog"_s, mainwindowtest::signingIn(u"3001"_s));
        main().cmdLogOff->click();
    }
    // Stops the test if the sign-in did not go through, since the checks below would then describe
    // the employee who left.
    ASSERT_EQ(gEmployeeCode, u"3001"_s);
    EXPECT_EQ(gRevenueID, u"US"_s);
    EXPECT_FALSE(gUnifiedSections);
    EXPECT_EQ(main().lblSection->text(), u"ULTRASOUND SECTION"_s);
    // The section now stands in the title because unified sections are off for this employee; with
    // them on, the title leaves it out.
    EXPECT_EQ(main().caption(),
              u"Diagnostic Imaging - Demo General Hospital : ULTRASOUND SECTION"_s + version);
}

TEST_P(frmMainCaptionsTest, SectionCaptionAndSiteRevenueCodes)
{
    // One start serves all the cases: they overwrite the globals that SetSectionCaption reads and
    // call it again, without going back to the database.
    startAs(u"9001"_s);
    struct Case
    {
        const char *name;
        QString site, form, sectionName;
        bool unified;
        QString caption, revenueID;
    };
    const QString version = u" v.6.2.234"_s;
    const QString hospital = u"Diagnostic Imaging - Demo General Hospital"_s;
    // The title is the hospital, then " : " and the section, then the version. XRAY gives the
    // fixed text "X-RAY SECTION" whatever case the section name is in, while PETCT has no fixed
    // text and shows the section name as it stands. The revenue code changes only for certain
    // pairs of site and form: OBULTRA becomes O1 at DOVRAN but PG at TYV, and MRI becomes MS at
    // DOVRAN but stays XR at TYV.
    const Case cases[] = {
        {"a standard section",
         u"DEMO"_s,
         u"XRAY"_s,
         u"X-Ray"_s,
         false,
         hospital + u" : X-RAY SECTION"_s + version,
         u"XR"_s},
        {"unified sections leave the section out",
         u"DEMO"_s,
         u"XRAY"_s,
         u"X-Ray"_s,
         true,
         hospital + version,
         u"XR"_s},
        {"another form code keeps its name",
         u"DEMO"_s,
         u"PETCT"_s,
         u"PET-CT Suite"_s,
         false,
         hospital + u" : PET-CT Suite"_s + version,
         u"XR"_s},
        {"DOVRAN's OB ultrasound",
         u"DOVRAN"_s,
         u"OBULTRA"_s,
         u"OB"_s,
         false,
         hospital + u" : OB ULTRASOUND SECTION"_s + version,
         u"O1"_s},
        {"DOVRAN's MRI",
         u"DOVRAN"_s,
         u"MRI"_s,
         u"MRI"_s,
         false,
         hospital + u" : MRI SECTION"_s + version,
         u"MS"_s},
        {"TYV's OB ultrasound",
         u"TYV"_s,
         u"OBULTRA"_s,
         u"OB"_s,
         false,
         hospital + u" : OB ULTRASOUND SECTION"_s + version,
         u"PG"_s},
        {"TYV's MRI keeps its code",
         u"TYV"_s,
         u"MRI"_s,
         u"MRI"_s,
         false,
         hospital + u" : MRI SECTION"_s + version,
         u"XR"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        gSiteCode = c.site;
        gSectionForm = c.form;
        gSectionName = c.sectionName;
        gUnifiedSections = c.unified;
        // Both codes start from XR in each case, so a code set by the previous case cannot be
        // mistaken for a result of this one. Only gRevenueID may change; gSectionRevenueID must
        // still be XR afterwards.
        gRevenueID = u"XR"_s;
        gSectionRevenueID = u"XR"_s;
        // The button is shown and the menu entry enabled on purpose, so that the checks below
        // prove the call itself hides the one and disables the other.
        main().cmdPendingReq->show();
        main().mnuPendingRequest->setEnabled(true);
        main().SetSectionCaption();
        EXPECT_EQ(main().caption(), c.caption);
        EXPECT_EQ(gRevenueID, c.revenueID);
        EXPECT_EQ(gSectionRevenueID, u"XR"_s);
        EXPECT_TRUE(main().cmdPendingReq->isHidden());
        EXPECT_FALSE(main().mnuPendingRequest->Enabled());
    }
}

TEST_P(frmMainCaptionsTest, SiteCaptionsAndFeaturePanels)
{
    struct Case
    {
        const char *name;
        QString site;
        bool films, verifyRights;
        QStringList requestCaptions;
    };
    const QStringList ostra{
        u"IPD Request Entry(F4)"_s, u"HMO Px Trans (F5)"_s, u"CASH Px Trans (F6)"_s};
    const QStringList other{
        u"InPatient Request (F4)"_s, u"OutPatient Request (F5)"_s, u"Assessment (F6)"_s};
    const Case cases[] = {
        {"OSTRA keeps the design captions", u"OSTRA"_s, true, false, ostra},
        {"another site, films off, verify rights on", u"DEMO"_s, false, true, other},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so the loop tears that down before
        // setting up again. The last SetUp is matched by the framework's own TearDown after the
        // test.
        TearDown();
        SetUp();
        setSite(c.site);
        startAs(u"9001"_s);
        frmMain &w = main();
        // Set after the start, so that the case's values and not those of start-up are in force
        // when ApplySiteCaptions runs again.
        gFilmsEnabled = c.films;
        gVerifyRightsEnabled = c.verifyRights;
        w.ApplySiteCaptions();
        EXPECT_EQ(
            (QStringList{w.btnInRequest->text(), w.cmdCharge->text(), w.btnAssessment->text()}),
            c.requestCaptions);
        // The list mixes frames, labels and buttons; the casts give its elements one common
        // pointer type, which the loop needs.
        for (QWidget *films : {static_cast<QWidget *>(w.Frame3),
                               static_cast<QWidget *>(&w.Label1(1)),
                               static_cast<QWidget *>(&w.Label1(2)),
                               static_cast<QWidget *>(&w.Label1(8)),
                               static_cast<QWidget *>(w.btnAdjust),
                               static_cast<QWidget *>(w.btnWaste),
                               static_cast<QWidget *>(w.btnFilms)}) {
            SCOPED_TRACE(films->objectName().toStdString());
            // isHidden() tells whether the widget itself was hidden. isVisible() would also be
            // false just because the window around it is not on screen.
            EXPECT_EQ(!films->isHidden(), c.films);
        }
        EXPECT_EQ(!w.cmdVerifyRights->isHidden(), c.verifyRights);
        EXPECT_EQ(!w.Label1(12).isHidden(), c.verifyRights);
    }
}

// The maintenance panel's picture buttons each show a picture of what they
// open, each its own, greyed while the button is disabled.
TEST_P(frmMainCaptionsTest, MaintenancePictureButtonsShowWhatTheyOpen)
{
    startAs(u"9001"_s);
    frmMain &w = main();
    QList<QImage> shown;
    for (QPushButton *button : {w.btnFilms,
                                w.btnExam,
                                w.btnInterpretation,
                                w.btnDefault,
                                w.cmdVerifyRights,
                                w.btnRequestStatus,
                                w.btnRequestEntry,
                                w.btnDischargePatient,
                                w.btnAdjust,
                                w.btnWaste,
                                w.btnAssessmentStatus,
                                w.btnCancellation}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QIcon icon = button->icon();
        // Drawn at the size the button uses, so the pictures are compared as the user sees them.
        const QImage image = icon.pixmap(button->iconSize()).toImage();
        // A picture that failed to load gives a null image. Stopping here reports that directly,
        // before null images are taken for duplicates of one another.
        ASSERT_FALSE(image.isNull());
        // QImage compares contents, not identity, so two separately loaded copies of one picture
        // are caught as well.
        EXPECT_FALSE(shown.contains(image)) << "the same picture as another button's";
        shown << image;
        // Qt derives a greyed picture when the icon brings none of its own for the disabled state.
        // A picture that looks the same in both states would fail here.
        EXPECT_NE(icon.pixmap(button->iconSize(), QIcon::Disabled).toImage(), image);
    }
}

// The report browser's site differences wait for it as states of its controls.
TEST_P(frmMainCaptionsTest, ReportBrowserDifferencesBySite)
{
    setSite(u"SALTOR"_s);
    startAs(u"9001"_s);
    const QString browser = u"frmReportBrowser"_s;
    EXPECT_EQ(CommandStates::state(browser, u"cmdOutpatientCensus"_s).caption, u"Readers Fee"_s);
    // Heights are kept in twips, 1440 to the inch: 4260 twips are 284 pixels at 96 dots per inch.
    EXPECT_EQ(CommandStates::state(browser, u"mnuOtherReports"_s).heightTwips, 4260);
    // No value is recorded here, which is different from an empty caption: this site leaves the
    // control's own caption alone.
    EXPECT_FALSE(CommandStates::state(browser, u"cmdRadReport(17)"_s).caption);

    // The second site needs a fresh start. The last two checks of this test also show that nothing
    // recorded for the first site is still there.
    TearDown();
    SetUp();
    setSite(u"TYV"_s);
    startAs(u"9001"_s);
    const auto menu4 = CommandStates::state(browser, u"btnMenu1(4)"_s);
    EXPECT_EQ(menu4.visible, true);
    EXPECT_EQ(menu4.enabled, true);
    EXPECT_EQ(CommandStates::state(browser, u"lblLabel(13)"_s).caption, u"Cardiology Reports"_s);
    // Captions are compared letter for letter, so a change of wording in the program has to be
    // made here too.
    EXPECT_EQ(CommandStates::state(browser, u"cmdRadReport(17)"_s).caption,
              u"Accounts Recivable Report"_s);
    EXPECT_EQ(CommandStates::state(browser, u"cmdRadReport(19)"_s).caption,
              u"MONTHLY REFFERAL FEE REPORT"_s);
    EXPECT_EQ(CommandStates::state(browser, u"cmdRadReport(21)"_s).caption,
              u"REFFERAL FEE REPORT"_s);
    EXPECT_FALSE(CommandStates::state(browser, u"mnuOtherReports"_s).heightTwips);
    EXPECT_FALSE(CommandStates::state(browser, u"cmdOutpatientCensus"_s).caption);
}

TEST_P(frmMainCaptionsTest, HolidayCheck)
{
    struct Case
    {
        const char *name;
        // Receives the running test so that it can add rows through addHoliday, and is called
        // before startAs because the check is made during start-up.
        std::function<void(frmMainCaptionsTest &)> arrange;
        bool markUp;
        QString label; // empty: hidden
    };
    const Case cases[] = {
        {"no holiday", [](frmMainCaptionsTest &) {}, false, {}},
        {"a holiday dated today",
         [](frmMainCaptionsTest &t) { t.addHoliday(u"Founders Day"_s, today(), false); },
         true,
         u"Today is Founders Day."_s},
        {"a fixed holiday entered in another year",
         [](frmMainCaptionsTest &t) { t.addHoliday(u"New Year"_s, today().addYears(-3), true); },
         true,
         u"Today is New Year."_s},
        {"a moving holiday of another year is none",
         [](frmMainCaptionsTest &t) { t.addHoliday(u"Old Feast"_s, today().addYears(-1), false); },
         false,
         {}},
        {"a holiday not in use is none",
         [](frmMainCaptionsTest &t) { t.addHoliday(u"Retired"_s, today(), false, false); },
         false,
         {}},
        {"two holidays today leave the mark-up off",
         [](frmMainCaptionsTest &t) {
             // Two matching rows give neither mark-up nor label: the check acts on a single
             // holiday only and does not pick one of several.
             t.addHoliday(u"One"_s, today(), false);
             t.addHoliday(u"Two"_s, today(), false);
         },
         false,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set-up for each case; holidays left from an earlier one would otherwise add up,
        // and two on the same day already change the result.
        TearDown();
        SetUp();
        c.arrange(*this);
        startAs(u"9001"_s);
        EXPECT_EQ(gHolidayMarkUp, c.markUp);
        EXPECT_EQ(!main().lblHoliday->isHidden(), !c.label.isEmpty());
        // The notice timer has to run exactly when the label is shown, and stand still when it is
        // hidden.
        EXPECT_EQ(main().tmrHolidayNotice->isActive(), !c.label.isEmpty());
        if (!c.label.isEmpty()) {
            EXPECT_EQ(main().lblHoliday->text(), c.label);
        }
    }
}

// The noon check finding nothing leaves the mark-up and its label; the user
// switches them off on the label.
TEST_P(frmMainCaptionsTest, HolidayLabelStaysUntilTheUserSwitchesItOff)
{
    addHoliday(u"Founders Day"_s, today(), false);
    startAs(u"9001"_s);
    ASSERT_TRUE(gHolidayMarkUp);
    // With the row gone, the next check finds no holiday, which must not clear what the morning's
    // check has set.
    db().execute(u"DELETE FROM build_file.tbcoHolidays"_s);
    main().CheckHoliday();
    EXPECT_TRUE(gHolidayMarkUp);
    EXPECT_EQ(main().lblHoliday->text(), u"Today is Founders Day."_s);
    {
        // The block ends the first script before the second is created, so the answers No and Yes
        // cannot get mixed up.
        PromptScript prompts;
        prompts.expect(u"Do you want to disable Holiday Mark-up?"_s, forms::vbNo);
        main().lblHoliday_DblClick();
        EXPECT_EQ(prompts.shown().first().title, mainwindowtest::kTitle);
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbQuestion);
    }
    // Answering No leaves the mark-up on; only Yes below clears the flag, hides the label and
    // stops its timer together.
    EXPECT_TRUE(gHolidayMarkUp);
    PromptScript prompts;
    prompts.expect(u"Do you want to disable Holiday Mark-up?"_s, forms::vbYes);
    main().lblHoliday_DblClick();
    EXPECT_FALSE(gHolidayMarkUp);
    EXPECT_TRUE(main().lblHoliday->isHidden());
    EXPECT_FALSE(main().tmrHolidayNotice->isActive());
}

// The site picture is shown from the database; nothing is written beside the
// program.
TEST_P(frmMainCaptionsTest, SitePicture)
{
    QTemporaryDir folder;
    // Pointed at an empty temporary folder before the start, so that a file written beside the
    // program would show up in the last check.
    main().programFolder = folder.path();
    startAs(u"9001"_s);
    main().GetPhoto();
    EXPECT_TRUE(main().imgPhoto->isHidden()); // no picture stored

    // Wider than high, so that exchanged sides would be noticed in the size check.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the image is saved into it, or the bytes stay
    // empty.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    db().execute(u"INSERT INTO radiology.tbRadioBGImage (BGImage) VALUES (?)"_s, {bytes});
    main().GetPhoto();
    EXPECT_FALSE(main().imgPhoto->isHidden());
    EXPECT_EQ(main().imgPhoto->pixmap().size(), QSize(40, 20));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_P(frmMainCaptionsTest, AnnouncementOfPendingRequests)
{
    startAs(u"9001"_s);
    main().AnnouncePendingRequests();
    EXPECT_TRUE(main().Bonzi->Visible());
    EXPECT_EQ(main().Bonzi->LastSpoken(), u"Check your pending request list!"_s);
    EXPECT_TRUE(main().Bonzi->IdleOn());
    // Hidden again so that it does not stay on screen after the test.
    main().Bonzi->Hide();
}

// The bar's buttons stay right-aligned and the picture centred at any width.
TEST_P(frmMainCaptionsTest, ResizingKeepsTheLayout)
{
    startAs(u"9001"_s);
    frmMain &m = main();
    // The window is really shown, since a layout is not reliably applied to a window that has
    // never been on screen.
    m.show();
    for (const int width : {900, 1300}) {
        SCOPED_TRACE(width);
        m.resize(width, 720);
        // Delivers the pending resize and layout events; activate() then makes the layout settle
        // before positions are read.
        QApplication::processEvents();
        m.layout()->activate();
        const int right = m.cmdExit->geometry().right();
        // The exit button must end within 40 pixels of the bar's right edge: in a bar 900 wide,
        // beyond 860.
        EXPECT_GT(right, m.Frame1->width() - 40);
        EXPECT_EQ(m.cmdLogOff->y(), m.cmdExit->y());
        const int centre = m.Picture2->geometry().center().x();
        // Two pixels are allowed for rounding, so at a width of 1300 the centre may lie from 648
        // to 652.
        EXPECT_NEAR(centre, m.width() / 2, 2);
    }
    m.hide();
}

RIS_INSTANTIATE_DB_TEST(frmMainCaptionsTest);

} // namespace
