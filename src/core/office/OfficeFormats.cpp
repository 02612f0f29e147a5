#include "core/office/OfficeFormats.h"

namespace gv {

OfficeFormats officeFormats(OfficeKind kind)
{
    if (usesOpenDocument(kind))
        return {QStringLiteral("ods"), QStringLiteral("ots"), QStringLiteral("odt"), QStringLiteral("ott")};
    return {QStringLiteral("xls"), QStringLiteral("xlt"), QStringLiteral("doc"), QStringLiteral("dot")};
}

} // namespace gv
