#include "core/SettingsCatalogue.h"

#include "core/AppState.h"
#include "platform/Paths.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"

namespace gv {

namespace setting {

namespace {
const QString user = QStringLiteral("User");
const QString set = QStringLiteral("Settings");
} // namespace

// clang-format off
const SettingKey DB{user, QStringLiteral("DB"), QStringLiteral("gv.mdb")};
const SettingKey sTmpPath{user, QStringLiteral("sTmpPath"), {}, SettingDefault::ProgramFolderSlash};
const SettingKey bMesOOo{user, QStringLiteral("bMesOOo"), QStringLiteral("0")};
const SettingKey Passw{user, QStringLiteral("Passw")};
const SettingKey IsOurHelp{user, QStringLiteral("IsOurHelp")};
const SettingKey Login{user, QStringLiteral("Login")};
const SettingKey iTmpExt{user, QStringLiteral("iTmpExt"), QStringLiteral("1")};
const SettingKey ListIndexPFM{user, QStringLiteral("ListIndexPFM"), QStringLiteral("0")};
const SettingKey ListIndexPFMMed{user, QStringLiteral("ListIndexPFMMed"), QStringLiteral("0")};
const SettingKey ListIndexPFMPer{user, QStringLiteral("ListIndexPFMPer"), QStringLiteral("0")};
const SettingKey ListIndexPFMSvid{user, QStringLiteral("ListIndexPFMSvid"), QStringLiteral("0")};
const SettingKey bookRegDis{user, QStringLiteral("bookRegDis"), QStringLiteral("1")};
const SettingKey bPrintVseInGroupp{user, QStringLiteral("bPrintVseInGroupp"), QStringLiteral("0")};
const SettingKey sPathTmp{user, QStringLiteral("sPathTmp")};
const SettingKey bVidTmp{user, QStringLiteral("bVidTmp"), {}, SettingDefault::Caller};
const SettingKey bSavePict{user, QStringLiteral("bSavePict"), QStringLiteral("0")};
const SettingKey DIPL{user, QStringLiteral("DIPL")};
const SettingKey PRIL{user, QStringLiteral("PRIL")};
const SettingKey NOMMED{user, QStringLiteral("NOMMED")};
const SettingKey seriasvid{user, QStringLiteral("seriasvid")};
const SettingKey seriaprilsvid{user, QStringLiteral("seriaprilsvid")};
const SettingKey seriasvidauto{user, QStringLiteral("seriasvidauto")};
const SettingKey dtFRDObegin{user, QStringLiteral("dtFRDObegin"), {}, SettingDefault::Today};
const SettingKey dtFRDOend{user, QStringLiteral("dtFRDOend"), {}, SettingDefault::Today};
const SettingKey frmImpFile{user, QStringLiteral("frmImpFile"), {}, SettingDefault::ProgramFolder};
const SettingKey frmImpFltr{user, QStringLiteral("frmImpFltr"), QStringLiteral("1")};
const SettingKey nom_list{user, QStringLiteral("nom_list")};
const SettingKey nom_str_fio{user, QStringLiteral("nom_str_fio"), QStringLiteral("1")};
const SettingKey nom_str2_fio{user, QStringLiteral("nom_str2_fio"), QStringLiteral("1")};
const SettingKey nom_st_fio{user, QStringLiteral("nom_st_fio"), QStringLiteral("1")};
const SettingKey fio3{user, QStringLiteral("fio3"), QStringLiteral("1")};
const SettingKey dobl_stud{user, QStringLiteral("dobl_stud"), QStringLiteral("0")};
const SettingKey nom_str_dis{user, QStringLiteral("nom_str_dis"), QStringLiteral("1")};
const SettingKey nom_st1_dis{user, QStringLiteral("nom_st1_dis"), QStringLiteral("2")};
const SettingKey nom_st2_dis{user, QStringLiteral("nom_st2_dis"), QStringLiteral("2")};
const SettingKey nam_dis2{user, QStringLiteral("nam_dis2"), QStringLiteral("0")};
const SettingKey dobl_dis{user, QStringLiteral("dobl_dis"), QStringLiteral("0")};
const SettingKey dobl_dis2{user, QStringLiteral("dobl_dis2"), QStringLiteral("0")};
const SettingKey frmMAILFile{user, QStringLiteral("frmMAILFile"), {}, SettingDefault::ProgramFolder};
const SettingKey mailTPNaim{user, QStringLiteral("mailTPNaim")};
const SettingKey mailTPmail{user, QStringLiteral("mailTPmail")};
const SettingKey mailTPlogin{user, QStringLiteral("mailTPlogin"), {}, SettingDefault::ServiceLogin};
const SettingKey mailOrTelTPmail{user, QStringLiteral("mailOrTelTPmail"), QStringLiteral("0")};

const SettingKey MainLeft{set, QStringLiteral("MainLeft"), {}, SettingDefault::Caller};
const SettingKey MainTop{set, QStringLiteral("MainTop"), {}, SettingDefault::Caller};
const SettingKey MainWidth{set, QStringLiteral("MainWidth"), {}, SettingDefault::Caller};
const SettingKey MainHeight{set, QStringLiteral("MainHeight"), {}, SettingDefault::Caller};
const SettingKey MainState{set, QStringLiteral("MainState"), QStringLiteral("0")};
const SettingKey Tool0{set, QStringLiteral("Tool0"), QStringLiteral("1")};
const SettingKey StBar{set, QStringLiteral("StBar"), QStringLiteral("1")};
const SettingKey BrowserLeft{set, QStringLiteral("BrowserLeft"), QStringLiteral("0")};
const SettingKey BrowserTop{set, QStringLiteral("BrowserTop"), QStringLiteral("0")};
const SettingKey BrowserWidth{set, QStringLiteral("BrowserWidth"), QStringLiteral("11000")};
const SettingKey BrowserHeight{set, QStringLiteral("BrowserHeight"), QStringLiteral("6500")};
const SettingKey BrowserState{set, QStringLiteral("BrowserState"), QStringLiteral("0")};
const SettingKey RemoteAccessHintOff{set, QStringLiteral("УдаленДоступСооб"), QStringLiteral("False")};
const SettingKey ServiceLogin{set, QStringLiteral("Логин")};
const SettingKey ServicePassword{set, QStringLiteral("Пароль")};
const SettingKey ServiceTimeout{set, QStringLiteral("МПТаймаутСайт"), QStringLiteral("150")};
// clang-format on

SettingKey groupPosition(int tableNo, int documentFamily)
{
    const QString number =
        tableNo == 0 ? QStringLiteral("0") + QString::number(documentFamily) : QString::number(tableNo);
    return {user, QStringLiteral("DG") + number, QStringLiteral("0")};
}

SettingKey listColumns(int tableNo)
{
    return {user, QStringLiteral("Spr") + QString::number(tableNo), {}, SettingDefault::Caller};
}

SettingKey bookColumns(int edition)
{
    return {user, QStringLiteral("PFM") + QString::number(edition), {}, SettingDefault::Caller};
}

SettingKey chooserColumns(int mode)
{
    return {user, QStringLiteral("Opt") + QString::number(mode), {}, SettingDefault::Caller};
}

QString allColumns(int count)
{
    return QString(std::max(count, 0), u'1');
}

const std::vector<const SettingKey*>& catalogue()
{
    static const std::vector<const SettingKey*> keys{
        &DB,
        &sTmpPath,
        &bMesOOo,
        &Passw,
        &IsOurHelp,
        &Login,
        &iTmpExt,
        &ListIndexPFM,
        &ListIndexPFMMed,
        &ListIndexPFMPer,
        &ListIndexPFMSvid,
        &bookRegDis,
        &bPrintVseInGroupp,
        &sPathTmp,
        &bVidTmp,
        &bSavePict,
        &DIPL,
        &PRIL,
        &NOMMED,
        &seriasvid,
        &seriaprilsvid,
        &seriasvidauto,
        &dtFRDObegin,
        &dtFRDOend,
        &frmImpFile,
        &frmImpFltr,
        &nom_list,
        &nom_str_fio,
        &nom_str2_fio,
        &nom_st_fio,
        &fio3,
        &dobl_stud,
        &nom_str_dis,
        &nom_st1_dis,
        &nom_st2_dis,
        &nam_dis2,
        &dobl_dis,
        &dobl_dis2,
        &frmMAILFile,
        &mailTPNaim,
        &mailTPmail,
        &mailTPlogin,
        &mailOrTelTPmail,
        &MainLeft,
        &MainTop,
        &MainWidth,
        &MainHeight,
        &MainState,
        &Tool0,
        &StBar,
        &BrowserLeft,
        &BrowserTop,
        &BrowserWidth,
        &BrowserHeight,
        &BrowserState,
        &RemoteAccessHintOff,
        &ServiceLogin,
        &ServicePassword,
        &ServiceTimeout,
    };
    return keys;
}

} // namespace setting

namespace {

const QString dateForm = QStringLiteral("dd.MM.yyyy");

std::optional<bool> readFlag(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0 || t == u"-1" || t == u"1")
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0 || t == u"0")
        return false;
    return std::nullopt;
}

std::optional<qint64> readNumber(const QString& text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (ok)
        return number;
    const double real = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    if (ok)
        return static_cast<qint64>(real);
    return std::nullopt;
}

} // namespace

UserSettings::UserSettings(Settings& store, const Paths& paths)
    : store_(store), programFolder_(paths.programFolder), keyFile_(paths.keyFile)
{
}

UserSettings::UserSettings(const AppState& app) : UserSettings(app.settings, app.paths) {}

bool UserSettings::stored(const SettingKey& key, QString& value) const
{
    if (!store_.contains(key.section, key.key))
        return false;
    value = store_.text(key.section, key.key);
    return true;
}

QString UserSettings::defaultOf(const SettingKey& key) const
{
    switch (key.defaultKind) {
    case SettingDefault::Fixed:
    case SettingDefault::Caller:
        return key.fallback;
    case SettingDefault::ProgramFolder:
        return programFolder_;
    case SettingDefault::ProgramFolderSlash:
        return programFolder_ + u'/';
    case SettingDefault::Today:
        return QDate::currentDate().toString(dateForm);
    case SettingDefault::ServiceLogin:
        return text(setting::ServiceLogin);
    }
    return key.fallback;
}

QString UserSettings::text(const SettingKey& key) const
{
    QString value;
    return stored(key, value) ? value : defaultOf(key);
}

QString UserSettings::text(const SettingKey& key, const QString& fallback) const
{
    QString value;
    return stored(key, value) ? value : fallback;
}

qint64 UserSettings::number(const SettingKey& key) const
{
    return number(key, readNumber(defaultOf(key)).value_or(0));
}

qint64 UserSettings::number(const SettingKey& key, qint64 fallback) const
{
    QString value;
    if (!stored(key, value))
        return fallback;
    return readNumber(value).value_or(fallback);
}

bool UserSettings::flag(const SettingKey& key) const
{
    return flag(key, readFlag(defaultOf(key)).value_or(false));
}

bool UserSettings::flag(const SettingKey& key, bool fallback) const
{
    QString value;
    if (!stored(key, value))
        return fallback;
    return readFlag(value).value_or(fallback);
}

QDate UserSettings::date(const SettingKey& key) const
{
    const QString value = text(key);
    QDate result = QDate::fromString(value.trimmed(), dateForm);
    if (!result.isValid())
        result = QDate::fromString(value.trimmed(), Qt::ISODate);
    return result.isValid() ? result : QDate::fromString(defaultOf(key), dateForm);
}

void UserSettings::setText(const SettingKey& key, const QString& value)
{
    store_.setValue(key.section, key.key, value);
}

void UserSettings::setNumber(const SettingKey& key, qint64 value)
{
    setText(key, QString::number(value));
}

void UserSettings::setDate(const SettingKey& key, const QDate& value)
{
    setText(key, value.toString(dateForm));
}

bool UserSettings::hasStartupPassword() const
{
    return !text(setting::Passw).isEmpty();
}

bool UserSettings::checkStartupPassword(const QString& entered) const
{
    return verifyPassword(entered.trimmed(), text(setting::Passw));
}

void UserSettings::setStartupPassword(const QString& password)
{
    const QString trimmed = password.trimmed();
    setText(setting::Passw, trimmed.isEmpty() ? QString() : hashPassword(trimmed));
}

std::optional<QString> UserSettings::servicePassword() const
{
    const QString sealed = text(setting::ServicePassword);
    if (sealed.isEmpty())
        return QString();
    return decryptSecret(sealed, secretKey(store_, keyFile_));
}

bool UserSettings::setServicePassword(const QString& password)
{
    if (password.isEmpty()) {
        setText(setting::ServicePassword, QString());
        return true;
    }
    const QByteArray key = secretKey(store_, keyFile_);
    if (key.isEmpty())
        return false;
    setText(setting::ServicePassword, encryptSecret(password, key));
    return true;
}

} // namespace gv
