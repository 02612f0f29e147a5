#include "BenchApp.h"

namespace gv::bench {

Answer QuietPrompts::show(const Message& message)
{
    ++shown;
    last = message.text;
    return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

int QuietPrompts::choose(const Message& message, const QStringList&)
{
    ++shown;
    last = message.text;
    return -1;
}

std::optional<QString> QuietPrompts::input(const QString& text, const QString&, const QString&)
{
    ++shown;
    last = text;
    return std::nullopt;
}

QString QuietPrompts::openFileName(const FileQuery&)
{
    ++shown;
    return {};
}

QString QuietPrompts::saveFileName(const FileQuery&)
{
    ++shown;
    return {};
}

QString QuietPrompts::folderName(const FileQuery&)
{
    ++shown;
    return {};
}

BenchApp::BenchApp()
{
    settings_ = std::make_unique<Settings>(dir_.filePath(QStringLiteral("settings.ini")));
    log_ = std::make_unique<Log>(dir_.path());
    Paths paths{.programFolder = dir_.path(), .resourcesFolder = QStringLiteral(GV_RESOURCES_DIR)};
    state_ = std::make_unique<AppState>(paths, *settings_, prompts_, desktop_, *log_);
}

BenchApp::~BenchApp() = default;

} // namespace gv::bench
