// The administrator login component: one sign-in through its dialog, Valid only
// for a person holding the three codes asked for.
#include "platform/components/clsAdminLogin.h"
#include "platform/db/Error.h"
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

// Drives clsAdminLogin through its dialog against the test database. The fixture adds the
// employees and sets up a component that asks for department 00, right 1 and employee right 30.
// Each test queues a step that fills in and closes the LoginDialog, calls ShowMain(), and reads
// the outcome from Valid() and employeecode(). The ModalScript has to exist before ShowMain(),
// since it is the host that runs the step.
class AdminLoginTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        signintest::addEmployees(db());
        // The component is given a function that yields the connection, which lets a later test
        // pass one that throws.
        m_login = std::make_unique<clsAdminLogin>([this]() -> db::Connection & { return db(); });
        m_login->PasswordDeptCode = u"00"_s;
        m_login->PasswordRightCode = u"1"_s;
        m_login->employeerightcode = u"30"_s;
        m_login->Passwordtitle = u"Administrator Rights Only"_s;
    }
    clsAdminLogin &login() { return *m_login; }

    signintest::CheapHashes m_cheap;
    std::unique_ptr<clsAdminLogin> m_login;
};

struct AdminCase
{
    const char *name;
    QString code;
    QString password;
    bool valid;
};

// The accepted rows all use A900, and the test below expects that code for them; a valid row for
// another person would need an expected code of its own.
const AdminCase kAdminCases[] = {
    {"administrator", u"A900"_s, kPassword, true},
    {"administrator typed in lower case", u"a900"_s, kPassword, true},
    {"wrong password", u"A900"_s, u"nope"_s, false},
    {"unknown code", u"Q000"_s, kPassword, false},
    {"clerk", u"C100"_s, kPassword, false},
    {"without right 1", u"R500"_s, kPassword, false},
    {"without employee right 30", u"E600"_s, kPassword, false},
    {"inactive administrator", u"X300"_s, kPassword, false},
    {"no password stored", u"P700"_s, QString(), false},
};

} // namespace

// One OK closes the dialog whatever the outcome; the component shows no message
// of its own (its caller does).
TEST_P(AdminLoginTest, ValidOnlyForAPersonWithTheAskedCodes)
{
    for (const auto &c : kAdminCases) {
        SCOPED_TRACE(c.name);
        // Fresh scripts for each case: they are destroyed before the trace above, so a step that
        // was never used is reported under the name of its case.
        ModalScript modal;
        PromptScript prompts;
        QString caption;
        modal.on<LoginDialog>([&](LoginDialog &d) {
            caption = d.caption();
            // A dialog with a close box, offering neither minimise nor maximise.
            EXPECT_EQ(d.windowType(), Qt::Dialog);
            EXPECT_TRUE(d.windowFlags().testFlag(Qt::CustomizeWindowHint));
            EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
            EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            signInWith(d, c.code, c.password);
            EXPECT_FALSE(d.isVisible());
        });
        // The same component serves all the cases, so the wrong password, coming right after two
        // successes, also shows that a refusal clears the earlier result.
        login().ShowMain();
        EXPECT_EQ(caption, u"Administrator Rights Only"_s);
        EXPECT_EQ(login().Valid(), c.valid);
        EXPECT_EQ(login().employeecode(), c.valid ? u"A900"_s : QString());
        EXPECT_TRUE(prompts.shown().isEmpty());
    }
}

TEST_P(AdminLoginTest, TheCodesAskedForDecide)
{
    // C100 is refused with the fixture's codes and accepted with these. The cleared employee right
    // asks for none.
    login().PasswordDeptCode = u"IMG"_s;
    login().PasswordRightCode = u"S"_s;
    login().employeerightcode.clear();
    ModalScript modal;
    modal.on<LoginDialog>([&](LoginDialog &d) { signInWith(d, u"C100"_s, kPassword); });
    login().ShowMain();
    EXPECT_TRUE(login().Valid());
    EXPECT_EQ(login().employeecode(), u"C100"_s);
}

// A result never outlives the next dialog: Cancel after a success is not Valid.
TEST_P(AdminLoginTest, CancelClearsTheEarlierResult)
{
    ModalScript modal;
    // Two steps for the same class run in the order queued, one for each ShowMain() below.
    modal.on<LoginDialog>([&](LoginDialog &d) { signInWith(d, u"A900"_s, kPassword); })
        .on<LoginDialog>([&](LoginDialog &d) {
            EXPECT_EQ(d.txtEmployeeCode->text(), QString());
            EXPECT_EQ(d.txtPassword->text(), QString());
            // A valid code is typed before Cancel, so an empty employeecode() afterwards shows
            // that the typed text was not taken over.
            signintest::typeInto(d.txtEmployeeCode, u"A900"_s);
            d.cmdCancel->click();
        });
    login().ShowMain();
    // Without a success first, the checks after the second dialog would prove nothing.
    ASSERT_TRUE(login().Valid());
    login().ShowMain();
    EXPECT_FALSE(login().Valid());
    EXPECT_EQ(login().employeecode(), QString());
}

// A failure of the check closes the dialog and reaches the caller.
TEST_P(AdminLoginTest, DatabaseFailureReachesTheCaller)
{
    clsAdminLogin broken([]() -> db::Connection & {
        throw db::Error(-1, u"connection"_s, u"There is no database connection."_s);
    });
    broken.PasswordDeptCode = u"00"_s;
    ModalScript modal;
    PromptScript prompts;
    modal.on<LoginDialog>([&](LoginDialog &d) {
        signInWith(d, u"A900"_s, kPassword);
        EXPECT_FALSE(d.isVisible());
    });
    // The error has to come out of ShowMain() itself. If it escaped from the click inside the
    // step, runStep() would catch it and fail the test.
    EXPECT_THROW(broken.ShowMain(), db::Error);
    EXPECT_FALSE(broken.Valid());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// Tests written with TEST_P do not run until their suite is instantiated.
RIS_INSTANTIATE_DB_TEST(AdminLoginTest);
