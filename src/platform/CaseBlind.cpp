#include "platform/CaseBlind.h"

namespace gv {

QString CaseBlind(QStringView text)
{
    QString folded = text.toString().toLower();
    folded.replace(QChar(u'ё'), QChar(u'е'));
    return folded;
}

void FoldYo(QString& text)
{
    text.replace(QChar(u'ё'), QChar(u'е'));
    text.replace(QChar(u'Ё'), QChar(u'Е'));
}

} // namespace gv
