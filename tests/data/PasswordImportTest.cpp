// Moving scrambled passwords in: the key's settings file, the lines that go
// in and those refused, and no trace of a password left but its hash.
#include "data/PasswordImport.h"

#include "platform/components/Credentials.h"
#include "support/SignInSupport.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const modEncryption::ScramblerKey kImportKey{u"QWERTYASDFGHZ"_s, 0xA7};

QString writeSettings(const QTemporaryDir &dir, const QByteArray &text, QFile::Permissions mode)
{
    const QString path = dir.filePath(u"scrambler.ini"_s);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    f.close();
    f.setPermissions(mode);
    return path;
}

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
    void SetUp() override
    {
        DbTest::SetUp();
        signintest::addEmployees(db());
    }
    signintest::CheapHashes m_cheap;
};

} // namespace

TEST(ScramblerSettings, KeyAndStartByteFromAFileOnlyItsOwnerReads)
{
    QTemporaryDir dir;
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto path = writeSettings(dir, "[scrambler]\nkey=QWERTYASDFGHZ\nstart=0xA7\n", ownerOnly);
    const auto key = passwordimport::loadScramblerKey(path);
    EXPECT_EQ(key.letters, kImportKey.letters);
    EXPECT_EQ(key.startByte, 0xA7);
    writeSettings(dir, "[scrambler]\nkey=QWERTYASDFGHZ\nstart=167\n", ownerOnly);
    EXPECT_EQ(passwordimport::loadScramblerKey(path).startByte, 167);

    struct Case
    {
        const char *name;
        QByteArray text;
        QFile::Permissions mode;
        const char *failure;
    };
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
        EXPECT_EQ(failure.find("QWERTY"), std::string::npos) << "the key is never shown";
    }
    EXPECT_NE(failureOf(dir.filePath(u"missing.ini"_s)).find("does not exist"), std::string::npos);
}

TEST_P(PasswordImportTest, GoodLinesGoInAndBadLinesAreNamed)
{
    const QString clerk = u"Old clerk 1"_s;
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
    const auto results = passwordimport::importPasswords(db(), kImportKey, lines);
    QStringList report;
    for (const auto &r : results) {
        report << passwordimport::describe(r);
    }
    EXPECT_EQ(report,
              (QStringList{u"line 1: C100: stored"_s,
                           u"line 2: a900: stored"_s,
                           u"line 4: P700: stored"_s,
                           u"line 5: Z999: no employee has this code"_s,
                           u"line 6: N400: the password is not a scrambled text of this key"_s,
                           u"line 7: not an employee code and a password separated by a comma"_s}));

    const credentials::Requirement program{u"IMG"_s, {}, {}};
    EXPECT_TRUE(credentials::signIn(db(), u"C100"_s, clerk, program));
    EXPECT_TRUE(credentials::signIn(db(), u"A900"_s, admin, program));
    EXPECT_TRUE(credentials::signIn(db(), u"P700"_s, clerk, program));
    EXPECT_FALSE(credentials::signIn(db(), u"C100"_s, signintest::kPassword, program))
        << "the old password replaced the one before";
    EXPECT_TRUE(credentials::checkPassword(db(), u"N400"_s, signintest::kPassword))
        << "a refused line changes nothing";

    const QStringList secrets{clerk, admin, gone, scrambledClerk, scrambledAdmin, scrambledGone};
    EXPECT_EQ(signintest::leaking(signintest::storedTexts(db()), secrets), QStringList());
    EXPECT_EQ(signintest::leaking(report, secrets), QStringList());
}

// The same file imported a second time: an employee who changed the imported
// password since keeps the new one and is named; one who did not gets the
// file's password again, and one whose password was set in this system before
// any import gets the file's, as at the first import.
TEST_P(PasswordImportTest, ImportingPasswordsAgainKeepsNewerOnes)
{
    const QString oldClerk = u"Old clerk 1"_s;
    const QString oldAdmin = u"Old admin 2"_s;
    const QStringList file{
        u"C100,"_s + modEncryption::EncryptDecrypt(u"E"_s, kImportKey, oldClerk),
        u"A900,"_s + modEncryption::EncryptDecrypt(u"E"_s, kImportKey, oldAdmin),
    };
    const auto report = [&] {
        QStringList out;
        for (const auto &r : passwordimport::importPasswords(db(), kImportKey, file)) {
            out << passwordimport::describe(r);
        }
        return out;
    };
    EXPECT_EQ(report(), (QStringList{u"line 1: C100: stored"_s, u"line 2: A900: stored"_s}));
    const QString newer = u"Chosen since 3"_s;
    credentials::setPassword(db(), u"C100"_s, newer);

    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(report(),
                  (QStringList{u"line 1: C100: kept, the password was changed after an"
                               u" earlier import"_s,
                               u"line 2: A900: stored"_s}));
        EXPECT_TRUE(credentials::checkPassword(db(), u"C100"_s, newer));
        EXPECT_FALSE(credentials::checkPassword(db(), u"C100"_s, oldClerk));
        EXPECT_TRUE(credentials::checkPassword(db(), u"A900"_s, oldAdmin));
    }
    // The administrator changes it too, later: kept from then on.
    credentials::setPassword(db(), u"A900"_s, newer);
    EXPECT_EQ(report().last(),
              u"line 2: A900: kept, the password was changed after an earlier import"_s);
    EXPECT_TRUE(credentials::checkPassword(db(), u"A900"_s, newer));
}

RIS_INSTANTIATE_DB_TEST(PasswordImportTest);
