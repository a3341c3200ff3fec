// The password verification dialog played as a user: codes and passwords that
// pass or are refused with the one message, the results a caller reads, and the
// signed-in user left as it was.
#include "session/frmDeletePassword.h"

#include "platform/components/Credentials.h"
#include "platform/forms/Controls.h"
#include "state/AppDb.h"
#include "state/CurrentSection.h"
#include "state/CurrentUser.h"
#include "state/Globals.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"
#include "support/forms/PromptScript.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using forms::test::PromptScript;
using signintest::kPassword;

namespace {

const QString kRefusal = u"User Name or Password may not be valid!"_s;

void pressKey(QWidget *w, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

class frmDeletePasswordTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setAppDb(&db());
        signintest::addEmployees(db());
        m_section = gSectionRevenueID;
        m_employee = gEmployeeCode;
        gSectionRevenueID = u"IMG"_s;
        gEmployeeCode = u"C100"_s;
    }
    void TearDown() override
    {
        gSectionRevenueID = m_section;
        gEmployeeCode = m_employee;
        DbTest::TearDown();
    }
    signintest::CheapHashes m_cheap;
    QString m_section;
    QString m_employee;
};

} // namespace

TEST_P(frmDeletePasswordTest, ChecksTheCodeAndPasswordForTheSection)
{
    struct Case
    {
        const char *name;
        QString code;
        QString password;
        QString verifyId; // empty: refused
        QString verifyName;
    };
    const Case cases[] = {
        {"right code and password", u"C100"_s, kPassword, u"C100"_s, u"Clerk, Test M"_s},
        {"another employee's code", u"A900"_s, kPassword, u"A900"_s, u"Admin, Test M"_s},
        {"code with spaces around it", u"  C100 "_s, kPassword, u"C100"_s, u"Clerk, Test M"_s},
        {"password with spaces around it", u"C100"_s, u" "_s + kPassword + u"  "_s, {}, {}},
        {"wrong password", u"C100"_s, u"corr3ct horse!"_s, {}, {}},
        {"empty password", u"C100"_s, {}, {}, {}},
        {"unknown code", u"Z999"_s, kPassword, {}, {}},
        {"inactive employee", u"X300"_s, kPassword, {}, {}},
        {"employee without the section", u"N400"_s, kPassword, {}, {}},
        {"employee without a password", u"P700"_s, kPassword, {}, {}},
        {"code with an apostrophe", u"C100'"_s, kPassword, {}, {}},
        {"code that is SQL", u"' OR 1=1 --"_s, kPassword, {}, {}},
        {"password that is SQL", u"C100"_s, u"' OR '1'='1"_s, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmDeletePassword dialog;
        dialog.load();
        EXPECT_EQ(dialog.txtUserID->text(), u"C100"_s) << "the signed-in employee";
        dialog.txtUserID->setText(c.code);
        dialog.txtPassword->setText(c.password);
        PromptScript prompts;
        if (c.verifyId.isEmpty()) {
            prompts.expect(kRefusal);
        }
        dialog.cmdEnter->click();
        EXPECT_EQ(prompts.pending(), 0);
        EXPECT_EQ(dialog.OKProceed(), !c.verifyId.isEmpty());
        EXPECT_EQ(dialog.VerifyID(), c.verifyId);
        EXPECT_EQ(dialog.isLoaded(), c.verifyId.isEmpty()) << "a passed check closes the window";
        if (!c.verifyId.isEmpty()) {
            EXPECT_EQ(dialog.VerifyName(), c.verifyName);
        } else {
            EXPECT_EQ(dialog.txtPassword->text(), c.password) << "what was typed stays";
        }
        EXPECT_EQ(Session::currentEmployeeCode(), u"C100"_s);
    }
}

// One rule for a password wherever it is set or checked: the text exactly as
// typed. An employee whose password was set with blanks at its ends passes the
// sign-in (which the administrator's sign-in also uses) and this dialog with
// them, and neither with the blanks left off.
TEST_P(frmDeletePasswordTest, ThePasswordIsTheTextAsTypedAtEveryCheck)
{
    const QString edged = u"  Blank edged "_s;
    credentials::setPassword(db(), u"A900"_s, edged);
    credentials::setPassword(db(), u"C100"_s, u"plain"_s);
    struct Case
    {
        const char *name;
        QString code;
        QString typed;
        bool passes;
    };
    const Case cases[] = {
        {"blanks typed as set", u"A900"_s, edged, true},
        {"blanks left off", u"A900"_s, edged.trimmed(), false},
        {"a blank more", u"A900"_s, edged + u' ', false},
        {"blanks typed around a plain password", u"C100"_s, u" plain "_s, false},
        {"plain password as set", u"C100"_s, u"plain"_s, true},
        {"blanks around the code only", u" C100 "_s, u"plain"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(credentials::signIn(db(), c.code, c.typed, {u"IMG"_s, {}, {}}).has_value(),
                  c.passes)
            << "sign-in";
        frmDeletePassword dialog;
        dialog.load();
        dialog.txtUserID->setText(c.code);
        dialog.txtPassword->setText(c.typed);
        PromptScript prompts;
        if (!c.passes) {
            prompts.expect(kRefusal);
        }
        dialog.cmdEnter->click();
        EXPECT_EQ(dialog.OKProceed(), c.passes) << "verification dialog";
    }
}

// Esc in either box closes with nothing passed; a failed try keeps the window
// open and Enter in the password box tries again; the next showing starts
// afresh with the load's remark, which a caller may replace.
TEST_P(frmDeletePasswordTest, KeysRetriesAndTheNextShowing)
{
    frmDeletePassword dialog;
    for (forms::TextBox *box : {dialog.txtUserID, dialog.txtPassword}) {
        dialog.load();
        EXPECT_EQ(dialog.lblRemarks->text(), u"Please input your Employee Code and Password."_s);
        pressKey(box, Qt::Key_Escape, u"\x1b"_s);
        EXPECT_FALSE(dialog.isLoaded());
        EXPECT_FALSE(dialog.OKProceed());
        EXPECT_EQ(dialog.VerifyID(), QString());
    }

    dialog.load();
    dialog.lblRemarks->setText(u"User Login Information needed."_s);
    dialog.txtPassword->setText(u"wrong"_s);
    PromptScript prompts;
    prompts.expect(kRefusal);
    pressKey(dialog.txtPassword, Qt::Key_Return, u"\r"_s);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(dialog.lblRemarks->text(), u"User Login Information needed."_s);
    dialog.txtPassword->setText(kPassword);
    pressKey(dialog.txtPassword, Qt::Key_Return, u"\r"_s);
    EXPECT_TRUE(dialog.OKProceed());
    EXPECT_EQ(dialog.VerifyID(), u"C100"_s);

    dialog.load();
    EXPECT_FALSE(dialog.OKProceed()) << "every load starts without a pass";
    EXPECT_EQ(dialog.VerifyID(), QString());
    EXPECT_EQ(dialog.txtPassword->text(), QString());
}

// With the signed-in code present the password box takes the focus; without
// one, the code box does.
TEST_P(frmDeletePasswordTest, FocusOnActivation)
{
    for (const QString &signedIn : {u"C100"_s, u" "_s}) {
        gEmployeeCode = signedIn;
        frmDeletePassword dialog;
        dialog.showModeless();
        QApplication::setActiveWindow(&dialog);
        dialog.activate();
        EXPECT_EQ(QApplication::focusWidget(),
                  signedIn.trimmed().isEmpty() ? static_cast<QWidget *>(dialog.txtUserID)
                                               : static_cast<QWidget *>(dialog.txtPassword));
        dialog.unload();
    }
}

RIS_INSTANTIATE_DB_TEST(frmDeletePasswordTest);
