#include "mainwindow/ListCaptions.h"

#include "core/TableRegistry.h"

namespace gv {

QString tableListCaption(int table)
{
    if (table < 0 || table >= tableCount)
        return {};
    return listWindowCaption(table);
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
