#include "BenchApp.h"

#include <QElapsedTimer>

#include <algorithm>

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

namespace {

class TimedProgress final : public Progress
{
public:
    explicit TimedProgress(double& longest) : longest_(longest) { since_.start(); }
    ~TimedProgress() override { longest_ = std::max(longest_, since_.nsecsElapsed() / 1e6); }
    bool step(int, int, const QString&) override
    {
        longest_ = std::max(longest_, since_.nsecsElapsed() / 1e6);
        since_.restart();
        return true;
    }

private:
    double& longest_;
    QElapsedTimer since_;
};

} // namespace

std::unique_ptr<Progress> QuietPrompts::progress(const QString&, bool)
{
    return std::make_unique<TimedProgress>(longestWaitMs);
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
