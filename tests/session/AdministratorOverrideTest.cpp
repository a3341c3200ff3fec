// The administrator override: the dialog only when the section asks for it, the
// acting employee, and the refusal message.
#include "state/AdministratorOverride.h"

#include "platform/components/clsAdminLogin.h"
#include "platform/db/Error.h"
#include "session/ProgramGlobals.h"
#include "state/AppDb.h"
#include "state/Globals.h"
#include "state/RadioSetup.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/forms/ModalScript.h"
#include "support/forms/PromptScript.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using components::LoginDialog;
using forms::test::ModalScript;
using forms::test::PromptScript;
using signintest::kPassword;
using signintest::signInWith;

namespace {

// Leaves every test in the state in which administratorApproves puts up the dialog: gLoginID on,
// the rights component created, clerk C100 signed in and the sample employees in the database. A
// test that needs another state changes these globals itself, and TearDown puts them back.
class AdministratorOverrideTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next two calls already use db().
        DbTest::SetUp();
        signintest::addEmployees(db());
        setAppDb(&db());
        gRightsLogin = makeRightsLogin();
        gEmployeeCode = u"C100"_s; // the signed-in clerk
        gLoginID = true;
    }
    void TearDown() override
    {
        gLoginID = false;
        gRightsLogin.reset();
        resetProgramGlobals();
        // The global pointer is dropped before the base class tears the database down, so it is
        // not left pointing at something that has gone.
        setAppDb(nullptr);
        DbTest::TearDown();
    }

    // As a member it exists before SetUp runs, so it is already in force when addEmployees creates
    // the accounts, and it lasts until after TearDown.
    signintest::CheapHashes m_cheap;
};

// The step of a dialog in which someone types a code and password and presses OK.
ModalScript::Step signingIn(const QString &code, const QString &password)
{
    // Both texts are captured by copy, since the step runs later, when the dialog appears, and the
    // caller's temporaries are gone by then. The cast is unchecked, so attach the step to a
    // LoginDialog and no other form.
    return [code, password](forms::Form &f) {
        signInWith(static_cast<LoginDialog &>(f), code, password);
    };
}

void expectAccessDenied(const PromptScript &prompts)
{
    // ASSERT_EQ leaves this helper when the count is wrong, which keeps first() from being called
    // on an empty list. The calling test still carries on.
    ASSERT_EQ(prompts.shown().size(), 1);
    const forms::Prompt &p = prompts.shown().first();
    EXPECT_EQ(p.prompt, u"Access denied!"_s);
    EXPECT_EQ(p.title, u"Unauthorized user"_s);
    EXPECT_EQ(p.icon(), forms::vbInformation);
    EXPECT_EQ(p.buttonSet(), forms::vbOKOnly);
}

} // namespace

TEST_P(AdministratorOverrideTest, OffShowsNoDialogAndTheSignedInUserActs)
{
    gLoginID = false;
    // A leftover code must not count while the option is off: ActingEmployeeCode has to give C100
    // here, not A900.
    gOverrideEmployeeCode = u"A900"_s; // from an earlier section with the option on
    ModalScript modal;
    PromptScript prompts;
    EXPECT_TRUE(ModFunc::administratorApproves());
    EXPECT_EQ(ModFunc::ActingEmployeeCode(), u"C100"_s);
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_P(AdministratorOverrideTest, AnAdministratorBecomesTheActingEmployee)
{
    ModalScript modal;
    PromptScript prompts;
    QString caption;
    modal.on<LoginDialog>([&](LoginDialog &d) {
        // The caption is copied out while the dialog is open and compared after the call has
        // returned.
        caption = d.caption();
        // The code is typed in lower case, yet the override is expected to hold A900, so the raw
        // text of the field is not what gets kept.
        signInWith(d, u"a900"_s, kPassword);
    });
    EXPECT_TRUE(ModFunc::administratorApproves());
    EXPECT_EQ(caption, u"Administrator Rights Only"_s);
    EXPECT_EQ(gOverrideEmployeeCode, u"A900"_s);
    EXPECT_EQ(ModFunc::ActingEmployeeCode(), u"A900"_s);
    EXPECT_EQ(gEmployeeCode, u"C100"_s); // the trail's user stays the signed-in one
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_P(AdministratorOverrideTest, RefusalsSayAccessDeniedAndKeepTheLastAdministrator)
{
    struct Refusal
    {
        // Passed to SCOPED_TRACE, so a failed expectation names the case it came from.
        const char *name;
        ModalScript::Step step;
    };
    const Refusal refusals[] = {
        {"wrong password", signingIn(u"A900"_s, u"guess"_s)},
        {"unknown code", signingIn(u"Q000"_s, kPassword)},
        {"clerk", signingIn(u"C100"_s, kPassword)},
        {"without right 1", signingIn(u"R500"_s, kPassword)},
        {"without employee right 30", signingIn(u"E600"_s, kPassword)},
        {"inactive administrator", signingIn(u"X300"_s, kPassword)},
        {"cancelled",
         [](forms::Form &f) {
             // A valid code is typed before Cancel, so the refusal comes from the button and not
             // from an empty field.
             auto &d = static_cast<LoginDialog &>(f);
             signintest::typeInto(d.txtEmployeeCode, u"A900"_s);
             d.cmdCancel->click();
         }},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.name);
        // The marker matches none of the codes typed above, so a refusal that wrote to the
        // override would show in the last check of the pass.
        gOverrideEmployeeCode = u"EARLIER"_s;
        // Both scripts are rebuilt in each pass; expectAccessDenied wants exactly one prompt, and
        // a shared script would add up those of earlier cases.
        ModalScript modal;
        PromptScript prompts;
        prompts.expect(u"Access denied!"_s);
        modal.on<LoginDialog>(r.step);
        EXPECT_FALSE(ModFunc::VerifyAdministrator());
        expectAccessDenied(prompts);
        EXPECT_EQ(gOverrideEmployeeCode, u"EARLIER"_s);
    }
}

// Two gated actions in a row: the first passes, the second is refused; the
// first administrator stays the acting one.
TEST_P(AdministratorOverrideTest, EachActionAsksAgain)
{
    ModalScript modal;
    PromptScript prompts;
    prompts.expect(u"Access denied!"_s);
    // The two steps are used in the order they are queued: the right password for the first
    // dialog, the wrong one for the second.
    modal.on(u"LoginDialog"_s, signingIn(u"A900"_s, kPassword))
        .on(u"LoginDialog"_s, signingIn(u"A900"_s, u"typo"_s));
    EXPECT_TRUE(ModFunc::administratorApproves());
    EXPECT_FALSE(ModFunc::administratorApproves());
    // Two dialogs prove that the first approval is not remembered for the next action.
    EXPECT_EQ(modal.shown().size(), 2);
    EXPECT_EQ(gOverrideEmployeeCode, u"A900"_s);
    EXPECT_EQ(ModFunc::ActingEmployeeCode(), u"A900"_s);
}

// The codes and title are written before every dialog, whatever an earlier
// user of the component left in it.
TEST_P(AdministratorOverrideTest, WritesTheFourSettingsBeforeEveryDialog)
{
    gRightsLogin->PasswordDeptCode = u"IMG"_s;
    gRightsLogin->PasswordRightCode = u"S"_s;
    gRightsLogin->employeerightcode.clear();
    gRightsLogin->Passwordtitle = u"Other"_s;
    ModalScript modal;
    PromptScript prompts;
    prompts.expect(u"Access denied!"_s);
    modal.on(u"LoginDialog"_s, signingIn(u"C100"_s, kPassword)); // valid under the old codes
    EXPECT_FALSE(ModFunc::VerifyAdministrator());
    // The settings are read after the call and still hold the override's own values, so what the
    // component held before is not put back.
    EXPECT_EQ(gRightsLogin->PasswordDeptCode, u"00"_s);
    EXPECT_EQ(gRightsLogin->PasswordRightCode, u"1"_s);
    EXPECT_EQ(gRightsLogin->employeerightcode, u"30"_s);
    EXPECT_EQ(gRightsLogin->Passwordtitle, u"Administrator Rights Only"_s);
}

// Failures of the component are the calling handler's: no "Access denied!".
TEST_P(AdministratorOverrideTest, FailuresReachTheCaller)
{
    gOverrideEmployeeCode = u"EARLIER"_s;
    {
        // The credentials below are good, which leaves the missing database as the cause of the
        // error.
        setAppDb(nullptr);
        ModalScript modal;
        PromptScript prompts;
        modal.on(u"LoginDialog"_s, signingIn(u"A900"_s, kPassword));
        EXPECT_THROW(ModFunc::VerifyAdministrator(), db::Error);
        EXPECT_TRUE(prompts.shown().isEmpty());
    }
    {
        gRightsLogin.reset();
        PromptScript prompts;
        // The database is still detached here, but the missing component must be what is reported,
        // and no dialog step is needed because none can open.
        EXPECT_THROW(ModFunc::VerifyAdministrator(), std::logic_error);
        EXPECT_TRUE(prompts.shown().isEmpty());
    }
    EXPECT_EQ(gOverrideEmployeeCode, u"EARLIER"_s);
}

// Tests written with TEST_P run only once their fixture is instantiated with parameters, so
// removing this line would drop all of the above.
RIS_INSTANTIATE_DB_TEST(AdministratorOverrideTest);
