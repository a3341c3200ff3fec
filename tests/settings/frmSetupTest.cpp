// The Settings window played as the administrator: sections switched, every
// column shown and saved back, the tick and key rules, the refusals and
// failures that must keep what was typed, the workstation and per-user options,
// the feature editor and the main window's picture.
#include "settings/frmSetup.h"

#include "SetupTestRows.h"
#include "buildfiles/BuildFileWindows.h"
#include "platform/components/LoginDialog.h"
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DateControls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/WindowLauncher.h"
#include "platform/store/Settings.h"
#include "pricing/MarkUps.h"
#include "session/ProgramGlobals.h"
#include "settings/SetupData.h"
#include "state/AdministratorOverride.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/Globals.h"
#include "state/HospitalInfo.h"
#include "state/RadioSetup.h"
#include "support/Fixture.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/TextLengthRule.h"
#include "support/forms/DialogScript.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"
#include "support/forms/TemporarySettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using forms::test::DialogScript;
using forms::test::ModalScript;
using forms::test::PromptScript;

namespace {

// Must equal the window's message letter for letter; save() expects it after each successful save.
const QString kSaved = u"Record has been successfully saved. Press OK to continue."_s;
// The application name under which the per-user options are stored. It is also the base name of
// the .ini file that one test compares byte by byte.
const QString kApp = u"TORVIKRADIOLOGY"_s;

// Sends one key press per character straight to the widget, so its key rules see each one. Tests
// use setText instead when text has to get past those rules, as pasted text does.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

// Return carries "\r" as its text, so a handler that looks at the character and one that looks at
// the key both recognise it.
void pressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QCoreApplication::sendEvent(w, &press);
}

bool ticked(const forms::CheckBox *box)
{
    return box->Value() == forms::vbChecked;
}

// Sets the value instead of clicking; the tick rules still run. The tests of options that are
// stored on click call click() itself.
void tick(forms::CheckBox *box, bool on = true)
{
    box->setValue(on ? forms::vbChecked : forms::vbUnchecked);
}

// Plays the window against three sections: XR with a filled set-up row, US with a row of defaults,
// and CT with no row. Tests pick the section by which of these states they need.
class frmSetupTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The window takes no connection as an argument, so the test database has to be set as the
        // program's before a window is made.
        setAppDb(&db());
        testsupport::Fixture f(db());
        // The counter numbers the sections XR 1, CT 2 and US 3, the order in which their buttons
        // appear. All share the department RAD, which is also the employee's own.
        int gtype = 1;
        for (const QString &id : {u"XR"_s, u"CT"_s, u"US"_s}) {
            testsupport::SectionRow s;
            s.revenueId = id;
            s.gtype = gtype++;
            s.form = id + u"FORM"_s;
            s.sectionName = id + u" section"_s;
            s.suffix = id.left(1);
            s.deptNum = u"RAD"_s;
            s.requestTable = u"tb"_s + id + u"Request"_s;
            s.resultTable = u"tb"_s + id + u"Result"_s;
            s.historyTable = u"tb"_s + id + u"History"_s;
            f.section(s);
        }
        // Three settings fill the features grid in order of number: row 0 is the header, then 2,
        // 17 and 38. Tests select them by these row numbers.
        f.feature(2, u"0"_s).feature(17, u"Dear patient,"_s).feature(38, u"1"_s);
        db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                     u" OriginalDepartment) VALUES ('E001', 'Cruz', 'Lia', 'RAD')"_s);
        // Choices that differ from the defaults, so a control that merely kept its default would
        // be noticed. CT deliberately gets no row.
        settingstest::addSetupRow(db(),
                                  u"XR"_s,
                                  {{u"CashBasis"_s, u"1"_s},
                                   {u"Markup"_s, u"100"_s},
                                   {u"MarkUpOperator"_s, u"+"_s},
                                   {u"company"_s, u"1"_s},
                                   {u"Bonzi"_s, u"1"_s},
                                   {u"ResultEdit"_s, u"2"_s},
                                   {u"PACSProvider"_s, u"TORVIK"_s},
                                   {u"CancelRequestByStatus"_s, u"1"_s},
                                   {u"FileNoSetup"_s, u"True"_s}});
        settingstest::addSetupRow(db(), u"US"_s);
        // The identities the window reads from the program's globals: the employee named in
        // UpdatedBy and in audit rows, and the Windows user under which a workstation is
        // registered.
        gEmployeeCode = u"E001"_s;
        gWindowsUserName = u"ws-clerk"_s;
        // The program starts on XR, so a window that is loaded without a section click shows XR.
        StoredProcs::SetCurrentSection(db(), u"E001"_s, u"XR"_s);
    }

    void TearDown() override
    {
        // The injector outlives the test that sets it. If an assertion ended that test early,
        // saves in later tests would fail too.
        SetupData::setSaveFaultInjector({});
        resetProgramGlobals();
        // Cleared before the base class tears the database down, so the program keeps no pointer
        // to a connection that is gone.
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    QString stored(const QString &department, const QString &column)
    {
        return db()
            .scalar(u"SELECT "_s + column + u" FROM radiology.tbRadioSetup WHERE Department = ?"_s,
                    {department})
            .toText();
    }

    // Opens the window and switches to the section, as the administrator does
    // before any save.
    void openOn(frmSetup &w, const QString &department)
    {
        w.load();
        switchTo(w, department);
    }
    // Finds the button by its Tag, which holds the section's code, so tests do not depend on
    // button positions. A missing section records a failure but does not stop the calling test.
    static void switchTo(frmSetup &w, const QString &department)
    {
        for (int i = 1; i <= 12; ++i) {
            if (w.optDepartment(i).property("Tag").toString() == department) {
                w.optDepartment_Click(i);
                return;
            }
        }
        FAIL() << "no button for " << department.toStdString();
    }

    // Clicks Save and expects the success message and no other. The script has to exist before the
    // click, because the click does not return until the message is answered.
    void save(frmSetup &w)
    {
        PromptScript prompts;
        prompts.expect(kSaved);
        w.Command1->click();
    }

    // Save asks for the administrator's login, and it is cancelled.
    static void saveWithTheLoginCancelled(frmSetup &w)
    {
        ModalScript modal;
        PromptScript prompts;
        prompts.expect(u"Access denied!"_s);
        modal.on<components::LoginDialog>([](components::LoginDialog &d) { d.cmdCancel->click(); });
        w.Command1->click();
    }

    // Keeps the per-user options of the test in a temporary folder. As a member it exists before
    // SetUp runs and lasts until after TearDown.
    forms::test::TemporarySettings m_settings;
};

} // namespace

TEST_P(frmSetupTest, OpeningShowsTheCurrentSectionWithTheSetupHidden)
{
    frmSetup w;
    w.load();
    EXPECT_EQ(w.caption(), u"Settings"_s);
    // The window is not shown in this test, so isVisible would be false for all of its controls.
    // isVisibleTo asks whether the control would appear if the window did.
    EXPECT_FALSE(w.SSTab1->isVisibleTo(&w));
    EXPECT_FALSE(w.Command1->isVisibleTo(&w));
    EXPECT_FALSE(w.imgSave->isVisibleTo(&w));
    EXPECT_EQ(w.optDepartment(1).text(), u"XR"_s);
    EXPECT_EQ(w.optDepartment(3).text(), u"US"_s);
    EXPECT_TRUE(w.optDepartment(3).isVisibleTo(&w));
    EXPECT_FALSE(w.optDepartment(4).isVisibleTo(&w));
    EXPECT_EQ(w.optDepartment(2).toolTip(), u"CTFORM"_s);
    // Three sections give three modality buttons; the fourth exists but stays hidden.
    EXPECT_FALSE(w.optByDepartment(3).isHidden());
    EXPECT_TRUE(w.optByDepartment(4).isHidden());
    // From here on the values come from the XR row of SetUp: cash basis 1, company 1, the
    // provider, cancel by status 1 and file numbers "True" each select their own option.
    EXPECT_EQ(w.txtMarkupRate->Text(), u"100"_s);
    EXPECT_TRUE(w.rbtnCashRate->Value());
    EXPECT_TRUE(w.rbtnCompanyEnabled->Value());
    EXPECT_TRUE(w.optTorvik->Value());
    EXPECT_TRUE(w.optCancelStatusPending->Value());
    EXPECT_TRUE(w.optPerSection->Value());
    EXPECT_TRUE(ticked(w.chkBonzi));
    EXPECT_EQ(w.txtResultEdit->Text(), u"2"_s);
    EXPECT_EQ(w.grdFeatures->Rows(), 4) << "a header and the three settings";
    EXPECT_EQ(w.grdFeatures->TextMatrix(0, 0).toLower(), u"settingid"_s);
    EXPECT_EQ(w.grdFeatures->TextMatrix(2, 2), u"Dear patient,"_s);

    switchTo(w, u"CT"_s);
    EXPECT_TRUE(w.SSTab1->isVisibleTo(&w));
    EXPECT_TRUE(w.Command1->isVisibleTo(&w));
    EXPECT_EQ(gRevenueID, u"CT"_s) << "the switch moves the whole program";
    // Closing the window does not take the program back to XR.
    w.Command2->click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(gRevenueID, u"CT"_s);
}

// A section without a set-up row shows the defaults, never the section shown
// before it.
TEST_P(frmSetupTest, ASectionWithoutARowShowsTheDefaults)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    // Dirties controls that the XR row leaves off or empty. CT has no row to overwrite them, so
    // the switch itself has to reset them.
    tick(w.chkFilm);
    tick(w.chkExStat);
    w.txtStatOperator->setText(u"*"_s);
    w.dtRegFrom->setValue(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    switchTo(w, u"CT"_s);
    EXPECT_EQ(w.txtMarkupRate->Text(), u"0"_s);
    EXPECT_EQ(w.txtHoliday->Text(), u"0"_s);
    EXPECT_EQ(w.txtStatOperator->Text(), u""_s);
    EXPECT_EQ(w.txtFileNo->Text(), u""_s);
    EXPECT_EQ(w.txtCompanyMarkup->Text(), u""_s);
    EXPECT_FALSE(ticked(w.chkBonzi));
    EXPECT_FALSE(ticked(w.chkFilm));
    EXPECT_FALSE(ticked(w.chkExStat));
    EXPECT_TRUE(w.dtRegFrom->isEmpty());
    // The options fall back to the same choices that a null column gives: the OPD rate, company
    // code 3 and file numbers for all sections.
    EXPECT_TRUE(w.rbtnOPDRate->Value());
    EXPECT_TRUE(w.rbtnRateH->Value());
    EXPECT_TRUE(w.OptAll->Value());
    EXPECT_FALSE(ticked(w.chkEnablePACS));
}

// Unified sections are the department's one choice, held in every section's
// row. Setting up a section that has no row yet, whether the window opens on it
// or the administrator clicks it from another section, leaves the choice as the
// department made it, and nobody is recorded as having changed it.
TEST_P(frmSetupTest, ANewSectionKeepsTheDepartmentsChoiceOfUnifiedSections)
{
    // Counts the audit rows written for a change of the unified choice; 0 means the save did not
    // take the new section as somebody's change.
    const auto audits = [this] {
        return db()
            .scalar(u"SELECT COUNT(*) FROM build_file.tbLogUserUpdate"
                    u" WHERE Action = 'Unified sections changed'"_s)
            .toInt();
    };
    for (const bool openedOnTheNewSection : {false, true}) {
        SCOPED_TRACE(openedOnTheNewSection ? "opened on CT" : "CT clicked from X-ray");
        // The first round's save creates CT's row, so each round removes it again to start from a
        // section without one.
        db().execute(u"DELETE FROM radiology.tbRadioSetup WHERE Department = 'CT'"_s);
        // Reaches the XR and US rows, which are all that exist at this point, and so makes
        // "unified" the department's choice.
        db().execute(u"UPDATE radiology.tbRadioSetup SET UnifiedSections = '1'"_s);
        StoredProcs::SetCurrentSection(
            db(), u"E001"_s, openedOnTheNewSection ? u"CT"_s : u"XR"_s);
        frmSetup w;
        w.load();
        // In this round the window already stands on CT, so the choice must show before any button
        // is clicked.
        if (openedOnTheNewSection) {
            EXPECT_TRUE(ticked(w.chkUnifiedSection));
        }
        switchTo(w, u"CT"_s);
        EXPECT_TRUE(ticked(w.chkUnifiedSection)) << "the department's choice is shown";
        w.txtMarkupRate->setText(u"150"_s);
        // Inserts CT's row. Had the box shown a default of off, this save would have spread it to
        // XR and US.
        save(w);
        for (const QString &d : {u"XR"_s, u"CT"_s, u"US"_s}) {
            EXPECT_EQ(stored(d, u"UnifiedSections"_s), u"1"_s) << d.toStdString();
        }
        EXPECT_EQ(stored(u"CT"_s, u"Markup"_s), u"150"_s);
        EXPECT_TRUE(gUnifiedSections);
        EXPECT_EQ(audits(), 0);
        w.unload();
    }
}

// Each kind of column through load, save and reload: what the row holds, how
// the control shows it, and what the save stores.
TEST_P(frmSetupTest, EveryKindOfColumnThroughLoadSaveAndReload)
{
    // One row of the table: the value put into the column, what the control must show for it, and
    // the text the save must leave. The last field is false where saving turns the value into
    // another choice.
    struct Case
    {
        const char *name;
        QString column;
        QVariant value; // stored before the load; null stores NULL
        std::function<bool(frmSetup &)> shown;
        QString saved;              // what the row holds after the save
        bool reloadsAsShown = true; // the saved value shows as the stored one did
    };
    // The three makers take pointers to members, so the table can name its controls before a
    // window exists; each check receives the window when it runs.
    const auto box = [](forms::CheckBox *frmSetup::*member, bool on) {
        return [member, on](frmSetup &w) { return ticked(w.*member) == on; };
    };
    const auto text = [](forms::TextBox *frmSetup::*member, const QString &t) {
        return [member, t](frmSetup &w) { return (w.*member)->Text() == t; };
    };
    const auto option = [](forms::OptionButton *frmSetup::*member) {
        return [member](frmSetup &w) { return (w.*member)->Value(); };
    };
    // Flag columns are on for the exact text "1", so "1.0" and "True" show as off. Number columns
    // compare by value, so "1.0" is on and "2" is off. Either way the save stores a plain "0" or
    // "1".
    const Case cases[] = {
        {"flag 1", u"Bonzi"_s, u"1"_s, box(&frmSetup::chkBonzi, true), u"1"_s},
        {"flag 1.0 is not 1", u"Bonzi"_s, u"1.0"_s, box(&frmSetup::chkBonzi, false), u"0"_s},
        {"flag null", u"Bonzi"_s, QVariant(), box(&frmSetup::chkBonzi, false), u"0"_s},
        {"flag empty", u"Signature"_s, u""_s, box(&frmSetup::chkSignature, false), u"0"_s},
        {"flag True", u"Signature"_s, u"True"_s, box(&frmSetup::chkSignature, false), u"0"_s},
        {"number 1.0", u"ExStat"_s, u"1.0"_s, box(&frmSetup::chkExStat, true), u"1"_s},
        {"number 1", u"WalkIn"_s, u"1"_s, box(&frmSetup::chkWalkIn, true), u"1"_s},
        {"number null", u"WalkIn"_s, QVariant(), box(&frmSetup::chkWalkIn, false), u"0"_s},
        {"number 2", u"ItemPF"_s, u"2"_s, box(&frmSetup::chkItemPF, false), u"0"_s},
        {"text", u"HolidayMarkUp"_s, u"12.5"_s, text(&frmSetup::txtHoliday, u"12.5"_s), u"12.5"_s},
        {"text null", u"FileNoPrefix"_s, QVariant(), text(&frmSetup::txtPrefix, u""_s), u""_s},
        {"result edits empty",
         u"ResultEdit"_s,
         u""_s,
         text(&frmSetup::txtResultEdit, u"0"_s),
         u"0"_s},
        {"file numbers True",
         u"FileNoSetup"_s,
         u"True"_s,
         option(&frmSetup::optPerSection),
         u"True"_s},
        {"file numbers 1", u"FileNoSetup"_s, u"1"_s, option(&frmSetup::optPerSection), u"True"_s},
        {"file numbers null", u"FileNoSetup"_s, QVariant(), option(&frmSetup::OptAll), u"False"_s},
        {"cash 1", u"CashBasis"_s, u"1"_s, option(&frmSetup::rbtnCashRate), u"1"_s},
        {"cash 3", u"CashBasis"_s, u"3"_s, option(&frmSetup::rbtnSocRate), u"3"_s},
        {"cash 9 selects none",
         u"CashBasis"_s,
         u"9"_s,
         [](frmSetup &w) {
             return !w.rbtnCashRate->Value() && !w.rbtnOPDRate->Value() && !w.rbtnSocRate->Value();
         },
         u"2"_s,
         false},
        {"company 2", u"company"_s, u"2"_s, option(&frmSetup::rbtnCompanyDisabled), u"2"_s},
        {"company 3", u"company"_s, u"3"_s, option(&frmSetup::rbtnRateH), u"3"_s},
        {"company 4", u"company"_s, u"4"_s, option(&frmSetup::rbtnSocialized), u"4"_s},
        {"company 5", u"company"_s, u"5"_s, option(&frmSetup::optHmoRates), u"5"_s},
        {"company null", u"company"_s, QVariant(), option(&frmSetup::rbtnRateH), u"3"_s},
        {"cancel 1",
         u"CancelRequestByStatus"_s,
         u"1"_s,
         option(&frmSetup::optCancelStatusPending),
         u"1"_s},
        {"cancel null",
         u"CancelRequestByStatus"_s,
         QVariant(),
         option(&frmSetup::optCancelStatusDraft),
         u"2"_s},
        {"PACS TORVIK", u"PACSProvider"_s, u"TORVIK"_s, option(&frmSetup::optTorvik), u"TORVIK"_s},
        {"PACS URL", u"PACSProvider"_s, u"URL"_s, option(&frmSetup::optSiemens), u"URL"_s},
        {"PACS flag", u"Pacs"_s, u"1"_s, box(&frmSetup::chkEnablePACS, true), u"1"_s},
    };
    frmSetup w;
    openOn(w, u"XR"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The row is changed behind the open window, and LoadSetup then reads it again. Without
        // that reload the save would be refused as stale.
        settingstest::updateSetupRow(db(), u"XR"_s, {{c.column, c.value}});
        w.LoadSetup();
        EXPECT_TRUE(c.shown(w));
        save(w);
        EXPECT_EQ(stored(u"XR"_s, c.column), c.saved);
        w.LoadSetup();
        // Cash basis 9 selects no option and is saved as 2, so the reload shows the OPD rate
        // instead of nothing selected.
        if (c.reloadsAsShown) {
            EXPECT_TRUE(c.shown(w)) << "the reload shows the same";
        }
    }
}

// Every column at once: a row saved unchanged from the window reads back the
// same, column by column.
TEST_P(frmSetupTest, AnUnchangedSaveKeepsEveryColumn)
{
    SetupData::SetupRecord r;
    r.department = u"US"_s;
    // One counter runs through flags and texts: every third numbered column that is a flag is on,
    // and a text gets its number, such as "7.5". No two of these texts are equal, so swapped
    // columns would be seen.
    int n = 0;
    for (const auto &column : SetupData::columns()) {
        const QString name = QString::fromUtf16(column.name);
        if (column.kind == SetupData::Kind::Flag || column.kind == SetupData::Kind::FlagNumber) {
            r.flags.insert(name, ++n % 3 == 0);
        } else if (column.kind == SetupData::Kind::Text) {
            r.texts.insert(name, QString::number(++n) + u".5"_s);
        }
    }
    // The tick rules allow one format and one verification at a time, and the
    // stock card only with films.
    for (const QString &off : {u"ResultFormatted"_s,
                               u"SelectFormat"_s,
                               u"VerifyByFingerPrint"_s,
                               u"UnifiedSections"_s}) {
        r.flags[off] = false;
    }
    r.flags[u"MultipleFormat"_s] = true;
    r.flags[u"VerifyByPassword"_s] = true;
    r.flags[u"Film"_s] = true;
    r.flags[u"FilmStockCard"_s] = true;
    // Operators have to be one of + - * /, so the numbered text given to them above would make the
    // window refuse its save.
    for (const QString &op : {u"Operator"_s,
                              u"MarkUpOperator"_s,
                              u"ERPatientOperator"_s,
                              u"HolidayOperator"_s,
                              u"HMarkUpLimitOperator"_s,
                              u"BeyondRegHrsMarkUpOperator"_s}) {
        r.texts[op] = u"*"_s;
    }
    // These columns hold codes of option buttons. A numbered text would select no option, and the
    // window's save would then replace it.
    r.texts[u"CashBasis"_s] = u"3"_s;
    r.texts[u"company"_s] = u"5"_s;
    r.texts[u"FileNoSetup"_s] = u"1"_s;
    r.texts[u"CancelRequestByStatus"_s] = u"1"_s;
    r.texts[u"PACSProvider"_s] = u"TORVIK"_s;
    // One bound is set and the other left null, so a save that filled in an empty picker would
    // show.
    r.times[u"BeyondRegHrsFrom"_s] = QDateTime(QDate(2026, 2, 1), QTime(7, 0));
    r.times[u"BeyondRegHrsTo"_s] = QDateTime();
    r.actingEmployee = u"E001"_s;
    // The last argument is the row as loaded, which the save compares with the stored one. It is
    // read right here so that the comparison holds.
    SetupData::SaveSetup(db(),
                         r,
                         false,
                         r.flags[u"AllowZeroOnHand"_s],
                         SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"US"_s)));
    // Taken after the direct save, so the comparison below covers what the window's load and save
    // do, not how the record was first stored.
    const auto before = SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"US"_s));

    frmSetup w;
    openOn(w, u"US"_s);
    save(w);
    const auto after = SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"US"_s));
    ASSERT_TRUE(before && after);
    for (auto it = before->cbegin(); it != before->cend(); ++it) {
        EXPECT_EQ(after->value(it.key()), it.value()) << it.key().toStdString();
    }
    // Asks the column itself for NULL, in addition to comparing the two snapshots.
    EXPECT_TRUE(db().scalar(u"SELECT BeyondRegHrsTo FROM radiology.tbRadioSetup"
                            u" WHERE Department = 'US'"_s)
                    .isNull())
        << "an unset bound stays NULL";
}

TEST_P(frmSetupTest, TickRules)
{
    frmSetup w;
    openOn(w, u"US"_s);
    // US has Film "0", so its stock card box starts disabled. Clearing Film later has to untick
    // the card as well as disable it, or a hidden choice would be saved.
    EXPECT_FALSE(w.chkFilmStockCard->isEnabled());
    tick(w.chkFilm);
    EXPECT_TRUE(w.chkFilmStockCard->isEnabled());
    tick(w.chkFilmStockCard);
    tick(w.chkFilm, false);
    EXPECT_FALSE(w.chkFilmStockCard->isEnabled());
    EXPECT_FALSE(ticked(w.chkFilmStockCard));

    // A box and the ones that ticking it must clear. Each pair is listed in both directions,
    // because a rule could work one way alone.
    struct Exclusive
    {
        forms::CheckBox *on;
        std::vector<forms::CheckBox *> cleared;
    };
    const Exclusive groups[] = {
        {w.chkNarrative, {w.chkFormatted, w.chkSelectFormat}},
        {w.chkFormatted, {w.chkNarrative, w.chkSelectFormat}},
        {w.chkSelectFormat, {w.chkFormatted, w.chkNarrative}},
        {w.chkThumbPrint, {w.chkPassword}},
        {w.chkPassword, {w.chkThumbPrint}},
        {w.chkUnifiedSection, {w.chkByDepartment}},
        {w.chkByDepartment, {w.chkUnifiedSection}},
    };
    for (const auto &g : groups) {
        SCOPED_TRACE(g.on->objectName().toStdString());
        for (auto *other : g.cleared) {
            // The box is cleared first so that ticking it again is a real change; setting a value
            // it already has would not exercise the rule.
            tick(g.on, false);
            tick(other);
            tick(g.on);
            EXPECT_FALSE(ticked(other)) << other->objectName().toStdString();
        }
    }
    tick(w.chkByDepartment);
    EXPECT_TRUE(w.fraByDepartment->isEnabled());
    // Ticking the unified choice clears chkByDepartment, and that in turn disables the modality
    // frame.
    tick(w.chkUnifiedSection);
    EXPECT_FALSE(w.fraByDepartment->isEnabled());

    EXPECT_FALSE(w.cmdAddPicture->isEnabled());
    tick(w.chkBGImage);
    EXPECT_TRUE(w.cmdAddPicture->isEnabled());
}

// The load sets the boxes in column order, so the tick rules leave the last of
// two exclusive options ticked.
TEST_P(frmSetupTest, TheLoadOrderDecidesBetweenExclusiveOptions)
{
    // Writes a combination straight into the row that the tick rules would not let anyone choose
    // in the window.
    settingstest::updateSetupRow(db(),
                                 u"US"_s,
                                 {{u"ResultFormatted"_s, u"1"_s},
                                  {u"MultipleFormat"_s, u"1"_s},
                                  {u"SelectFormat"_s, u"1"_s},
                                  {u"VerifyByFingerPrint"_s, u"1"_s},
                                  {u"VerifyByPassword"_s, u"1"_s},
                                  {u"Film"_s, u"0"_s},
                                  {u"FilmStockCard"_s, u"1"_s}});
    frmSetup w;
    openOn(w, u"US"_s);
    // All three formats are "1" in the row; each box set clears those set before it, so
    // SelectFormat, the last, remains. The password wins over the fingerprint in the same way.
    EXPECT_FALSE(ticked(w.chkNarrative));
    EXPECT_FALSE(ticked(w.chkFormatted));
    EXPECT_TRUE(ticked(w.chkSelectFormat));
    EXPECT_FALSE(ticked(w.chkThumbPrint));
    EXPECT_TRUE(ticked(w.chkPassword));
    EXPECT_TRUE(ticked(w.chkFilmStockCard)) << "set from its column";
    EXPECT_FALSE(w.chkFilmStockCard->isEnabled()) << "into the disabled box";
}

TEST_P(frmSetupTest, TwelveSectionButtonsAndElevenModalityButtons)
{
    testsupport::Fixture f(db());
    // Sections 4 to 14 join the three of SetUp and make 14, more than the window has buttons for
    // in either group. The extra ones must not break the load.
    for (int i = 4; i <= 14; ++i) {
        testsupport::SectionRow s;
        s.revenueId = u"S"_s + QString::number(i);
        s.gtype = i;
        s.form = u"F"_s + QString::number(i);
        s.sectionName = s.revenueId;
        s.suffix = u"Q"_s;
        s.deptNum = u"RAD"_s;
        f.section(s);
    }
    frmSetup w;
    w.load();
    for (int i = 1; i <= 12; ++i) {
        EXPECT_FALSE(w.optDepartment(i).isHidden()) << i;
        EXPECT_FALSE(w.optDepartment(i).text().isEmpty()) << i;
    }
    for (int i = 1; i <= 11; ++i) {
        EXPECT_FALSE(w.optByDepartment(i).isHidden()) << i;
    }
    // Fixed sizes: the loops over buttons, such as the one in switchTo, rely on 12.
    EXPECT_EQ(w.optDepartment.Count(), 12);
    EXPECT_EQ(w.optByDepartment.Count(), 11);
}

TEST_P(frmSetupTest, KeysOfTheRateAndOperatorBoxes)
{
    frmSetup w;
    openOn(w, u"US"_s);
    // Emptied first, because the keys would otherwise be added to the loaded rate.
    w.txtMarkupRate->clear();
    // Traced: 1 stays, a is dropped, 2 and the point stay, 5 stays, the second point is dropped, 0
    // stays, the minus is dropped, which gives 12.50.
    type(w.txtMarkupRate, u"1a2.5.0-"_s);
    EXPECT_EQ(w.txtMarkupRate->Text(), u"12.50"_s) << "letters, a second point and signs dropped";
    w.txtStatOperator->clear();
    // The x is ignored, + fills the box, and * then replaces it.
    type(w.txtStatOperator, u"x+*"_s);
    EXPECT_EQ(w.txtStatOperator->Text(), u"*"_s) << "one operator, the last typed";
    w.txtPrefix->clear();
    type(w.txtPrefix, u"XR-"_s);
    EXPECT_EQ(w.txtPrefix->Text(), u"XR-"_s) << "the prefix takes any text";
}

// Pasted or otherwise entered text the pricing could not read is refused at
// the save, which writes nothing and keeps the text.
TEST_P(frmSetupTest, TheSaveRefusesRatesAndOperatorsThePricingCannotRead)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    // The row as loaded, compared after each refusal to show that no other column was written
    // either.
    const auto before = SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s));
    struct Case
    {
        forms::TextBox *box;
        QString text;
        QString message;
    };
    // "1.2.3" has two points. "-5" is a number but carries a sign, which a rate does not take.
    // "+*" is two operators in a box for one.
    const Case cases[] = {
        {w.txtHoliday, u"1.2.3"_s, u"A rate takes digits with at most one decimal point."_s},
        {w.txtMarkUpLimit, u"-5"_s, u"A rate takes digits with at most one decimal point."_s},
        {w.txtEROperator, u"+*"_s, u"An operator is one of + - * /."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Put back at the end of the round; otherwise the next round would meet this box's refusal
        // instead of its own.
        const QString was = c.box->Text();
        c.box->setText(c.text);
        PromptScript prompts;
        prompts.expect(c.message);
        w.Command1->click();
        EXPECT_EQ(c.box->Text(), c.text);
        EXPECT_EQ(SetupData::snapshotOf(SetupData::LoadSetupRow(db(), u"XR"_s)), before);
        c.box->setText(was);
    }
}

// A failed save shows the error, keeps what was typed and leaves the program's
// options as they were; the retry then saves.
TEST_P(frmSetupTest, AFailedSaveKeepsTheTextAndTheProgramsOptions)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    // The starting point: XR has Bonzi "1" and the program has loaded it, so a change to off can
    // be told apart.
    ASSERT_TRUE(gBonzi);
    tick(w.chkBonzi, false);
    w.txtMarkupRate->setText(u"250"_s);
    // Makes the save throw at its step called "zero on hand". The row must still hold mark-up 100
    // afterwards, so what the save wrote has to be undone with it.
    SetupData::setSaveFaultInjector([](const QString &what) {
        if (what == u"zero on hand"_s) {
            throw std::runtime_error("disk full");
        }
    });
    {
        PromptScript prompts;
        prompts.expectContaining(u"disk full"_s);
        w.Command1->click();
    }
    EXPECT_TRUE(gBonzi) << "the options change only after a commit";
    EXPECT_EQ(w.txtMarkupRate->Text(), u"250"_s);
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"100"_s);
    // Removed before the retry, which then succeeds without a reload: the row did not change, so
    // the window's loaded copy still matches it.
    SetupData::setSaveFaultInjector({});
    save(w);
    EXPECT_FALSE(gBonzi);
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"250"_s);
    EXPECT_EQ(stored(u"XR"_s, u"UpdatedBy"_s), u"E001"_s);
}

TEST_P(frmSetupTest, ASaveOverAnotherWorkstationsChangeSaysWhoAndKeepsTheText)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    // Another desk's save, made after the window loaded the row. It bears the same employee code
    // as the signed-in user, so the refusal rests on the changed values and not on who changed
    // them.
    settingstest::updateSetupRow(
        db(), u"XR"_s, {{u"Markup"_s, u"300"_s}, {u"UpdatedBy"_s, u"E001"_s}});
    w.txtMarkupRate->setText(u"120"_s);
    {
        PromptScript prompts;
        prompts.expectContaining(u"(E001) after this window loaded them"_s);
        w.Command1->click();
    }
    // The other desk's 300 stays, and the typed 120 remains in the box for the user to decide
    // about.
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"300"_s);
    EXPECT_EQ(w.txtMarkupRate->Text(), u"120"_s);
}

// A clerk who gives a file number of the section moves the counter kept in
// its set-up row: that is nobody's edit of the settings. The administrator's
// save goes through and leaves the counter where the clerks took it, unless
// the administrator typed a new number; a person's change is still refused.
TEST_P(frmSetupTest, ACounterIsNoEditOfTheSettings)
{
    const auto clerkGivesAFileNumber = [this] {
        // Takes the next file number of XR through the stored procedure, which moves FileNumber on
        // by one each time.
        db().call(u"Radiology..Sp_RadioFileNoSetup"_s, {u"XR"_s, u"1"_s});
    };
    settingstest::updateSetupRow(
        db(), u"XR"_s, {{u"FileNumber"_s, u"100"_s}, {u"UpdatedBy"_s, u"E001"_s}});
    {
        frmSetup w;
        openOn(w, u"XR"_s);
        EXPECT_EQ(w.txtFileNo->Text(), u"100"_s);
        clerkGivesAFileNumber();
        clerkGivesAFileNumber();
        // The window loaded 100 and two numbers have been given since, so the counter stands at
        // 102. Writing back the loaded 100 would hand out 101 and 102 a second time.
        w.txtMarkupRate->setText(u"120"_s);
        save(w);
        EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"120"_s);
        EXPECT_EQ(stored(u"XR"_s, u"FileNumber"_s), u"102"_s) << "no number is given twice";
        // After the save the box shows the counter as stored, not the 100 it was loaded with.
        EXPECT_EQ(w.txtFileNo->Text(), u"102"_s);
    }
    {
        frmSetup w;
        openOn(w, u"XR"_s);
        // The box now differs from the 102 it was loaded with, so the save takes it as a typed
        // number and stores 5000 over the clerk's 103.
        w.txtFileNo->setText(u"5000"_s);
        clerkGivesAFileNumber();
        save(w);
        EXPECT_EQ(stored(u"XR"_s, u"FileNumber"_s), u"5000"_s) << "the number the administrator typed";
    }
    {
        frmSetup w;
        openOn(w, u"XR"_s);
        clerkGivesAFileNumber();
        // Both kinds of change at once: the moved counter alone would be let through, but the
        // changed Bonzi is a person's edit and has to stop the save.
        settingstest::updateSetupRow(
            db(), u"XR"_s, {{u"Bonzi"_s, u"0"_s}, {u"UpdatedBy"_s, u"E001"_s}});
        w.txtMarkupRate->setText(u"130"_s);
        PromptScript prompts;
        prompts.expectContaining(u"(E001) after this window loaded them"_s);
        w.Command1->click();
        // 120 is what the first block saved.
        EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"120"_s);
        EXPECT_EQ(w.txtMarkupRate->Text(), u"130"_s);
    }
}

TEST_P(frmSetupTest, TheModalityChoiceIsKeptForTheUser)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    save(w);
    // The modality choice is stored when chkByDepartment is ticked; a save without it leaves the
    // key empty.
    EXPECT_EQ(store::GetSetting(kApp, u"LOGINSETTINGS"_s, u"RadiologyDepartment"_s), u""_s);
    tick(w.chkByDepartment);
    // The second modality button gives the stored text "2".
    w.optByDepartment(2).setValue(true);
    save(w);
    EXPECT_EQ(store::GetSetting(kApp, u"LOGINSETTINGS"_s, u"RadiologyDepartment"_s), u"2"_s);
}

// Opening writes no key; each box writes its key when clicked.
TEST_P(frmSetupTest, PerUserOptionsAreShownWithoutWritingAndStoredOnClick)
{
    // Options stored before the window opens, so that the checks below can tell a key that is read
    // from one that is not.
    store::SaveSetting(kApp, u"MAINFORM"_s, u"SHOWSERVERNAME"_s, u"1"_s);
    store::SaveSetting(kApp, u"TORVIKSETUP"_s, u"AUTOSHOWPACS"_s, u"1"_s);
    store::SaveSetting(kApp, u"RESULTENTRY"_s, u"LINEBREAK"_s, u"-1"_s);
    store::SaveSetting(kApp, u"FRMSTATUSPATIENTLIST"_s, u"SEARCHALLDATE"_s, u"1"_s);
    // The whole file is compared before and after the load, which also catches a key rewritten
    // with a different spelling of the same value.
    const QString file = QDir(m_settings.folder()).filePath(kApp + u".ini"_s);
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray stored = before.readAll();
    before.close();

    frmSetup w;
    w.load();
    EXPECT_TRUE(ticked(w.chkServer));
    EXPECT_TRUE(ticked(w.chkAutoPacs));
    EXPECT_TRUE(ticked(w.chkLineBreak)) << "-1 reads as true";
    // SEARCHALLDATE was stored as "1" above, yet the box opens unticked, so a stored value does
    // not reach this box.
    EXPECT_FALSE(ticked(w.chkAllDateSearchRequest)) << "never read";
    EXPECT_FALSE(ticked(w.chkPendingRequest)) << "shows what the board does: off";
    // No such keys were stored, so these are the defaults: 43 lines on a page and 1 copy.
    EXPECT_EQ(w.txtTotalLineBreaks->Text(), u"43"_s);
    EXPECT_EQ(w.txtPrintCopies->Text(), u"1"_s);
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), stored) << "opening the window wrote a key";
    EXPECT_FALSE(gAutoLoadPendingRequests);

    struct Click
    {
        forms::CheckBox *box;
        QString section, key, onText;
    };
    // These boxes start unticked, so one click turns each on. The text for "on" differs by key:
    // EXPORTENABLE stores "True" and the others "1", and changing either would alter what is read
    // back from that key.
    const Click clicks[] = {
        {w.chkPendingRequest, u"PENDINGNURSEREQUEST"_s, u"AUTOLOADPENDINGREQUEST"_s, u"1"_s},
        {w.chkPatientList, u"REPORTING"_s, u"EXPORTENABLE"_s, u"True"_s},
        {w.chkAllDateSearchRequest, u"FRMSTATUSPATIENTLIST"_s, u"SEARCHALLDATE"_s, u"1"_s},
        {w.chkAutoClose, u"FRMRESULTENTRY"_s, u"AUTOCLOSEPACS"_s, u"1"_s},
        {w.chkEditProcPrice, u"UPDATEPROCPRICE"_s, u"ISENABLED"_s, u"1"_s},
        {w.chkDisAbleNotice, u"DISABLENOTICEMERLINBONZI"_s, u"ISENABLED"_s, u"1"_s},
        {w.chkResultDirectPrint, u"RESULTENTRY"_s, u"DIRECTRESULTPRINTING"_s, u"1"_s},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.key.toStdString());
        c.box->click();
        EXPECT_EQ(store::GetSetting(kApp, c.section, c.key), c.onText);
    }
    // The click also updates the running program, so the option takes effect without a restart.
    EXPECT_TRUE(gAutoLoadPendingRequests);
    EXPECT_TRUE(gSearchAllDates);
    EXPECT_EQ(gAutoClosePACS, u"1"_s);
    // The box was on from the stored "-1"; this click turns it off and writes the word "False",
    // not "0".
    w.chkLineBreak->click();
    EXPECT_EQ(store::GetSetting(kApp, u"RESULTENTRY"_s, u"LINEBREAK"_s), u"False"_s);
    w.chkAutoPacs->click();
    EXPECT_EQ(store::GetSetting(kApp, u"TORVIKSETUP"_s, u"AUTOSHOWPACS"_s), u"1"_s)
        << "shown only, never stored";
    // A second click on the same box turns the program's option off again.
    w.chkPendingRequest->click();
    EXPECT_FALSE(gAutoLoadPendingRequests);
}

TEST_P(frmSetupTest, PrintCopiesAndLinesPerPageAreStoredOnEnterWhenValid)
{
    frmSetup w;
    w.load();
    struct Case
    {
        forms::TextBox *box;
        QString typed;
        QString key;
        QString stored; // empty: refused
    };
    // Blanks around a number are dropped when it is stored. Words, zero, an exponent form such as
    // "1e2", an empty text and a page of 5 lines are refused.
    const Case cases[] = {
        {w.txtPrintCopies, u" 3 "_s, u"RESULTPRINTCOPIES"_s, u"3"_s},
        {w.txtPrintCopies, u"two"_s, u"RESULTPRINTCOPIES"_s, {}},
        {w.txtPrintCopies, u"0"_s, u"RESULTPRINTCOPIES"_s, {}},
        {w.txtPrintCopies, u"1e2"_s, u"RESULTPRINTCOPIES"_s, {}},
        {w.txtTotalLineBreaks, u"50"_s, u"TOTALLINEBREAKSPERPAGE"_s, u"50"_s},
        {w.txtTotalLineBreaks, u""_s, u"TOTALLINEBREAKSPERPAGE"_s, {}},
        {w.txtTotalLineBreaks, u"5"_s, u"TOTALLINEBREAKSPERPAGE"_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Removes what the round before stored, so a refused entry cannot pass by finding an older
        // value.
        store::DeleteSetting(kApp, u"RESULTENTRY"_s);
        c.box->setText(c.typed);
        PromptScript prompts;
        // A valid entry is stored without a message, so nothing is expected for it.
        if (c.stored.isEmpty()) {
            prompts.expect(u"Invalid Entry."_s);
        }
        pressEnter(c.box);
        EXPECT_EQ(store::GetSetting(kApp, u"RESULTENTRY"_s, c.key), c.stored);
        // The box keeps the text as typed either way, even " 3 " whose stored form is "3".
        EXPECT_EQ(c.box->Text(), c.typed);
    }
}

TEST_P(frmSetupTest, EmailTextsAreStoredByTheirButton)
{
    frmSetup w;
    w.load();
    // The window fills these itself, with nothing stored yet; they are kept to compare with a
    // second window at the end.
    const QString initialSender = w.txtSender->Text();
    const QString initialMessage = w.txtDefaultMessage->toPlainText();
    EXPECT_TRUE(initialSender.contains(u'@'));
    EXPECT_TRUE(initialMessage.contains(u"Mail Options"_s));
    w.txtSender->setText(u"results@hospital.example"_s);
    w.txtDefaultSubject->setText(u"Your result"_s);
    w.txtDefaultMessage->setPlainText(u"Line one\nLine two"_s);
    // Typing alone stores nothing; cmdSMSEmailUpdate writes all three texts.
    EXPECT_EQ(store::GetSetting(kApp, u"SMSEMAIL"_s, u"EMAILSENDER"_s), u""_s);
    w.cmdSMSEmailUpdate->click();
    EXPECT_EQ(store::GetSetting(kApp, u"SMSEMAIL"_s, u"EMAILSENDER"_s),
              u"results@hospital.example"_s);
    EXPECT_EQ(store::GetSetting(kApp, u"SMSEMAIL"_s, u"DEFAULTSUBJECT"_s), u"Your result"_s);
    EXPECT_EQ(store::GetSetting(kApp, u"SMSEMAIL"_s, u"DEFAULTBODY"_s), u"Line one\nLine two"_s);

    frmSetup again;
    again.load();
    EXPECT_EQ(again.txtSender->Text(), initialSender) << "the stored texts are not read back";
    EXPECT_EQ(again.txtDefaultMessage->toPlainText(), initialMessage);
}

// The section's "Login ID on Saving Item." as it was before the save decides
// whether an administrator signs in, and the row names whoever authorised the
// save: that administrator, else the signed-in user.
TEST_P(frmSetupTest, TheAdministratorLoginBeforeTheSave)
{
    signintest::CheapHashes cheap;
    signintest::addEmployees(db());
    // The rights login is a global, so the guard releases it however the test ends.
    gRightsLogin = makeRightsLogin();
    const auto cleanUp = qScopeGuard([] { gRightsLogin.reset(); });
    frmSetup w;
    openOn(w, u"XR"_s);

    // Ticked in this save while off: no login, so the signed-in user, not an
    // administrator of an earlier override, authorised it.
    gOverrideEmployeeCode = u"A900"_s;
    tick(w.chkLoginID);
    // The row still has LoginID "0" when Save is clicked, so no login is asked; from this save on
    // it is "1".
    save(w);
    EXPECT_EQ(stored(u"XR"_s, u"UpdatedBy"_s), u"E001"_s);
    EXPECT_TRUE(gLoginID);

    // On: a refused login saves nothing.
    w.txtMarkupRate->setText(u"75"_s);
    // The login is now asked and cancelled, so the row keeps 100 while 75 stays in the box for the
    // next attempt.
    saveWithTheLoginCancelled(w);
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"100"_s);

    // Cleared in this save while on: the login is asked, and the administrator
    // who signed in for it is named.
    gOverrideEmployeeCode.clear();
    tick(w.chkLoginID, false);
    {
        // The sign-in is scripted here and the success message inside save(); the click meets
        // both.
        ModalScript modal;
        modal.on<components::LoginDialog>([](components::LoginDialog &d) {
            signintest::signInWith(d, u"A900"_s, signintest::kPassword);
        });
        save(w);
    }
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"75"_s);
    EXPECT_EQ(stored(u"XR"_s, u"UpdatedBy"_s), u"A900"_s);
    EXPECT_FALSE(gLoginID);
}

// Another window switches the program's section while the Settings window
// shows one: the save writes the section the window shows, leaves the other
// section's row and the program's options for the current section alone.
TEST_P(frmSetupTest, TheSaveWritesTheSectionTheWindowShows)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    // US as it was, to show that neither its mark-up nor the name of its last editor is touched.
    const QString usMarkup = stored(u"US"_s, u"Markup"_s);
    const QString usUpdatedBy = stored(u"US"_s, u"UpdatedBy"_s);
    StoredProcs::SetCurrentSection(db(), u"E001"_s, u"US"_s);
    // XR's box is set to the opposite of this value, so if the save put XR's options into the
    // program the difference would show.
    const bool usBonzi = gBonzi;
    w.txtMarkupRate->setText(u"55"_s);
    tick(w.chkBonzi, !usBonzi);
    save(w);
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"55"_s);
    EXPECT_EQ(stored(u"XR"_s, u"Bonzi"_s), usBonzi ? u"0"_s : u"1"_s);
    EXPECT_EQ(stored(u"US"_s, u"Markup"_s), usMarkup);
    EXPECT_EQ(stored(u"US"_s, u"UpdatedBy"_s), usUpdatedBy);
    EXPECT_EQ(gRevenueID, u"US"_s);
    EXPECT_EQ(gBonzi, usBonzi) << "the current section's option stays its own";

    // The window goes on with its own section: a second save is no stale write.
    w.txtMarkupRate->setText(u"60"_s);
    save(w);
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"60"_s);
}

// X-ray asks for the administrator on saving, US does not. Another window
// (Cancel Result's section buttons) switches the program while the Settings
// window shows a section: the save asks what the section it saves asks.
TEST_P(frmSetupTest, AdministratorGateOfTheSectionSaved)
{
    signintest::CheapHashes cheap;
    signintest::addEmployees(db());
    gRightsLogin = makeRightsLogin();
    const auto cleanUp = qScopeGuard([] { gRightsLogin.reset(); });
    // XR asks for the administrator, US keeps the "0" of its defaults; the two must differ for the
    // gate to be tested.
    settingstest::updateSetupRow(db(), u"XR"_s, {{u"LoginID"_s, u"1"_s}});
    frmSetup w;
    openOn(w, u"XR"_s);
    // The program moves to US and its options are loaded, so gLoginID says no login is needed
    // while the window still shows XR. A gate that trusted the global would save without asking.
    StoredProcs::SetCurrentSection(db(), u"E001"_s, u"US"_s);
    StoredProcs::LoadRadioSetup(db(), u"US"_s);
    ASSERT_FALSE(gLoginID);
    w.txtMarkupRate->setText(u"75"_s);
    saveWithTheLoginCancelled(w);
    EXPECT_EQ(stored(u"XR"_s, u"Markup"_s), u"100"_s) << "X-ray saved without its login";

    // The reverse: the window shows US, the program X-ray; US asks nothing.
    switchTo(w, u"US"_s);
    StoredProcs::SetCurrentSection(db(), u"E001"_s, u"XR"_s);
    StoredProcs::LoadRadioSetup(db(), u"XR"_s);
    ASSERT_TRUE(gLoginID);
    w.txtMarkupRate->setText(u"30"_s);
    // No login is scripted: US must save without one although gLoginID is true, and the row then
    // names the signed-in user.
    save(w);
    EXPECT_EQ(stored(u"US"_s, u"Markup"_s), u"30"_s);
    EXPECT_EQ(stored(u"US"_s, u"UpdatedBy"_s), u"E001"_s);
}

// The boxes take at most what their columns hold.
TEST_P(frmSetupTest, TextLengthRuleTheBoxesTakeWhatTheirColumnsHold)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    // Each box with its expected limit, a sample from short operators to the long value of a
    // setting.
    const std::pair<forms::TextBox *, int> boxes[] = {{w.txtMarkupRate, 20},
                                                      {w.txtStatOperator, 5},
                                                      {w.txtPrefix, 20},
                                                      {w.txtResultEdit, 10},
                                                      {w.txtSet, 255}};
    for (const auto &[box, size] : boxes) {
        EXPECT_EQ(box->MaxLength(), size) << box->objectName().toStdString();
    }
    w.txtPrefix->setFocus();
    // Typed key by key, so the limit is met the way a user meets it: of 30 letters the first 20
    // stay.
    type(w.txtPrefix, QString(30, u'P'));
    EXPECT_EQ(w.txtPrefix->Text(), QString(20, u'P'));
}

// What every control of the section set-up shows: ticks and whether each box
// can be used, texts, options and picker values, in the window's order.
static QStringList setupControls(frmSetup &w)
{
    QStringList shown;
    for (const auto *box : w.SSTab1->findChildren<forms::CheckBox *>()) {
        shown << box->objectName() + u' ' + QString::number(box->Value())
                     + (box->isEnabled() ? u""_s : u" disabled"_s);
    }
    for (const auto *box : w.SSTab1->findChildren<forms::TextBox *>()) {
        shown << box->objectName() + u" '"_s + box->Text() + u'\'';
    }
    for (const auto *option : w.SSTab1->findChildren<forms::OptionButton *>()) {
        shown << option->objectName() + u' ' + option->text() + u' '
                     + QString::number(option->Value());
    }
    for (const auto *picker : w.SSTab1->findChildren<forms::DatePicker *>()) {
        shown << picker->objectName() + u' ' + picker->Value().toString(Qt::ISODate);
    }
    // isVisible is true just for windows that are shown, so a test using this has to call show()
    // on both windows first.
    shown << (w.pctPreview->isVisible() ? u"preview shown"_s : u"preview hidden"_s);
    return shown;
}

// After a save the window stands as a load of the saved section leaves it: a
// choice stored as "none" and an emptied box show what they read back as.
TEST_P(frmSetupTest, SettingsRestingStateAfterASaveIsWhatALoadShows)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    w.show();
    w.Option2->setValue(true); // PACS provider "-----"
    w.txtResultEdit->setText(QString());
    // Leaves the stock card box unticked and disabled through the rules, a state that the save
    // must bring to what a load gives.
    tick(w.chkFilm);
    tick(w.chkFilmStockCard);
    tick(w.chkFilm, false);
    // Enabled by hand against the rule, since the background picture is not ticked; the save has
    // to put it back.
    w.cmdAddPicture->setEnabled(true);
    save(w);

    // A second window loads the row just saved and serves as the measure, so the test need not
    // list the expected value of each control.
    frmSetup fresh;
    openOn(fresh, u"XR"_s);
    fresh.show();
    const QStringList rested = setupControls(w);
    const QStringList loaded = setupControls(fresh);
    EXPECT_EQ(rested, loaded);
    EXPECT_TRUE(w.optSiemens->Value()) << "an empty provider reads back as Siemens";
    EXPECT_EQ(w.txtResultEdit->Text(), u"0"_s);
    EXPECT_EQ(w.cmdAddPicture->isEnabled(), fresh.cmdAddPicture->isEnabled());
}

// Every box, tick and caption of the whole window, set-up and options alike.
static QStringList wholeWindow(frmSetup &w)
{
    QStringList shown;
    for (const auto *box : w.findChildren<forms::CheckBox *>()) {
        shown << box->objectName() + u' ' + QString::number(box->Value());
    }
    for (const auto *box : w.findChildren<forms::TextBox *>()) {
        shown << box->objectName() + u" '"_s + box->Text() + u'\'';
    }
    for (const auto *box : w.findChildren<QPlainTextEdit *>()) {
        shown << box->objectName() + u" '"_s + box->toPlainText() + u'\'';
    }
    shown << u"lblCaption '"_s + w.lblCaption->text() + u'\'';
    return shown;
}

// After the section's Save the whole window stands as a load leaves it: an
// edit of the workstation, a feature value, print copies or an e-mail text that
// never got its own button or Enter is not left on screen as though saved.
TEST_P(frmSetupTest, SettingsRestingStateOfTheWholeWindowAfterASave)
{
    frmSetup w;
    openOn(w, u"XR"_s);
    // From here each edit belongs to a part with its own button or Enter key; none of them is
    // confirmed before the section is saved.
    tick(w.chkCharging, false);
    // Row and selection are both set, as a mouse click would leave them, before the click handler
    // reads them. Row 2 is setting 17.
    w.grdFeatures->setRow(2);
    w.grdFeatures->setRowSel(2);
    w.grdFeatures_Click();
    ASSERT_NE(w.editedFeature(), 0);
    w.txtSet->setText(u"1"_s);
    w.txtPrintCopies->setText(u"7"_s);
    w.txtSender->setText(u"desk@hospital.local"_s);
    tick(w.chkBonzi, false); // the section's own edit, which the Save writes
    save(w);

    frmSetup fresh;
    openOn(fresh, u"XR"_s);
    EXPECT_EQ(wholeWindow(w), wholeWindow(fresh));
    EXPECT_EQ(w.chkCharging->Value(), forms::vbChecked) << "the workstation was never registered";
    EXPECT_EQ(w.txtSet->Text(), QString());
    // 0 means that the editor holds no setting.
    EXPECT_EQ(w.editedFeature(), 0);
    EXPECT_EQ(w.chkBonzi->Value(), forms::vbUnchecked);
    // The section's Save must not register the workstation along the way, even though one of its
    // boxes was changed.
    EXPECT_FALSE(SetupData::LoadWorkstation(db(), u"ws-clerk"_s).has_value());
}

TEST_P(frmSetupTest, AUserWithoutSectionsIsToldTheDefaultOneIsUsed)
{
    // The department 'NONE' has no sections, so the user's list comes out empty and the default
    // one is used.
    db().execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, OriginalDepartment)"
                 u" VALUES ('E002', 'NONE')"_s);
    gEmployeeCode = u"E002"_s;
    ModFunc::LoadUserDepartments(db(), u"E002"_s, true);
    ASSERT_TRUE(gDeptSectionNames[1].endsWith(u"[Default Department]"_s));
    // The section lists are counted from 1. The first entry is the default department, marked as
    // such at the end of its name.
    gRevenueID = gDeptRevenueIDs[1];
    // The message appears during load(), so the script has to be ready before it.
    PromptScript prompts;
    prompts.expect(u"There is no department added to your account.\n"
                   u"Please Contact IT Department to add department.[UserManager]\n\n"
                   u"Default department activated."_s);
    frmSetup w;
    w.load();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().title, u"Rudozudazo Vidozev Evizuv"_s);
    EXPECT_EQ(prompts.shown().first().icon(), forms::vbInformation);
}

// An unregistered workstation shows what it may do (everything); registering
// one that may do nothing asks first.
TEST_P(frmSetupTest, RegisteringTheWorkstation)
{
    frmSetup w;
    w.load();
    EXPECT_TRUE(ticked(w.chkResultEntry));
    EXPECT_TRUE(ticked(w.chkCharging));
    EXPECT_TRUE(ticked(w.chkPrevResults));
    // Reads the row afresh at each call; it is empty until the workstation has been registered.
    const auto rowOf = [this] {
        return db().first(u"SELECT ResultEntry, Charging, PrevResults FROM radiology.tbRadioAccess"
                          u" WHERE WindowsUser = 'ws-clerk'"_s);
    };
    tick(w.chkResultEntry, false);
    tick(w.chkCharging, false);
    tick(w.chkPrevResults, false);
    {
        PromptScript prompts;
        // With all three rights cleared the window asks first, and the answer No must leave the
        // table without a row.
        prompts.expectContaining(u"Register it so?"_s, forms::vbNo);
        w.cmdRegister->click();
    }
    EXPECT_FALSE(rowOf()) << "nothing registered";
    // One right is enough to register without the question.
    tick(w.chkCharging);
    {
        PromptScript prompts;
        prompts.expect(u"Computer was registered to database."_s);
        w.cmdRegister->click();
    }
    const auto row = rowOf();
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[u"ResultEntry"_s].toText(), u"0"_s);
    EXPECT_EQ((*row)[u"Charging"_s].toText(), u"1"_s);
    EXPECT_EQ((*row)[u"PrevResults"_s].toText(), u"0"_s);
    // Registering changes the running program's rights at once, not at the next start.
    EXPECT_FALSE(gWorkstationResultEntry);
    EXPECT_TRUE(gWorkstationCharging);

    // A new window shows the registered rights instead of the "everything" of an unregistered
    // workstation.
    frmSetup again;
    again.load();
    EXPECT_FALSE(ticked(again.chkResultEntry));
    EXPECT_TRUE(ticked(again.chkCharging));
}

TEST_P(frmSetupTest, OtherWindowsOpenByNameAndTheCancellationOnlyThroughTheSupervisorsSignIn)
{
    frmSetup w;
    w.load();
    // Windows are registered for the whole process, so a test that ran before may have done it
    // already.
    if (!forms::isWindowRegistered(u"frmRevenueSetting"_s)) {
        buildfiles::registerWindows();
    }
    {
        ModalScript modal;
        // Closes the window as soon as it opens; otherwise the click would wait on it.
        modal.on(u"frmRevenueSetting"_s, [](forms::Form &f) { f.unload(); });
        w.chkAddRevenue->click();
        EXPECT_EQ(modal.shown().size(), 1);
    }
    // The supervisor's own sign-in comes first; a cancelled one opens nothing.
    {
        ModalScript modal;
        modal.on(u"LoginDialog"_s, [](forms::Form &f) {
            static_cast<components::LoginDialog &>(f).cmdCancel->click();
        });
        PromptScript prompts;
        prompts.expect(u"You are about to cancel doctor's reading!"_s);
        prompts.expect(u"Access Denied!"_s);
        w.cmdDeleteResult->click();
        // The warning comes first and the denial after the cancelled sign-in. A single window was
        // shown, the sign-in, so the cancellation itself did not open.
        ASSERT_EQ(prompts.shown().size(), 2);
        EXPECT_EQ(prompts.shown().first().title, u"ADMINISTRATOR RIGHT!"_s);
        EXPECT_EQ(modal.shown().size(), 1);
    }
}

// The editor writes the setting it shows, even when the list's selection has
// moved since, and only a value of the setting's kind.
// A setting's value stored longer than the box takes is shown whole when the
// setting is chosen; its save is refused by the value's name, writing nothing.
TEST_P(frmSetupTest, AStoredTextIsShownWholeInEveryWindowTheFeatureEditor)
{
    // Lets the column store more than the box takes and returns the box's limit, which the refusal
    // below has to name.
    const int size = testsupport::letColumnHoldLongerText(
        db(), u"radiology"_s, u"tbRisSettings"_s, u"SettingValue"_s);
    // The greeting adds 14 characters to the limit, so the text is 14 too long and a cut would be
    // seen at its end.
    const QString longer = u"Dear patient, "_s + QString(size, u'x');
    db().execute(u"UPDATE radiology.tbRisSettings SET SettingValue = ? WHERE SettingID = 17"_s,
                 {longer});
    frmSetup w;
    w.load();
    w.grdFeatures->setRow(2);
    w.grdFeatures->setRowSel(2);
    w.grdFeatures_Click();
    ASSERT_EQ(w.editedFeature(), 17);
    EXPECT_EQ(w.txtSet->Text(), longer) << "shown whole";
    {
        PromptScript prompts;
        // The message gives both the limit and the length entered, and the second number must
        // count the whole stored text.
        prompts.expectContaining(u"takes at most "_s + QString::number(size) + u" characters; "_s
                                 + QString::number(longer.size()) + u" were entered."_s);
        w.cmdSaveFeature->click();
    }
    EXPECT_EQ(db().scalar(u"SELECT SettingValue FROM radiology.tbRisSettings"
                          u" WHERE SettingID = 17"_s)
                  .toText(),
              longer);
}

TEST_P(frmSetupTest, TheFeatureEditorWritesTheSettingItShows)
{
    frmSetup w;
    w.load();
    {
        // Before a setting is chosen there is nothing to write to, so Save asks for a choice
        // instead of using the grid's first row.
        PromptScript prompts;
        prompts.expect(u"Choose a setting in the list first."_s);
        w.cmdSaveFeature->click();
    }
    // Row 3 is setting 38, the last of the three from SetUp.
    w.grdFeatures->setRow(3);
    w.grdFeatures->setRowSel(3);
    w.grdFeatures_Click();
    EXPECT_EQ(w.editedFeature(), 38);
    EXPECT_EQ(w.txtSet->Text(), u"1"_s);
    EXPECT_EQ(w.lblCaption->text(), u"Feature 38"_s);
    w.grdFeatures->setRow(1); // moved by the keyboard: the editor keeps 38
    w.grdFeatures->setRowSel(1);
    // Setting 38 takes 0 to 4, so 7 is refused. The message names 38 although row 1, setting 2, is
    // now selected.
    w.txtSet->setText(u"7"_s);
    {
        PromptScript prompts;
        prompts.expect(u"Setting 38 takes a whole number from 0 to 4."_s);
        w.cmdSaveFeature->click();
    }
    w.txtSet->setText(u"3"_s);
    w.cmdSaveFeature->click();
    const auto value = [this](int id) {
        return db()
            .scalar(u"SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = ?"_s, {id})
            .toText();
    };
    EXPECT_EQ(value(38), u"3"_s);
    // Setting 2, the selected row, must keep its value; the 3 belongs to the setting shown in the
    // editor.
    EXPECT_EQ(value(2), u"0"_s);
    // A successful save empties the editor, so a second click cannot write the same setting again
    // by accident.
    EXPECT_EQ(w.txtSet->Text(), u""_s);
    EXPECT_EQ(w.lblCaption->text(), u""_s);
    EXPECT_EQ(w.grdFeatures->TextMatrix(3, 2), u"3"_s) << "the list is reloaded";

    w.grdFeatures->setRowSel(2);
    w.grdFeatures_Click();
    // Setting 17 is free text, so its outer blanks are kept, unlike those of the number boxes for
    // print copies.
    w.txtSet->setText(u" Hello "_s);
    w.cmdSaveFeature->click();
    EXPECT_EQ(value(17), u" Hello "_s) << "stored as typed";
}

// Switches of the whole hospital: setting 37 turned off in the feature editor,
// the workstation registered, the main window's picture stored. Each leaves an
// audit row of who, when, what, and the value before and after, written in the
// switch's own transaction.
TEST_P(frmSetupTest, HospitalSwitchesLeaveATrace)
{
    // Adds a fourth setting between 17 and 38, so row 3 of the grid is now 37.
    testsupport::Fixture(db()).feature(37, u"1"_s);
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"main.jpg"_s);
    {
        // The block closes the file, so its bytes are on disk before the window reads it.
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(settingstest::jpegBytes(Qt::green));
    }
    frmSetup w;
    openOn(w, u"XR"_s);
    w.grdFeatures->setRow(3);
    w.grdFeatures->setRowSel(3);
    w.grdFeatures_Click();
    ASSERT_EQ(w.editedFeature(), 37);
    w.txtSet->setText(u"0"_s);
    w.cmdSaveFeature->click();

    tick(w.chkPrevResults, false);
    {
        PromptScript prompts;
        prompts.expect(u"Computer was registered to database."_s);
        w.cmdRegister->click();
    }
    tick(w.chkBGImage);
    {
        DialogScript dialogs;
        // Answers the file dialog with this path. The picture is then just previewed; the click on
        // Image1 stores it.
        dialogs.expectOpen(picture);
        w.cmdAddPicture->click();
    }
    w.Image1->click();

    struct Trace
    {
        QString action, before, after;
    };
    // Listed in the order the switches were made, which is the order of LogID. The picture's new
    // value goes on with its digest, so the texts are compared by their beginning.
    const Trace expected[] = {
        {u"Setting 37 (Feature 37) changed"_s, u"1"_s, u"0"_s},
        {u"Workstation ws-clerk registered"_s,
         u"not registered (allowed everything)"_s,
         u"ResultEntry=1, Charging=1, PrevResults=0"_s},
        {u"Main window picture stored"_s,
         u"none"_s,
         QString::number(settingstest::jpegBytes(Qt::green).size()) + u" bytes, SHA-256 "_s},
    };
    const db::Rows rows = db().select(u"SELECT EmployeeID, Module, Action, OldValue, NewValue,"
                                      u" LogDate FROM build_file.tbLogUserUpdate ORDER BY LogID"_s);
    // Exactly three rows: opening the window, switching the section and choosing the picture leave
    // no trace.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        SCOPED_TRACE(expected[i].action.toStdString());
        const db::Row &row = rows.at(i);
        EXPECT_EQ(row[u"EmployeeID"_s].toText(), u"E001"_s);
        EXPECT_EQ(row[u"Module"_s].toText(), u"SETTINGS"_s);
        EXPECT_EQ(row[u"Action"_s].toText(), expected[i].action);
        EXPECT_EQ(row[u"OldValue"_s].toText(), expected[i].before);
        EXPECT_TRUE(row[u"NewValue"_s].toText().startsWith(expected[i].after))
            << row[u"NewValue"_s].toText().toStdString();
        // The log takes its time from the test's pinned clock, so the date is known.
        EXPECT_EQ(row[u"LogDate"_s].toDateTime().date(), testsupport::kPinnedNow.date());
    }

    // No switch without its trace: when the audit row cannot be written, the
    // switch is not made either.
    db().execute(u"DROP TABLE build_file.tbLogUserUpdate"_s);
    EXPECT_THROW(SetupData::SaveFeature(db(), 37, u"1"_s, u"E001"_s), db::Error);
    EXPECT_THROW(SetupData::RegisterWorkstation(db(), u"ws-clerk"_s, {}, u"E001"_s), db::Error);
    EXPECT_EQ(db()
                  .scalar(u"SELECT SettingValue FROM radiology.tbRisSettings WHERE SettingID = 37"_s)
                  .toText(),
              u"0"_s);
    EXPECT_EQ(db()
                  .scalar(u"SELECT PrevResults FROM radiology.tbRadioAccess"
                          u" WHERE WindowsUser = 'ws-clerk'"_s)
                  .toText(),
              u"0"_s);
}

TEST_P(frmSetupTest, ThePictureIsPreviewedCheckedAndStored)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"main.jpg"_s);
    // Has a picture's ending but holds plain text, so the check must read the content and not the
    // name.
    const QString notPicture = dir.filePath(u"notes.jpg"_s);
    {
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(settingstest::jpegBytes(Qt::green));
        QFile g(notPicture);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("plain text");
    }
    frmSetup w;
    openOn(w, u"XR"_s);
    tick(w.chkBGImage);
    {
        // Image1 is the store button; with no picture chosen it asks for one.
        PromptScript prompts;
        prompts.expect(u"Choose a picture first."_s);
        w.Image1->click();
    }
    {
        DialogScript dialogs;
        PromptScript prompts;
        dialogs.expectOpen(notPicture);
        prompts.expect(u"ERROR: The file is not a picture that can be shown."_s);
        w.cmdAddPicture->click();
    }
    {
        // A refused file does not count as chosen: storing still fails, and the table stays empty.
        PromptScript prompts;
        prompts.expect(u"The file is not a picture that can be shown."_s);
        w.Image1->click();
    }
    EXPECT_FALSE(db().first(u"SELECT ImageID FROM radiology.tbRadioBGImage"_s));
    {
        DialogScript dialogs;
        dialogs.expectOpen(picture);
        w.cmdAddPicture->click();
    }
    EXPECT_TRUE(w.pctPreview->isVisibleTo(&w));
    EXPECT_FALSE(w.imgPhoto->pixmap().isNull());
    w.Image1->click();
    // Called with "1", the procedure returns the stored picture. Its bytes equal the file's, so
    // the picture is stored as it was read and not encoded again.
    const auto bytes = db().call(u"Radiology..Radiology_SaveBGImage"_s, {u"1"_s});
    ASSERT_EQ(bytes.size(), 1);
    EXPECT_EQ(bytes.first()[u"BGImage"_s].toBytes(), settingstest::jpegBytes(Qt::green));
    // Image7 closes the preview.
    w.Image7->click();
    EXPECT_FALSE(w.pctPreview->isVisibleTo(&w));
}

// The administrator's round: switch section, change a mark-up rate and a
// result option, save; the pricing prices with the new rate, the workstation is
// registered and the picture stored is the one the main window reads.
TEST_P(frmSetupTest, TheAdministratorsRound)
{
    frmSetup w;
    w.load();
    switchTo(w, u"US"_s);
    // The rate and the operator are typed as keys, so this round passes through the key rules that
    // other tests skip by using setText.
    w.txtMarkupRate->clear();
    type(w.txtMarkupRate, u"50"_s);
    w.txtStatOperator->clear();
    type(w.txtStatOperator, u"+"_s);
    tick(w.chkNarrative);
    tick(w.chkBGImage);
    save(w);
    // US is both the section shown and the program's current one, so its options take effect with
    // the save.
    EXPECT_TRUE(gResultFormatted);
    EXPECT_TRUE(gBGImage);

    const auto row = SetupData::LoadSetupRow(db(), u"US"_s);
    ASSERT_TRUE(row);
    pricing::Conditions stat;
    stat.stat = true;
    // The operator + adds the rate as an amount: one item at 1000 plus 50 is 1050. Read as a
    // percentage it would be 1500.
    const auto priced = pricing::priceLine(pricing::Variant::OutPatient,
                                           pricing::markUpSettingsFromRow(*row),
                                           {},
                                           stat,
                                           {u"US01"_s, u"1000"_s, u"1"_s, {}, false});
    EXPECT_DOUBLE_EQ(priced.amount, 1050.0);
    // The program's own mark-ups were renewed by the save, so pricing does not have to read the
    // row again.
    EXPECT_DOUBLE_EQ(gMarkUps.stat.value, 50.0);

    {
        PromptScript prompts;
        prompts.expect(u"Computer was registered to database."_s);
        // The boxes of an unregistered workstation are all ticked, so registering goes through
        // without the question about a workstation that may do nothing.
        w.cmdRegister->click();
    }
    QTemporaryDir dir;
    const QString picture = dir.filePath(u"bg.jpg"_s);
    {
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(settingstest::jpegBytes(Qt::yellow));
    }
    DialogScript dialogs;
    dialogs.expectOpen(picture);
    w.cmdAddPicture->click();
    w.Image1->click();
    const db::Rows shown = db().call(u"Radiology..Radiology_SaveBGImage"_s, {u"1"_s});
    ASSERT_EQ(shown.size(), 1);
    QPixmap p;
    // Decoding the bytes shows that the main window would get a picture it can display.
    EXPECT_TRUE(p.loadFromData(shown.first()[u"BGImage"_s].toBytes()));
    EXPECT_EQ(stored(u"US"_s, u"BGImage"_s), u"1"_s);
}

// Runs each test above on the database engines the suite is given; without this line the bodies
// would compile but not run.
RIS_INSTANTIATE_DB_TEST(frmSetupTest);
