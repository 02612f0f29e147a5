#include "recordcard/CardLayouts.h"

#include <array>

namespace gv::card {

namespace {

using K = FieldKind;
constexpr auto R = FieldRequirement::Required;
constexpr auto U = FieldRequirement::Unique;

// A text field's length 0 takes the column's size.
FieldDescription text(const char16_t* caption, const char* column,
                      FieldRequirement requirement = FieldRequirement::Optional)
{
    return {.FieldCaption = QString::fromUtf16(caption),
            .FieldName = QString::fromLatin1(column),
            .Requirement = requirement};
}
FieldDescription kind(K kind, const char16_t* caption, const char* column,
                      FieldRequirement requirement = FieldRequirement::Optional, int lengthOrList = 0)
{
    return {.FieldCaption = QString::fromUtf16(caption),
            .KindCode = kind,
            .FieldName = QString::fromLatin1(column),
            .LengthOrList = lengthOrList,
            .Requirement = requirement};
}
FieldDescription list(const char16_t* caption, const char* column, int code,
                      FieldRequirement requirement = FieldRequirement::Optional)
{
    return kind(K::List, caption, column, requirement, code);
}
FieldDescription heading(const char16_t* caption)
{
    return {.FieldCaption = QString::fromUtf16(caption), .KindCode = K::Heading};
}

CardLayout nameOnly(const LayoutContext&)
{
    return {text(u"! Наименование", "NAIM", U)};
}

CardLayout specialities(const LayoutContext&)
{
    return {text(u"! Краткое наименование", "NAIM", U),
            kind(K::Memo, u"! Полное наименование", "MEMO", R),
            text(u"Квалификация", "KVAL"),
            text(u"Нормативный срок обучения", "NormTime"),
            kind(K::Check, u"Профессия", "prof"),
            list(u"Код специальности", "IDSH", lcSpecCodeNames)};
}

CardLayout disciplines(const LayoutContext&)
{
    return {text(u"! Наименование", "NAIM", U), list(u"Тип", "isNotPred", lcDisciplineTypes),
            text(u"Максимальный балл", "maxBall")};
}

CardLayout gradeKinds(const LayoutContext&)
{
    return {kind(K::Text, u"! Балл", "OCEN", U, 1), text(u"Представление", "NAIM")};
}

CardLayout organisations(const LayoutContext&)
{
    return {text(u"! Краткое наименование", "NAIM", U), kind(K::Memo, u"! Полное наименование", "MEMO", R)};
}

CardLayout studyForms(const LayoutContext&)
{
    return {text(u"! Наименование", "NAIM", U), text(u"По форме обучения", "NAIM2")};
}

CardLayout specialityCodes(const LayoutContext&)
{
    // Stored as one text: the code, one blank, the name.
    return {kind(K::Text, u"! Код", "", R), kind(K::Text, u"! Наименование", "", R)};
}

CardLayout orientations(const LayoutContext&)
{
    return {list(u"! Специальность/профессия", "ido", lcSpecialities, R),
            text(u"! Направленность образовательной программы", "Name", U)};
}

CardLayout planPractices(const LayoutContext&)
{
    return {list(u"! Учебная группа", "IDG", lcGroups, R),
            list(u"! Вид практики", "typePr", lcPracticeKinds, R),
            kind(K::Memo, u"! Виды деятельности", "kindActiv", R),
            kind(K::Memo, u"Использованные средства обучения", "means")};
}

CardLayout gradePractices(const LayoutContext&)
{
    return {list(u"! Студент", "ID", lcGroupStudents, R),
            list(u"! Вид практики", "typePr", lcPracticeKinds, R),
            kind(K::Memo, u"! Виды деятельности", "kindActiv", R),
            kind(K::Memo, u"Использованные средства обучения", "means"),
            text(u"Место прохождения практики", "place")};
}

CardLayout users(const LayoutContext&)
{
    return {text(u"! Пользователь", "NAIM", U), list(u"Роль", "ROLE", lcRoles),
            kind(K::Password, u"Пароль", "PSSW"), kind(K::Memo, u"Примечание", "MEMO")};
}

CardLayout printingHouses(const LayoutContext& context)
{
    struct Template
    {
        const char16_t* caption;
        const char* writer;
        const char* word;
    };
    static constexpr std::array templates{
        Template{u"Шаблон титула", "oTmp1", "Tmp1"},
        Template{u"Шаблон титула с отличием", "oTmp2", "Tmp2"},
        Template{u"Шаблон приложения", "oTmp3", "Tmp3"},
        Template{u"Шаблон справки об обучении", "oTmp4", "Tmp4"},
        Template{u"Шаблон медицинского сертификата", "oTmp5", "Tmp5"},
        Template{u"Шаблон титула свидетельства", "oTmp6", "Tmp6"},
        Template{u"Шаблон приложения к свидетельству", "oTmp10", "Tmp10"},
        Template{u"Шаблон титула диплома ПК", "oTmp7", "Tmp7"},
        Template{u"Шаблон приложения к диплому ПК", "oTmp8", "Tmp8"},
        Template{u"Шаблон удостоверения", "oTmp9", "Tmp9"},
        Template{u"Шаблон свидетельства автошколы", "oTmp22", "Tmp22"},
    };
    CardLayout layout{text(u"! Наименование", "NAIM", U)};
    const bool writer = usesOpenDocument(context.officeKind);
    for (const Template& t : templates)
        layout.push_back(kind(K::File, t.caption, writer ? t.writer : t.word));
    return layout;
}

CardLayout groups(const LayoutContext&)
{
    return {
        text(u"! Учебная группа", "NAIM", U),
        list(u"! Специальность/профессия", "IDO", lcSpecialities, R),
        text(u"! Специальность/профессия (уточненная)", "SPEC", R),
        list(u"Направленность образовательной программы", "IDNAR", lcOrientations),
        text(u"! Квалификация", "KVAL", R),
        text(u"Нормативный срок обучения", "NormTime"),
        list(u"Уровень подготовки", "IDX", lcLevels),
        kind(K::DateAlt, u"Дата решения ГЭК", "DatGAK"),
        kind(K::DateAlt, u"Дата выдачи документов", "Dat"),
        text(u"Председатель ГЭК", "FIOGAK"),
        text(u"Секретарь", "FIOSEK"),
        list(u"Форма обучения", "IDF", lcStudyForms),
        text(u"Протокол ГЭК", "PRGAK"),
        text(u"Приказ об отчислении выпускников №", "PRIKAZNOM"),
        kind(K::DateAlt, u"Дата приказа об отчислении выпускников", "PRIKAZDAT"),
        text(u"Дополнительные сведения", "DOPOL"),
        kind(K::Memo, u"Примечание", "MEMO"),
        list(u"Медицинская специальность", "IDM", lcMedSpecialities),
        kind(K::DateAlt, u"Дата выдачи сертификата", "DatMed"),
        kind(K::DateAlt, u"Дата протокола ЭК или ГЭК", "DatGAKMed"),
        text(u"Номер протокола ЭК или ГЭК", "PRGAKMed"),
        kind(K::DateAlt, u"Пройдена переподготовка с", "date_S"),
        kind(K::DateAlt, u"Пройдена переподготовка по", "date_Po"),
        list(u"Шаблон для выгрузки ФРДО", "sablonFRDO", lcFrdoTemplates),
        text(u"Наименование дополнительной профессиональной программы", "ProfProgNamDopG"),
        list(u"Наименование области профессиональной деятельности", "NamOblProfDpoG", lcActivityFields),
        list(u"Укрупненные группы специальностей", "UkrDopG", lcEnlargedGroups),
        text(u"Наименование квалификации, профессии, специальности", "NamKvalDpoG"),
        kind(K::DateAlt, u"Обучение в автошколе пройдено с", "date_SA"),
        kind(K::DateAlt, u"Обучение в автошколе пройдено по", "date_PoA"),
        text(u"Направление подготовки (специальности)", "naprA"),
        text(u"Образовательная программа", "kvalExzam"),
        kind(K::Check, u"Выгружать в ФРДО и цифровой реестр документов", "frdo"),
        kind(K::Check, u"Заместитель председателя ГЭК", "isIO"),
        list(u"Источник финансирования обучения", "istFinGrup", lcFundingSources),
        text(u"Наименование предприятия", "ooonaim"),
    };
}

CardLayout planRows(const LayoutContext&)
{
    return {list(u"! Учебная группа", "IDG", lcGroups, R),
            list(u"! Дисциплина", "IDD", lcDisciplines, R),
            kind(K::Memo, u"Дополнительный текст", "NAIM"),
            kind(K::EditList, u"Количество часов", "CH", FieldRequirement::Optional, lcWeekWords),
            kind(K::Check, u"Курсовая работа", "kursovaya"),
            kind(K::Check, u"Автошкола", "Auto")};
}

CardLayout grades(const LayoutContext& context)
{
    const bool withResult = context.documentKind != 2 && context.documentKind != 3;
    CardLayout layout{list(u"! Студент", "ID", lcGroupStudents, R),
                      list(u"! Дисциплина", "IDD", withResult ? lcDisciplines : lcTaughtDisciplines, R),
                      list(u"Оценка", "IDB", lcGradeKinds)};
    if (withResult)
        layout.push_back(text(u"Результат", "ballE"));
    layout.push_back(kind(K::Memo, u"Дополнительный текст", "NAIM"));
    layout.push_back(kind(K::EditList, u"Количество часов", "CH", FieldRequirement::Optional, lcWeekWords));
    layout.push_back(kind(K::Check, u"Курсовая работа", "kursovaya"));
    if (context.documentKind == 3)
        layout.push_back(kind(K::Check, u"Автошкола", "Auto"));
    return layout;
}

CardLayout organisation(const LayoutContext&)
{
    return {
        list(u"Типография", "IDT", lcPrintingHouses),
        kind(K::Memo, u"Полное наименование", "NAIM"),
        kind(K::Memo, u"Переименование", "Change"),
        text(u"Директор ФИО", "FIODirAll"),
        text(u"Директор (Фамилия И.О.)", "FIORUK"),
        kind(K::Check, u"Исполняющий обязанности или уполномоченное лицо", "isIO"),
        kind(K::Memo, u"Полное наименование образовательной организации (в предложном падеже)", "NAIMMED"),
        text(u"Наименование населенного пункта", "GORODMED"),
        text(u"Должность руководителя управления образования", "DRUO"),
        text(u"ОГРН организации", "OGRN"),
        text(u"КПП организации", "KPP"),
        list(u"Правовой акт", "prAct", lcLegalActs),
        list(u"Офисный пакет", "OOo", lcOfficeSuites),
        list(u"Тип принтера", "TopPronter", lcPrinterTypes),
        list(u"Регион", "regionID", lcRegions),
        kind(K::Check, u"Реестр бланков", "reestr"),
        heading(u"Авторизация для сервиса (Логин и Пароль нужны для обновления программы):"),
        {.FieldCaption = QStringLiteral("Сервер"), .ReadOnly = true},
        kind(K::Text, u"Логин", ""),
        kind(K::Password, u"Пароль", ""),
        text(u"Таймаут", "TaimOut"),
    };
}

CardLayout blankReceipts(const LayoutContext& context)
{
    const int series = context.newRow ? 6 : 255;
    const int number = context.newRow ? 7 : 255;
    const auto part = [&](CardLayout& layout, const char16_t* caption) {
        layout.push_back(heading(caption));
        layout.push_back(kind(K::Text, u"Серия", "", FieldRequirement::Optional, series));
        layout.push_back(kind(K::Text, u"Номер с", "", FieldRequirement::Optional, number));
        layout.push_back(kind(K::Text, u"Номер по", "", FieldRequirement::Optional, number));
    };
    CardLayout layout{kind(K::Date, u"! Дата", "dateDoc", R),
                      list(u"! Типография", "idt", lcPrintingHouses, R), text(u"Номер накладной", "nom_doc"),
                      text(u"Номер акта", "nom_act"), list(u"! Вид бланка", "vidDoc", lcBlankKinds, R)};
    part(layout, u"Серия и номера титула:");
    part(layout, u"Серия и номера приложения:");
    return layout;
}

CardLayout blanks(const LayoutContext&)
{
    return {{.FieldCaption = QStringLiteral("Серия и номер бланка"),
             .FieldName = QStringLiteral("nomser"),
             .ReadOnly = true},
            list(u"Статус", "status", lcBlankStatuses),
            kind(K::Memo, u"Причина", "comment")};
}

const std::array definitions{
    CardDefinition{Table::Grades, QStringLiteral("EXAM"), QStringLiteral("IDE"), QStringLiteral("ID"),
                   grades},
    CardDefinition{Table::Specialities, QStringLiteral("SPOTD"), QStringLiteral("IDO"), {}, specialities},
    CardDefinition{Table::Disciplines, QStringLiteral("SPPRED"), QStringLiteral("IDD"), {}, disciplines},
    CardDefinition{Table::Groups, QStringLiteral("SPGRUP"), QStringLiteral("IDG"), {}, groups},
    CardDefinition{Table::StudyPlans, QStringLiteral("SPNAGR"), QStringLiteral("IDN"), {}, planRows},
    CardDefinition{Table::GradeKinds, QStringLiteral("SPBALL"), QStringLiteral("IDB"), {}, gradeKinds},
    CardDefinition{Table::Organisations, QStringLiteral("SPUCH"), QStringLiteral("IDZ"), {}, organisations},
    CardDefinition{Table::StudyForms, QStringLiteral("SPFORM"), QStringLiteral("IDF"), {}, studyForms},
    CardDefinition{Table::Levels, QStringLiteral("SPUR"), QStringLiteral("IDX"), {}, nameOnly},
    CardDefinition{Table::DocumentKinds, QStringLiteral("SPVDOC"), QStringLiteral("IDV"), {}, nameOnly},
    CardDefinition{
        Table::PrintingHouses, QStringLiteral("SPTPGR"), QStringLiteral("IDT"), {}, printingHouses},
    CardDefinition{Table::Users, QStringLiteral("USERS"), QStringLiteral("IDU"), {}, users},
    CardDefinition{Table::Organisation, QStringLiteral("INF"), QStringLiteral("IDLU"), {}, organisation},
    CardDefinition{Table::MedicalSpecialities, QStringLiteral("SPMED"), QStringLiteral("IDM"), {}, nameOnly},
    CardDefinition{
        Table::SpecialityCodes, QStringLiteral("SPSHABLON"), QStringLiteral("IDSH"), {}, specialityCodes},
    CardDefinition{Table::Orientations, QStringLiteral("NAPRAV"), QStringLiteral("IDNAR"),
                   QStringLiteral("ido"), orientations},
    CardDefinition{
        Table::BlankReceipts, QStringLiteral("BLANK_DOC"), QStringLiteral("IDBD"), {}, blankReceipts},
    CardDefinition{Table::Blanks, QStringLiteral("BLANK"), QStringLiteral("IDBL"), {}, blanks},
    CardDefinition{Table::PlanPractices, QStringLiteral("SPNAGR_PRAK"), QStringLiteral("IDNP"),
                   QStringLiteral("IDG"), planPractices},
    CardDefinition{Table::GradePractices, QStringLiteral("EXAM_PRAK"), QStringLiteral("IDNP"),
                   QStringLiteral("ID"), gradePractices},
};

} // namespace

const CardDefinition* cardDefinition(Table table)
{
    for (const CardDefinition& definition : definitions)
        if (definition.table == table)
            return &definition;
    return nullptr;
}

} // namespace gv::card
