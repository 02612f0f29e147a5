#include "printing/DocumentValues.h"

#include "core/Tables.h"
#include "core/names/RussianNames.h"
#include "printing/DocumentKinds.h"

#include "platform/sql/Database.h"

#include <QDate>
#include <QRegularExpression>

#include <array>

namespace gv::printing {

namespace {

QString text(const std::optional<sql::Row>& row, QStringView field)
{
    return row && row->has(field) ? row->text(field).trimmed() : QString();
}

bool flag(const std::optional<sql::Row>& row, QStringView field)
{
    return row && row->has(field) && row->flag(field);
}

QDate date(const std::optional<sql::Row>& row, QStringView field)
{
    return QDate::fromString(text(row, field).left(10), Qt::ISODate);
}

QString shortDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString firstOf(const QString& a, const QString& b)
{
    return a.isEmpty() ? b : a;
}

QString joined(std::initializer_list<QString> parts, const QString& separator = QStringLiteral(" "))
{
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept.append(part);
    return kept.join(separator);
}

// "38.02.01 Экономика и бухгалтерский учет" → the code and the name apart.
const QRegularExpression specialityCode(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)+)\\s+(.*)$"),
                                        QRegularExpression::DotMatchesEverythingOption);

QString specialityText(const Sources& s)
{
    return firstOf(firstOf(text(s.student, u"SPEC"), text(s.group, u"Spec")), text(s.speciality, u"MEMO"));
}

// The code at the head of the printed text, else the one of the speciality's full name or of its
// classifier row: a group's or student's own wording often leaves the code out.
QString specialityCodeOf(const Sources& s)
{
    for (const QString& named :
         {specialityText(s), text(s.speciality, u"MEMO"), text(s.specialityCode, u"CodNP")}) {
        const auto match = specialityCode.match(named);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

QString specialityNameOf(const Sources& s)
{
    const auto match = specialityCode.match(specialityText(s));
    return match.hasMatch() ? match.captured(2).trimmed() : specialityText(s);
}

QString specialityWithCode(const Sources& s)
{
    const QString name = specialityNameOf(s);
    return joined({specialityCodeOf(s), name});
}

bool printCode(const Sources& s)
{
    // An empty flag counts as set: the field is filled for every student when it is added.
    return !s.student || !s.student->has(u"PCodSpec") || s.student->isNull(u"PCodSpec") ||
           s.student->flag(u"PCodSpec");
}

QString fullName(const Sources& s)
{
    return joined({text(s.student, u"FAM"), text(s.student, u"IM"), text(s.student, u"OTCH")});
}

// A dative left empty (a student added by a grade statement has none) prints as the names' rules
// decline it, by the sex the name shows: such a card's sex is only its default.
QString dativeOf(const Sources& s, int part)
{
    static constexpr std::array<QStringView, 3> datives{u"FamD", u"ImD", u"OtchD"};
    const QString held = text(s.student, datives[part]);
    if (!held.isEmpty())
        return held;
    const std::array<QString, 3> names{text(s.student, u"FAM"), text(s.student, u"IM"),
                                       text(s.student, u"OTCH")};
    const Sex sex = GuessSex(names[0], names[1], names[2]) == 1 ? Sex::Female : Sex::Male;
    return DeclineName(names[part], part, sex);
}

QString fullNameDative(const Sources& s)
{
    return joined({dativeOf(s, 0), dativeOf(s, 1), dativeOf(s, 2)});
}

// Registration number, issue date and duplicate flag of the kind's own document.
struct Issue
{
    const char16_t* regField;
    const char16_t* studentDate; // nullptr: the group's
    const char16_t* groupDate;
    const char16_t* duplicate;
};

Issue issueOf(int kind)
{
    switch (kind) {
    case 2:
        return {u"REGNOM", u"Dat", u"Dat", u"DUBL"};
    case 4:
        return {u"REGNOMMED", nullptr, u"DatMed", u"DUBLMED"};
    case 5:
    case 6:
        return {u"regnomDoc", nullptr, u"Dat", u"DUBL"};
    case 7:
        return {u"regnomUd", nullptr, u"Dat", u"DUBL"};
    case 8:
    case 9:
        return {u"regnomSvid", u"datesvid", u"Dat", u"dublSvid"};
    case 15:
        return {u"regnomAuto", u"datasvidauto", u"Dat", u"DUBLAuto"};
    default:
        return {u"REGNOM", nullptr, u"Dat", u"DUBL"};
    }
}

} // namespace

QString ownIssueDateColumn(int kind)
{
    const char16_t* own = issueOf(kind).studentDate;
    return own ? QString::fromUtf16(own) : QString();
}

namespace {

QDate issueDate(const Sources& s)
{
    const Issue issue = issueOf(s.kind);
    QDate d = issue.studentDate ? date(s.student, issue.studentDate) : QDate();
    return d.isValid() ? d : date(s.group, issue.groupDate);
}

QDate decisionDate(const Sources& s)
{
    if (s.kind == 4)
        return date(s.group, u"DatGAKMed");
    const QDate own = date(s.student, u"dataGAKstud");
    return own.isValid() ? own : date(s.group, u"DatGAK");
}

QString protocol(const Sources& s)
{
    QString number = s.kind == 4 ? text(s.group, u"PRGAKMed")
                                 : firstOf(text(s.student, u"prGAKstud"), text(s.group, u"PRGAK"));
    // Templates print the sign themselves: "№125" and "№ 125" both read "125".
    if (number.startsWith(u'№'))
        number = number.mid(1).trimmed();
    return number;
}

// The blank boxes' numbers as stored for the student.
QString supplementNumber(const Sources& s)
{
    const KindInfo& info = kindInfo(s.kind);
    return info.supplementField ? text(s.student, QString::fromLatin1(info.supplementField)) : QString();
}

// The document's own blank: a supplement's is the supplement's, also in templates made before
// supplements printed their own placeholder, which are never overwritten.
QString documentNumber(const Sources& s)
{
    if (isSupplementKind(s.kind))
        return supplementNumber(s);
    const KindInfo& info = kindInfo(s.kind);
    return info.titleField ? text(s.student, QString::fromLatin1(info.titleField)) : QString();
}

constexpr qint64 headingLine = 1; // SPPRED.isNotPred of a section heading

// The card keeps the volume as a count of hours, "72"; the page says "72 часа". A text that is not a
// bare count ("72 ч.", "2 недели") is printed as it stands.
QString hoursVolume(const QString& stored)
{
    static const QRegularExpression count(QStringLiteral("^\\d+$"));
    if (!count.match(stored).hasMatch())
        return stored;
    const int last = stored.right(1).toInt();
    const int lastTwo = stored.right(2).toInt();
    const bool teen = stored.size() > 1 && lastTwo >= 11 && lastTwo <= 14;
    const char16_t* unit = !teen && last == 1 ? u"час" : !teen && last >= 2 && last <= 4 ? u"часа" : u"часов";
    return stored + u' ' + QString::fromUtf16(unit);
}

QString yearText(const std::optional<sql::Row>& row, QStringView field)
{
    const QString year = text(row, field);
    return year == QStringLiteral("0") ? QString() : year;
}

// clang-format off
const Placeholder table[] = {
    {u"Организация", u"полное наименование образовательной организации", [](const Sources& s) { return text(s.inf, u"NAIM"); }},
    {u"ОрганизацияПредложный", u"полное наименование организации в предложном падеже", [](const Sources& s) { return text(s.inf, u"NAIMMED"); }},
    {u"Город", u"населённый пункт организации", [](const Sources& s) { return text(s.inf, u"GORODMED"); }},
    {u"Переименование", u"сведения о переименовании организации", [](const Sources& s) { return text(s.inf, u"Change"); }},
    {u"Руководитель", u"руководитель организации: фамилия и инициалы", [](const Sources& s) { return text(s.inf, u"FIORUK"); }},
    {u"РуководительФИО", u"руководитель организации: полностью", [](const Sources& s) { return text(s.inf, u"FIODirAll"); }},
    {u"ДолжностьРуководителя", u"«Руководитель образовательной организации», с отметкой «И.о.» для исполняющего обязанности",
     [](const Sources& s) { return flag(s.inf, u"isIO") ? QStringLiteral("И.о. руководителя образовательной организации") : QStringLiteral("Руководитель образовательной организации"); }},
    {u"Фамилия", u"фамилия, именительный падеж", [](const Sources& s) { return text(s.student, u"FAM"); }},
    {u"Имя", u"имя, именительный падеж", [](const Sources& s) { return text(s.student, u"IM"); }},
    {u"Отчество", u"отчество, именительный падеж", [](const Sources& s) { return text(s.student, u"OTCH"); }},
    {u"ФИО", u"фамилия, имя и отчество, именительный падеж", fullName},
    {u"ФамилияДательный", u"фамилия, дательный падеж", [](const Sources& s) { return dativeOf(s, 0); }},
    {u"ИмяДательный", u"имя, дательный падеж", [](const Sources& s) { return dativeOf(s, 1); }},
    {u"ОтчествоДательный", u"отчество, дательный падеж", [](const Sources& s) { return dativeOf(s, 2); }},
    {u"ФИОДательный", u"фамилия, имя и отчество, дательный падеж", fullNameDative},
    {u"ДатаРождения", u"дата рождения, «28.06.2002»", [](const Sources& s) { return shortDate(date(s.student, u"D_R")); }},
    {u"ДатаРожденияПрописью", u"дата рождения, «28 июня 2002 года»", [](const Sources& s) { return dateInWords(date(s.student, u"D_R")); }},
    {u"МестоРождения", u"место рождения", [](const Sources& s) { return text(s.student, u"M_R"); }},
    {u"ПредыдущийДокумент", u"документ об образовании, на базе которого проходило обучение, с годом выдачи",
     [](const Sources& s) { const QString year = yearText(s.student, u"DocYr");
                            return joined({text(s.previousDocument, u"NAIM"), year.isEmpty() ? QString() : year + QStringLiteral(" год")}, QStringLiteral(", ")); }},
    {u"ПредыдущийДокументВид", u"вид предыдущего документа об образовании", [](const Sources& s) { return text(s.previousDocument, u"NAIM"); }},
    {u"ПредыдущийДокументГод", u"год выдачи предыдущего документа", [](const Sources& s) { return yearText(s.student, u"DocYr"); }},
    {u"ПредыдущийДокументСерияНомер", u"серия и номер предыдущего документа", [](const Sources& s) { return joined({text(s.student, u"DocS"), text(s.student, u"DocN")}); }},
    {u"Специальность", u"код и наименование специальности или профессии (код — если отмечено «Печатать код специальности/профессии»)",
     [](const Sources& s) { return printCode(s) ? specialityWithCode(s) : specialityNameOf(s); }},
    {u"КодСпециальности", u"код специальности или профессии (пусто, если код не печатается)", [](const Sources& s) { return printCode(s) ? specialityCodeOf(s) : QString(); }},
    {u"НаименованиеСпециальности", u"наименование специальности или профессии без кода", specialityNameOf},
    {u"Направленность", u"направленность образовательной программы", [](const Sources& s) { return text(s.orientation, u"Name"); }},
    {u"Квалификация", u"квалификация студента, а если она пуста — группы", [](const Sources& s) { return firstOf(firstOf(text(s.student, u"kvalStud"), text(s.group, u"KVAL")), text(s.speciality, u"KVAL")); }},
    {u"СрокОбучения", u"нормативный срок обучения", [](const Sources& s) { return firstOf(text(s.group, u"NormTime"), text(s.speciality, u"NormTime")); }},
    {u"ФормаОбучения", u"форма обучения в документе (если отмечено «Печатать форму обучения»)",
     [](const Sources& s) { return flag(s.student, u"isForm") ? firstOf(text(s.form, u"NAIM2"), text(s.form, u"NAIM")) : QString(); }},
    {u"УровеньПодготовки", u"уровень подготовки", [](const Sources& s) { return text(s.level, u"NAIM"); }},
    {u"Группа", u"наименование группы", [](const Sources& s) { return text(s.group, u"NAIM"); }},
    {u"ПредседательКомиссии", u"председатель экзаменационной комиссии", [](const Sources& s) { return text(s.group, u"FIOGAK"); }},
    {u"ДолжностьПредседателя", u"«Председатель» или «Заместитель председателя» экзаменационной комиссии",
     [](const Sources& s) { return flag(s.group, u"isIO") ? QStringLiteral("Заместитель председателя") : QStringLiteral("Председатель"); }},
    {u"СекретарьКомиссии", u"секретарь экзаменационной комиссии", [](const Sources& s) { return text(s.group, u"FIOSEK"); }},
    {u"ДатаРешения", u"дата решения комиссии прописью, «28 июня 2020 года»", [](const Sources& s) { return dateInWords(decisionDate(s)); }},
    {u"ДатаРешенияЦифрами", u"дата решения комиссии, «28.06.2020»", [](const Sources& s) { return shortDate(decisionDate(s)); }},
    {u"Протокол", u"номер протокола комиссии", protocol},
    {u"РегистрационныйНомер", u"регистрационный номер документа", [](const Sources& s) { return text(s.student, issueOf(s.kind).regField); }},
    {u"ДатаВыдачи", u"дата выдачи документа прописью", [](const Sources& s) { return dateInWords(issueDate(s)); }},
    {u"ДатаВыдачиЦифрами", u"дата выдачи документа, «28.06.2020»", [](const Sources& s) { return shortDate(issueDate(s)); }},
    {u"СерияНомер", u"серия и номер бланка документа (у приложения — бланка приложения)", documentNumber},
    {u"СерияНомерПриложения", u"серия и номер бланка приложения", supplementNumber},
    {u"СОтличием", u"«С ОТЛИЧИЕМ» для диплома с отличием", [](const Sources& s) { return flag(s.student, u"Otl") ? QStringLiteral("С ОТЛИЧИЕМ") : QString(); }},
    {u"Дубликат", u"«ДУБЛИКАТ» для дубликата документа", [](const Sources& s) { return flag(s.student, issueOf(s.kind).duplicate) ? QStringLiteral("ДУБЛИКАТ") : QString(); }},
    {u"УскоренноеОбучение", u"отметка об ускоренном обучении",
     [](const Sources& s) { return flag(s.student, u"isSokr") ? QStringLiteral("Пройдено ускоренное обучение по образовательной программе среднего профессионального образования.") : QString(); }},
    {u"ДополнительныеСведения", u"дополнительные сведения студента и группы",
     [](const Sources& s) { return joined({text(s.student, u"DOPOL"), s.kind == 15 ? text(s.student, u"MEMOAuto") : QString(), text(s.group, u"DOPOL")}, QStringLiteral("\n")); }},
    {u"МедицинскаяСпециальность", u"специальность медицинского сертификата", [](const Sources& s) { return text(s.medical, u"NAIM"); }},
    {u"ПоступилВ", u"организация и год поступления (справка об обучении)",
     [](const Sources& s) { const QString year = yearText(s.student, u"PosYr");
                            return joined({year.isEmpty() ? QString() : QStringLiteral("в ") + year + QStringLiteral(" году"), firstOf(text(s.admittedTo, u"MEMO"), text(s.admittedTo, u"NAIM"))}, QStringLiteral(" в ")); }},
    {u"Завершил", u"организация и год завершения обучения (справка об обучении)",
     [](const Sources& s) { const QString year = yearText(s.student, u"ZavYr");
                            return joined({year.isEmpty() ? QString() : QStringLiteral("в ") + year + QStringLiteral(" году"), firstOf(text(s.finishedAt, u"MEMO"), text(s.finishedAt, u"NAIM"))}, QStringLiteral(" в ")); }},
    {u"ПриказОбОтчислении", u"приказ об отчислении (справка об обучении)", [](const Sources& s) { return text(s.student, u"PROTCH"); }},
    {u"НачалоОбучения", u"начало обучения по программе переподготовки или автошколы",
     [](const Sources& s) { return shortDate(s.kind == 15 ? date(s.group, u"date_SA") : date(s.group, u"date_S")); }},
    {u"ОкончаниеОбучения", u"окончание обучения по программе переподготовки или автошколы",
     [](const Sources& s) { return shortDate(s.kind == 15 ? date(s.group, u"date_PoA") : date(s.group, u"date_Po")); }},
    {u"Программа", u"наименование программы (переподготовка, автошкола)",
     [](const Sources& s) { return s.kind == 15 ? text(s.group, u"kvalExzam") : firstOf(text(s.student, u"ProfProgNamDop"), text(s.group, u"ProfProgNamDopG")); }},
    {u"НаправлениеПодготовки", u"направление подготовки группы автошколы", [](const Sources& s) { return text(s.group, u"naprA"); }},
    {u"КвалификацияДПО", u"квалификация по программе переподготовки", [](const Sources& s) { return firstOf(text(s.student, u"NamKvalDpo"), text(s.group, u"NamKvalDpoG")); }},
    {u"ОбъёмЧасов", u"продолжительность обучения в часах, «72 часа» (переподготовка, профессиональное обучение)",
     [](const Sources& s) { return hoursVolume(s.kind == 8 || s.kind == 9 || s.kind == 15 ? text(s.student, u"srokObFRDOPO") : text(s.student, u"srokObDpo")); }},
    {u"МестоСтажировки", u"место стажировки", [](const Sources& s) { return text(s.student, u"mestoSt"); }},
};

const RowPlaceholder rowTable[] = {
    {u"Оценки", u"Дисциплина", u"строка приложения: дисциплина, заголовок раздела, экзамен или практика"},
    {u"Оценки", u"Часы", u"количество часов строки"},
    {u"Оценки", u"Оценка", u"оценка прописью"},
    {u"Курсовые", u"КурсоваяРабота", u"наименование курсовой работы (проекта)"},
    {u"Курсовые", u"ОценкаКурсовой", u"оценка за курсовую работу прописью"},
    {u"Практики", u"ВидПрактики", u"вид практики: учебная или производственная"},
    {u"Практики", u"ВидыДеятельности", u"виды профессиональной деятельности"},
    {u"Практики", u"Средства", u"используемые средства обучения"},
    {u"Практики", u"МестоПрактики", u"место прохождения практики"},
};
// clang-format on

std::optional<sql::Row> byKey(const sql::Database& db, const char* sqlText, const QVariant& key)
{
    if (key.isNull() || key.toLongLong() == 0)
        return std::nullopt;
    return db.first(sqlText, {key});
}

QVariant keyOf(const std::optional<sql::Row>& row, QStringView field)
{
    return row && row->has(field) ? row->value(field) : QVariant();
}

std::vector<RowSet> gatherRows(const sql::Database& db, qint64 studentId, int kind, int family)
{
    RowSet grades{QStringLiteral("Дисциплина"), {}};
    RowSet courseWorks{QStringLiteral("КурсоваяРабота"), {}};
    RowSet practices{QStringLiteral("ВидПрактики"), {}};

    const auto rows = db.select(
        "SELECT SPPRED.NAIM AS name, EXAM.NAIM AS extra, EXAM.CH AS hours, SPBALL.NAIM AS grade, "
        "EXAM.kursovaya AS courseWork, SPPRED.isNotPred AS lineType "
        "FROM EXAM LEFT JOIN SPPRED ON SPPRED.IDD = EXAM.IDD LEFT JOIN SPBALL ON SPBALL.IDB = EXAM.IDB "
        "WHERE EXAM.ID = ? AND coalesce(EXAM.VidDokum, 0) = ? ORDER BY EXAM.SORT, EXAM.IDE",
        {studentId, gradeSetCode(kind, family)});
    for (const sql::Row& row : rows) {
        const QString name =
            replaceSymbolTags(joined({row.text(u"name").trimmed(), row.text(u"extra").trimmed()}));
        const QString grade = replaceSymbolTags(row.text(u"grade").trimmed());
        if (row.flag(u"courseWork")) {
            courseWorks.rows.push_back(
                {{QStringLiteral("КурсоваяРабота"), name}, {QStringLiteral("ОценкаКурсовой"), grade}});
            continue;
        }
        // A heading stands on the page of its first line, never alone at the foot of one.
        if (row.integer(u"lineType") == headingLine)
            grades.keptWithNext.append(static_cast<int>(grades.rows.size()));
        // A heading prints what it holds too: a module's grade, the total of the hours.
        grades.rows.push_back({{QStringLiteral("Дисциплина"), name},
                               {QStringLiteral("Часы"), row.text(u"hours").trimmed()},
                               {QStringLiteral("Оценка"), grade}});
    }
    const auto practiceRows =
        db.select("SELECT typePr, kindActiv, means, place FROM EXAM_PRAK WHERE ID = ? ORDER BY SORT, IDNP",
                  {studentId});
    for (const sql::Row& row : practiceRows) {
        const qint64 type = row.integer(u"typePr");
        practices.rows.push_back(
            {{QStringLiteral("ВидПрактики"), type == 1 ? QStringLiteral("Учебная практика")
                                             : type == 2 ? QStringLiteral("Производственная практика")
                                                         : QString()},
             {QStringLiteral("ВидыДеятельности"), replaceSymbolTags(row.text(u"kindActiv").trimmed())},
             {QStringLiteral("Средства"), replaceSymbolTags(row.text(u"means").trimmed())},
             {QStringLiteral("МестоПрактики"), replaceSymbolTags(row.text(u"place").trimmed())}});
    }
    return {std::move(grades), std::move(courseWorks), std::move(practices)};
}

} // namespace

std::span<const Placeholder> placeholders()
{
    return table;
}

std::span<const RowPlaceholder> rowPlaceholders()
{
    return rowTable;
}

const QHash<QString, QStringList>& placeholderLabels()
{
    static const QHash<QString, QStringList> labels{
        {QStringLiteral("Протокол"), {QStringLiteral(", протокол № "), QStringLiteral("протокол № ")}},
        {QStringLiteral("ДатаРешения"), {QStringLiteral(" от "), QStringLiteral("от ")}},
        {QStringLiteral("ДатаРешенияЦифрами"), {QStringLiteral(" от "), QStringLiteral("от ")}},
        {QStringLiteral("НачалоОбучения"), {QStringLiteral("с ")}},
        {QStringLiteral("ОкончаниеОбучения"), {QStringLiteral(" по "), QStringLiteral("по ")}},
        {QStringLiteral("ДатаРождения"), {QStringLiteral("дата рождения ")}},
        {QStringLiteral("СерияНомерПриложения"), {QStringLiteral("№ ")}},
        {QStringLiteral("ОбъёмЧасов"), {QStringLiteral("в объёме ")}},
    };
    return labels;
}

int gradeSetCode(int kind, int family)
{
    switch (kind) {
    case 1:
        return 0;
    case 2:
        return 3;
    case 6:
        return 1;
    case 9:
    case 15:
        return 2;
    default:
        return gradeSetOf(family);
    }
}

QString dateInWords(const QDate& d)
{
    static const char16_t* const months[] = {u"января",   u"февраля", u"марта",  u"апреля",
                                             u"мая",      u"июня",    u"июля",   u"августа",
                                             u"сентября", u"октября", u"ноября", u"декабря"};
    if (!d.isValid())
        return {};
    return QString::number(d.day()) + QStringLiteral(" ") + QString::fromUtf16(months[d.month() - 1]) +
           QStringLiteral(" ") + QString::number(d.year()) + QStringLiteral(" года");
}

QString replaceSymbolTags(QString text)
{
    text.replace(QStringLiteral("<harr>"), QString(QChar(0x2194)));
    text.replace(QStringLiteral("<delta>"), QString(QChar(0x2206)));
    text.replace(QStringLiteral("<calibre>"), QString(QChar(0x2205)));
    return text;
}

DocumentValues gatherValues(const sql::Database& db, qint64 studentId, int kind, int family)
{
    Sources s;
    s.kind = kind;
    s.family = family;
    s.inf = db.first("SELECT * FROM INF");
    s.student = db.first("SELECT * FROM SPSTUD WHERE ID = ?", {studentId});
    s.group = byKey(db, "SELECT * FROM SPGRUP WHERE IDG = ?", keyOf(s.student, u"IDG"));
    s.speciality = byKey(db, "SELECT * FROM SPOTD WHERE IDO = ?", keyOf(s.group, u"IDO"));
    s.specialityCode = byKey(db, "SELECT * FROM SPSHABLON WHERE IDSH = ?", keyOf(s.speciality, u"IDSH"));
    s.form = byKey(db, "SELECT * FROM SPFORM WHERE IDF = ?", keyOf(s.group, u"IDF"));
    s.level = byKey(db, "SELECT * FROM SPUR WHERE IDX = ?", keyOf(s.group, u"IDX"));
    s.previousDocument = byKey(db, "SELECT * FROM SPVDOC WHERE IDV = ?", keyOf(s.student, u"IDV"));
    s.orientation = byKey(db, "SELECT * FROM NAPRAV WHERE IDNAR = ?", keyOf(s.group, u"IDNAR"));
    s.medical = byKey(db, "SELECT * FROM SPMED WHERE IDM = ?", keyOf(s.group, u"IDM"));
    s.admittedTo = byKey(db, "SELECT * FROM SPUCH WHERE IDZ = ?", keyOf(s.student, u"PosOU"));
    s.finishedAt = byKey(db, "SELECT * FROM SPUCH WHERE IDZ = ?", keyOf(s.student, u"ZavOU"));

    DocumentValues values;
    for (const Placeholder& p : table)
        values.fields.insert(QString::fromUtf16(p.name), replaceSymbolTags(p.value(s)));
    values.rowSets = gatherRows(db, studentId, kind, family);
    return values;
}

} // namespace gv::printing
