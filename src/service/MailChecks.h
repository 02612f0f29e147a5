#pragma once

#include <QString>

namespace gv {

// One address or several separated by ";", judged by the last one. `reason` receives why that
// address is not acceptable, or "" when it is.
bool isValidEmailAddress(const QString& email, QString& reason);

// Digits, an optional bracketed code, then seven digits, plain or as 3-2-2 with hyphens; any line
// of the text may match.
bool isValidPhone(const QString& phone);

} // namespace gv
