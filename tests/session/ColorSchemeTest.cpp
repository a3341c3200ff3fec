// The user's colour scheme: reading a stored colour, the rule every window
// follows when it loads, the colour-scheme window, and the main window's
// colours, kept in the settings store.
#include "platform/forms/ColorScheme.h"

#include "MainWindowFixture.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/forms/Units.h"
#include "platform/store/Settings.h"
#include "session/frmColorScheme.h"
#include "session/frmMain.h"
#include "session/frmStandBy.h"
#include "state/AdministratorOverride.h"
#include "state/RadioSetup.h"
#include "support/TestDatabase.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace cs = forms::colorscheme;
using forms::test::DialogScript;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Reads the palette instead of drawn pixels, so the window need not be shown. A child without a
// background of its own reports the one it takes from its parent.
QColor backOf(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}
QColor textOf(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// Takes texts, not numbers, so that a test can store something saveNumber could not write, such as
// "blue".
void store3(const QString &back, const QString &band, const QString &other)
{
    cs::saveNumber(cs::kBackColor, 0); // the file exists before the texts go in
    store::SaveSetting(cs::kApp, cs::kSection, cs::kBackColor, back);
    store::SaveSetting(cs::kApp, cs::kSection, cs::kBandColor, band);
    store::SaveSetting(cs::kApp, cs::kSection, cs::kOtherColor, other);
}

// A window with a title band and its heading, as the program's windows mark them.
class BandedWindow : public forms::Form
{
public:
    BandedWindow()
    {
        band = new QFrame(this);
        // The heading sits inside the band, while the plain label hangs directly on the window and
        // stays unmarked, to show what happens to a widget that is neither band nor band text.
        heading = new QLabel(u"Title"_s, band);
        plain = new QLabel(u"plain"_s, this);
        cs::markBand(band);
        cs::markBandText(heading);
    }
    // Plain pointers are enough: Qt deletes child widgets together with their parent.
    QFrame *band;
    QLabel *heading;
    QLabel *plain;
};

struct ReadCase
{
    const char *name;
    QString stored;
    qint64 expected;
};

} // namespace

TEST(ColorSchemeReading, StoredTextsReadAsTheirLeadingNumber)
{
    // Both halves go to the even neighbour, 12.5 to 12 and 13.5 to 14; adding a half and cutting
    // off would give 13 for the first. Reading stops at the first character that cannot belong to
    // the number, so "128abc" gives 128, and a text with no digits gives 0 instead of an error.
    const ReadCase cases[] = {
        {"a plain number", u"16711680"_s, 16711680},
        {"a system colour", u"-2147483633"_s, -2147483633LL},
        {"blanks around", u"  255 "_s, 255},
        {"a fraction rounds to even", u"12.5"_s, 12},
        {"a fraction rounds up", u"13.5"_s, 14},
        {"digits then text", u"128abc"_s, 128},
        {"text without digits", u"blue"_s, 0},
        {"a sign alone", u"-"_s, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cs::numberFromText(c.stored), c.expected);
    }
}

TEST(ColorSchemeReading, AbsentKeysGiveTheDefaults)
{
    forms::test::TemporarySettings settings;
    // The default background is a negative system colour number, not a mixed colour, so
    // storedColor further down must look it up in the application's palette.
    EXPECT_EQ(cs::storedNumber(cs::kBackColor), cs::kButtonFace);
    EXPECT_EQ(cs::storedColor(cs::kBandColor), QColor(128, 128, 128));
    EXPECT_EQ(cs::storedColor(cs::kOtherColor), QColor(0, 0, 0));
    EXPECT_EQ(cs::storedColor(cs::kBackColor), QApplication::palette().color(QPalette::Button));
    store3(u"blue"_s, u"255"_s, u"65280"_s);
    EXPECT_EQ(cs::storedColor(cs::kBackColor), QColor(0, 0, 0)); // text without digits: black
    // Red is the lowest byte of a stored number, green the next and blue the third: 255 is pure
    // red, and 65280, which is 255 * 256, is pure green.
    EXPECT_EQ(cs::storedColor(cs::kBandColor), QColor(255, 0, 0));
    EXPECT_EQ(cs::storedColor(cs::kOtherColor), QColor(0, 255, 0));
}

// Every window paints itself on load while the switch is on, and not otherwise.
TEST(ColorSchemeRule, EveryFormPaintsItsBackgroundBandsAndBandTextOnLoad)
{
    forms::test::TemporarySettings settings;
    // Teal is 128 * 256 + 128 * 65536 = 8421376, with nothing in the red byte.
    store3(u"8421376"_s, u"255"_s, u"16777215"_s); // teal, red, white
    bool on = false;
    // The switch is a function that is asked again at load time, so changing the local variable
    // later is enough to turn painting on.
    cs::setSwitch([&on] { return on; });

    BandedWindow off;
    // The unpainted colour depends on the platform's palette, so the window is compared with
    // itself before loading and not with a fixed value.
    const QColor before = backOf(&off);
    off.load();
    EXPECT_EQ(backOf(&off), before);

    on = true;
    BandedWindow painted;
    painted.load();
    EXPECT_EQ(backOf(&painted), QColor(0, 128, 128));
    EXPECT_EQ(backOf(painted.band), QColor(255, 0, 0));
    EXPECT_EQ(textOf(painted.heading), QColor(255, 255, 255));
    EXPECT_EQ(backOf(painted.plain), QColor(0, 128, 128)); // inherits the window's
    // The installed function refers to a local variable of this test, so it must be removed before
    // that variable goes out of scope.
    cs::setSwitch({});
}

namespace {

class frmColorSchemeTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Tests start with the scheme on; the one about the scheme being off clears this before it
        // creates its window.
        gColorScheme = true;
    }
    // A separate settings store for each test, which outlives the windows created in the body.
    forms::test::TemporarySettings m_settings;
};

} // namespace

TEST_P(frmColorSchemeTest, ShowsStoredColoursPreviewsPicksAndSavesOnApply)
{
    store3(u"12632256"_s, u"8388608"_s, u"65535"_s);
    {
        frmColorScheme w;
        w.load();
        // 12632256 is 192 in all three bytes, a light grey; 8388608 is 128 * 65536, a dark blue;
        // 65535 is full red plus full green, hence the yellow below.
        EXPECT_EQ(w.swatchNumber(w.lblBackColor), 12632256);
        EXPECT_EQ(w.swatchNumber(w.lblBandColor), 8388608);
        EXPECT_EQ(backOf(w.lblOther), QColor(255, 255, 0));
        // The answers are handed out in the order of the clicks: background, band, then band text.
        DialogScript dialogs;
        dialogs.expectColor(QColor(10, 20, 30));
        dialogs.expectColor(std::nullopt); // cancelled: nothing changes
        dialogs.expectColor(QColor(200, 0, 0));
        w.lblBackColor_Click();
        w.lblBandColor_Click();
        w.lblOther_Click();
        // A pick is shown on the window at once, before anything is saved; the band text colour
        // shows on Label1.
        EXPECT_EQ(backOf(&w), QColor(10, 20, 30));
        EXPECT_EQ(w.swatchNumber(w.lblBandColor), 8388608);
        EXPECT_EQ(textOf(w.Label1), QColor(200, 0, 0));
        w.cmdClose->click(); // picked colours are lost
    }
    // Closing wrote nothing, so the store still has the number from the start of the test.
    EXPECT_EQ(cs::storedNumber(cs::kBackColor), 12632256);

    // A second window begins again from the store, not from the picks dropped above.
    frmColorScheme w;
    w.load();
    DialogScript dialogs;
    dialogs.expectColor(QColor(10, 20, 30));
    w.lblBackColor_Click();
    w.cmdApply->click();
    EXPECT_FALSE(w.isLoaded());
    // 10 + 20 * 256 + 30 * 65536 = 1971210. Apply writes all three colours, so the two that were
    // not picked go back as they were loaded.
    EXPECT_EQ(store::GetSetting(cs::kApp, cs::kSection, cs::kBackColor), u"1971210"_s);
    EXPECT_EQ(store::GetSetting(cs::kApp, cs::kSection, cs::kBandColor), u"8388608"_s);
    EXPECT_EQ(store::GetSetting(cs::kApp, cs::kSection, cs::kOtherColor), u"65535"_s);
}

// With the switch off the swatches keep the defaults; a default background is
// saved as the system colour it is.
TEST_P(frmColorSchemeTest, SchemeOffKeepsTheDefaultsAndSavesThemAsTheyAre)
{
    // The store holds red for all three, so a swatch showing the default proves that stored
    // colours are ignored while the scheme is off.
    store3(u"255"_s, u"255"_s, u"255"_s);
    gColorScheme = false;
    frmColorScheme w;
    w.load();
    EXPECT_EQ(w.swatchNumber(w.lblBackColor), cs::kButtonFace);
    w.cmdApply->click();
    // Apply overwrites the stored 255s with the defaults. Grey 128, 128, 128 becomes 8421504,
    // while the background keeps its negative number instead of the colour it currently stands
    // for.
    EXPECT_EQ(store::GetSetting(cs::kApp, cs::kSection, cs::kBackColor), u"-2147483633"_s);
    EXPECT_EQ(store::GetSetting(cs::kApp, cs::kSection, cs::kBandColor), u"8421504"_s);
}

TEST_P(frmColorSchemeTest, CancelledAdministratorLoginSavesNothingAndStaysOpen)
{
    // With this on, Apply has to get an administrator's approval before it saves.
    gLoginID = true;
    gRightsLogin = makeRightsLogin();
    frmColorScheme w;
    w.load();
    PromptScript prompts;
    prompts.expect(u"Access denied!"_s);
    ModalScript modals;
    modals.on(u"LoginDialog"_s,
              [](forms::Form &f) { static_cast<components::LoginDialog &>(f).cmdCancel->click(); });
    w.cmdApply->click();
    EXPECT_TRUE(w.isLoaded());
    // Nothing was stored beforehand, so an empty result means that the refused Apply wrote no
    // background colour. Qt treats a null string and an empty one as equal here.
    EXPECT_EQ(store::GetSetting(cs::kApp, cs::kSection, cs::kBackColor), QString());
    gRightsLogin.reset();
}

RIS_INSTANTIATE_DB_TEST(frmColorSchemeTest);

namespace {

// Adds nothing to its base; a fixture name of its own lets these tests be instantiated separately.
class frmMainColorsTest : public mainwindowtest::MainWindowTest
{
};

} // namespace

// The main window takes the colours at start-up and again at its next
// activation after they were changed.
TEST_P(frmMainColorsTest, MainWindowTakesTheSchemeAndFollowsAChange)
{
    // The colours must be in the store before start-up, because that is when the main window first
    // reads them.
    store3(u"8421376"_s, u"255"_s, u"16777215"_s);
    startAs(u"1001"_s);
    frmMain &w = main();
    // If start-up leaves the scheme off, it is turned on and applied by hand, so the checks below
    // start from the same state either way.
    if (!gColorScheme) {
        gColorScheme = true;
        w.ApplyColorScheme();
    }
    EXPECT_EQ(backOf(&w), QColor(0, 128, 128));
    EXPECT_EQ(backOf(w.pctRequest), QColor(0, 128, 128));
    EXPECT_EQ(backOf(w.pctBuildFile), QColor(255, 0, 0));
    EXPECT_EQ(backOf(w.lblUser), QColor(255, 0, 0));
    EXPECT_EQ(textOf(w.lblDate), QColor(255, 255, 255));
    for (const int i : w.Label1.indexes()) { // the array has gaps
        EXPECT_EQ(textOf(&w.Label1(i)), QColor(255, 255, 255)) << i;
    }
    // Written straight to the store, behind the window's back: the main window can learn of the
    // new band colour only by reading it again when activated.
    cs::saveNumber(cs::kBandColor, 65280);
    w.Form_Activate();
    EXPECT_EQ(backOf(w.lblUser), QColor(0, 255, 0));
}

RIS_INSTANTIATE_DB_TEST(frmMainColorsTest);

// The stand-by window: dark grey without the scheme; with it, the user's
// background and its two labels as bands with the band text colour.
TEST(StandByColours, DarkGreyOrTheUsersScheme)
{
    forms::test::TemporarySettings settings;
    // Reads the global at the time of each load, so the two halves of the test can flip
    // gColorScheme without installing the switch again.
    cs::setSwitch([] { return gColorScheme; });
    gColorScheme = false;
    {
        frmStandBy w;
        w.load();
        EXPECT_EQ(backOf(&w), QColor(64, 64, 64));
        EXPECT_EQ(w.lblUser->text(), u"Current User Initials: "_s);
    }
    gColorScheme = true;
    // White background, green bands (32768 is 128 * 256) and red band text: three different
    // colours, so a mix-up between them would show.
    store3(u"16777215"_s, u"32768"_s, u"255"_s);
    frmStandBy w;
    w.load();
    EXPECT_EQ(backOf(&w), QColor(255, 255, 255));
    for (const QLabel *label : {w.Label1, w.lblUser}) {
        EXPECT_EQ(backOf(label), QColor(0, 128, 0));
        EXPECT_EQ(textOf(label), QColor(255, 0, 0));
    }
    // The flag and the switch outlive this test, so both are put back for whatever runs next in
    // the same process.
    gColorScheme = false;
    cs::setSwitch({});
}
