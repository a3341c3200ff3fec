/*
 * Hashes and checks passwords with libsodium and draws random ones. New hashes use the cost in
 * g_cost; the hash text carries its own salt and cost, so older hashes still verify after
 * setHashCost. decoyHash provides a hash to check against when a caller has no stored one.
 */
#include "platform/components/PasswordHash.h"

#include <mutex>
#include <sodium.h>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace credentials {

namespace {

HashCost g_cost = HashCost::interactive();

void startSodium()
{
    // Runs once; later calls reuse the result. sodium_init gives 1 when the library was already
    // started, so only a negative value is a failure.
    static const int rc = sodium_init();
    if (rc < 0) {
        throw std::runtime_error("The password library could not start.");
    }
}

// The password as UTF-8, wiped when it goes out of scope.
class SecretBytes
{
public:
    explicit SecretBytes(const QString &text)
        : m_bytes(text.toUtf8())
    {}
    // Copying is deleted so that the buffer is not shared: data() on a shared QByteArray would
    // detach and wipe a fresh copy instead.
    ~SecretBytes() { sodium_memzero(m_bytes.data(), std::size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    const char *data() const { return m_bytes.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

struct Decoy
{
    HashCost cost;
    QByteArray hash;
};

} // namespace

HashCost HashCost::interactive()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashCost HashCost::minimal()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

HashCost hashCost()
{
    return g_cost;
}

void setHashCost(const HashCost &cost)
{
    g_cost = cost;
}

QByteArray hashPassword(const QString &password)
{
    if (!password.isValidUtf16()) {
        throw std::runtime_error(kBrokenPasswordText);
    }
    startSodium();
    const SecretBytes secret(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.data(), secret.size(), g_cost.opsLimit, g_cost.memLimit)
        != 0) {
        throw std::runtime_error("There is not enough memory to protect the password.");
    }
    // The library ends its text with a zero, which is where this copy stops.
    return QByteArray(out);
}

bool verifyPassword(const QByteArray &hash, const QString &password)
{
    // Half a surrogate pair has no UTF-8 form: it would be checked as some other
    // character, and "pw" with one would open the account of "pw?".
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES || !password.isValidUtf16()) {
        return false;
    }
    startSodium();
    const SecretBytes secret(password);
    // The library wants a terminated text no longer than its own buffer.
    char stored[crypto_pwhash_STRBYTES] = {};
    // At most STRBYTES - 1 characters get here, so at least one zero of the array remains as the
    // terminator.
    std::copy(hash.cbegin(), hash.cend(), stored);
    return crypto_pwhash_str_verify(stored, secret.data(), secret.size()) == 0;
}

QByteArray decoyHash()
{
    static std::mutex lock;
    static Decoy decoy;
    // Held while hashing, so simultaneous callers wait for one decoy.
    const std::lock_guard guard(lock);
    // Remade when the cost changes, because checking a decoy of another cost would take a
    // different time than checking a current hash.
    if (decoy.hash.isEmpty() || decoy.cost.opsLimit != g_cost.opsLimit
        || decoy.cost.memLimit != g_cost.memLimit) {
        decoy.cost = g_cost;
        decoy.hash = hashPassword(randomPassword(24));
    }
    return decoy.hash;
}

QString randomPassword(int length)
{
    startSodium();
    // Leaves out l, o, I, O, 0 and 1, which are easily misread; 56 characters remain.
    static const QString alphabet = u"abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"_s;
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        // Draws an index from 0 to 55, each equally likely, where a plain remainder could favour
        // some characters.
        out += alphabet.at(int(randombytes_uniform(uint32_t(alphabet.size()))));
    }
    return out;
}

} // namespace credentials
