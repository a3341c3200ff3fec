// The demo employees can sign in as the README says, each to a demo section.
#include "database/demo/DemoUsers.h"
#include "platform/components/Credentials.h"
#include "platform/db/Connection.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds the demo employees to a copy of the demo hospital and signs each one in with the password
// that the fill hands back. One test lets the fill generate the passwords, the other supplies one
// through the RIS_DEMO_PASSWORD environment variable. The fill reads that variable, so each test
// clears or sets it first, and the fixture restores the earlier state afterwards.
class DemoSignInTest : public testsupport::DbTest
{
protected:
    // The demo hospital, copied from a template; each test adds the employees.
    const testsupport::TestSchema *schema() const override
    {
        return &testsupport::demoHospitalSchema();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        m_saved = qEnvironmentVariable("RIS_DEMO_PASSWORD");
        // Kept apart from the value, because an unset variable and an empty one both come out of
        // toUtf8() as empty bytes.
        m_wasSet = qEnvironmentVariableIsSet("RIS_DEMO_PASSWORD");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a value left behind would reach the
        // tests that run later.
        if (m_wasSet) {
            qputenv("RIS_DEMO_PASSWORD", m_saved.toUtf8());
        } else {
            qunsetenv("RIS_DEMO_PASSWORD");
        }
        DbTest::TearDown();
    }

    signintest::CheapHashes m_cheap;
    QString m_saved;
    bool m_wasSet = false;
};

const credentials::Requirement kProgram{u"IMG"_s, {}, {}};
const credentials::Requirement kAdministrator{u"00"_s, u"1"_s, u"30"_s};

} // namespace

TEST_P(DemoSignInTest, GeneratedPasswordsSignInToTheirSections)
{
    // A value inherited from the shell would otherwise replace the generated passwords.
    qunsetenv("RIS_DEMO_PASSWORD");
    const auto demo = database::fillDemoUsers(db());
    EXPECT_TRUE(demo.generated);
    // Stops the test here on a wrong count, since users[0] and users[1] are indexed at the end.
    ASSERT_EQ(demo.users.size(), 3);
    QStringList roles;
    for (const auto &u : demo.users) {
        SCOPED_TRACE(u.code.toStdString());
        roles << u.role;
        EXPECT_EQ(u.password.size(), 12);
        const auto e = credentials::signIn(db(), u.code, u.password, kProgram);
        ASSERT_TRUE(e);
        // One extra character must be refused, which shows that the sign-in above depended on the
        // password.
        EXPECT_FALSE(credentials::signIn(db(), u.code, u.password + u'x', kProgram));
        // The employee works in the department of the demo's seven sections.
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM radiology.tbRadiologyRevenues"
                              u" WHERE DeptNum = ?"_s,
                              {e->originalDepartment})
                      .toInt(),
                  7);
        // With the same correct password, only the administrator's role may meet this requirement;
        // the clerk and the radiologist must be refused.
        EXPECT_EQ(bool(credentials::signIn(db(), u.code, u.password, kAdministrator)),
                  u.role == u"administrator");
    }
    EXPECT_EQ(roles, (QStringList{u"clerk"_s, u"radiologist"_s, u"administrator"_s}));
    EXPECT_NE(demo.users[0].password, demo.users[1].password);
}

TEST_P(DemoSignInTest, PasswordFromTheSetting)
{
    qputenv("RIS_DEMO_PASSWORD", "demo-pass");
    const auto demo = database::fillDemoUsers(db());
    EXPECT_FALSE(demo.generated);
    for (const auto &u : demo.users) {
        SCOPED_TRACE(u.code.toStdString());
        EXPECT_EQ(u.password, u"demo-pass"_s);
        EXPECT_TRUE(credentials::signIn(db(), u.code, u"demo-pass"_s, kProgram));
    }
}

RIS_INSTANTIATE_DB_TEST(DemoSignInTest);
