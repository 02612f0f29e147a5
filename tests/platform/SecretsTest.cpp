#include "platform/Secrets.h"
#include "platform/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Secrets, PasswordHashIsSaltedAndVerifies)
{
    const QString a = gv::hashPassword("пароль");
    const QString b = gv::hashPassword("пароль");
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains("пароль"));
    EXPECT_TRUE(gv::verifyPassword("пароль", a));
    EXPECT_FALSE(gv::verifyPassword("Пароль", a));
    EXPECT_FALSE(gv::verifyPassword("", ""));
    EXPECT_FALSE(gv::verifyPassword("пароль", "пароль"));
}

TEST(Secrets, SealedSecretOpensOnlyWithItsKey)
{
    QTemporaryDir dir;
    gv::Settings settings(dir.filePath("s.ini"));
    const QByteArray key = gv::secretKey(settings);
    EXPECT_EQ(gv::secretKey(settings), key);
    const QString sealed = gv::encryptSecret("секрет", key);
    EXPECT_EQ(gv::decryptSecret(sealed, key).value_or(""), "секрет");
    EXPECT_FALSE(gv::decryptSecret(sealed, gv::randomBytes(32)).has_value());
    QString tampered = sealed;
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(gv::decryptSecret(tampered, key).has_value());
}

// A key that never reached the file would seal secrets that the next run cannot open.
TEST(Secrets, NoKeyWhenTheSettingsFileCannotKeepIt)
{
    QTemporaryDir dir;
    gv::Settings unwritable(dir.path()); // a folder where the file should be
    EXPECT_TRUE(gv::secretKey(unwritable).isEmpty());
    EXPECT_TRUE(gv::secretKey(unwritable).isEmpty());
}
