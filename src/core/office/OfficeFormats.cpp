#include "core/office/OfficeFormats.h"

namespace gv {

OfficeFormats officeFormats(OfficeKind kind)
{
    if (usesOpenDocument(kind))
        return {QStringLiteral("ods"), QStringLiteral("ots"), QStringLiteral("odt"), QStringLiteral("ott")};
    return {QStringLiteral("xls"), QStringLiteral("xlt"), QStringLiteral("doc"), QStringLiteral("dot")};
}

OfficeKind officeKindOf(const QVariant& suite)
{
    switch (suite.toLongLong()) {
    case 2:
        return OfficeKind::OpenOffice;
    case 3:
        return OfficeKind::LibreOffice;
    default:
        return OfficeKind::MicrosoftOffice;
    }
}

} // namespace gv
