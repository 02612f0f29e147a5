#pragma once

// The captions and codes that the student card's own files share.

#include <QString>

namespace gv::student {

inline const QString documentsSeries = QStringLiteral("Серия документа");
inline const QString originalSeries = QStringLiteral("Серия (оригинала)");
inline const QString statusCaption = QStringLiteral("! Статус документа");
inline const QString duplicateHeading = QStringLiteral("Поля, заполняемые в случае выдачи дубликата:");

// The proposals of the diploma itself, beside the kinds of NextRegNumber: the group's next number
// and blank.
constexpr int diplomaNumber = -1;
constexpr int diplomaBlank = -2;

} // namespace gv::student
