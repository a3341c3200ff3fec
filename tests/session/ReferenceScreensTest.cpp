// The reference screens (the SOP search and details with their printout, the
// shortcut keys), the small windows nothing opens, the mouse-wheel unhook, and
// the colours of the previous-patient picker and the worklist.
#include "PrintedReport.h"
#include "data/frmListPrevPatients.h"
#include "data/modMouseWheelHook.h"
#include "platform/forms/ColorScheme.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "session/frmHelp.h"
#include "session/frmSOP.h"
#include "session/frmSOPDetails.h"
#include "session/frmSmallWindows.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"
#include "worklist/WorklistSettings.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
namespace cs = forms::colorscheme;

namespace {

// Loads the SOP windows, the help window and several small forms directly, drives their controls
// and checks what they show, print or close. Tests that need rows share this database fixture: its
// setup points the application's database at the test one and sets the section and letterhead
// globals before a window loads. Later tests are plain ones without a database and set up what
// they need themselves. State passes between tests and windows through program-wide globals and
// saved colour settings, so both must be in place before a window loads or a scheme is applied.
class frmSOPTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        gSectionRevenueID = u"XR"_s;
        gCompanyName = u"Demo General Hospital"_s;
        gCompanyAddress = u"1 Test Street"_s;
        // Two rows belong to section XR and one to CT, so a list that ignored the section would
        // show a third title. The doubled quote stores a single apostrophe, which the search and
        // the printout then have to carry unchanged.
        db().execute(u"INSERT INTO radiology.tbRadSOP (SOPCode, Department, SOPTitle, QPNumber,"
                     u" SOPDescription) VALUES"
                     u" ('SOP-01', 'XR', 'Chest PA view', 'QP-7', 'Stand the patient upright.'),"
                     u" ('SOP-02', 'XR', 'Patient''s consent', 'QP-8', 'Ask before imaging.'),"
                     u" ('SOP-09', 'CT', 'Contrast', 'QP-9', 'Another section.')"_s);
    }
    void TearDown() override
    {
        // The global pointer is cleared before the base teardown, so it no longer refers to the
        // fixture's database once that goes.
        setAppDb(nullptr);
        DbTest::TearDown();
    }
    QString pdf() const { return m_printed.pdf(); }
    QString pdfText() const { return m_printed.text(); }
    // Collects column 1 from row 1 down; row 0 is skipped as the heading row. A grid left with one
    // blank row therefore gives a list holding one empty string, not an empty list.
    static QStringList titles(const forms::FlexGrid &g)
    {
        QStringList t;
        for (int r = 1; r < g.Rows(); ++r) {
            t << g.TextMatrix(r, 1);
        }
        return t;
    }

    sessiontest::PrintedReport m_printed;
    forms::test::TemporarySettings m_settings;
};

} // namespace

TEST_P(frmSOPTest, ListNarrowsWhileTypingAndAnApostropheIsOnlyText)
{
    frmSOP w;
    w.load();
    EXPECT_EQ(titles(*w.grid1), (QStringList{u"Chest PA view"_s, u"Patient's consent"_s}));
    EXPECT_EQ(w.grid1->Row(), 2); // the last row loaded is current
    EXPECT_EQ(w.grid1->TextMatrix(2, 3), u"QP-8"_s);
    // Column 4 is present but has no width, so the user doesn't see it.
    EXPECT_EQ(w.grid1->ColWidth(4), 0);
    w.txtSearch->setText(u"chest"_s);
    EXPECT_EQ(titles(*w.grid1), QStringList{u"Chest PA view"_s});
    w.txtSearch->setText(u"patient's"_s);
    EXPECT_EQ(titles(*w.grid1), QStringList{u"Patient's consent"_s});
    w.txtSearch->setText(u"nothing like it"_s);
    // With no match the grid keeps one blank row under the heading, hence one empty title.
    EXPECT_EQ(titles(*w.grid1), QStringList{QString()});
}

// Back keeps the list open for another choice; Close closes both windows.
TEST_P(frmSOPTest, DetailsGoBackToTheListOrCloseBoth)
{
    frmSOP w;
    w.load();
    w.grid1->setRow(1);
    QStringList seen;
    ModalScript modals;
    // Two answers are queued for the same window type and used in order: the first opening, from
    // Select, is answered with Back, the second, from the double-click, with Close. Swapping them
    // would close the list before the second opening.
    modals.on<frmSOPDetails>([&seen](frmSOPDetails &d) {
        seen << d.txtSOPCode->text() << d.txtSOPNo->text() << d.txtTitle->text()
             << d.txtDescription->toPlainText();
        d.cmdBack->click();
    });
    modals.on<frmSOPDetails>([](frmSOPDetails &d) { d.cmdClose->click(); });
    w.cmdSelect->click();
    EXPECT_EQ(
        seen,
        (QStringList{u"SOP-01"_s, u"QP-7"_s, u"Chest PA view"_s, u"Stand the patient upright."_s}));
    EXPECT_TRUE(w.isLoaded());
    w.grid1_DblClick();
    EXPECT_FALSE(w.isLoaded());
}

TEST_P(frmSOPTest, PrintAndClosePrintsTheSopAndClosesBothWindows)
{
    frmSOP w;
    w.load();
    // Row 2 is SOP-02, the title with the apostrophe; the description of SOP-01 must then be
    // absent from the printout.
    w.grid1->setRow(2);
    ModalScript modals;
    modals.on<frmSOPDetails>([](frmSOPDetails &d) { d.cmdPrint->click(); });
    w.cmdSelect->click();
    EXPECT_FALSE(w.isLoaded());
    const QString text = pdfText();
    for (const QString &e : {u"Demo General Hospital"_s,
                             u"STANDARD OPERATING PROCEDURE"_s,
                             u"SOP Code: SOP-02"_s,
                             u"Patient's consent"_s,
                             u"Ask before imaging."_s}) {
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(u"Stand the patient upright."_s));
}

TEST_P(frmSOPTest, ReferenceWindowsTakeTheSchemeWithTheSamplesAsDefaults)
{
    // The switch and the band colour are set before either window loads, because the colours are
    // checked straight after loading.
    gColorScheme = true;
    cs::saveNumber(cs::kBandColor, 255);
    frmSOPDetails details;
    details.load();
    // Saved colours hold red in the lowest byte, then green, then blue: 255 is 0x0000FF, which
    // gives red 255, green 0, blue 0.
    EXPECT_EQ(details.Shape2->palette().color(QPalette::Window), QColor(255, 0, 0));
    // No back colour was saved, so the window falls back to the system button colour.
    EXPECT_EQ(details.palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    frmHelp help;
    help.load();
    EXPECT_EQ(help.Shape2->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(help.Label6->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

RIS_INSTANTIATE_DB_TEST(frmSOPTest);

TEST(frmHelpTest, OpensOnTheChosenTabAndEscapeClosesIt)
{
    frmHelp w;
    w.setTab(1);
    w.showModeless();
    EXPECT_EQ(w.SSTab1->tabText(w.SSTab1->currentIndex()), u"Result Entry/Retrieval"_s);
    QStringList keys;
    for (const QLabel *l : w.Frame2->findChildren<QLabel *>()) {
        keys << l->text();
    }
    EXPECT_TRUE(keys.contains(u"Show the list of Patients"_s));
    EXPECT_TRUE(keys.contains(u"Ctrl + V"_s));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent to the tab control, not the window, so Escape has to work while a child has
    // the focus.
    QApplication::sendEvent(w.SSTab1, &esc);
    EXPECT_FALSE(w.isLoaded());
}

TEST(SmallWindowsTest, EmailBoxesRefuseCommaAndSemicolon)
{
    frmEMAIL w;
    w.load();
    PromptScript prompts;
    // One prompt is queued for each refused key; the letter a must raise none.
    prompts.expect(u"Comma (,) and semecolon (;) are not allowed in email addresses."_s);
    prompts.expect(u"Comma (,) and semecolon (;) are not allowed in email addresses."_s);
    for (const int key : {int(','), int(';'), int('a')}) {
        // The handler takes the key by reference and sets it to 0 to swallow it, so each round
        // passes a copy that can change.
        int typed = key;
        w.txtEmailAdd_KeyPress(2, typed);
        EXPECT_EQ(typed, key == 'a' ? key : 0);
    }
}

TEST(SmallWindowsTest, SelfClosingWindowAndSplash)
{
    frmShow show;
    show.showModeless();
    EXPECT_TRUE(show.Timer1->isActive());
    EXPECT_EQ(show.Timer1->interval(), 1000);
    // The handler is called directly, which spares the test the one-second wait.
    show.Timer1_Timer();
    EXPECT_FALSE(show.isLoaded());
    EXPECT_FALSE(show.Timer1->isActive());

    gCompanyName = u"Demo General Hospital"_s;
    frmSplash splash;
    splash.load();
    EXPECT_EQ(splash.lblHospName->text(), u"Demo General Hospital"_s);
    // The name is global and would otherwise stay set for later tests.
    gCompanyName.clear();
}

TEST(MouseWheelHookTest, UnhookPutsBackOnlyWhatWasSaved)
{
    QWidget plain;
    modMouseWheelHook::UnhookMouseWheel(&plain);
    // A widget that was never hooked must not gain a property from the unhook.
    EXPECT_TRUE(plain.dynamicPropertyNames().isEmpty());
    QWidget hooked;
    hooked.setProperty("PrevWndProc", 1234);
    modMouseWheelHook::UnhookMouseWheel(&hooked);
    EXPECT_FALSE(hooked.property("PrevWndProc").isValid());
    // A null widget must be accepted; getting past this call is the whole check.
    modMouseWheelHook::UnhookMouseWheel(nullptr);
}

// The worklist's colours fall back to the colour-scheme window's samples: back
// colours to the band sample, text colours to the back sample.
TEST(LeftoverColoursTest, WorklistFallsBackToTheColourSchemeSamples)
{
    forms::test::TemporarySettings settings;
    QWidget window;
    auto *label = new QLabel(u"Exams:"_s, &window);
    worklist::settings::applyColorScheme(window);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::Button));
    // 65280 is 0x00FF00, so only the green byte is set. The saved value now replaces the grey
    // fallback, once the scheme is applied again.
    cs::saveNumber(cs::kBackColor, 65280);
    worklist::settings::applyColorScheme(window);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST(LeftoverColoursTest, PreviousPatientPickerPaintsItsBandAndLabel)
{
    forms::test::TemporarySettings settings;
    cs::saveNumber(cs::kBackColor, 16776960); // cyan
    cs::saveNumber(cs::kBandColor, 255);
    cs::saveNumber(cs::kOtherColor, 16777215);
    // The switch is a function held by the colour scheme; this one turns colouring on whatever the
    // program's own flag says, and the empty one at the end removes it for later tests.
    cs::setSwitch([] { return true; });
    frmListPrevPatients w;
    cs::apply(w); // what the kit runs on the window's load
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(w.Shape1->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w.lblSearch->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    cs::setSwitch({});
}
