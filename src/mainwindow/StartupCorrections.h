#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace gv {

struct AppState;
namespace sql {
class Database;
}

// Corrections of the open database made when the main window loads. Each step stands alone:
// a failure is logged and the next step runs.

// Whether the organisation keeps a blank register (INF.reestr); none when there is no INF row.
std::optional<bool> keepsBlankRegister(AppState& state);
// From 1 March 2023 on, offers the switch to the order of 14.10.2022; true when it was made.
bool offerLegalAct2023(AppState& state, const QDate& today);
// Deletes the printing house of the given obsolete name; nothing when the name is empty.
void removeObsoletePrintingHouse(AppState& state, const QString& name);
// Renames the old level names "базовой" and "углубленной".
void renameLevels(AppState& state);
// Gives every grade and plan row without a driving-school mark the mark 0.
void resetEmptyAutoMarks(AppState& state);

} // namespace gv
