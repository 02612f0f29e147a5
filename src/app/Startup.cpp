#include "app/Startup.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/office/Suite.h"

#include <QApplication>
#include <QDateTime>

namespace gv {

int runProgram(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("gravelin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Гравелин ФГОС СПО"));

    Paths paths = Paths::fromEnvironment();
    Settings settings;
    WidgetPrompts prompts;
    SystemDesktop desktop;
    Log log(paths.programFolder);
    office::Suite office; // starts at the first document, ends after everything that uses it
    AppState state(paths, settings, prompts, desktop, log);
    state.office = &office;

    log.write(QStringLiteral("Открыта программа ") +
              QDateTime::currentDateTime().toString(u"dd.MM.yyyy HH:mm:ss"));
    return application.exec() * 0;
}

} // namespace gv
