#include "studentcard/StudentLayouts.h"

#include "core/lists/ListCodes.h"

namespace gv::student {

namespace {

using card::CardLayout;
using card::FieldDescription;
using card::FieldKind;
using card::FieldRequirement;
using enum card::FieldKind;

FieldDescription row(const QString& caption, int width, FieldKind kind, const char* column = "",
                     int length = 0, bool required = false)
{
    return {.FieldCaption = caption,
            .KindCode = kind,
            .FieldName = QString::fromLatin1(column),
            .LengthOrList = length,
            .Requirement = required ? FieldRequirement::Required : FieldRequirement::Optional,
            .WidthClass = width};
}

// A row whose caption another row of the card repeats, with the words that tell them apart.
FieldDescription spoken(FieldDescription field, const QString& caption)
{
    field.SpokenCaption = caption;
    return field;
}

FieldDescription heading(const QString& caption)
{
    return row(caption, 2, Heading);
}

void append(CardLayout& layout, std::initializer_list<FieldDescription> rows)
{
    layout.insert(layout.end(), rows.begin(), rows.end());
}

#define T(text) QStringLiteral(text)

CardLayout commonRows()
{
    return {
        row(T("Группа"), 2, List, "IDG", lcGroups, true),
        heading(T("ФИО в именительном падеже:")),
        row(T("! Фамилия"), 2, Text, "FAM", 100, true),
        row(T("! Имя"), 2, Text, "IM", 100, true),
        row(T("Отчество"), 2, Text, "OTCH", 100),
        heading(T("ФИО в дательном падеже:")),
        row(T("Фамилия"), 2, Text, "FAMD", 100),
        row(T("Имя"), 2, Text, "IMD", 100),
        row(T("Отчество"), 2, Text, "OTCHD", 100),
        row(T("! Пол получателя"), 2, List, "polF", lcGenders, true),
        row(T("! СНИЛС"), 2, Text, "snils", 14),
        row(T("Дата рождения"), 1, Date, "D_R"),
        row(T("Место рождения"), 2, Text, "M_R", 255),
        row(T("! Гражданство получателя (код)"), 2, List, "gragd", lcCountries, true),
        row(T("E-mail"), 2, Text, "email", 255),
        row(T("На ЕПГУ"), 1, Check, "epgu", 1),
        row(T("Основание приема"), 2, Text, "OsnPrim", 255),
        heading(T("Предыдущий документ об образовании:")),
        row(T("Вид документа"), 2, List, "IDV", lcPrevDocKinds),
        row(T("Год окончания"), 1, Year, "DocYr", 4),
        row(T("Серия"), 2, Text, "DocS", 30),
        row(T("Номер"), 2, Text, "DocN", 30),
        row(T("Наименование страны"), 2, Text, "naimStranDoc", 255),
        row(T("Фамилия, указанная в документе"), 2, Text, "famPredDoc", 255),
    };
}

// The issued document's rows shared by both variants, after their registration numbers.
void appendDiplomaRows(CardLayout& layout, const QString& document)
{
    append(layout, {
                       row(T("Серия, номер бланка"), 2, Text, "DIPL", 30),
                       row(T("Серии, номера бланков приложений"), 2, Text, "PRIL", 255),
                       row(T("С отличием"), 1, Check, "OTL"),
                       spoken(row(T("Дубликат"), 1, Check, "DUBL"), T("Дубликат ") + document),
                       row(T("Печатать код специальности/профессии"), 1, Check, "PCodSpec"),
                       row(T("Пройдено ускоренное обучение в пределах образовательной программы среднего "
                             "профессионального образования"),
                           1, Check, "isSokr"),
                       row(T("Печатать форму обучения"), 1, Check, "isForm"),
                       row(T("Дата и номер почтового отправления диплома"), 2, Text, "POST", 255),
                       row(T("Доверенное лицо (получатель диплома)"), 2, Text, "GETDIPL", 255),
                       spoken(row(T("Дополнительные сведения"), 2, Text, "DOPOL"),
                              T("Дополнительные сведения ") + document),
                       row(T("Примечание"), 2, Text, "MEMO"),
                       row(T("Квалификация (если пусто - печатается из групп)"), 2, Text, "kvalStud"),
                       row(T("Место стажировки"), 2, Text, "mestoSt", 255),
                       row(T("Дата решения ГЭК"), 2, Date, "dataGAKstud"),
                       row(T("Протокол ГЭК"), 2, Text, "prGAKstud", 255),
                   });
}

} // namespace

QString drivingHeading(bool drivingPeriod)
{
    return QStringLiteral("Свидетельство водителя автошколы (") +
           (drivingPeriod ? QStringLiteral("нажмите кнопку Свидетельство")
                          : QStringLiteral("укажите период обучения в группе")) +
           QStringLiteral("):");
}

CardLayout personalLayout(bool retraining, bool drivingPeriod)
{
    CardLayout layout = commonRows();
    if (!retraining) {
        append(layout, {
                           heading(T("Сведения о выдаваемом документе:")),
                           row(T("Регистрационный номер"), 1, Text, "REGNOM", 30),
                       });
        appendDiplomaRows(layout, T("диплома"));
        append(layout,
               {
                   heading(T("Справка об обучении:")),
                   row(T("Поступил(а) в учебное заведение"), 2, List, "PosOU", lcOrganisations),
                   row(T("Год поступления"), 1, Year, "PosYr", 4),
                   row(T("Завершил(а) учебное заведение"), 2, List, "ZavOU", lcOrganisations),
                   row(T("Год завершения обучения"), 1, Year, "ZavYr", 4),
                   row(T("Дата выдачи справки"), 1, Date, "Dat"),
                   row(T("Приказ об отчислении"), 2, Text, "PROTCH", 255),
                   heading(T("Медицинский сертификат (нажмите кнопку Сертификат):")),
                   row(T("Регистрационный номер сертификата"), 2, Text, "REGNOMMED", 30),
                   row(T("Серия и номер бланка сертификата"), 2, Text, "NOMMED", 13),
                   spoken(row(T("Дубликат"), 1, Check, "DUBLMED"), T("Дубликат сертификата")),
                   row(T("Доверенное лицо (получатель сертификата)"), 2, Text, "GETMED", 255),
                   row(T("Дата и номер квитанции почтового отправления"), 2, Text, "POSTMED", 255),
                   heading(T("Свидетельство (нажмите кнопку Свидетельство):")),
                   row(T("Регистрационный номер свидетельства"), 2, Text, "regnomSvid", 30),
                   row(T("Серия, номер бланка свидетельства"), 2, Text, "seriasvid", 255),
                   row(T("Серия, номер бланка приложения свидетельства"), 2, Text, "seriaprilsvid", 255),
                   row(T("Дата выдачи свидетельства"), 1, Date, "datesvid"),
                   row(T("Дубликат свидетельства"), 2, Check, "dublSvid"),
                   heading(drivingHeading(drivingPeriod)),
                   row(T("Регистрационный номер свидетельства автошколы"), 2, Text, "regnomAuto", 255),
                   row(T("Серия, номер бланка свидетельства автошколы"), 2, Text, "seriasvidauto", 255),
                   row(T("Дубликат свидетельства автошколы"), 2, Check, "DUBLAuto"),
                   spoken(row(T("Дополнительные сведения"), 2, Text, "MEMOAuto", 255),
                          T("Дополнительные сведения о свидетельстве автошколы")),
                   row(T("Дата выдачи свидетельства автошколы"), 1, Date, "datasvidauto"),
               });
        return layout;
    }
    append(layout,
           {
               heading(T("Сведения о выдаваемом документе переподготовки (нажмите кнопку Документ ПК):")),
               row(T("Регистрационный номер"), 2, Text, "regnomDoc", 30),
               row(T("Регистрационный номер удостоверения"), 2, Text, "regnomUd", 30),
           });
    appendDiplomaRows(layout, T("документа переподготовки"));
    append(layout, {
                       heading(T("Свидетельство (нажмите кнопку Свидетельство):")),
                       row(T("Регистрационный номер свидетельства"), 2, Text, "regnomSvid", 30),
                       row(T("Серия, номер бланка свидетельства"), 2, Text, "seriasvid", 255),
                       row(T("Серия, номер бланка приложения свидетельства"), 2, Text, "seriaprilsvid", 255),
                       row(T("Дата выдачи"), 1, Date, "datesvid"),
                       row(T("Дубликат свидетельства"), 2, Check, "dublSvid"),
                       heading(drivingHeading(drivingPeriod)),
                       row(T("Регистрационный номер свидетельства автошколы"), 2, Text, "regnomAuto", 255),
                       spoken(row(T("Серия, номер бланка свидетельства"), 2, Text, "seriasvidauto", 255),
                              T("Серия, номер бланка свидетельства автошколы")),
                       row(T("Дубликат свидетельства автошколы"), 2, Check, "DUBLAuto"),
                       spoken(row(T("Дополнительные сведения"), 2, Text, "MEMOAuto", 255),
                              T("Дополнительные сведения о свидетельстве автошколы")),
                       spoken(row(T("Дата выдачи свидетельства"), 1, Date, "datasvidauto"),
                              T("Дата выдачи свидетельства автошколы")),
                   });
    return layout;
}

CardLayout frdoLayout()
{
    // Five boxes are limited to their columns (30 and 100) rather than 255, so that nothing typed
    // is lost when the row is written.
    return {
        heading(T("Данные о выдаваемом документе:")),
        row(T("! Вид документа"), 2, List, "vidDic", lcFrdoSpoDocKinds, true),
        row(T("! Статус документа"), 2, List, "statustext", lcOrigDup, true),
        row(T("! Подтверждение утраты"), 1, Check, "utr", 0, true),
        row(T("! Подтверждение обмена"), 1, Check, "obm", 0, true),
        row(T("! Подтверждение уничтожения"), 1, Check, "unich", 0, true),
        row(T("! Уровень образования"), 2, List, "urObr", lcFrdoEduLevels, true),
        row(T("Серия документа"), 2, Text, "kodDoc", 255),
        row(T("Номер документа"), 2, Text, "kodDoc", 255),
        row(T("! Дата выдачи"), 1, Date, "datDoc", 0, true),
        heading(T("Личные данные получателя:")),
        row(T("! Регистрационный номер"), 2, Text, "REGNOMfrdo", 30, true),
        row(T("! Код профессии/специальности"), 2, List, "specDoc", lcSpecCodes, true),
        row(T("! Наименование профессии/специальности"), 2, List, "specDoc", lcSpecNames, true),
        row(T("! Наименование квалификации"), 2, Text, "kvalDoc", 255, true),
        row(T("! Образовательная программа"), 2, Text, "EduProgram", 255, true),
        row(T("! Год поступления"), 1, Year, "yearBeg", 0, true),
        row(T("! Год окончания"), 1, Year, "yearEnd", 0, true),
        row(T("! Срок обучения, лет"), 2, Text, "srokOb", 100, true),
        row(T("! Форма обучения"), 2, List, "formaObFRDO", lcFrdoStudyForms, true),
        row(T("! Форма получения образования"), 2, List, "formaPolObrFRDO", lcObtainingForms, true),
        row(T("! Источник финансирования обучения"), 2, List, "istochFinFRDO", lcFundingSources, true),
        heading(T("Поля, заполняемые при целевом обучении (ЦО):")),
        row(QStringLiteral("!\u00A0Наличие договора о ЦО"), 2, Check, "dogCO"),
        row(T("Номер договора ЦО"), 2, Text, "nomCO", 255),
        row(T("Дата заключения договора о ЦО"), 2, Date, "dateCO"),
        row(T("Наименование организации (договор о ЦО)"), 2, Text, "nameOrgCO", 255),
        row(T("ОГРН организации"), 2, Text, "OGRN", 13),
        row(T("КПП организации"), 2, Text, "KPP", 9),
        row(T("Наименование организации работодателя"), 2, Text, "nameOrgR", 255),
        row(T("ОГРН организации работодателя"), 2, Text, "OGRNr", 13),
        row(T("КПП организации работодателя"), 2, Text, "KPPr", 9),
        row(T("Субъект федерации"), 2, List, "subject", lcFederalSubjects),
        heading(T("Поля, заполняемые в случае выдачи дубликата:")),
        row(T("Наименование документа об образовании (оригинала)"), 2, List, "vidOrig", lcFrdoSpoDocKinds),
        row(T("Серия (оригинала)"), 2, Text, "kodOrig", 255),
        row(T("Номер (оригинала)"), 2, Text, "kodOrig", 255),
        row(T("Регистрационный N (оригинала)"), 2, Text, "regOrig", 255),
        row(T("Дата выдачи (оригинала)"), 1, Date, "dateOrig"),
        row(T("Фамилия получателя (оригинала)"), 2, Text, "FAMP", 100),
        row(T("Имя получателя (оригинала)"), 2, Text, "IMP", 100),
        row(T("Отчество получателя (оригинала)"), 2, Text, "OTCHP", 100),
    };
}

CardLayout frdoDpoLayout()
{
    return {
        heading(T("Данные о выдаваемом документе:")),
        row(T("! Вид документа"), 2, List, "vidDicDPO", lcDpoDocKinds, true),
        row(T("! Статус документа"), 2, List, "statustextDPO", lcOrigDupList, true),
        row(T("! Подтверждение утраты"), 2, List, "utrDPO", lcLossProofs, true),
        row(T("! Подтверждение обмена"), 2, List, "obmDPO", lcExchangeReasons, true),
        row(T("Подтверждение уничтожения"), 1, Check, "unDPO"),
        row(T("Уровень образования ВО/СПО"), 2, List, "urObrDPO", lcDpoEduLevels),
        row(T("Серия документа"), 2, Text, "seriaDocDop", 255),
        row(T("Номер документа"), 2, Text, "nomDocDop", 255),
        row(T("! Дата выдачи"), 1, Date, "datDocDop", 0, true),
        row(T("! Регистрационный номер"), 2, Text, "REGNOMDop", 255, true),
        row(T("Дополнительная профессиональная программа"), 2, List, "ProfProgDop", lcDpoProgramKinds),
        row(T("! Наименование дополнительной профессиональной программы"), 2, Text, "ProfProgNamDop", 255,
            true),
        row(T("Наименование области профессиональной деятельности"), 2, List, "NamOblProfDpo",
            lcActivityFields),
        row(T("Укрупненные группы специальностей"), 2, List, "UkrDop", lcEnlargedGroups),
        row(T("! Наименование  квалификации, профессии, специальности"), 2, Text, "NamKvalDpo", 255, true),
        row(T("! Дата начала обучения"), 1, Date, "dateSDpo", 0, true),
        row(T("! Дата окончания обучения"), 1, Date, "datePoDpo", 0, true),
        row(T("! Срок обучения, (кол-во часов)"), 2, Text, "srokObDpo", 255, true),
        row(T("! Форма обучения"), 2, List, "formaObDPO", lcFrdoStudyForms, true),
        row(T("! Форма получения образования"), 2, List, "formaPolObrDPO", lcObtainingForms, true),
        row(T("! Источник финансирования обучения"), 2, List, "istochFinDPO", lcFundingSources, true),
        heading(T("Личные данные получателя:")),
        row(T("! Фамилия получателя"), 2, Text, "", 255, true),
        row(T("! Имя получателя"), 2, Text, "", 255, true),
        row(T("! Отчество получателя"), 2, Text, "", 255, true),
        row(T("! Дата рождения"), 1, Date, "", 0, true),
        row(T("! Гражданство получателя (код)"), 2, Text, "", 0, true),
        heading(T("Поля, заполняемые в случае выдачи дубликата:")),
        row(T("Наименование документа об образовании (оригинала)"), 2, List, "vidOrigDpo", lcDpoDocKinds),
        row(T("Серия (оригинала)"), 2, Text, "kodOrigDpo", 255),
        row(T("Номер (оригинала)"), 2, Text, "kodnomOrigDpo", 255),
        row(T("Регистрационный N (оригинала)"), 2, Text, "regOrigDpo", 255),
        row(T("Дата выдачи (оригинала)"), 1, Date, "dateOrigDpo"),
        row(T("Фамилия получателя (оригинала)"), 2, Text, "FAMPDpo", 255),
        row(T("Имя получателя (оригинала)"), 2, Text, "IMPDpo", 255),
        row(T("Отчество получателя (оригинала)"), 2, Text, "OTCHPDpo", 255),
    };
}

CardLayout frdoPoLayout()
{
    return {
        heading(T("Данные о выдаваемом документе:")),
        row(T("! Статус документа"), 2, List, "statustextFRDOPO", lcOrigDupList, true),
        row(T("! Подтверждение утраты"), 2, List, "utrFRDOPO", lcLossProofs, true),
        row(T("! Подтверждение обмена"), 2, List, "obmFRDOPO", lcExchangeReasons, true),
        row(T("Подтверждение уничтожения"), 1, Check, "unFRDOPO"),
        row(T("Серия документа"), 2, Text, "seriaDocFRDOPO", 255),
        row(T("Номер документа"), 2, Text, "nomDocFRDOPO", 255),
        row(T("! Дата выдачи"), 1, Date, "datDocFRDOPO", 0, true),
        row(T("! Регистрационный номер"), 2, Text, "REGNOMFRDOPO", 255, true),
        row(T("Программа профессионального обучения"), 2, List, "ProfProgFRDOPO", lcPoProgramKinds),
        row(T("! Наименование программы профессионального обучения"), 2, Text, "ProfProgNamFRDOPO", 255,
            true),
        row(T("! Наименование профессий рабочих, должностей служащих"), 2, List, "NamOblProfFRDOPOText",
            lcProfessions, true),
        row(T("Присвоенный квалификационный разряд, класс, категория (при наличии)"), 2, List, "UkrFRDOPO",
            lcQualCategories),
        row(T("! Дата начала обучения"), 1, Date, "dateSFRDOPO", 0, true),
        row(T("! Дата окончания обучения"), 1, Date, "datePoFRDOPO", 0, true),
        row(T("! Срок обучения, (кол-во часов)"), 2, Text, "srokObFRDOPO", 255, true),
        row(T("! Форма обучения"), 2, List, "formaObPO", lcFrdoStudyForms, true),
        row(T("! Форма получения образования"), 2, List, "formaPolObrPO", lcObtainingForms, true),
        row(T("! Источник финансирования обучения"), 2, List, "istochFinPO", lcFundingSources, true),
        heading(T("Личные данные получателя:")),
        row(T("! Фамилия получателя"), 2, Text, "", 255, true),
        row(T("! Имя получателя"), 2, Text, "", 255, true),
        row(T("! Отчество получателя"), 2, Text, "", 255, true),
        row(T("! Дата рождения"), 1, Date, "", 0, true),
        row(T("! Гражданство получателя (код)"), 2, Text, "", 0, true),
        heading(T("Поля, заполняемые в случае выдачи дубликата:")),
        row(T("Серия (оригинала)"), 2, Text, "kodOrigFRDOPO", 255),
        row(T("Номер (оригинала)"), 2, Text, "kodnomOrigFRDOPO", 255),
        row(T("Регистрационный N (оригинала)"), 2, Text, "regOrigFRDOPO", 255),
        row(T("Дата выдачи (оригинала)"), 1, Date, "dateOrigFRDOPO"),
        row(T("Фамилия получателя (оригинала)"), 2, Text, "FAMPFRDOPO", 255),
        row(T("Имя получателя (оригинала)"), 2, Text, "IMPFRDOPO", 255),
        row(T("Отчество получателя (оригинала)"), 2, Text, "OTCHPFRDOPO", 255),
    };
}

#undef T

CardLayout layoutOf(TabSet set, bool retraining, bool drivingPeriod)
{
    switch (set) {
    case TabSet::Personal:
        return personalLayout(retraining, drivingPeriod);
    case TabSet::Frdo:
        return frdoLayout();
    case TabSet::FrdoDpo:
        return frdoDpoLayout();
    case TabSet::FrdoPo:
        return frdoPoLayout();
    }
    return {};
}

QString tabCaption(TabSet set)
{
    switch (set) {
    case TabSet::Personal:
        return QStringLiteral("Личные данные");
    case TabSet::Frdo:
        return QStringLiteral("ФРДО");
    case TabSet::FrdoDpo:
        return QStringLiteral("ФРДО ДПО");
    case TabSet::FrdoPo:
        return QStringLiteral("ФРДО ПО");
    }
    return {};
}

} // namespace gv::student
