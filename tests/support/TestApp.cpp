#include "support/TestApp.h"

namespace gv::test {

TestApp::TestApp()
{
    settings_ = std::make_unique<Settings>(dir_.filePath(QStringLiteral("settings.ini")));
    log_ = std::make_unique<Log>(dir_.path());
    log_->setFailureObserver([this](const QString& text) {
        loggedFailures.append(text);
        if (!expectLoggedFailures)
            ADD_FAILURE() << "Logged failure: " << text.toStdString();
    });
    Paths paths{.programFolder = dir_.path(), .resourcesFolder = QStringLiteral(GV_RESOURCES_DIR)};
    paths.keyFile = stateDir_.filePath(QStringLiteral("gravelin/secret.key"));
    state_ = std::make_unique<AppState>(paths, *settings_, prompts_, desktop_, *log_);
}

TestApp::~TestApp() = default;

QString TestApp::logText() const
{
    QFile file(log_->filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace gv::test
