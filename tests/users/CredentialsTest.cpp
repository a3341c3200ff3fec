// The credential service over the password tables, on each engine.
#include "platform/components/Credentials.h"

#include "platform/db/Error.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace credentials;
using signintest::kPassword;

namespace {

// Checks sign-in, rights, the saving of employees and the storing of passwords by calling the
// credential functions directly on the test database. The fixture adds the employees before each
// test, and the tests know them by code: C100 signs in for department IMG, and A900 also meets the
// administrator codes. One table of cases drives the sign-in rules. The tests that change an
// employee or a password read the effect back through signIn(), findEmployee() or hasRight(), and
// refusals arrive as db::Error with a description that is compared word for word.
class CredentialsTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        signintest::addEmployees(db());
    }
    signintest::CheapHashes m_cheap;
};

struct SignInCase
{
    const char *name;
    QString code;
    QString password;
    Requirement req;
    QString signedIn; // the code of the employee signed in; empty: refused
};

// The fields are the department code, the right and the employee right. An empty right asks for
// none, but an empty department code does not mean any department: the case without one is
// refused.
const Requirement kProgram{u"IMG"_s, {}, {}};
const Requirement kAdministrator{u"00"_s, u"1"_s, u"30"_s};

// The code is trimmed and matched without regard to case, so "  c100 " signs in C100, while the
// password is taken as typed and one added space refuses it. An employee with no stored password
// is refused even when nothing is typed.
const SignInCase kSignInCases[] = {
    {"right password", u"C100"_s, kPassword, kProgram, u"C100"_s},
    {"code typed in lower case with spaces", u"  c100 "_s, kPassword, kProgram, u"C100"_s},
    {"department code in lower case", u"C100"_s, kPassword, {u"img"_s, {}, {}}, u"C100"_s},
    {"wrong password", u"C100"_s, u"corr3ct horse!"_s, kProgram, {}},
    {"password with an added space", u"C100"_s, kPassword + u' ', kProgram, {}},
    {"empty password", u"C100"_s, {}, kProgram, {}},
    {"unknown code", u"Z999"_s, kPassword, kProgram, {}},
    {"empty code", {}, kPassword, kProgram, {}},
    {"inactive employee", u"X300"_s, kPassword, kProgram, {}},
    {"no department access", u"N400"_s, kPassword, kProgram, {}},
    {"department not held", u"C100"_s, kPassword, {u"00"_s, {}, {}}, {}},
    {"no department code asked", u"C100"_s, kPassword, {}, {}},
    {"no password stored", u"P700"_s, {}, kProgram, {}},
    {"no password stored, something typed", u"P700"_s, kPassword, kProgram, {}},
    {"administrator", u"A900"_s, kPassword, kAdministrator, u"A900"_s},
    {"administrator, wrong password", u"A900"_s, u"x"_s, kAdministrator, {}},
    {"clerk asked for administrator codes", u"C100"_s, kPassword, kAdministrator, {}},
    {"without right 1", u"R500"_s, kPassword, kAdministrator, {}},
    {"without employee right 30", u"E600"_s, kPassword, kAdministrator, {}},
    {"inactive administrator", u"X300"_s, kPassword, kAdministrator, {}},
};

} // namespace

TEST_P(CredentialsTest, SignInAcceptsOnlyTheRightPasswordWithTheAskedCodes)
{
    for (const auto &c : kSignInCases) {
        SCOPED_TRACE(c.name);
        const auto e = signIn(db(), c.code, c.password, c.req);
        // A refusal gives no employee; turning that into an empty string lets accepted and refused
        // cases share one comparison.
        EXPECT_EQ(e ? e->code : QString(), c.signedIn);
    }
}

TEST_P(CredentialsTest, SignInGivesTheEmployeeRow)
{
    const auto e = signIn(db(), u"a900"_s, kPassword, kAdministrator);
    // Stops the test here, since the lines below dereference the result.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code, u"A900"_s);
    EXPECT_EQ(e->fullName(), u"Admin, Test M"_s);
    EXPECT_EQ(e->initial, u"AT"_s);
    EXPECT_EQ(e->originalDepartment, u"IMG1"_s);
    EXPECT_TRUE(e->active);
    EXPECT_TRUE(e->canChangeSettings);
}

TEST_P(CredentialsTest, RightsAndSettingsFlag)
{
    EXPECT_TRUE(hasRight(db(), u"C100"_s, kLibraryRight, u"S"_s));
    EXPECT_TRUE(hasRight(db(), u"C100"_s, kLibraryRight, u"s"_s));
    EXPECT_FALSE(hasRight(db(), u"C100"_s, kLibraryRight, u"A"_s));
    // An empty right is one that nobody is found to hold, unlike in a Requirement, where it asks
    // for nothing.
    EXPECT_FALSE(hasRight(db(), u"C100"_s, kLibraryRight, QString()));
    // An employee right is not a library right of the same code, nor the reverse.
    EXPECT_TRUE(hasRight(db(), u"A900"_s, kEmployeeRight, u"30"_s));
    // A900 meets right 1 and employee right 30 when signing in, so here each code is looked up
    // under the other kind.
    EXPECT_FALSE(hasRight(db(), u"A900"_s, kLibraryRight, u"30"_s));
    EXPECT_FALSE(hasRight(db(), u"A900"_s, kEmployeeRight, u"1"_s));
    EXPECT_TRUE(canChangeSettings(db(), u"A900"_s));
    EXPECT_FALSE(canChangeSettings(db(), u"C100"_s));
    // An unknown employee gives false and not an error.
    EXPECT_FALSE(canChangeSettings(db(), u"Z999"_s));
}

TEST_P(CredentialsTest, SavingAnEmployeeAgainKeepsThePasswordAndUnsetLists)
{
    auto e = *findEmployee(db(), u"C100"_s);
    e.lastName = u"Renamed"_s;
    e.active = false;
    // A list left as nullopt keeps what is stored, and a given list replaces it. Here only the
    // rights are given; " A " is A again once trimmed, and this must not make the save fail.
    saveEmployee(db(), e, {std::nullopt, QStringList{u"A"_s, u" A "_s}, std::nullopt});
    const auto again = findEmployee(db(), u"C100"_s);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->lastName, u"Renamed"_s);
    EXPECT_FALSE(again->active);
    EXPECT_TRUE(hasDepartmentAccess(db(), u"C100"_s, u"IMG"_s)); // departments kept
    EXPECT_TRUE(hasRight(db(), u"C100"_s, kLibraryRight, u"A"_s));
    EXPECT_FALSE(hasRight(db(), u"C100"_s, kLibraryRight, u"S"_s)); // rights replaced

    // Made active again because signIn() refuses an inactive employee whatever the password, which
    // would hide whether the hash survived.
    e.active = true;
    saveEmployee(db(), e, {});
    EXPECT_TRUE(signIn(db(), u"C100"_s, kPassword, kProgram)); // hash untouched
}

TEST_P(CredentialsTest, RefusesBadEmployeesAndPasswords)
{
    Employee e;
    e.lastName = u"L"_s;
    // Gives the error's description, or an empty string when the save went through, so a save that
    // should have been refused fails the comparison with its message.
    const auto refused = [&](const Employee &emp, const Access &access) {
        try {
            saveEmployee(db(), emp, access);
        } catch (const db::Error &err) {
            return err.description();
        }
        return QString();
    };
    e.code = u"  "_s;
    EXPECT_EQ(refused(e, {}), u"The employee code may not be empty."_s);
    // One character over the limit of 20.
    e.code = QString(21, u'9');
    EXPECT_EQ(refused(e, {}), u"The employee code is longer than 20 characters."_s);
    // C100 exists, so this code must neither update that employee nor create a second one.
    e.code = u"c100"_s;
    EXPECT_EQ(refused(e, {}),
              u"The employee code c100 differs only by case from the existing code C100."_s);
    e.code = u"NEW1"_s;
    EXPECT_EQ(refused(e, {QStringList{u"IMG"_s, u""_s}, {}, {}}),
              u"A department code may not be empty."_s);
    // The first department was valid and the second was not; the refusal must leave no employee
    // behind.
    EXPECT_FALSE(findEmployee(db(), u"NEW1"_s));

    try {
        setPassword(db(), u"C100"_s, QString());
        // Reached only if setPassword() returned without throwing.
        ADD_FAILURE() << "an empty password was stored";
    } catch (const db::Error &err) {
        EXPECT_EQ(err.description(), u"The password may not be empty."_s);
    }
    try {
        setPassword(db(), u"Z999"_s, u"hunter2!"_s);
        ADD_FAILURE() << "a password was stored for nobody";
    } catch (const db::Error &err) {
        EXPECT_EQ(err.description(), u"There is no employee with the code Z999."_s);
        // The description is matched whole, so it cannot hold the password; the source needs a
        // check of its own.
        EXPECT_FALSE(err.source().contains(u"hunter2!"_s));
    }
    EXPECT_TRUE(signIn(db(), u"C100"_s, kPassword, kProgram));
}

// Half of a surrogate pair has no UTF-8 form: such a password could only be
// stored, and checked, as another one ("pw" and a lone low surrogate was "pw?").
// It is refused with its reason where it is set and where it is typed, and
// never signs anyone in.
TEST_P(CredentialsTest, PasswordsThatAreNotValidUnicodeAreRefusedWhereSetAndTyped)
{
    const QString kReason = u"The password holds a character that is not valid Unicode (half of a"
                            u" surrogate pair); type it again."_s;
    struct Broken
    {
        const char *name;
        QString password;
    };
    // A valid pair is a high half (D800 to DBFF) followed by a low half (DC00 to DFFF). Each case
    // breaks this in its own way, the last by holding both halves in the wrong order.
    const Broken cases[] = {
        {"a lone low surrogate at the end", u"pw"_s + QChar(0xDC00)},
        {"a lone high surrogate at the end", u"pw"_s + QChar(0xD83D)},
        {"a high surrogate before a letter", QString(QChar(0xD83D)) + u"pw"_s},
        {"a pair in the wrong order", u"pw"_s + QChar(0xDE00) + QChar(0xD83D)},
    };
    // The password a replaced half would turn into: if "pw" and DC00 were converted to "pw?", the
    // first case would sign C100 in.
    setPassword(db(), u"C100"_s, u"pw?"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            setPassword(db(), u"A900"_s, c.password);
            ADD_FAILURE() << "the password was stored";
        } catch (const db::Error &err) {
            EXPECT_EQ(err.description(), kReason);
        }
        // One code whose password is "pw?", one with another password and one that does not exist:
        // the reason must be the same for all three.
        for (const QString &code : {u"C100"_s, u"A900"_s, u"Z999"_s}) {
            SCOPED_TRACE(code.toStdString());
            try {
                // If signIn() returns at all, the next line fails the case, even when the sign-in
                // was refused.
                EXPECT_FALSE(signIn(db(), code, c.password, kProgram));
                ADD_FAILURE() << "the typed password was checked";
            } catch (const db::Error &err) {
                EXPECT_EQ(err.description(), kReason);
            }
        }
    }
    // Neither password was touched; a whole pair is a character like any other.
    EXPECT_TRUE(signIn(db(), u"C100"_s, u"pw?"_s, kProgram));
    // A900 was the target of the refused setPassword() calls, so its first password must still
    // work.
    EXPECT_TRUE(signIn(db(), u"A900"_s, kPassword, kProgram));
    // D83D followed by DE00 is the single character U+1F600.
    const QString withPair = u"pw"_s + QChar(0xD83D) + QChar(0xDE00);
    setPassword(db(), u"A900"_s, withPair);
    EXPECT_TRUE(signIn(db(), u"A900"_s, withPair, kProgram));
}

// Nothing but the hash column ever holds a password or a hash: not another
// column, not a statement's text, not a log line.
TEST_P(CredentialsTest, NoPasswordOrHashOutsideTheHashColumn)
{
    // Created before the first password is set, so that the log lines of all the calls below are
    // captured.
    signintest::LogCapture log;
    setPassword(db(), u"C100"_s, u"N3w-secret"_s);
    EXPECT_TRUE(signIn(db(), u"C100"_s, u"N3w-secret"_s, kProgram));
    // Passwords that were only typed must not leak either, so each guess is a distinct text that
    // can be searched for.
    EXPECT_FALSE(signIn(db(), u"C100"_s, u"Wr0ng-guess"_s, kProgram));
    EXPECT_FALSE(signIn(db(), u"Z999"_s, u"Unkn0wn-guess"_s, kProgram));

    QStringList secrets{u"N3w-secret"_s, u"Wr0ng-guess"_s, u"Unkn0wn-guess"_s, kPassword};
    const auto hashes = db().select(u"SELECT PasswordHash FROM password.tbPasswordMain"
                                    u" WHERE PasswordHash IS NOT NULL"_s);
    // An exact count, so the search cannot pass for want of hashes. Adding an employee with a
    // password to the shared set changes it.
    ASSERT_EQ(hashes.size(), 6);
    for (const auto &h : hashes) {
        secrets << h[u"PasswordHash"_s].toText();
        // The part after the last "$" is the digest itself.
        secrets << h[u"PasswordHash"_s].toText().section(u'$', -1);
    }
    const QStringList stored = signintest::storedTexts(db());
    // The search does read the tables: the employees' names are found.
    EXPECT_FALSE(stored.filter(u"LastName=Clerk"_s, Qt::CaseInsensitive).isEmpty());
    EXPECT_EQ(signintest::leaking(stored, secrets), QStringList());
    EXPECT_EQ(signintest::leaking(signintest::LogCapture::lines(), secrets), QStringList());
}

RIS_INSTANTIATE_DB_TEST(CredentialsTest);
