// The argon2id hashes: salted, self-describing, never holding the password.
#include "platform/components/PasswordHash.h"

#include "support/SignInSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace credentials;

TEST(PasswordHash, ChecksTheRightPasswordOnly)
{
    signintest::CheapHashes cheap;
    const QString password = u"pässwörd ①"_s; // not ASCII: hashed as UTF-8
    const QByteArray hash = hashPassword(password);
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_FALSE(QString::fromLatin1(hash).contains(password));
    EXPECT_TRUE(verifyPassword(hash, password));
    EXPECT_FALSE(verifyPassword(hash, u"passwörd ①"_s));
    EXPECT_FALSE(verifyPassword(hash, password + u' '));
    EXPECT_FALSE(verifyPassword(hash, QString()));
}

TEST(PasswordHash, SaltsEveryHash)
{
    signintest::CheapHashes cheap;
    EXPECT_NE(hashPassword(u"same"_s), hashPassword(u"same"_s));
}

TEST(PasswordHash, EmptyOrDamagedHashMatchesNothing)
{
    signintest::CheapHashes cheap;
    QByteArray damaged = hashPassword(u"x"_s);
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    for (const QByteArray &hash : {QByteArray(), QByteArray("x"), damaged, QByteArray(200, 'a')}) {
        SCOPED_TRACE(hash.constData());
        EXPECT_FALSE(verifyPassword(hash, u"x"_s));
        EXPECT_FALSE(verifyPassword(hash, QString()));
    }
}

// Half of a surrogate pair would be hashed as "?": "pw" with a lone low
// surrogate would open the account of "pw?". It is never hashed nor matched.
TEST(PasswordHash, TextThatIsNotValidUnicodeIsNeitherHashedNorMatched)
{
    signintest::CheapHashes cheap;
    const QString broken = u"pw"_s + QChar(0xDC00);
    EXPECT_THROW(hashPassword(broken), std::runtime_error);
    EXPECT_FALSE(verifyPassword(hashPassword(u"pw?"_s), broken));
    EXPECT_FALSE(verifyPassword(hashPassword(u"pw\uFFFD"_s), broken));
}

// The cost travels inside the hash: raising the cost later leaves stored
// passwords usable.
TEST(PasswordHash, HashOfAnEarlierCostStillChecks)
{
    QByteArray cheapHash;
    {
        signintest::CheapHashes cheap;
        cheapHash = hashPassword(u"kept"_s);
    }
    EXPECT_EQ(hashCost().opsLimit, HashCost::interactive().opsLimit);
    EXPECT_TRUE(verifyPassword(cheapHash, u"kept"_s));
}

TEST(PasswordHash, RandomPasswordsUseTheUnambiguousAlphabet)
{
    const QString a = randomPassword();
    EXPECT_EQ(a.size(), 12);
    EXPECT_NE(a, randomPassword());
    const QString long_ = randomPassword(400);
    for (const QChar ch : long_) {
        EXPECT_TRUE(ch.isLetterOrNumber() && ch.unicode() < 128) << int(ch.unicode());
        EXPECT_FALSE(u"0O1lI"_s.contains(ch)) << int(ch.unicode());
    }
}
