// The current-user object signing in through its dialog, played by the test:
// the dialog is shown, codes and passwords are typed into it and its buttons
// pressed; every message box is recorded.
#include "platform/components/Credentials.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/db/Connection.h"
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

// The component hands no database password to anyone: it has no member for it.
template <typename User>
constexpr bool offersServerPassword = requires(const User &u) { u.serverpassword(); };
static_assert(!offersServerPassword<clsCurrentUser>);

// The sign-in opens a connection of its own, so the database is one that a
// second connection can reach: an SQLite folder, or a PostgreSQL database.
class CurrentUserTest : public testsupport::DbTest
{
protected:
    bool shareable() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        signintest::addEmployees(db());
        m_user = std::make_unique<clsCurrentUser>([this] {
            ++m_opened;
            return database().openAnother();
        });
        m_user->PasswordDeptCode = u"IMG"_s;
    }
    void TearDown() override
    {
        m_user.reset();
        DbTest::TearDown();
    }

    clsCurrentUser &user() { return *m_user; }

    signintest::CheapHashes m_cheap;
    std::unique_ptr<clsCurrentUser> m_user;
    int m_opened = 0;
};

const QString kRefused = credentials::refusedText();

} // namespace

TEST_P(CurrentUserTest, SignsInWithTheRightPassword)
{
    ModalScript modal;
    PromptScript prompts;
    QString caption;
    modal.on<LoginDialog>([&](LoginDialog &d) {
        caption = d.caption();
        EXPECT_EQ(d.txtPassword->echoMode(), QLineEdit::Password);
        signInWith(d, u"c100"_s, kPassword);
    });
    EXPECT_FALSE(user().Connected());
    user().ShowMain();

    EXPECT_EQ(caption, u"Login"_s);
    EXPECT_TRUE(prompts.shown().isEmpty());
    ASSERT_TRUE(user().Connected());
    ASSERT_TRUE(user().SQLConnection().isOpen());
    EXPECT_EQ(user().SQLConnection().commandTimeout(), 120);
    EXPECT_EQ(&user().Connection(), &user().SQLConnection());
    EXPECT_EQ(
        user().SQLConnection().scalar(u"SELECT COUNT(*) FROM password.tbPasswordMain"_s).toInt(),
        7);
    EXPECT_EQ(user().employeecode(), u"C100"_s); // as stored, not as typed
    EXPECT_EQ(user().employeename(), u"Clerk, Test M"_s);
    EXPECT_EQ(user().Initial(), u"CT"_s);
    if (GetParam() == db::Engine::Sqlite) {
        EXPECT_EQ(user().ServerName(), u"(local)"_s);
        EXPECT_EQ(user().Database(), db().location().folder);
    } else {
        EXPECT_EQ(user().ServerName(), db().location().host);
        EXPECT_EQ(user().Database(), db().location().database);
    }
}

TEST_P(CurrentUserTest, CancelLeavesItSignedOut)
{
    ModalScript modal;
    PromptScript prompts;
    modal.on<LoginDialog>([&](LoginDialog &d) {
        signintest::typeInto(d.txtEmployeeCode, u"C100"_s);
        signintest::typeInto(d.txtPassword, kPassword);
        d.cmdCancel->click();
    });
    user().ShowMain();
    EXPECT_FALSE(user().Connected());
    EXPECT_FALSE(user().hasSQLConnection());
    EXPECT_THROW(user().SQLConnection(), db::Error);
    EXPECT_EQ(user().employeecode(), QString());
    EXPECT_FALSE(user().HAVE_RIGHTS(u"S"_s));
    EXPECT_FALSE(user().CheckUserSettings());
    EXPECT_EQ(m_opened, 0); // nothing was checked, so nothing was opened
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// Every kind of refusal shows the same text, so it tells nothing about which
// part was wrong; the password box is emptied and the dialog stays for a retry.
TEST_P(CurrentUserTest, RefusalsShowOneTextAndAllowARetry)
{
    struct Attempt
    {
        const char *name;
        QString code;
        QString password;
    };
    const Attempt attempts[] = {
        {"wrong password", u"C100"_s, u"Wrong-1"_s},
        {"unknown code", u"Z999"_s, kPassword},
        {"inactive employee", u"X300"_s, kPassword},
        {"no access to the department", u"N400"_s, kPassword},
        {"no password stored", u"P700"_s, kPassword},
    };
    for (const auto &a : attempts) {
        SCOPED_TRACE(a.name);
        clsCurrentUser fresh([this] { return database().openAnother(); });
        fresh.PasswordDeptCode = u"IMG"_s;
        ModalScript modal;
        PromptScript prompts;
        prompts.expect(kRefused);
        QString left;
        modal.on<LoginDialog>([&](LoginDialog &d) {
            signInWith(d, a.code, a.password);
            EXPECT_TRUE(d.isVisible());
            left = d.txtPassword->text();
            signInWith(d, u"A900"_s, kPassword);
        });
        fresh.ShowMain();
        EXPECT_EQ(left, QString());
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown().first().title, u"Login"_s);
        EXPECT_EQ(prompts.shown().first().icon(), forms::vbExclamation);
        EXPECT_TRUE(fresh.Connected());
        EXPECT_EQ(fresh.employeecode(), u"A900"_s);
    }
}

// A typed password that is not valid Unicode (a paste, an input method) is
// refused with its reason, and the dialog stays open for another try.
TEST_P(CurrentUserTest, APasswordThatIsNotValidUnicodeIsRefusedWithItsReason)
{
    ModalScript modal;
    PromptScript prompts;
    prompts.expectContaining(u"not valid Unicode"_s);
    modal.on<LoginDialog>([&](LoginDialog &d) {
        d.txtEmployeeCode->setText(u"C100"_s);
        d.txtPassword->setText(kPassword + QChar(0xDC00));
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        signInWith(d, u"C100"_s, kPassword);
    });
    user().ShowMain();
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(user().Connected());
}

TEST_P(CurrentUserTest, ThreeRefusalsCloseTheDialogSignedOut)
{
    ModalScript modal;
    PromptScript prompts;
    prompts.expect(kRefused).expect(kRefused).expect(kRefused);
    modal.on<LoginDialog>([&](LoginDialog &d) {
        signInWith(d, u"C100"_s, u"guess-1"_s);
        signInWith(d, u"C100"_s, u"guess-2"_s);
        EXPECT_TRUE(d.isVisible());
        signInWith(d, u"C100"_s, u"guess-3"_s);
        EXPECT_FALSE(d.isVisible());
    });
    user().ShowMain();
    EXPECT_FALSE(user().Connected());
    EXPECT_FALSE(user().hasSQLConnection());
    EXPECT_EQ(m_opened, 1); // one connection served all three tries
}

// The sign-in asks for the department the caller names.
TEST_P(CurrentUserTest, RefusesAnEmployeeWithoutTheCallersDepartment)
{
    user().PasswordDeptCode = u"00"_s;
    ModalScript modal;
    PromptScript prompts;
    prompts.expect(kRefused);
    modal.on<LoginDialog>([&](LoginDialog &d) {
        signInWith(d, u"C100"_s, kPassword);
        d.cmdCancel->click();
    });
    user().ShowMain();
    EXPECT_FALSE(user().Connected());
}

// A database that cannot be opened is reported and the dialog stays; the next
// try opens it.
TEST_P(CurrentUserTest, UnreachableDatabaseIsReportedAndRetried)
{
    bool reachable = false;
    clsCurrentUser u([&]() -> std::unique_ptr<db::Connection> {
        if (!reachable) {
            throw db::Error(
                -1, u"sqlite:/nowhere"_s, u"Cannot open the database at sqlite:/nowhere."_s);
        }
        return database().openAnother();
    });
    u.PasswordDeptCode = u"IMG"_s;
    ModalScript modal;
    PromptScript prompts;
    prompts.expect(u"Cannot open the database at sqlite:/nowhere."_s);
    modal.on<LoginDialog>([&](LoginDialog &d) {
        signInWith(d, u"C100"_s, kPassword);
        EXPECT_TRUE(d.isVisible());
        reachable = true;
        signInWith(d, u"C100"_s, kPassword);
    });
    u.ShowMain();
    EXPECT_TRUE(u.Connected());
}

// The dialog shown again on a signed-in object (a verifier typing a password):
// SignedIn answers for this dialog, Connected still for the session (the exit
// steps of a signed-in session depend on it), and the program's connection is
// the same open object afterwards, whoever signs in.
TEST_P(CurrentUserTest, ShownAgainAnswersForThisDialogAndKeepsTheConnection)
{
    struct Case
    {
        const char *name;
        ModalScript::Step step;
        int refusals;
        bool connected;
        QString employee;
    };
    const auto cancel = [](forms::Form &f) {
        auto &d = static_cast<LoginDialog &>(f);
        signintest::typeInto(d.txtEmployeeCode, u"C100"_s);
        d.cmdCancel->click();
    };
    const auto as = [](const QString &code, const QString &password) {
        return [code, password](forms::Form &f) {
            auto &d = static_cast<LoginDialog &>(f);
            signInWith(d, code, password);
            if (d.isVisible()) {
                d.cmdCancel->click();
            }
        };
    };
    const Case cases[] = {
        {"cancelled", cancel, 0, false, u"C100"_s},
        {"wrong password", as(u"C100"_s, u"guess"_s), 1, false, u"C100"_s},
        {"no access to the department", as(u"N400"_s, kPassword), 1, false, u"C100"_s},
        {"the same employee", as(u"C100"_s, kPassword), 0, true, u"C100"_s},
        {"another employee", as(u"A900"_s, kPassword), 0, true, u"A900"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clsCurrentUser u([this] { return database().openAnother(); });
        u.PasswordDeptCode = u"IMG"_s;
        ModalScript modal;
        modal.on<LoginDialog>([&](LoginDialog &d) { signInWith(d, u"C100"_s, kPassword); })
            .on(u"LoginDialog"_s, c.step);
        u.ShowMain();
        ASSERT_TRUE(u.Connected());
        db::Connection *const program = &u.SQLConnection();

        PromptScript prompts;
        for (int i = 0; i < c.refusals; ++i) {
            prompts.expect(kRefused);
        }
        u.ShowMain();
        EXPECT_EQ(u.SignedIn(), c.connected);
        EXPECT_TRUE(u.Connected());
        EXPECT_EQ(u.employeecode(), c.employee);
        EXPECT_EQ(&u.SQLConnection(), program);
        EXPECT_TRUE(u.SQLConnection().isOpen());
        EXPECT_EQ(prompts.shown().size(), qsizetype(c.refusals));
    }
}

TEST_P(CurrentUserTest, RightsAndSettingsOfTheSignedInEmployee)
{
    ModalScript modal;
    modal.on<LoginDialog>([&](LoginDialog &d) { signInWith(d, u"A900"_s, kPassword); })
        .on<LoginDialog>([&](LoginDialog &d) { signInWith(d, u"C100"_s, kPassword); });
    user().ShowMain();
    EXPECT_TRUE(user().HAVE_RIGHTS(u"A"_s));
    EXPECT_TRUE(user().HAVE_RIGHTS(u"S"_s));
    EXPECT_FALSE(user().HAVE_RIGHTS(u"30"_s)); // an employee right, not a library right
    EXPECT_TRUE(user().CheckUserSettings());

    clsCurrentUser clerk([this] { return database().openAnother(); });
    clerk.PasswordDeptCode = u"IMG"_s;
    clerk.ShowMain();
    EXPECT_FALSE(clerk.HAVE_RIGHTS(u"A"_s));
    EXPECT_TRUE(clerk.HAVE_RIGHTS(u"S"_s));
    EXPECT_FALSE(clerk.CheckUserSettings());
}

// Log-off closes the connection and sets Connected False; it cannot be set True
// again without a connection.
TEST_P(CurrentUserTest, LogOff)
{
    ModalScript modal;
    modal.on<LoginDialog>([&](LoginDialog &d) { signInWith(d, u"C100"_s, kPassword); });
    user().ShowMain();
    user().SQLConnection().close();
    user().setConnected(false);
    EXPECT_FALSE(user().Connected());
    EXPECT_FALSE(user().SQLConnection().isOpen());
    user().setConnected(true);
    EXPECT_FALSE(user().Connected());
}

// The error list holds the last failed statement's error, and keeps it while
// later statements succeed.
TEST_P(CurrentUserTest, ErrorListOfTheLastFailedStatement)
{
    EXPECT_EQ(user().ErrorCount(), 0);
    EXPECT_THROW(user().Errors(0), std::out_of_range);
    ModalScript modal;
    modal.on<LoginDialog>([&](LoginDialog &d) { signInWith(d, u"C100"_s, kPassword); });
    user().ShowMain();
    db::Connection &c = user().SQLConnection();
    EXPECT_EQ(user().ErrorCount(), 0);

    EXPECT_THROW(c.execute(u"SELECT * FROM radiology.tbNoSuchTable"_s), db::Error);
    ASSERT_EQ(user().ErrorCount(), 1);
    EXPECT_NE(user().Errors(0).Description, QString());
    EXPECT_EQ(user().Errors(0).Source, u"SELECT * FROM radiology.tbNoSuchTable"_s);
    c.scalar(u"SELECT COUNT(*) FROM password.tbPasswordMain"_s);
    EXPECT_EQ(user().Errors(0).Source, u"SELECT * FROM radiology.tbNoSuchTable"_s);

    EXPECT_THROW(c.call(u"RADIOLOGY..spNoSuchProcedure"_s), db::Error);
    EXPECT_EQ(user().Errors(0).Number, 2812);
    EXPECT_EQ(user().Errors(0).Source, u"RADIOLOGY..spNoSuchProcedure"_s);
    EXPECT_THROW(user().Errors(1), std::out_of_range);
}

// After sign-ins that succeed and fail, neither a password nor a hash is in any
// table but the hash column, in any message shown, or in anything logged.
TEST_P(CurrentUserTest, NoSecretInTablesMessagesOrLogs)
{
    signintest::LogCapture log;
    ModalScript modal;
    PromptScript prompts;
    prompts.expect(kRefused).expect(kRefused);
    modal.on<LoginDialog>([&](LoginDialog &d) {
        signInWith(d, u"C100"_s, u"Typo-Secret"_s);
        signInWith(d, u"Nobody"_s, u"Other-Secret"_s);
        signInWith(d, u"C100"_s, kPassword);
    });
    user().ShowMain();
    ASSERT_TRUE(user().Connected());

    QStringList secrets{u"Typo-Secret"_s, u"Other-Secret"_s, kPassword};
    const auto hashes = db().select(u"SELECT PasswordHash FROM password.tbPasswordMain"
                                    u" WHERE PasswordHash IS NOT NULL"_s);
    for (const auto &h : hashes) {
        secrets << h[u"PasswordHash"_s].toText() << h[u"PasswordHash"_s].toText().section(u'$', -1);
    }
    const QStringList stored = signintest::storedTexts(db());
    // The search does read the tables: the employees' names are found.
    EXPECT_FALSE(stored.filter(u"LastName=Clerk"_s, Qt::CaseInsensitive).isEmpty());
    EXPECT_EQ(signintest::leaking(stored, secrets), QStringList());
    EXPECT_EQ(signintest::leaking(prompts.texts(), secrets), QStringList());
    QStringList titles;
    for (const auto &p : prompts.shown()) {
        titles << p.title;
    }
    EXPECT_EQ(signintest::leaking(titles, secrets), QStringList());
    EXPECT_EQ(signintest::leaking(signintest::LogCapture::lines(), secrets), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines,
                         CurrentUserTest,
                         ::testing::ValuesIn(::testsupport::engines()),
                         ::testsupport::engineName);
