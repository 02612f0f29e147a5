#include "spreadsheets/RegisterExports.h"

#include "core/IssuedDocuments.h"
#include "core/Log.h"
#include "core/SettingsCatalogue.h"
#include "core/TextRoutines.h"
#include "core/lists/FillCombo.h"
#include "core/lists/ListCodes.h"
#include "core/names/RussianNames.h"
#include "core/office/SpreadsheetRoutines.h"
#include "platform/Prompts.h"
#include "platform/office/Error.h"
#include "platform/office/Spreadsheet.h"
#include "platform/sql/Database.h"
#include "recordcard/DateBox.h"
#include "spreadsheets/SheetWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

#include <map>
#include <memory>

namespace gv::spreadsheets {

namespace {

// Where a column's value comes from.
enum class From {
    Text,         // the field as stored
    Date,         // dd.MM.yyyy
    Year,         // the year of a date
    Flag,         // "Да" or "Нет"
    List,         // the text of the stored position in a list
    Confirmation, // a list whose empty value the card shows as its first item, "Нет"
    Optional,     // a list whose "Нет" means no value: the column stays empty
    DocName,      // the first word of the document kind's text: "Диплом"
    Gender,       // "Муж" or "Жен"
    Country,      // the country's code
    Series,       // the series, split as the register tab splits it
    Number,       // the number, likewise
    Snils,        // in the register's form
    Organisation, // a field of the organisation's row
    OnlyItem,     // the one item of a list: the tab has no field for it
    Empty,
};

// Columns that only a replaced document has, and those only a target-training contract has.
enum class Only { Always, Replaced, Contract };

struct Source
{
    From from;
    const char* field = "";
    int list = 0;
    Only only = Only::Always;
};

using S = Source;
constexpr Only R = Only::Replaced;
constexpr Only C = Only::Contract;

const std::vector<Source>& frdoSources()
{
    static const std::vector<Source> sources{
        {From::DocName, "vidDic", lcFrdoSpoDocKinds},
        {From::List, "vidDic", lcFrdoSpoDocKinds},
        {From::Text, "statustext"},
        {From::Flag, "utr"},
        {From::Flag, "obm"},
        {From::Flag, "unich"},
        {From::List, "urObr", lcFrdoEduLevels},
        {From::Series, "kodDoc"},
        {From::Number, "kodDoc"},
        {From::Date, "datDoc"},
        {From::Text, "REGNOMfrdo"},
        {From::List, "specDoc", lcSpecCodes},
        {From::List, "specDoc", lcSpecNames},
        {From::Text, "kvalDoc"},
        {From::Text, "EduProgram"},
        {From::Text, "yearBeg"},
        {From::Text, "yearEnd"},
        {From::Text, "srokOb"},
        {From::Text, "FAM"},
        {From::Text, "IM"},
        {From::Text, "OTCH"},
        {From::Date, "D_R"},
        {From::Gender, "polF"},
        {From::Snils, "snils"},
        {From::Country, "gragd", lcCountries},
        {From::List, "formaObFRDO", lcFrdoStudyForms},
        {From::List, "formaPolObrFRDO", lcObtainingForms},
        {From::List, "istochFinFRDO", lcFundingSources},
        {From::Flag, "dogCO"},
        {From::Text, "nomCO", 0, C},
        {From::Date, "dateCO", 0, C},
        {From::Text, "nameOrgCO", 0, C},
        {From::Text, "OGRN", 0, C},
        {From::Text, "KPP", 0, C},
        {From::Text, "nameOrgR", 0, C},
        {From::Text, "OGRNr", 0, C},
        {From::Text, "KPPr", 0, C},
        {From::List, "subject", lcFederalSubjects, C},
        {From::List, "vidOrig", lcFrdoSpoDocKinds, R},
        {From::Series, "kodOrig", 0, R},
        {From::Number, "kodOrig", 0, R},
        {From::Text, "regOrig", 0, R},
        {From::Date, "dateOrig", 0, R},
        {From::Text, "FAMP", 0, R},
        {From::Text, "IMP", 0, R},
        {From::Text, "OTCHP", 0, R},
    };
    return sources;
}

const std::vector<Source>& dpoSources()
{
    static const std::vector<Source> sources{
        {From::List, "vidDicDPO", lcDpoDocKinds},
        {From::List, "statustextDPO", lcOrigDupList},
        {From::Confirmation, "utrDPO", lcLossProofs},
        {From::Confirmation, "obmDPO", lcExchangeReasons},
        {From::Flag, "unDPO"},
        {From::Text, "seriaDocDop"},
        {From::Text, "nomDocDop"},
        {From::Date, "datDocDop"},
        {From::Text, "REGNOMDop"},
        {From::List, "ProfProgDop", lcDpoProgramKinds},
        {From::Text, "ProfProgNamDop"},
        {From::List, "NamOblProfDpo", lcActivityFields},
        {From::List, "UkrDop", lcEnlargedGroups},
        {From::Text, "NamKvalDpo"},
        {From::List, "urObrDPO", lcDpoEduLevels},
        {From::Text, "famPredDoc"},
        {From::Text, "DocS"},
        {From::Text, "DocN"},
        {From::Year, "dateSDpo"},
        {From::Year, "datePoDpo"},
        {From::Text, "srokObDpo"},
        {From::Text, "FAM"},
        {From::Text, "IM"},
        {From::Text, "OTCH"},
        {From::Date, "D_R"},
        {From::Gender, "polF"},
        {From::Snils, "snils"},
        {From::List, "formaObDPO", lcFrdoStudyForms},
        {From::List, "istochFinDPO", lcFundingSources},
        {From::List, "formaPolObrDPO", lcObtainingForms},
        {From::Country, "gragd", lcCountries},
        {From::List, "vidOrigDpo", lcDpoDocKinds, R},
        {From::Text, "kodOrigDpo", 0, R},
        {From::Text, "kodnomOrigDpo", 0, R},
        {From::Text, "regOrigDpo", 0, R},
        {From::Date, "dateOrigDpo", 0, R},
        {From::Text, "FAMPDpo", 0, R},
        {From::Text, "IMPDpo", 0, R},
        {From::Text, "OTCHPDpo", 0, R},
        {From::Empty},
    };
    return sources;
}

const std::vector<Source>& poSources()
{
    static const std::vector<Source> sources{
        {From::OnlyItem, "", lcPoDocKinds},
        {From::List, "statustextFRDOPO", lcOrigDupList},
        {From::Confirmation, "utrFRDOPO", lcLossProofs},
        {From::Confirmation, "obmFRDOPO", lcExchangeReasons},
        {From::Flag, "unFRDOPO"},
        {From::Text, "seriaDocFRDOPO"},
        {From::Text, "nomDocFRDOPO"},
        {From::Date, "datDocFRDOPO"},
        {From::Text, "REGNOMFRDOPO"},
        {From::List, "ProfProgFRDOPO", lcPoProgramKinds},
        {From::Text, "ProfProgNamFRDOPO"},
        {From::Text, "NamOblProfFRDOPOText"},
        {From::Optional, "UkrFRDOPO", lcQualCategories},
        {From::Year, "dateSFRDOPO"},
        {From::Year, "datePoFRDOPO"},
        {From::Text, "srokObFRDOPO"},
        {From::Text, "FAM"},
        {From::Text, "IM"},
        {From::Text, "OTCH"},
        {From::Date, "D_R"},
        {From::Gender, "polF"},
        {From::Snils, "snils"},
        {From::Country, "gragd", lcCountries},
        {From::List, "formaObPO", lcFrdoStudyForms},
        {From::List, "istochFinPO", lcFundingSources},
        {From::List, "formaPolObrPO", lcObtainingForms},
        {From::List, "vidOrigFRDOPO", lcPoDocKinds, R},
        {From::Text, "kodOrigFRDOPO", 0, R},
        {From::Text, "kodnomOrigFRDOPO", 0, R},
        {From::Text, "regOrigFRDOPO", 0, R},
        {From::Date, "dateOrigFRDOPO", 0, R},
        {From::Text, "FAMPFRDOPO", 0, R},
        {From::Text, "IMPFRDOPO", 0, R},
        {From::Text, "OTCHPFRDOPO", 0, R},
        {From::Empty},
    };
    return sources;
}

// The digital register takes the ФРДО columns and these.
const std::vector<std::pair<QString, Source>>& digitalExtras()
{
    static const std::vector<std::pair<QString, Source>> extras{
        {QStringLiteral("Электронная почта получателя"), {From::Text, "email"}},
        {QStringLiteral("На ЕПГУ"), {From::Flag, "epgu"}},
        {QStringLiteral("Основание приема"), {From::Text, "OsnPrim"}},
        {QStringLiteral("Наименование организации"), {From::Organisation, "NAIM"}},
        {QStringLiteral("ОГРН организации"), {From::Organisation, "OGRN"}},
        {QStringLiteral("КПП организации"), {From::Organisation, "KPP"}},
    };
    return extras;
}

struct ExportKind
{
    const char* columnsFile;
    const std::vector<Source>& (*sources)();
    std::string applies; // the students whose tab this is
    const char* number;  // the tab's registration number
    const char* issued;  // the tab's issue date
    const char* status;  // the tab's document status
    int statusList;      // 0: stored as text
    QString fileName;
    QString tab;       // the card's tab of these data
    std::string held;  // the student holds the document: its own registration number
    std::string dated; // the document's own issue date, else the group's
};

// A diploma is registered only for a student who holds its number.
std::string diplomaHeld()
{
    return groupKindSql(GroupKind::Diploma) + " AND trim(coalesce(SPSTUD.REGNOM, '')) <> ''";
}

const ExportKind& exportKind(RegisterExport kind)
{
    const std::string driving = groupKindSql(GroupKind::Driving);
    static const ExportKind frdo{"frdo-columns-spo.txt",
                                 frdoSources,
                                 diplomaHeld(),
                                 "REGNOMfrdo",
                                 "datDoc",
                                 "statustext",
                                 0,
                                 QStringLiteral("ФРДО"),
                                 QStringLiteral("ФРДО"),
                                 diplomaHeld(),
                                 "SPGRUP.Dat"};
    static const ExportKind dpo{
        "frdo-columns-dpo.txt",
        dpoSources,
        groupKindSql(GroupKind::Dpo),
        "REGNOMDop",
        "datDocDop",
        "statustextDPO",
        lcOrigDupList,
        QStringLiteral("Выгрузка сведений для ФРДО ДПО"),
        QStringLiteral("ФРДО ДПО"),
        groupKindSql(GroupKind::Dpo) +
            " AND trim(coalesce(SPSTUD.regnomDoc, '') || coalesce(SPSTUD.regnomUd, '')) <> ''",
        "SPGRUP.Dat"};
    static const ExportKind po{
        "frdo-columns-po.txt",
        poSources,
        "(SPSTUD.regnomSvid IS NOT NULL OR SPSTUD.regnomAuto IS NOT NULL)",
        "REGNOMFRDOPO",
        "datDocFRDOPO",
        "statustextFRDOPO",
        lcOrigDupList,
        QStringLiteral("ФРДО ПО"),
        QStringLiteral("ФРДО ПО"),
        "CASE WHEN " + driving + " THEN trim(coalesce(SPSTUD.regnomAuto, '')) <> '' ELSE " +
            "trim(coalesce(SPSTUD.regnomSvid, '')) <> '' END",
        "CASE WHEN " + driving + " THEN coalesce(SPSTUD.datasvidauto, SPGRUP.Dat) ELSE " +
            "coalesce(SPSTUD.datesvid, SPGRUP.Dat) END"};
    static const ExportKind digital{"frdo-columns-spo.txt",
                                    frdoSources,
                                    diplomaHeld(),
                                    "REGNOMfrdo",
                                    "datDoc",
                                    "statustext",
                                    0,
                                    QStringLiteral("Сведения для реестра цифровых документов"),
                                    QStringLiteral("ФРДО"),
                                    diplomaHeld(),
                                    "SPGRUP.Dat"};
    switch (kind) {
    case RegisterExport::Dpo:
        return dpo;
    case RegisterExport::Po:
        return po;
    case RegisterExport::Digital:
        return digital;
    case RegisterExport::Frdo:
        break;
    }
    return frdo;
}

QString dateText(const QVariant& value)
{
    if (value.isNull())
        return {};
    QDate date = value.metaType().id() == QMetaType::QDate
                     ? value.toDate()
                     : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : value.toString();
}

// Lists decoded once per export.
class Decoder
{
public:
    explicit Decoder(const AppState& app) : app_(app) {}
    QString text(int list, const QVariant& stored)
    {
        if (stored.isNull())
            return {};
        auto found = lists_.find(list);
        if (found == lists_.end()) {
            std::map<int, QString> items;
            for (const ListItem& item : listItems(app_, list))
                items.emplace(item.value, item.text);
            found = lists_.emplace(list, std::move(items)).first;
        }
        bool number = false;
        const int value = stored.toString().toInt(&number);
        if (!number)
            return stored.toString();
        const auto item = found->second.find(value);
        return item != found->second.end() ? item->second : QString();
    }

private:
    const AppState& app_;
    std::map<int, std::map<int, QString>> lists_;
};

QString valueOf(const Source& source, const sql::Row& row, const sql::Row* organisation, Decoder& decoder)
{
    const QString field = QString::fromLatin1(source.field);
    switch (source.from) {
    case From::Empty:
        return {};
    case From::Organisation:
        return organisation ? organisation->text(field) : QString();
    case From::OnlyItem:
        return decoder.text(source.list, 0);
    default:
        break;
    }
    const QVariant value = row.value(field);
    switch (source.from) {
    case From::Text:
        return value.isNull() ? QString() : value.toString();
    case From::Snils:
        return SnilsForm(value.toString());
    case From::Date:
        return dateText(value);
    case From::Year: {
        const QString date = dateText(value);
        return date.size() == 10 ? date.right(4) : date;
    }
    case From::Flag:
        return value.isNull()            ? QString()
               : value.toLongLong() != 0 ? QStringLiteral("Да")
                                         : QStringLiteral("Нет");
    case From::List:
    case From::Country:
        return decoder.text(source.list, value);
    case From::Confirmation: {
        const QString text = decoder.text(source.list, value);
        return text.isEmpty() ? decoder.text(source.list, 1) : text;
    }
    case From::Optional: {
        const QString text = decoder.text(source.list, value);
        return text == u"Нет" ? QString() : text;
    }
    case From::DocName:
        return decoder.text(source.list, value).section(u' ', 0, 0);
    case From::Gender: {
        if (!value.isNull())
            return value.toLongLong() != 0 ? QStringLiteral("Муж") : QStringLiteral("Жен");
        QString fam = row.text(u"FAM");
        QString im = row.text(u"IM");
        QString otch = row.text(u"OTCH");
        return genderOf(fam, im, otch) == 1 ? QStringLiteral("Жен") : QStringLiteral("Муж");
    }
    case From::Series:
    case From::Number: {
        // Split as the register tab shows it, so that the file says what the card does: an issued
        // document's number typed without its blank is cut after the six characters of the series.
        const bool issued = qstrcmp(source.field, "kodDoc") == 0;
        const auto [series, number] = SplitSeriesNumber(value.toString(), issued ? 6 : -1);
        return (source.from == From::Series ? series : number).trimmed();
    }
    default:
        return {};
    }
}

QString isoDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

int genderOf(QString& surname, QString& name, QString& patronymic)
{
    surname = surname.trimmed();
    name = name.trimmed();
    patronymic = patronymic.trimmed();
    return GuessSex(surname, name, patronymic);
}

QStringList exportCaptions(const AppState& app, RegisterExport kind)
{
    QStringList captions;
    QFile file(
        QDir(app.paths.resourcesFolder)
            .filePath(QStringLiteral("classifiers/") + QString::fromLatin1(exportKind(kind).columnsFile)));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.isEmpty())
                captions.append(line);
        }
    }
    if (kind == RegisterExport::Digital)
        for (const auto& [caption, source] : digitalExtras())
            captions.append(caption);
    return captions;
}

namespace {

// The documents of the students the export's tab applies to, in groups taking part in the register.
QString exportedDocuments(const ExportKind& rules)
{
    return QStringLiteral("FROM SPSTUD INNER JOIN SPGRUP ON SPSTUD.IDG = SPGRUP.IDG WHERE ") +
           QString::fromStdString(rules.applies) +
           QStringLiteral(" AND COALESCE(SPGRUP.frdo, 0) <> 0 AND COALESCE(") + QStringLiteral("SPSTUD.") +
           QString::fromLatin1(rules.number) + QStringLiteral(", '') <> ''");
}

QString issuedDay(const ExportKind& rules)
{
    return QStringLiteral("substr(SPSTUD.") + QString::fromLatin1(rules.issued) + QStringLiteral(", 1, 10)");
}

} // namespace

std::pair<QDate, QDate> proposedPeriod(const AppState& app, RegisterExport kind)
{
    const ExportKind& rules = exportKind(kind);
    const QDate latest = QDate::fromString(app.db()
                                               .scalar((QStringLiteral("SELECT max(") + issuedDay(rules) +
                                                        QStringLiteral(") ") + exportedDocuments(rules))
                                                           .toStdString())
                                               .toString(),
                                           Qt::ISODate);
    const int year = latest.isValid() ? latest.year() : QDate::currentDate().year();
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

ExportRows exportRows(const AppState& app, RegisterExport kind, const QDate& first, const QDate& last,
                      Progress* progress)
{
    const ExportKind& rules = exportKind(kind);
    ExportRows result;
    result.captions = exportCaptions(app, kind);
    std::vector<Source> sources = rules.sources();
    if (kind == RegisterExport::Digital)
        for (const auto& [caption, source] : digitalExtras())
            sources.push_back(source);
    if (static_cast<int>(sources.size()) != result.captions.size())
        throw sql::Error(sql::Error::Kind::Statement, QStringLiteral("Нет списка граф выгрузки: ") +
                                                          QString::fromLatin1(rules.columnsFile));

    const QString issuedOn = issuedDay(rules);
    const std::vector<sql::Row> rows =
        app.db().select((QStringLiteral("SELECT SPSTUD.* ") + exportedDocuments(rules) +
                         QStringLiteral(" AND ") + issuedOn + QStringLiteral(" >= ? AND ") + issuedOn +
                         QStringLiteral(" <= ? ORDER BY SPSTUD.FAM, SPSTUD.IM, SPSTUD.OTCH, SPSTUD.ID"))
                            .toStdString(),
                        {isoDate(first), isoDate(last)});
    const QString number = QStringLiteral("SPSTUD.") + QString::fromLatin1(rules.number);
    const QString issued = QStringLiteral("SPSTUD.") + QString::fromLatin1(rules.issued);
    // The documents of the period the students hold that no row describes: the tab not filled, or
    // its number or date not those of the document.
    QSet<qint64> exported;
    for (const sql::Row& row : rows)
        exported.insert(row.integer(u"ID"));
    const QString dated = QString::fromStdString(rules.dated);
    for (const sql::Row& row : app.db().select(
             (QStringLiteral("SELECT SPSTUD.ID, SPSTUD.FAM, SPSTUD.IM, SPSTUD.OTCH, SPGRUP.NAIM AS grp, ") +
              number + QStringLiteral(" AS tabNumber, ") + issued +
              QStringLiteral(" AS tabDate FROM SPSTUD INNER JOIN SPGRUP ON SPSTUD.IDG = SPGRUP.IDG WHERE ") +
              QString::fromStdString(rules.held) +
              QStringLiteral(" AND COALESCE(SPGRUP.frdo, 0) <> 0 AND substr(") + dated +
              QStringLiteral(", 1, 10) >= ? AND substr(") + dated +
              QStringLiteral(", 1, 10) <= ? ORDER BY SPSTUD.FAM, SPSTUD.IM, SPSTUD.OTCH, SPSTUD.ID"))
                 .toStdString(),
             {isoDate(first), isoDate(last)})) {
        if (exported.contains(row.integer(u"ID")))
            continue;
        const QString where = QStringLiteral(" на вкладке \"") + rules.tab + u'"';
        const QString why = row.text(u"tabNumber").trimmed().isEmpty()
                                ? QStringLiteral("не заполнен регистрационный номер") + where
                            : row.isNull(u"tabDate")
                                ? QStringLiteral("не заполнена дата выдачи") + where
                                : QStringLiteral("дата выдачи") + where + QStringLiteral(" ") +
                                      dateText(row.value(u"tabDate")) + QStringLiteral(" вне периода");
        result.leftOut.append(
            QStringList{row.text(u"FAM"), row.text(u"IM"), row.text(u"OTCH")}.join(u' ').simplified() +
            QStringLiteral(" (") + row.text(u"grp") + QStringLiteral("): ") + why);
    }
    std::optional<sql::Row> organisation;
    if (kind == RegisterExport::Digital)
        organisation = app.db().first("SELECT NAIM, OGRN, KPP FROM INF LIMIT 1");

    Decoder decoder(app);
    const QString statusField = QString::fromLatin1(rules.status);
    const int count = static_cast<int>(rows.size());
    for (int at = 0; at < count; ++at) {
        const sql::Row& row = rows[static_cast<std::size_t>(at)];
        // A stop is taken between the phases; reading keeps the window answering.
        if (progress && at % 250 == 0)
            progress->step(at, 2 * count,
                           QStringLiteral("Чтение сведений: строка %1 из %2").arg(at + 1).arg(count));
        const QString status =
            rules.statusList ? decoder.text(rules.statusList, row.value(statusField)) : row.text(statusField);
        const bool replaced = !status.isEmpty() && status != u"Оригинал";
        const bool contract = row.flag(u"dogCO");
        QStringList line;
        line.reserve(static_cast<int>(sources.size()));
        for (const Source& source : sources) {
            const bool shown = source.only == Only::Always || (source.only == Only::Replaced && replaced) ||
                               (source.only == Only::Contract && contract);
            // Lists and typed texts may carry blanks at their ends, and imported ones line breaks or
            // tabs; the register takes each text trimmed on one line.
            line.append(shown
                            ? OneLine(valueOf(source, row, organisation ? &*organisation : nullptr, decoder))
                            : QString());
        }
        result.rows.push_back(line);
    }
    return result;
}

QString runExport(AppState& app, RegisterExport kind, const QDate& first, const QDate& last)
{
    ExportRows rows;
    std::unique_ptr<Progress> progress = app.prompts.progress(QStringLiteral("Выгрузка сведений"), true);
    const QString stopped = QStringLiteral("Выгрузка остановлена: файл выгрузки не создан.");
    try {
        rows = exportRows(app, kind, first, last, progress.get());
    } catch (const sql::Error& error) {
        app.log.failure(QStringLiteral("Выгрузка не выполнена: ") + error.message());
        app.prompts.critical(QStringLiteral("Выгрузка не выполнена. ") + error.shown());
        return {};
    }
    const int count = static_cast<int>(rows.rows.size());
    if (!progress->step(count, 2 * count + 1, QStringLiteral("Запись в файл"))) {
        progress.reset();
        app.log.write(stopped);
        app.prompts.inform(stopped);
        app.showStatus(QStringLiteral("Готово."));
        return {};
    }
    // Every document of the period that the file does not describe is named, with the reason: the
    // first in the message, all of them in the log.
    const QString leftOutCaption = QStringLiteral("Не выгружены документы студентов, выданные за период:\n");
    const QString leftOut = rows.leftOut.isEmpty() ? QString()
                                                   : QStringLiteral("\n\n") + leftOutCaption +
                                                         FirstItems(rows.leftOut).join(u'\n');
    if (!rows.leftOut.isEmpty())
        app.log.write(leftOutCaption + rows.leftOut.join(u'\n'));
    if (rows.rows.empty()) {
        progress.reset();
        const QString text =
            QStringLiteral("За период с ") + first.toString(QStringLiteral("dd.MM.yyyy")) +
            QStringLiteral(" по ") + last.toString(QStringLiteral("dd.MM.yyyy")) +
            QStringLiteral(" не найдено ни одного выданного документа. Файл выгрузки не создан.") + leftOut;
        if (leftOut.isEmpty())
            app.prompts.inform(text);
        else
            app.prompts.warn(text);
        app.showStatus(QStringLiteral("Готово."));
        return {};
    }
    if (!app.office) {
        app.prompts.inform(officeLoadErrorText(app.officeKind, QStringLiteral("Calc")));
        return {};
    }
    const QString path =
        firstFreeFileName(resultFolder(app), exportKind(kind).fileName, QStringLiteral("xlsx"));
    try {
        office::Spreadsheet book = office::Spreadsheet::create(*app.office);
        book.renameSheet(0, QStringLiteral("Шаблон"));
        // Every cell is text: series, numbers, SNILS, OGRN and KPP keep their zeros.
        book.format(0, {0, 0, count, static_cast<int>(rows.captions.size()) - 1},
                    {.numberFormat = QStringLiteral("@")});
        book.setData(0, 0, 0, office::Grid{QVariantList(rows.captions.begin(), rows.captions.end())});
        // Blocks of rows, so that the window answers and a stop comes between them.
        constexpr int block = 2000;
        for (int from = 0; from < count; from += block) {
            const int to = std::min(count, from + block);
            if (!progress->step(count + from, 2 * count + 1,
                                QStringLiteral("Запись в файл: строка %1 из %2").arg(from + 1).arg(count))) {
                book.close();
                progress.reset();
                app.log.write(stopped);
                app.prompts.inform(stopped);
                app.showStatus(QStringLiteral("Готово."));
                return {};
            }
            office::Grid grid;
            grid.reserve(to - from);
            for (int r = from; r < to; ++r) {
                const QStringList& line = rows.rows[static_cast<std::size_t>(r)];
                QVariantList cells;
                cells.reserve(line.size());
                for (const QString& text : line)
                    cells.append(text.isEmpty() ? QVariant() : QVariant(text));
                grid.append(cells);
            }
            book.setData(0, from + 1, 0, grid);
        }
        progress->step(2 * count, 2 * count + 1, QStringLiteral("Сохранение файла"));
        book.save(path);
        book.close();
    } catch (const office::Error& error) {
        app.log.write(QStringLiteral("Выгрузка не сохранена в ") + path + QStringLiteral(": ") +
                      error.message());
        app.prompts.critical(QStringLiteral("Выгрузка не сохранена в файле ") + QFileInfo(path).fileName() +
                             QStringLiteral(". Ошибка: ") + error.message());
        return {};
    }
    progress.reset();
    app.log.write(QStringLiteral("Выгрузка сохранена в ") + path);
    app.showStatus(QStringLiteral("Готово."));
    if (!leftOut.isEmpty())
        app.prompts.warn(QStringLiteral("Выгружено документов: ") + QString::number(rows.rows.size()) + u'.' +
                         leftOut);
    openOfficeDocument(app, path);
    return path;
}

ExportDialog::ExportDialog(AppState& app, RegisterExport kind, QWidget* parent)
    : QDialog(parent), app_(app), kind_(kind)
{
    setObjectName(QStringLiteral("frmFRDO"));
    static const std::array titles{QStringLiteral("Выгрузка сведений для ФРДО"),
                                   QStringLiteral("Выгрузка сведений для ФРДО ДПО"),
                                   QStringLiteral("Выгрузка сведений для ФРДО ПО"),
                                   QStringLiteral("Выгрузка сведений для реестра цифровых документов")};
    setWindowTitle(titles.at(static_cast<std::size_t>(kind)));
    auto* frame = new QGroupBox(QStringLiteral("Выберите период"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // Until a period has been confirmed, the year of the latest document the export would take.
    const auto [proposedFirst, proposedLast] = proposedPeriod(app, kind);
    first_ = new card::DateBox(frame, proposedFirst);
    first_->setObjectName(QStringLiteral("DT1_0"));
    last_ = new card::DateBox(frame, proposedLast);
    last_->setObjectName(QStringLiteral("DT1_1"));
    const UserSettings settings(app_);
    for (auto [edit, key] :
         {std::pair{first_, &setting::dtFRDObegin}, std::pair{last_, &setting::dtFRDOend}}) {
        edit->setEmptyAllowed(false);
        edit->lineEdit()->setAccessibleName(edit == first_ ? QStringLiteral("Начало периода")
                                                           : QStringLiteral("Конец периода"));
        // Only a period once confirmed replaces the proposal; the catalogue's default is today.
        const QDate stored = settings.text(*key, QString()).isEmpty() ? QDate() : settings.date(*key);
        if (stored.isValid())
            edit->setDate(stored);
    }
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("С:"), first_);
    form->addRow(QStringLiteral("По:"), last_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ExportDialog::run);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportDialog::run()
{
    UserSettings settings(app_);
    settings.setDate(setting::dtFRDObegin, first_->date());
    settings.setDate(setting::dtFRDOend, last_->date());
    written_ = runExport(app_, kind_, first_->date(), last_->date());
    // Nothing written: the reason has been shown, and the period can be corrected.
    if (!written_.isEmpty())
        accept();
}

void showExportDialog(AppState& app, int mode, QWidget* parent)
{
    if (mode < 0 || mode > 3)
        return;
    ExportDialog dialog(app, static_cast<RegisterExport>(mode), parent);
    dialog.exec();
}

} // namespace gv::spreadsheets
