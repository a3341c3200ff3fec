// The main window's launchers that find a patient or request first: the
// out-patient request opener over the radiology search, the film counts and
// borrowing over the request pickers, and the cancel-result gate.
#include "MainWindowFixture.h"
#include "database/demo/RowInsert.h"
#include "platform/components/ServiceComponents.h"
#include "platform/forms/Views.h"
#include "platform/forms/WindowLauncher.h"
#include "requests/RequestWindows.h"
#include "requests/status/ResultCancellationGate.h"
#include "session/MainWindowData.h"
#include "state/CurrentSection.h"
#include "state/Features.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "state/UserRights.h"
#include "support/TestProcedure.h"
#include "support/forms/PromptScript.h"

#include <QAction>

using namespace Qt::StringLiterals;
using forms::test::ModalScript;
using forms::test::PromptScript;
using mainwindowtest::kTitle;

namespace {

using RequestInputs = QList<std::pair<QString, QVariant>>;

// The radiology search as its user answers it: a picked registration, or none.
class PickingRadioSearch : public components::clsRadioSearch
{
public:
    // An empty optional stands for a list the user closed without choosing; the answer is fixed
    // for the life of the object, so every listing gets the same one.
    explicit PickingRadioSearch(std::optional<PatientRecord> pick)
        : m_pick(std::move(pick))
    {}
    void Initialize_Classes() override {}
    // Answers at once, without a window. A pick is copied into Outpatient before true is returned,
    // since that member is where the caller finds the record; with no pick Outpatient is left as
    // it was and the result is false.
    bool PatientListing(const QString &criteria, int kind, bool view) override
    {
        // The arguments are kept as text so that a test can compare the whole call history with
        // one nested list, which also shows a call too many.
        listed << QStringList{criteria, QString::number(kind), view ? u"view"_s : u"-"_s};
        if (m_pick) {
            Outpatient = *m_pick;
        }
        return m_pick.has_value();
    }
    bool SearchListing(const QString &, int, bool) override { return false; }
    bool FileNumFound(const QString &) override { return false; }
    QList<QStringList> listed;

private:
    std::optional<PatientRecord> m_pick;
};

// The base record that the case tables alter one field at a time. AccountNum differs from
// HospitalNumber, so it is no personal account, and BillingDate is left unset, so the bill is not
// closed. A change here shifts the expectations of several tests.
components::clsRadioSearch::PatientRecord registration()
{
    components::clsRadioSearch::PatientRecord r;
    r.AccountNum = u"ACC-9"_s;
    // The trailing blank is deliberate: the request window gets the number with it, while the film
    // file number is stored under H0042 without it and must still be found.
    r.HospitalNumber = u"H0042 "_s;
    r.Idnumber = u"OPD-77"_s;
    r.LastName = u"Cruz"_s;
    r.FirstName = u"Ana"_s;
    r.MiddleName = u"Reyes"_s;
    r.BirthDate = u"01/02/1990"_s;
    r.Age = u"34"_s;
    r.Sex = u"M"_s;
    r.CivilStatus = u"2"_s;
    r.HouseStreet = u"12 Palm St"_s;
    r.Barangay = u"San Roque"_s;
    r.Town = u"Tarlac"_s;
    r.Province = u"Luzon"_s;
    r.company = u"ACME"_s;
    r.CompanyClassID = u"C"_s;
    return r;
}

class frmMainRequestLaunchersTest : public mainwindowtest::MainWindowTest
{
protected:
    // Puts a scripted search in the global that the opener uses. Call it after startAs, because
    // start-up loads a search of its own there. The global owns the object, so the returned
    // reference holds only until the next replacement.
    PickingRadioSearch &searchPicking(std::optional<components::clsRadioSearch::PatientRecord> r)
    {
        auto search = std::make_unique<PickingRadioSearch>(std::move(r));
        // Taken before the move, after which the local pointer is empty.
        PickingRadioSearch &ref = *search;
        gDirodovSearch = std::move(search);
        return ref;
    }
    // The request pickers answer with the patient H0042 and the request.
    static void pickRequest(ModalScript &modals, const QString &requestNum)
    {
        // First step of two: the patient. Valid marks the answer as a choice; a picker that
        // unloads without setting it counts as cancelled, which the end of FilmCounts relies on.
        modals.on(u"frmRequestMaster"_s, [](forms::Form &f) {
            f.setProperty("Valid", true);
            f.setProperty("ResultCode", u"H0042"_s);
            f.setProperty("RecordName", u"Cruz, Ana"_s);
            f.unload();
        });
        // Second step: the request of that patient. The number is captured by value because the
        // step runs after this function has returned, when a temporary passed in would be gone.
        modals.on(u"frmRequestFile"_s, [requestNum](forms::Form &f) {
            f.setProperty("Valid", true);
            f.setProperty("ResultCode", requestNum);
            f.unload();
        });
    }
};

// The inputs to read from the opened window. The test compares them with its expected list by
// position, so a name added here needs its value at the same place there.
const QStringList kHeader{u"IdNum"_s,         u"HospNum"_s,        u"txtHospNo"_s,   u"txtOPDNo"_s,
                          u"txtSname"_s,      u"txtFname"_s,       u"txtMname"_s,    u"txtRoomNo"_s,
                          u"txtBirth"_s,      u"txtAge"_s,         u"optSex(0)"_s,   u"optSex(1)"_s,
                          u"txtGender"_s,     u"optCivil(2)"_s,    u"txtCivil"_s,    u"txtTown"_s,
                          u"Account"_s,       u"CompanyClassID"_s, u"txtDoctorID"_s, u"txtDoctor"_s,
                          u"txtFileNumber"_s, u"txtAgeSex"_s,      u"txtAddress"_s};

// Follows one registration from the search into the window: the menu action runs the search, the
// opener hands over the inputs, and the scripted window reads them before it closes.
TEST_P(frmMainRequestLaunchersTest, OutPatientOpenerFillsTheRequestWindow)
{
    startAs(u"9001"_s);
    // With the option off the attending doctor is looked up and none is found, which gives an
    // empty doctor code; with it on the code is "0", as the field rules below show.
    gOutsideDoctors = false;
    // The patient's film file number of the section signed in to, not another's;
    // the registration's hospital number carries a trailing blank.
    ASSERT_FALSE(gRevenueID.isEmpty());
    // Both rows belong to the same patient, so a lookup by hospital number alone could return
    // O-0001; only one that also matches the section is sure to give F-0042.
    for (const auto &[section, fileNum] :
         {std::pair{gRevenueID, u"F-0042"_s}, std::pair{u"OTHER"_s, u"O-0001"_s}}) {
        database::insertRow(
            db(),
            u"radiology.tbRadioFileNumbers"_s,
            {{u"RevenueID"_s, section}, {u"HospNum"_s, u"H0042"_s}, {u"FileNum"_s, fileNum}});
    }
    auto &search = searchPicking(registration());
    ModalScript modals;
    RequestInputs got;
    modals.on(u"frmOutPatient"_s, [&got](forms::Form &f) {
        // Read inside the step, while the window is still open.
        for (const QString &name : kHeader) {
            got.append({name, forms::input(f, name)});
        }
        f.unload();
    });
    main().mnuOutPatient->action()->trigger();
    // One call exactly, with no criteria and the view flag set.
    EXPECT_EQ(search.listed, (QList<QStringList>{{QString(), u"204"_s, u"view"_s}}));
    // Several values are composed: "34" and "Male" give "34/Male"; Tarlac and Luzon give "Tarlac,
    // Luzon", which the address repeats after street and barangay. An invalid QVariant means that
    // the input was not handed over at all, as for the option not chosen, and differs from an
    // empty text.
    const RequestInputs expected{
        {u"IdNum"_s, u"OPD-77"_s},
        {u"HospNum"_s, u"H0042 "_s},
        {u"txtHospNo"_s, u"H0042 "_s},
        {u"txtOPDNo"_s, u"OPD-77"_s},
        {u"txtSname"_s, u"Cruz"_s},
        {u"txtFname"_s, u"Ana"_s},
        {u"txtMname"_s, u"Reyes"_s},
        {u"txtRoomNo"_s, u"OPD"_s},
        {u"txtBirth"_s, u"01/02/1990"_s},
        {u"txtAge"_s, u"34"_s},
        {u"optSex(0)"_s, true},
        {u"optSex(1)"_s, QVariant()},
        {u"txtGender"_s, u"Male"_s},
        {u"optCivil(2)"_s, true},
        {u"txtCivil"_s, u"Married"_s},
        {u"txtTown"_s, u"Tarlac, Luzon"_s},
        {u"Account"_s, u"ACME"_s},
        {u"CompanyClassID"_s, u"C"_s},
        {u"txtDoctorID"_s, QString()}, // no attending doctor for this visit
        {u"txtDoctor"_s, QString()},
        {u"txtFileNumber"_s, u"F-0042"_s},
        {u"txtAgeSex"_s, u"34/Male"_s},
        {u"txtAddress"_s, u"12 Palm St San Roque Tarlac, Luzon"_s},
    };
    // Fatal on purpose: the loop below indexes both lists and would run past the end of the
    // shorter one.
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(got.at(i).first.toStdString());
        EXPECT_EQ(got.at(i).second, expected.at(i).second);
    }
}

// Sex, civil status and the outside-doctors option, a field at a time.
TEST_P(frmMainRequestLaunchersTest, OutPatientOpenerFieldRules)
{
    startAs(u"9001"_s);
    struct Case
    {
        const char *name;
        std::function<void(components::clsRadioSearch::PatientRecord &)> change;
        bool outsideDoctors;
        // Serves twice: its names say which inputs to read and its values what they must hold.
        // Inputs not listed are not checked in that case.
        RequestInputs expected;
    };
    // The sex is compared with regard to case: "M" in the base record gives Male, "m" gives
    // Female. The civil status is not always the index of its option: 2 selects optCivil(2), but 6
    // selects optCivil(3), and text that is no number falls back to optCivil(1).
    const Case cases[] = {
        {"a lower-case m is female",
         [](auto &r) { r.Sex = u"m"_s; },
         false,
         {{u"optSex(1)"_s, true}, {u"txtGender"_s, u"Female"_s}, {u"txtAgeSex"_s, u"34/Female"_s}}},
        {"civil status 6 is widowed",
         [](auto &r) { r.CivilStatus = u"6"_s; },
         false,
         {{u"optCivil(3)"_s, true}, {u"txtCivil"_s, u"Widow/er"_s}}},
        {"a civil status that is no number is single",
         [](auto &r) { r.CivilStatus = u"x"_s; },
         false,
         {{u"optCivil(1)"_s, true}, {u"txtCivil"_s, u"Single"_s}}},
        {"an empty civil status selects single and leaves the box",
         [](auto &r) { r.CivilStatus.clear(); },
         false,
         {{u"optCivil(1)"_s, true}, {u"txtCivil"_s, QVariant()}}},
        {"outside doctors: no attending doctor is looked up",
         [](auto &) {},
         true,
         {{u"txtDoctorID"_s, u"0"_s}, {u"txtDoctor"_s, QString()}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so that no change carries over to the next.
        auto r = registration();
        c.change(r);
        searchPicking(r);
        gOutsideDoctors = c.outsideDoctors;
        ModalScript modals;
        RequestInputs got;
        modals.on(u"frmOutPatient"_s, [&](forms::Form &f) {
            for (const auto &[name, value] : c.expected) {
                got.append({name, forms::input(f, name)});
            }
            f.unload();
        });
        main().cmdCharge_Click();
        // Also fails if the window never opened, because the list is then still empty.
        EXPECT_EQ(got, c.expected);
    }
}

// The refusals of the opener: nothing picked, a closed bill, a personal account,
// a civil status beyond the options.
TEST_P(frmMainRequestLaunchersTest, OutPatientOpenerRefusals)
{
    startAs(u"9001"_s);
    // Both dates come from the pinned clock, so "today" does not depend on the day the tests run.
    const QString today = testsupport::kPinnedNow.date().toString(u"MM/dd/yyyy"_s);
    const QString yesterday = testsupport::kPinnedNow.date().addDays(-1).toString(u"MM/dd/yyyy"_s);
    struct Case
    {
        const char *name;
        std::function<void(components::clsRadioSearch::PatientRecord &)> change;
        // False makes the search return nothing, whatever the record holds.
        bool picked;
        bool refusePersonal;
        QString message; // empty: the window opens
        int style;
        QString title;
    };
    // Only a billing date of today closes the bill; yesterday's lets the window open. An account
    // is personal when its number equals the hospital number, and it is refused only while the
    // option is on. Status 9 has no option button, so selecting it raises an error that is shown
    // instead of the window.
    const Case cases[] = {
        {"the list cancelled", [](auto &) {}, false, false, {}, 0, {}},
        {"billed today",
         [&](auto &r) { r.BillingDate = today; },
         true,
         false,
         u"Cannot post charges because the patient's account has already been closed. \n"
         u"Please contact BILLING DEPARTMENT for further instructions."_s,
         forms::vbExclamation,
         u"Closed Bill"_s},
        {"billed yesterday", [&](auto &r) { r.BillingDate = yesterday; }, true, false, {}, 0, {}},
        {"a personal account refused",
         [](auto &r) { r.AccountNum = r.HospitalNumber; },
         true,
         true,
         u"Patient`s with Personal Account is Not Allowed.\n"
         u"Please Use Cash Assessment Entry Option for this Patient."_s,
         forms::vbInformation,
         u"Message"_s},
        {"a personal account allowed",
         [](auto &r) { r.AccountNum = r.HospitalNumber; },
         true,
         false,
         {},
         0,
         {}},
        {"a civil status beyond the options",
         [](auto &r) { r.CivilStatus = u"9"_s; },
         true,
         false,
         u"Searcher DLL(Brevlin.dll) error: Control array element '9' doesn't exist"_s,
         forms::vbCritical | forms::vbOKCancel,
         kTitle},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto r = registration();
        c.change(r);
        searchPicking(c.picked ? std::optional(r) : std::nullopt);
        gRefusePersonalAccounts = c.refusePersonal;
        ModalScript modals;
        PromptScript prompts;
        // An empty message is not enough: the cancelled list shows none and opens nothing either.
        const bool opens = c.picked && c.message.isEmpty();
        if (opens) {
            modals.on(u"frmOutPatient"_s, [](forms::Form &f) { f.unload(); });
        }
        if (!c.message.isEmpty()) {
            prompts.expect(c.message);
        }
        main().cmdCharge_Click();
        // Checked for refusals too, so a message followed by the window all the same would fail.
        EXPECT_EQ(modals.shown().size(), opens ? 1 : 0);
        if (!c.message.isEmpty()) {
            // The whole style is compared, buttons and icon together.
            EXPECT_EQ(prompts.shown().first().buttons, c.style);
            EXPECT_EQ(prompts.shown().first().title, c.title);
        }
    }
}

// Runs the three film launchers through the same pickers and records what reaches the stored
// procedure, to show which of them writes the counts itself and which leaves that to its window.
TEST_P(frmMainRequestLaunchersTest, FilmCounts)
{
    startAs(u"9001"_s);
    // One entry for each call of the procedure. Declared before the replacement that refers to it,
    // so it outlives that replacement.
    QList<QStringList> written;
    std::vector<db::Param> params;
    // Ten arguments, @Arg0 to @Arg9: gGtype, the request number and the eight film counts.
    for (int i = 0; i < 10; ++i) {
        params.push_back(db::textParam(u"@Arg%1"_s.arg(i)));
    }
    testsupport::TestProcedure films(u"RADIOLOGY..spRadio_UpdateFilmsUsed"_s,
                                     params,
                                     [&written](db::Connection &, const db::Args &a) {
                                         QStringList args;
                                         for (int i = 0; i < a.count(); ++i) {
                                             args << a[i].toText();
                                         }
                                         written << args;
                                         return db::Rows{};
                                     });
    // Zero, one-digit, two-digit and negative counts together, because the sign decides the text
    // sent: 12 goes out as " 12" with a blank in the sign's place, -3 as "-3".
    const RequestInputs counts{{u"Valid"_s, true},
                               {u"Film1"_s, 0},
                               {u"Film2"_s, 12},
                               {u"Film3"_s, -3},
                               {u"Film4"_s, 0},
                               {u"Film5"_s, 1},
                               {u"Film6"_s, 0},
                               {u"Film7"_s, 0},
                               {u"Film8"_s, 2}};
    // Builds the step of a window that sets the given results and closes. The list is copied into
    // the step, which may outlive the argument. An empty list sets nothing, not even Valid, and so
    // stands for closing unsaved.
    const auto confirming = [](const RequestInputs &results) {
        return [results](forms::Form &f) {
            for (const auto &[name, value] : results) {
                f.setProperty(name.toUtf8().constData(), value);
            }
            f.unload();
        };
    };
    struct Case
    {
        const char *name;
        std::function<void(frmMain &)> launch;
        // Zero can mark "no question" because vbYes and vbNo are both non-zero.
        int answer; // to "Adjust Films Used?"; 0 none asked
        QString window;
        RequestInputs results;
        bool writes;
    };
    // The order matters: btnWaste comes after the last btnAdjust and borrowing leaves the mode
    // alone, so the mode is 2 after the loop. The inventory case returns the same valid counts as
    // the first one, yet nothing may be written by the launcher, or the films would be counted
    // twice.
    const Case cases[] = {
        {"films used, saved",
         [](frmMain &m) { m.btnAdjust->click(); },
         forms::vbYes,
         u"frmFilmsUsedEntry"_s,
         counts,
         true},
        {"films used, closed unsaved",
         [](frmMain &m) { m.btnAdjust->click(); },
         forms::vbYes,
         u"frmFilmsUsedEntry"_s,
         {},
         false},
        {"films wasted",
         [](frmMain &m) { m.btnAdjust->click(); },
         forms::vbNo,
         u"frmFilmsWasteEntry"_s,
         {{u"Valid"_s, true}},
         false},
        {"film inventory saves its own counts",
         [](frmMain &m) { m.btnWaste->click(); },
         0,
         u"frmFilmInventory"_s,
         counts,
         false},
        {"borrowing", [](frmMain &m) { m.btnBorrow->click(); }, 0, u"frmBorrow"_s, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives through all cases, so a write of the one before must not count here.
        written.clear();
        ModalScript modals;
        PromptScript prompts;
        pickRequest(modals, u"XR-0042"_s);
        if (c.answer) {
            prompts.expect(u"Adjust Films Used?"_s, c.answer);
        }
        QString handed;
        modals.on(c.window, [&](forms::Form &f) {
            // Read before the confirming step below unloads the window.
            handed = forms::input(f, u"RequestNum"_s).toString();
            confirming(c.results)(f);
        });
        c.launch(main());
        // Stays empty if the window never opened, so this checks the opening as well as the
        // number.
        EXPECT_EQ(handed, u"XR-0042"_s);
        if (c.answer) {
            EXPECT_EQ(prompts.shown().first().title, u"FilmsUsed/Waste Update"_s);
            EXPECT_EQ(prompts.shown().first().defaultIndex(), 1);
        }
        if (c.writes) {
            // Compares the full list, so a second write would fail too.
            EXPECT_EQ(written,
                      (QList<QStringList>{{gGtype,
                                           u"XR-0042"_s,
                                           u" 0"_s,
                                           u" 12"_s,
                                           u"-3"_s,
                                           u" 0"_s,
                                           u" 1"_s,
                                           u" 0"_s,
                                           u" 0"_s,
                                           u" 2"_s}}));
        } else {
            EXPECT_TRUE(written.isEmpty());
        }
    }
    // The button pressed last sets the mode; a cancelled picker does nothing.
    EXPECT_EQ(main().FilmAdjustOrWaste, 2);
    // Only the patient picker is scripted, and it closes without Valid: no request picker,
    // question or entry window may follow. The mode still turns from 2 to 1, so it is set by the
    // click and not by a completed choice.
    ModalScript modals;
    modals.on(u"frmRequestMaster"_s, [](forms::Form &f) { f.unload(); });
    main().btnAdjust->click();
    EXPECT_EQ(main().FilmAdjustOrWaste, 1);
}

// A supervisor's sign-in opens the verified-result cancellation, which is told
// the supervisor's code; the clerk stays the signed-in user whatever the answer.
TEST_P(frmMainRequestLaunchersTest, CancelResultGate)
{
    startAs(u"1001"_s);
    struct Case
    {
        const char *name;
        ModalScript::Step login;
        bool opens;
    };
    // The last two cases end alike: a cancelled sign-in gets the same refusal as an employee who
    // lacks the right.
    const Case cases[] = {
        {"a supervisor holding right 35", mainwindowtest::signingIn(u"9001"_s), true},
        {"an employee without right 35", mainwindowtest::signingIn(u"2001"_s), false},
        {"the sign-in cancelled", mainwindowtest::cancelling(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript modals;
        PromptScript prompts;
        modals.on(u"LoginDialog"_s, c.login);
        // Outlives the step, so the code handed to the window can be checked after it has closed.
        QVariant supervisor;
        if (c.opens) {
            modals.on(u"frmRequestNumEntry"_s, [&supervisor](forms::Form &f) {
                supervisor = forms::input(f, u"SupervisorCode"_s);
                f.unload();
            });
        } else {
            prompts.expect(u"Access Denied!"_s);
        }
        main().cmdDeleteResult->click();
        if (c.opens) {
            EXPECT_EQ(supervisor.toString(), u"9001"_s);
        }
        // The signed-in user is held in two places, the user object and the plain code, and the
        // supervisor's sign-in may change neither.
        EXPECT_EQ(gCurrentUser->employeecode(), u"1001"_s);
        EXPECT_EQ(gEmployeeCode, u"1001"_s);
        if (!c.opens) {
            EXPECT_EQ(prompts.shown().first().icon(), forms::vbExclamation);
            EXPECT_EQ(prompts.shown().first().title, kTitle);
        }
    }
    // The settings window's button reaches the cancellation through this gate.
    {
        ModalScript modals;
        QVariant supervisor;
        modals.on(u"LoginDialog"_s, mainwindowtest::signingIn(u"9001"_s));
        modals.on(u"frmRequestNumEntry"_s, [&supervisor](forms::Form &f) {
            supervisor = forms::input(f, u"SupervisorCode"_s);
            f.unload();
        });
        // Called directly, without the main window's button, and must ask for the same sign-in and
        // hand over the same code.
        ResultCancellation::OpenThroughSupervisor();
        EXPECT_EQ(supervisor.toString(), u"9001"_s);
    }
    // The real window, opened by the supervisor and closed again, leaves the
    // clerk's session as it was: user, rights and sections.
    {
        // Taken before the click, to compare with the globals once the real window has closed.
        const auto sections = gDeptRevenueIDs;
        const QString section = gRevenueID;
        const bool verifyRight = gRightVerifyResult;
        const QString rightsSections = gUserSectionID;
        // The steps so far needed no real window. The check avoids a second registration when an
        // earlier test has already made one.
        if (!forms::isWindowRegistered(u"frmRequestNumEntry"_s)) {
            requests::registerWindows();
        }
        ModalScript modals;
        bool shown = false;
        modals.on(u"LoginDialog"_s, mainwindowtest::signingIn(u"9001"_s));
        modals.on(u"frmRequestNumEntry"_s, [&shown](forms::Form &f) {
            shown = f.isLoaded();
            // Closed by its own Cancel button rather than unload(), so that the window's own way
            // out is run as well.
            f.findChild<QPushButton *>(u"cmdCancel"_s)->click();
        });
        main().cmdDeleteResult->click();
        EXPECT_TRUE(shown);
        EXPECT_EQ(gCurrentUser->employeecode(), u"1001"_s);
        EXPECT_EQ(gEmployeeCode, u"1001"_s);
        EXPECT_EQ(gDeptRevenueIDs, sections);
        EXPECT_EQ(gRevenueID, section);
        EXPECT_EQ(gRightVerifyResult, verifyRight);
        EXPECT_EQ(gUserSectionID, rightsSections);
    }
    const QString trail = db().scalar(u"SELECT Remarks FROM radiology.tbRadiology_UserLogin"
                                      u" WHERE EmployeeID = '1001'"_s)
                              .toText();
    // Matches the refused attempts: of the five sign-ins above, the employee without the right and
    // the cancelled one are refused and the other three open the window. The remarks gather in the
    // clerk's login row, not the supervisor's.
    EXPECT_EQ(trail.count(u"Tried opening cancel result.; "_s), 2);
}

// Needs no database and no main window, so it is a plain test that runs once and not for each
// engine.
TEST(MainWindowDataTest, RightsOfTheStoredList)
{
    struct Case
    {
        const char *rights;
        bool holds35;
    };
    // Codes are matched whole and as text: 135 contains 35 but is another code, and 035 is not
    // read as the number 35. An empty list holds no right.
    const Case cases[] = {
        {"|1|35|40", true},
        {"|35", true},
        {"|1|135", false},
        // Blanks around a code do not count, as at sign-in (one rule for both).
        {"| 35", true},
        {"|035", false},
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rights);
        EXPECT_EQ(MainWindowData::HoldsRight(QString::fromLatin1(c.rights), u"35"_s), c.holds35);
    }
}

// Supplies the database engines as parameters; without it the TEST_P bodies above would not run.
// It has to stay in the same namespace as the fixture.
RIS_INSTANTIATE_DB_TEST(frmMainRequestLaunchersTest);

} // namespace
