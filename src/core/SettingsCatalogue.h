#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace gv {

class Settings;
struct Paths;
struct AppState;

// Where a key's default comes from when the store has no value.
enum class SettingDefault {
    Fixed,              // `fallback` as written
    ProgramFolder,      // the program folder
    ProgramFolderSlash, // the program folder and "/"
    Today,              // the current date
    ServiceLogin,       // the value of "Логин" in section "Settings"
    Caller,             // the reader passes it (window placement, the document family's option)
};

// One key of the per-user settings store. Every value is kept as text.
struct SettingKey
{
    QString section;
    QString key;
    QString fallback;
    SettingDefault defaultKind = SettingDefault::Fixed;
};

// The catalogue: every key the program reads or writes. Keys with a number are formed below.
namespace setting {
// Section "User".
extern const SettingKey DB, sTmpPath, bMesOOo, Passw, IsOurHelp, Login, iTmpExt;
extern const SettingKey ListIndexPFM, ListIndexPFMMed, ListIndexPFMPer, ListIndexPFMSvid, bookRegDis;
extern const SettingKey bPrintVseInGroupp, sPathTmp, bVidTmp, bSavePict;
extern const SettingKey DIPL, PRIL, NOMMED, seriasvid, seriaprilsvid, seriasvidauto;
extern const SettingKey dtFRDObegin, dtFRDOend, frmImpFile, frmImpFltr;
extern const SettingKey nom_list, nom_str_fio, nom_str2_fio, nom_st_fio, fio3, dobl_stud;
extern const SettingKey nom_str_dis, nom_st1_dis, nom_st2_dis, nam_dis2, dobl_dis, dobl_dis2;
extern const SettingKey frmMAILFile, mailTPNaim, mailTPmail, mailTPlogin, mailOrTelTPmail;
// Section "Settings".
extern const SettingKey MainLeft, MainTop, MainWidth, MainHeight, MainState, Tool0, StBar;
extern const SettingKey BrowserLeft, BrowserTop, BrowserWidth, BrowserHeight, BrowserState;
extern const SettingKey RemoteAccessHintOff, ServiceLogin, ServicePassword, ServiceTimeout;

// "DG" and the table number; for the final grades (table 0) "DG0" and the document family.
SettingKey groupPosition(int tableNo, int documentFamily = 0);
// Printed columns ("1" or "0" per offered column): "Spr" and the table number, "PFM" and the
// edition, "Opt" and a column-chooser mode. The default is "1" for every offered column.
SettingKey listColumns(int tableNo);
SettingKey bookColumns(int edition);
SettingKey chooserColumns(int mode);
// The default column mask of `count` offered columns.
QString allColumns(int count);

// The fixed keys of both sections, for whoever must list them.
const std::vector<const SettingKey*>& catalogue();
} // namespace setting

// Reading and writing the catalogue's keys with their defaults.
class UserSettings
{
public:
    UserSettings(Settings& store, const Paths& paths);
    explicit UserSettings(const AppState& app);

    QString text(const SettingKey& key) const;
    QString text(const SettingKey& key, const QString& fallback) const;
    // A number in text form; an unreadable value gives the default.
    qint64 number(const SettingKey& key) const;
    qint64 number(const SettingKey& key, qint64 fallback) const;
    // "True", "False", "-1", "0" and "1" are read; anything else gives the default.
    bool flag(const SettingKey& key) const;
    bool flag(const SettingKey& key, bool fallback) const;
    QDate date(const SettingKey& key) const;

    void setText(const SettingKey& key, const QString& value);
    void setNumber(const SettingKey& key, qint64 value);
    void setDate(const SettingKey& key, const QDate& value);

    // The start-up password: kept as a salted hash under "Passw"; empty means none.
    bool hasStartupPassword() const;
    // The entered text is compared with its leading and trailing blanks removed.
    bool checkStartupPassword(const QString& entered) const;
    // An empty text removes the password.
    void setStartupPassword(const QString& password);

    // The update-service password, kept enciphered under the user's own key.
    std::optional<QString> servicePassword() const;
    // False when the settings file cannot keep the key that seals it; nothing is stored then.
    bool setServicePassword(const QString& password);

private:
    QString defaultOf(const SettingKey& key) const;
    bool stored(const SettingKey& key, QString& value) const;

    Settings& store_;
    QString programFolder_;
    QString keyFile_;
};

} // namespace gv
