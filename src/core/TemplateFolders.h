#pragma once

#include <QString>

namespace gv {

struct AppState;

// Chooses the template and example folders by the organisation's legal act: the "2023" folders
// for the order of 14.10.2022 (INF.prAct = 2), else the older ones.
void setTemplateFolders(AppState& state);

// Takes the office family that the organisation chose, so that the choice outlasts the run in which
// its card was saved. Without a database the family stays as it is.
void setOfficeKind(AppState& state);

// A template name is either a full path, the user's own file wherever it lies, or a name within the
// template folders. One of the second kind that leads out of them through ".." is refused wherever
// a template is stored, opened or written.
bool isFullTemplatePath(const QString& name);
bool templateNameLeadsOut(const QString& name);
// The warning for such a name.
QString templateNameLeadsOutText(const QString& name);

} // namespace gv
