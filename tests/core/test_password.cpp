// Passwords are stored and checked only as Argon2id hashes.
#include "core/PasswordHash.h"
#include <gtest/gtest.h>

TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    const QString hash = core::hashPassword(QStringLiteral("Señor-2026"));
    ASSERT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(hash.contains(QLatin1String("Señor")));
    EXPECT_TRUE(core::verifyPassword(QStringLiteral("Señor-2026"), hash));
    EXPECT_FALSE(core::verifyPassword(QStringLiteral("señor-2026"), hash));
    EXPECT_FALSE(core::verifyPassword(QString(), hash));
    EXPECT_FALSE(core::verifyPassword(QStringLiteral("Señor-2026"), QString()));
    EXPECT_FALSE(core::verifyPassword(QStringLiteral("Señor-2026"), hash.left(20)));
    // The same password hashes differently each time (a fresh salt).
    EXPECT_NE(core::hashPassword(QStringLiteral("Señor-2026")), hash);
}
