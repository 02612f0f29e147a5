#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace gv {

struct AppState;
struct Deployment;
struct Paths;

// Opens the organisation card, where the account on the maker's site is entered; it returns when
// the card has closed.
using OrganisationCardOpener = std::function<void()>;

QString productName();
QString programVersion(); // "major.minor.revision"

// At start-up: a newer updater left by an installation in "WinSys" replaces the one in the program
// folder. Failures are ignored.
void refreshUpdater(const Paths& paths);

// The stored time-out: its leading number rounded half to even; 0, no number or out of range: 150.
int updateTimeout(const QString& stored);

// The message for a reply that is neither "Y" nor empty.
QString updateRefusalMessage(const QString& reply, const QString& serviceAddress);

// The update step behind "Обновить": account, request, reply, template backup, updater. It reports
// everything itself through messages and the status line.
void updateProgram(AppState& app, const Deployment& deployment, const OrganisationCardOpener& openCard);

} // namespace gv
