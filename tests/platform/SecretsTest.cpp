#include "platform/Secrets.h"
#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>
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
    const QByteArray key = gv::secretKey(settings, dir.filePath("state/gravelin/secret.key"));
    EXPECT_EQ(gv::secretKey(settings, dir.filePath("state/gravelin/secret.key")), key);
    const QString sealed = gv::encryptSecret("секрет", key);
    EXPECT_EQ(gv::decryptSecret(sealed, key).value_or(""), "секрет");
    EXPECT_FALSE(gv::decryptSecret(sealed, gv::randomBytes(32)).has_value());
    QString tampered = sealed;
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(gv::decryptSecret(tampered, key).has_value());
}

// Where no secret store runs the key has a file of its own, in a folder of its owner's alone, and the
// settings file holds none of it.
TEST(Secrets, TheKeyLiesInAnOwnerOnlyFileApartFromTheSettings)
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath("state/gravelin/secret.key");
    gv::Settings settings(dir.filePath("config/gravelin.ini"));
    settings.setValue("User", "DB", "gv.mdb");
    const QByteArray key = gv::secretKey(settings, keyFile);
    ASSERT_EQ(key.size(), 32);
    EXPECT_EQ(gv::readKeyFile(keyFile), key);
    EXPECT_EQ(QFileInfo(keyFile).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFileInfo(QFileInfo(keyFile).path()).permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    settings.sync();
    QFile ini(settings.fileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_FALSE(text.contains("SecretKey"));
    EXPECT_FALSE(text.contains(key.toBase64()));
}

// A key that could be kept nowhere would seal secrets that the next run cannot open.
TEST(Secrets, NoKeyWhenTheKeyFileCannotBeMade)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("state"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the key's folder should be
    blocker.close();
    gv::Settings settings(dir.filePath("s.ini"));
    EXPECT_TRUE(gv::secretKey(settings, dir.filePath("state/gravelin/secret.key")).isEmpty());
    EXPECT_TRUE(gv::secretKey(settings, dir.filePath("state/gravelin/secret.key")).isEmpty());
    EXPECT_FALSE(settings.contains("Settings", "SecretKey"));
}
