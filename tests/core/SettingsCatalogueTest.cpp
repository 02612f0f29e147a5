#include "Printers.h"
#include "support/TestApp.h"

#include "core/SettingsCatalogue.h"
#include "platform/Secrets.h"

#include <QFile>
#include <QSet>

using namespace gv;

TEST(SettingsCatalogue, FreshStoreGivesTheDefaults)
{
    test::TestApp app;
    const UserSettings settings(app.state());
    EXPECT_EQ(settings.text(setting::DB), "gv.mdb");
    EXPECT_EQ(settings.text(setting::sTmpPath), app.folder() + "/");
    EXPECT_EQ(settings.text(setting::frmImpFile), app.folder());
    EXPECT_EQ(settings.text(setting::IsOurHelp), "");
    EXPECT_FALSE(settings.flag(setting::bMesOOo));
    EXPECT_TRUE(settings.flag(setting::Tool0));
    EXPECT_EQ(settings.number(setting::nom_st1_dis), 2);
    EXPECT_EQ(settings.number(setting::ServiceTimeout), 150);
    EXPECT_EQ(settings.number(setting::BrowserWidth), 11000);
    EXPECT_EQ(settings.number(setting::bVidTmp, 4), 4);
    EXPECT_EQ(settings.date(setting::dtFRDObegin), QDate::currentDate());
    EXPECT_FALSE(settings.hasStartupPassword());
}

TEST(SettingsCatalogue, NumberedKeys)
{
    const std::pair<SettingKey, const char*> cases[] = {
        {setting::groupPosition(3), "DG3"},     {setting::groupPosition(0, 0), "DG00"},
        {setting::groupPosition(0, 2), "DG02"}, {setting::groupPosition(0, 3), "DG03"},
        {setting::groupPosition(0, 4), "DG04"}, {setting::groupPosition(21), "DG21"},
        {setting::listColumns(5), "Spr5"},      {setting::bookColumns(0), "PFM0"},
        {setting::chooserColumns(2), "Opt2"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(key.key, name);
        EXPECT_EQ(key.section, "User");
    }
    EXPECT_EQ(setting::allColumns(4), "1111");
}

TEST(SettingsCatalogue, ValuesAreTextsReadInEveryStoredForm)
{
    test::TestApp app;
    UserSettings settings(app.state());
    const std::pair<const char*, bool> flags[] = {
        {"True", true}, {"False", false}, {"-1", true}, {"0", false}, {"1", true}, {"true", true},
    };
    for (const auto& [stored, value] : flags) {
        settings.setText(setting::bMesOOo, stored);
        EXPECT_EQ(settings.flag(setting::bMesOOo), value) << stored;
    }
    settings.setText(setting::StBar, "может быть");
    EXPECT_TRUE(settings.flag(setting::StBar)); // unreadable: the default

    settings.setNumber(setting::groupPosition(0, 2), 7);
    EXPECT_EQ(app.settings().text("User", "DG02"), "7");
    EXPECT_EQ(settings.number(setting::groupPosition(0, 3)), 0);
    settings.setText(setting::iTmpExt, "abc");
    EXPECT_EQ(settings.number(setting::iTmpExt), 1);

    settings.setText(setting::ServiceLogin, "college");
    EXPECT_EQ(settings.text(setting::mailTPlogin), "college");
    settings.setDate(setting::dtFRDOend, QDate(2025, 6, 30));
    EXPECT_EQ(app.settings().text("User", "dtFRDOend"), "30.06.2025");
    EXPECT_EQ(settings.date(setting::dtFRDOend), QDate(2025, 6, 30));
}

TEST(SettingsCatalogue, StartupPasswordIsKeptAsASaltedHash)
{
    test::TestApp app;
    UserSettings settings(app.state());
    settings.setStartupPassword("Секрет1");
    const QString stored = app.settings().text("User", "Passw");
    EXPECT_FALSE(stored.contains("Секрет1"));
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(settings.hasStartupPassword());
    EXPECT_TRUE(settings.checkStartupPassword("  Секрет1 "));
    EXPECT_FALSE(settings.checkStartupPassword("секрет1"));
    EXPECT_FALSE(settings.checkStartupPassword(""));

    settings.setStartupPassword("Секрет1");
    EXPECT_NE(app.settings().text("User", "Passw"), stored); // a new salt each time

    settings.setStartupPassword("");
    EXPECT_FALSE(settings.hasStartupPassword());
}

TEST(SettingsCatalogue, ServicePasswordIsStoredEnciphered)
{
    test::TestApp app;
    UserSettings settings(app.state());
    EXPECT_EQ(settings.servicePassword(), QString());
    settings.setServicePassword("p@ss");
    EXPECT_FALSE(app.settings().text("Settings", "Пароль").contains("p@ss"));
    EXPECT_EQ(settings.servicePassword(), QString("p@ss"));
    app.settings().setValue("Settings", "Пароль", "испорчено");
    EXPECT_EQ(settings.servicePassword(), std::nullopt);
}

// A copied profile or a backup of the settings file alone opens no stored password.
TEST(SettingsCatalogue, TheSettingsFileAloneDoesNotGiveThePasswordBack)
{
    test::TestApp app;
    ASSERT_TRUE(UserSettings(app.state()).setServicePassword("пароль сайта"));
    ASSERT_TRUE(app.settings().sync());

    test::TestApp elsewhere; // the same settings file, without the user's key
    ASSERT_TRUE(QFile::copy(app.settings().fileName(), elsewhere.path("gravelin.ini")));
    Settings file(elsewhere.path("gravelin.ini"));
    const UserSettings copied(file, elsewhere.state().paths);
    EXPECT_FALSE(copied.text(setting::ServicePassword).isEmpty());
    EXPECT_NE(copied.servicePassword().value_or(QString()), QString("пароль сайта"));
    EXPECT_EQ(UserSettings(app.state()).servicePassword(), QString("пароль сайта"));
}

TEST(SettingsCatalogue, EveryKeyIsListedOnce)
{
    QSet<QString> keys;
    for (const SettingKey* key : setting::catalogue()) {
        const QString name = key->section + "/" + key->key;
        EXPECT_FALSE(keys.contains(name)) << name.toStdString();
        keys.insert(name);
    }
    EXPECT_EQ(keys.size(), 59);
}
