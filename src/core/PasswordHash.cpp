/*
 * Hashes and checks passwords in libsodium's Argon2id string format, which stores the salt and
 * cost settings inside the hash text. Both functions start libsodium once, and they give empty
 * text or false when that start fails.
 */
#include "core/PasswordHash.h"
#include <sodium.h>

namespace core {

namespace {
bool ready()
{
    // The function-local static runs sodium_init only on the first call, and C++ makes that first
    // initialisation thread-safe.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

QString hashPassword(const QString &password)
{
    if (!ready()) return QString();
    QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str_alg(out, clear.constData(), static_cast<unsigned long long>(clear.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                         crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    // The UTF-8 copy of the password is wiped once hashing ends, so the clear text does not stay
    // in the buffer after it is freed.
    sodium_memzero(clear.data(), static_cast<size_t>(clear.size()));
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

bool verifyPassword(const QString &password, const QString &storedHash)
{
    if (!ready() || storedHash.isEmpty()) return false;
    const QByteArray hash = storedHash.toLatin1();
    QByteArray clear = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(hash.constData(), clear.constData(), static_cast<unsigned long long>(clear.size())) == 0;
    sodium_memzero(clear.data(), static_cast<size_t>(clear.size()));
    return ok;
}

} // namespace core
