// Moving scrambled passwords in: the key's settings file, the lines that go
// in and those refused, and no trace of a password left but its hash.
#include "data/PasswordImport.h"

#include "database/Schema.h"
#include "platform/components/Credentials.h"
#include "platform/components/PasswordHash.h"
#include "platform/db/Connection.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Thirteen letters, the length the loader insists on, and the same pair the settings files below
// spell out, so a loaded key can be compared with this one.
const modEncryption::ScramblerKey kImportKey{u"QWERTYASDFGHZ"_s, 0xA7};

// Each call replaces the one scrambler.ini in the directory, so a test can write several versions
// in turn. Every mode passed in must keep WriteOwner, or the next call could not open the file
// again.
QString writeSettings(const QTemporaryDir &dir, const QByteArray &text, QFile::Permissions mode)
{
    const QString path = dir.filePath(u"scrambler.ini"_s);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    f.close();
    // The mode is set last and explicitly, because the permissions a new file gets depend on the
    // process and a reused file still has those of the call before.
    f.setPermissions(mode);
    return path;
}

// Turns the outcome of a load into text. "accepted" contains none of the fragments the tests
// search for, so a file that loads when it should be refused fails the search. An exception not
// derived from std::runtime_error is not caught here and fails the test itself.
std::string failureOf(const QString &path)
{
    try {
        passwordimport::loadScramblerKey(path);
    } catch (const std::runtime_error &e) {
        return e.what();
    }
    return "accepted";
}

class PasswordImportTest : public testsupport::DbTest
{
protected:
    // The base class comes first because db() is needed to add the employees. The tests rely on
    // C100, A900 and N400 starting with a password set in the program and P700 with none.
    void SetUp() override
    {
        DbTest::SetUp();
        signintest::addEmployees(db());
    }
    // As a member it is constructed before SetUp and lasts until the fixture is destroyed, so it
    // covers the employees' setup as well as the test body.
    signintest::CheapHashes m_cheap;
};

} // namespace

// A plain TEST rather than TEST_P: loading the key needs no database, so it runs once and not per
// engine.
TEST(ScramblerSettings, KeyAndStartByteFromAFileOnlyItsOwnerReads)
{
    QTemporaryDir dir;
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto path = writeSettings(dir, "[scrambler]\nkey=QWERTYASDFGHZ\nstart=0xA7\n", ownerOnly);
    const auto key = passwordimport::loadScramblerKey(path);
    EXPECT_EQ(key.letters, kImportKey.letters);
    EXPECT_EQ(key.startByte, 0xA7);
    // The start byte may be written in hexadecimal or decimal: 0xA7 is 10 * 16 + 7 = 167, so both
    // files give the same key.
    writeSettings(dir, "[scrambler]\nkey=QWERTYASDFGHZ\nstart=167\n", ownerOnly);
    EXPECT_EQ(passwordimport::loadScramblerKey(path).startByte, 167);

    struct Case
    {
        const char *name;
        QByteArray text;
        QFile::Permissions mode;
        // A fragment of the expected message, not the whole of it.
        const char *failure;
    };
    // Each entry departs from the accepted file in one respect, so the refusal can only come from
    // that. The first has valid text and fails on its mode alone; 15 lies just under the lowest
    // start byte allowed; the lower-case key has the right length and is still refused.
    const Case cases[] = {
        {"readable by others", "[scrambler]\nkey=QWERTYASDFGHZ\nstart=167\n",
         ownerOnly | QFile::ReadOther, "readable by its owner only"},
        {"key too short", "[scrambler]\nkey=QWERTY\nstart=167\n", ownerOnly, "thirteen"},
        {"key in lower case", "[scrambler]\nkey=qwertyasdfghz\nstart=167\n", ownerOnly,
         "thirteen"},
        {"start byte below 16", "[scrambler]\nkey=QWERTYASDFGHZ\nstart=15\n", ownerOnly,
         "start byte"},
        {"start byte no number", "[scrambler]\nkey=QWERTYASDFGHZ\nstart=x\n", ownerOnly,
         "start byte"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(dir, c.text, c.mode);
        const std::string failure = failureOf(path);
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        // The text searched for is the first six letters of the full key and the whole of the
        // short one, so a message quoting even that much fails the case.
        EXPECT_EQ(failure.find("QWERTY"), std::string::npos) << "the key is never shown";
    }
    // Nothing was written under this name. A missing file must be told apart from one with the
    // wrong permissions.
    EXPECT_NE(failureOf(dir.filePath(u"missing.ini"_s)).find("does not exist"), std::string::npos);
}

TEST_P(PasswordImportTest, GoodLinesGoInAndBadLinesAreNamed)
{
    const QString clerk = u"Old clerk 1"_s;
    // The accented letter checks that a character outside ASCII survives scrambling, import and
    // the later sign-in.
    const QString admin = u"adm\u00EDn pass"_s;
    const QString gone = u"gone away"_s;
    const QString scrambledClerk = modEncryption::EncryptDecrypt(u"E"_s, kImportKey, clerk);
    const QString scrambledAdmin = modEncryption::EncryptDecrypt(u"E"_s, kImportKey, admin);
    const QString scrambledGone = modEncryption::EncryptDecrypt(u"E"_s, kImportKey, gone);
    const QStringList lines{
        u"C100,"_s + scrambledClerk,
        u"  a900 , "_s + scrambledAdmin + u"\r"_s,
        QString(),
        u"P700,"_s + scrambledClerk,
        u"Z999,"_s + scrambledGone,
        u"N400,plain text"_s,
        u"R500 "_s + scrambledClerk,
    };
    // Without an overwrite argument the import keeps passwords set in the program, so of these
    // seven lines only P700's is stored.
    const auto results = passwordimport::importPasswords(db(), kImportKey, lines);
    QStringList report;
    for (const auto &r : results) {
        report << passwordimport::describe(r);
    }
    EXPECT_EQ(report,
              (QStringList{u"line 1: C100: kept, the password was set in this program, not by an"
                           u" import"_s,
                           u"line 2: a900: kept, the password was set in this program, not by an"
                           u" import"_s,
                           u"line 4: P700: stored"_s,
                           u"line 5: Z999: no employee has this code"_s,
                           u"line 6: N400: the password is not a scrambled text of this key"_s,
                           u"line 7: not an employee code and a password separated by a comma"_s}));

    const credentials::Requirement program{u"IMG"_s, {}, {}};
    EXPECT_TRUE(credentials::signIn(db(), u"C100"_s, signintest::kPassword, program))
        << "a password set in this program is kept";
    // P700 had no password before, so signing in with the unscrambled text proves that the import
    // stored a hash of the real password and not of its scrambled form.
    EXPECT_TRUE(credentials::signIn(db(), u"P700"_s, clerk, program));

    // Asked for explicitly, the import replaces the kept passwords and says so.
    report.clear();
    // Only the first two lines are passed, and numbering follows the list given, so it starts at 1
    // again.
    for (const auto &r : passwordimport::importPasswords(
             db(), kImportKey, lines.mid(0, 2), passwordimport::Overwrite::KeptPasswords)) {
        report << passwordimport::describe(r);
    }
    EXPECT_EQ(report,
              (QStringList{u"line 1: C100: stored over a password set in this program"_s,
                           u"line 2: a900: stored over a password set in this program"_s}));
    EXPECT_TRUE(credentials::signIn(db(), u"C100"_s, clerk, program));
    // The line said "a900" with blanks and a carriage return around its parts. Signing in as A900
    // shows that the code matches regardless of case and that none of the padding became part of
    // the password.
    EXPECT_TRUE(credentials::signIn(db(), u"A900"_s, admin, program));
    EXPECT_FALSE(credentials::signIn(db(), u"C100"_s, signintest::kPassword, program))
        << "the old password replaced the one before";
    EXPECT_TRUE(credentials::checkPassword(db(), u"N400"_s, signintest::kPassword))
        << "a refused line changes nothing";

    // Both forms are looked for, since a scrambled text can be turned back with the key. The
    // password of the unknown Z999 is included: a refused line must leave no trace either.
    const QStringList secrets{clerk, admin, gone, scrambledClerk, scrambledAdmin, scrambledGone};
    EXPECT_EQ(signintest::leaking(signintest::storedTexts(db()), secrets), QStringList());
    // By now the report holds the second run only; the first run's was compared word for word
    // above.
    EXPECT_EQ(signintest::leaking(report, secrets), QStringList());
}

// The same file imported a second time: an employee who changed the imported
// password since keeps the new one and is named; one who did not gets the
// file's password again. One whose password was set in this system before the
// first import keeps it unless the overwrite is asked for.
TEST_P(PasswordImportTest, ImportingPasswordsAgainKeepsNewerOnes)
{
    const QString oldClerk = u"Old clerk 1"_s;
    const QString oldAdmin = u"Old admin 2"_s;
    const QStringList file{
        u"C100,"_s + modEncryption::EncryptDecrypt(u"E"_s, kImportKey, oldClerk),
        u"A900,"_s + modEncryption::EncryptDecrypt(u"E"_s, kImportKey, oldAdmin),
    };
    // Each call runs a real import and changes the database, so the expectations below depend on
    // their order.
    const auto report = [&](passwordimport::Overwrite overwrite) {
        QStringList out;
        for (const auto &r : passwordimport::importPasswords(db(), kImportKey, file, overwrite)) {
            out << passwordimport::describe(r);
        }
        return out;
    };
    const QString kept = u": kept, the password was set in this program, not by an import"_s;
    EXPECT_EQ(report(passwordimport::Overwrite::No),
              (QStringList{u"line 1: C100"_s + kept, u"line 2: A900"_s + kept}));
    // This puts the file's passwords in place and marks them as imported, the starting point for
    // the repeated imports below.
    EXPECT_EQ(report(passwordimport::Overwrite::KeptPasswords),
              (QStringList{u"line 1: C100: stored over a password set in this program"_s,
                           u"line 2: A900: stored over a password set in this program"_s}));
    const QString newer = u"Chosen since 3"_s;
    credentials::setPassword(db(), u"C100"_s, newer);

    // Two repeats, because storing A900 again must not itself count as a change: if it did, the
    // third run would report A900 as kept.
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(report(passwordimport::Overwrite::No),
                  (QStringList{u"line 1: C100"_s + kept, u"line 2: A900: stored"_s}));
        EXPECT_TRUE(credentials::checkPassword(db(), u"C100"_s, newer));
        EXPECT_FALSE(credentials::checkPassword(db(), u"C100"_s, oldClerk));
        EXPECT_TRUE(credentials::checkPassword(db(), u"A900"_s, oldAdmin));
    }
    // The administrator changes it too, later: kept from then on.
    credentials::setPassword(db(), u"A900"_s, newer);
    EXPECT_EQ(report(passwordimport::Overwrite::No).last(), u"line 2: A900"_s + kept);
    EXPECT_TRUE(credentials::checkPassword(db(), u"A900"_s, newer));
}

// After an imported password is changed the employee's row holds one password
// hash, the new one's: nothing of the imported password stays beside it.
TEST_P(PasswordImportTest, NoSecondPasswordHashIsKept)
{
    const QString imported = u"Old clerk 1"_s;
    // Makes C100 look like an employee who never had a password. Otherwise the import below, which
    // asks for no overwrite, would keep the existing one and nothing imported would be there to
    // replace.
    db().execute(u"UPDATE password.tbPasswordMain SET PasswordHash = NULL,"
                 u" ChangedSinceImport = NULL WHERE EmployeeID = 'C100'"_s);
    passwordimport::importPasswords(
        db(), kImportKey, {u"C100,"_s + modEncryption::EncryptDecrypt(u"E"_s, kImportKey, imported)});
    credentials::setPassword(db(), u"C100"_s, u"Chosen since 3"_s);
    // All columns are fetched, so a hash left in any of them is found without naming the column
    // here.
    const db::Row row = db().select(u"SELECT * FROM password.tbPasswordMain"
                                    u" WHERE EmployeeID = 'C100'"_s)
                            .first();
    QStringList hashes;
    for (int i = 0; i < row.count(); ++i) {
        // Encoded Argon2 hashes begin with this prefix. Column names are lowered so that the
        // comparison does not depend on how an engine spells them.
        if (row[i].toText().startsWith(u"$argon2"_s)) {
            hashes << row.name(i).toLower();
        }
    }
    EXPECT_EQ(hashes, QStringList{u"passwordhash"_s});
    EXPECT_TRUE(credentials::checkPassword(db(), u"C100"_s, u"Chosen since 3"_s));
}

// A database an older version left, upgraded, then the same file imported
// again. Before imports were recorded nothing tells an imported password from
// one chosen since, so each is kept and named unless the overwrite is asked
// for; where the import recorded the hash it stored, an unchanged password is
// replaced and a changed one kept.
class PasswordImportUpgradeTest : public testsupport::EngineTest
{
};

TEST_P(PasswordImportUpgradeTest, ASecondImportAfterTheUpgradeKeepsNewerPasswords)
{
    signintest::CheapHashes cheap;
    const QString oldClerk = u"Old clerk 1"_s;
    const QString oldAdmin = u"Old admin 2"_s;
    const QString chosenSince = u"Chosen since 3"_s;
    const QStringList file{
        u"C100,"_s + modEncryption::EncryptDecrypt(u"E"_s, kImportKey, oldClerk),
        u"A900,"_s + modEncryption::EncryptDecrypt(u"E"_s, kImportKey, oldAdmin),
        u"P700,"_s + modEncryption::EncryptDecrypt(u"E"_s, kImportKey, oldAdmin),
    };
    struct Case
    {
        const char *name;
        int version; // of the password database the older version left
        QStringList report;
    };
    const QString beforeRecorded = u": kept: a password was set before this version recorded imports"_s;
    // A900 shows the difference: it still has its imported password in both cases, but version 2
    // has no record of that and must keep it, while version 3 can tell and stores it again. P700
    // has no password to protect, so it is stored either way.
    const Case cases[] = {
        {"before imports were recorded",
         2,
         {u"line 1: C100"_s + beforeRecorded,
          u"line 2: A900"_s + beforeRecorded,
          u"line 3: P700: stored"_s}},
        {"with the imported hash recorded",
         3,
         {u"line 1: C100: kept, the password was set in this program, not by an import"_s,
          u"line 2: A900: stored"_s,
          u"line 3: P700: stored"_s}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        testsupport::TestDatabase old(GetParam(), false);
        db::Connection &c = old.connection();
        // The rows must be written between this call and upgradeSchema, so that the upgrade meets
        // data in the older layout.
        database::migrateSchema(c, k.version);
        // What the older version's import and its sign-in window wrote: C100
        // imported then changed, A900 imported, P700 never given one.
        const auto employee = [&c, &k](const QString &code,
                                       const QString &password,
                                       const QString &imported) {
            const QString hash = password.isEmpty()
                                     ? QString()
                                     : QString::fromLatin1(credentials::hashPassword(password));
            // An empty password is written as NULL, not as an empty text, which is how P700 comes
            // to have none.
            c.execute(u"INSERT INTO password.tbPasswordMain (EmployeeID, LastName, FirstName,"
                      u" PasswordHash) VALUES (?, 'Test', 'Test', ?)"_s,
                      {code, hash.isEmpty() ? QVariant() : QVariant(hash)});
            if (k.version >= 3 && !imported.isEmpty()) {
                c.execute(u"UPDATE password.tbPasswordMain SET ImportedHash = ?"
                          u" WHERE EmployeeID = ?"_s,
                          {imported == password ? hash
                                                : QString::fromLatin1(
                                                    credentials::hashPassword(imported)),
                           code});
            }
        };
        employee(u"C100"_s, chosenSince, oldClerk);
        employee(u"A900"_s, oldAdmin, oldAdmin);
        employee(u"P700"_s, QString(), QString());
        database::upgradeSchema(c);

        QStringList report;
        for (const auto &r : passwordimport::importPasswords(c, kImportKey, file)) {
            report << passwordimport::describe(r);
        }
        EXPECT_EQ(report, k.report);
        EXPECT_TRUE(credentials::checkPassword(c, u"C100"_s, chosenSince));
        // True in both cases, whether the password was kept or stored again, since the file holds
        // the same one.
        EXPECT_TRUE(credentials::checkPassword(c, u"A900"_s, oldAdmin));
        EXPECT_TRUE(credentials::checkPassword(c, u"P700"_s, oldAdmin));

        report.clear();
        for (const auto &r : passwordimport::importPasswords(
                 c, kImportKey, file.mid(0, 1), passwordimport::Overwrite::KeptPasswords)) {
            report << passwordimport::describe(r);
        }
        // Only the start of the message is compared, so one check serves both cases whatever
        // wording follows.
        EXPECT_EQ(report.first().startsWith(u"line 1: C100: stored over a password set "_s), true)
            << report.first().toStdString();
        EXPECT_TRUE(credentials::checkPassword(c, u"C100"_s, oldClerk));
    }
}

// TEST_P bodies run only for the parameters of an instantiation, so each of the two fixtures needs
// its own.
RIS_INSTANTIATE_DB_TEST(PasswordImportUpgradeTest);

RIS_INSTANTIATE_DB_TEST(PasswordImportTest);
