#include "mainwindow/ListCaptions.h"

#include <array>

namespace gv {

QString tableListCaption(int table)
{
    static const std::array<const char*, tableCount> captions{
        "Итоговые оценки",
        "Специальности/профессии",
        "Дисциплины",
        "Студенты",
        "Учебные группы",
        "Учебный план",
        "Виды оценок",
        "Образовательные организации",
        "Формы обучения",
        "Уровни подготовки",
        "Виды документов",
        "Типографии",
        "Пользователи",
        "",
        "",
        "Параметры организации",
        "Медицинские специальности",
        "Коды специальностей",
        "Поиск",
        "",
        "Направленность специальности/профессии",
        "Реестр бланков",
        "",
        "",
        "",
    };
    if (table < 0 || table >= tableCount)
        return {};
    return QString::fromUtf8(captions[static_cast<size_t>(table)]);
}

QString listCaption(const ListRequest& request)
{
    const int table = toInt(request.TableNo);
    if (table != 0)
        return tableListCaption(table);
    const char* family = "академических справок";
    switch (request.DocumentKind) {
    case 0:
        family = "документов";
        break;
    case 2:
        family = "переподготовки";
        break;
    case 3:
        family = "свидетельств";
        break;
    default:
        break;
    }
    return tableListCaption(0) + QChar(u' ') + QString::fromUtf8(family);
}

} // namespace gv
