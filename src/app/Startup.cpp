#include "app/Startup.h"

#include "app/ProgramWindows.h"
#include "core/AppState.h"
#include "core/Log.h"
#include "mainwindow/Emblem.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Manual.h"
#include "mainwindow/PasswordDialogs.h"
#include "mainwindow/ProgramFiles.h"
#include "mainwindow/SplashWindow.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Secrets.h"
#include "platform/Settings.h"
#include "platform/TextBoxes.h"
#include "platform/WindowHabits.h"
#include "platform/office/Suite.h"
#include "platform/sql/Database.h"
#include "service/Deployment.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <stdexcept>

namespace gv {

namespace {

const QString user = QStringLiteral("User");

QString unexpected(const QString& description)
{
    return QStringLiteral("Произошла непредвиденная ошибка. ") + description;
}

// The office hint, once per user; "-1" is stored at every start.
void officeHint(AppState& state)
{
    const QString stored = state.settings.text(user, QStringLiteral("bMesOOo")).trimmed().toLower();
    bool shown = false;
    if (stored == QStringLiteral("-1") || stored == QStringLiteral("1") || stored == QStringLiteral("true"))
        shown = true;
    else if (!stored.isEmpty() && stored != QStringLiteral("0") && stored != QStringLiteral("false"))
        state.prompts.show(
            {.text = unexpected(QStringLiteral("13 Значение настройки bMesOOo не является логическим: ") +
                                stored),
             .icon = Icon::Critical});
    if (!shown)
        state.prompts.inform(
            QStringLiteral("Эта программа может работать как с ") +
            QStringLiteral(
                "Microsoft Office (Word, Excel), так и с бесплатными офисными пакетами OpenOffice.org "
                "(Writer, Calc), LibreOffice (Writer, Calc). ") +
            QStringLiteral("Выбрать офисный пакет Вы можете: Справочники - Организация - Офисный пакет.") +
            QChar(u'\r') +
            QStringLiteral(
                "Пока поле \"Офисный пакет\" не заполнено, используются форматы Microsoft Office. ") +
            QChar(u'\r') +
            QStringLiteral(
                "Готовые документы: дипломы, приложения, книга регистрации выдаваемых документов, "
                "медицинские сертификаты, книга регистрации выданных сертификатов, импорт данных в "
                "справочники и их распечатка будут выполняться с использованием выбранной Вами "
                "программы."));
    state.settings.setValue(user, QStringLiteral("bMesOOo"), QStringLiteral("-1"));
}

// Out of the check's own call, and once no card or question is open (a card's write waits for the
// check and is refused): the damaged file is closed and the start's choice offered.
void refuseLater(AppState& state, DatabaseFiles& files, QPointer<MainWindow> window)
{
    QTimer::singleShot(QApplication::activeModalWidget() ? 200 : 0, window, [&state, &files, window] {
        if (!window)
            return;
        if (QApplication::activeModalWidget())
            return refuseLater(state, files, window);
        if (!window->closeChildWindows())
            return refuseLater(state, files, window);
        if (files.refuseDamagedAtStart())
            window->databaseOpened();
        else
            window->close();
    });
}

} // namespace

std::unique_ptr<MainWindow> startUp(AppState& state, DatabaseFiles& files, OtherWindows windows,
                                    const StartupOptions& options)
{
    // First phase: what the program knows before any window.
    state.log.write(QStringLiteral("Открыта программа ") +
                    QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    state.edition = 0;
    state.assistantPagePath = state.paths.resolve(QStringLiteral("Помощник/index.htm"));
    state.instructionPagePath = state.paths.resolve(QStringLiteral("Инструкция/index.htm"));
    state.dbPath = state.settings.text(user, QStringLiteral("DB"), QStringLiteral("gv.mdb"));
    state.templatePath = state.settings.text(user, QStringLiteral("sTmpPath"),
                                             state.paths.programFolder + QStringLiteral("/"));
    // An older version kept the key of the sealed passwords beside them, in the settings file.
    moveSecretKeyOutOfSettings(state.settings, state.paths.keyFile);
    refreshShippedPages(state.paths, state.office);
    {
        // Waits until the splash closes itself; its timer may fire while it is being shown.
        SplashWindow splash(state, options.splashMs);
        QEventLoop wait;
        QObject::connect(&splash, &QDialog::finished, &wait, &QEventLoop::quit);
        splash.setModal(true);
        splash.show();
        if (splash.isVisible())
            wait.exec();
    }

    // Second phase.
    officeHint(state);
    try {
        if (!state.settings.text(user, QStringLiteral("Passw")).isEmpty()) {
            PasswordDialog password(state, PasswordDialog::Mode::StartUp, [&state] {
                showManual(state, Deployment::load(Deployment::fileOf(state.paths)));
            });
            password.exec();
            if (!password.ok())
                return nullptr;
        }
    } catch (const std::exception& error) {
        // A failed password step must not open the program.
        state.prompts.show({.text = unexpected(QString::fromUtf8(error.what())), .icon = Icon::Critical});
        return nullptr;
    }

    // The splash deletes itself when its time is up, possibly while the database step asks a question.
    QPointer<SplashWindow> splash = new SplashWindow(state, options.splashMs);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    try {
        state.mainDb = files.openAtStart(state.paths.resolve(state.dbPath));
    } catch (const std::exception& error) {
        state.log.write(QStringLiteral("Открытие базы данных: ") + QString::fromUtf8(error.what()));
        state.prompts.show({.text = unexpected(sql::Error::shownOf(error)), .icon = Icon::Critical});
        state.mainDb.reset();
    }
    if (!state.hasDb()) {
        if (splash)
            splash->close();
        return nullptr;
    }
    state.dbPath = state.settings.text(user, QStringLiteral("DB"), state.dbPath);
    state.dbOpenedAtStart = true;

    auto window = std::make_unique<MainWindow>(state, files, std::move(windows));
    window->load();
    window->show();
    if (splash)
        splash->raise();
    // The page check that runs beside the start: a damaged file, found by now or later, is refused
    // as at its opening; no write has gone into it, since every write waits for the check.
    if (!state.db().checkRunning()) {
        if (state.db().awaitCheck() == u"ok")
            return window;
        if (!files.refuseDamagedAtStart()) {
            if (splash)
                splash->close();
            return nullptr;
        }
        window->databaseOpened();
        return window;
    }
    state.db().setCheckDone(
        [&state, &files, shown = QPointer<MainWindow>(window.get())](const QString& found) {
            if (found != u"ok" && shown)
                refuseLater(state, files, shown);
        });
    return window;
}

int runProgram(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("gravelin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Гравелин ФГОС СПО"));
    // Dates, numbers and the toolkit's own texts (file dialogs, a field's context menu, the
    // calendar) in Russian, whatever the session's locale.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    QTranslator toolkit;
    if (toolkit.load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkit);
    keepTextStartsInView(application);
    keepWindowHabits(application);
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));

    Paths paths = Paths::fromEnvironment();
    QApplication::setWindowIcon(emblemIcon(paths));
    Settings settings;
    WidgetPrompts prompts;
    SystemDesktop desktop;
    Log log(paths.programFolder);
    office::Suite office; // starts at the first document, ends after everything that uses it
    AppState state(paths, settings, prompts, desktop, log);
    ProgramFiles files(state);
    state.office = &office;

    std::unique_ptr<MainWindow> window = startUp(state, files, programWindows());
    if (!window)
        return 0;
    prompts.setParent(window.get());
    const int code = application.exec();
    prompts.setParent(nullptr);
    window.reset();
    state.mainDb.reset();
    return code;
}

} // namespace gv
