// Salted slow password hashes (argon2id through libsodium). A hash is the
// library's self-describing text: algorithm, cost and salt travel inside it, so
// a hash made at one cost is still checked after the cost changes.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace credentials {

// The work a new hash costs: argon2id's operations and memory limits.
struct HashCost
{
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;

    // The cost of every password the program stores.
    static HashCost interactive();
    // The smallest cost the library accepts. Only tests use it, to keep them quick.
    static HashCost minimal();
};

// The cost of hashes made from now on (interactive() unless a test lowered it).
HashCost hashCost();
void setHashCost(const HashCost &cost);

// The message for a password that holds half of a surrogate pair (text that is
// not valid Unicode, which no keyboard types but a paste or an input method can
// give): it has no UTF-8 form, so it could only be stored as another password.
inline constexpr char kBrokenPasswordText[]
    = "The password holds a character that is not valid Unicode (half of a surrogate"
      " pair); type it again.";

// Hashes a password at hashCost(). Throws std::runtime_error when the library
// cannot start or runs out of memory, or with kBrokenPasswordText for a password
// that is not valid Unicode; the text never carries the password.
QByteArray hashPassword(const QString &password);

// Whether the password matches a hash made by hashPassword. False for an empty
// or malformed hash, and for a password that is not valid Unicode.
bool verifyPassword(const QByteArray &hash, const QString &password);

// A hash of no one's password at the current cost. Checking a typed password
// against it when the employee is unknown makes the refusal take as long as a
// wrong password, so the time taken does not tell whether the code exists.
QByteArray decoyHash();

// A random password of `length` characters from letters and digits that are
// not easily confused (no 0/O, 1/l/I).
QString randomPassword(int length = 12);

} // namespace credentials
