#pragma once
// Passwords are kept only as Argon2id hashes; nothing compares or stores them in the clear.
#include <QString>

namespace core {

// The hash text to store ("$argon2id$v=19$..."); empty when hashing failed (out of memory).
QString hashPassword(const QString &password);
// True when the password matches the stored hash; false for a damaged or empty hash.
bool verifyPassword(const QString &password, const QString &storedHash);

} // namespace core
