#pragma once

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Desktop.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"

#include <QTemporaryDir>

#include <memory>

namespace gv::bench {

// Answers every question with its default way out and counts what was shown: a benchmark that
// meets a message measures the wrong thing.
class QuietPrompts : public Prompts
{
public:
    Answer show(const Message& message) override;
    int choose(const Message& message, const QStringList& buttons) override;
    std::optional<QString> input(const QString& text, const QString& title, const QString& value) override;
    QString openFileName(const FileQuery& query) override;
    QString saveFileName(const FileQuery& query) override;
    QString folderName(const FileQuery& query) override;
    // Measures the longest time between two steps: how long the window went without answering.
    std::unique_ptr<Progress> progress(const QString& title, bool stoppable) override;

    int shown = 0;
    double longestWaitMs = 0;
    QString last;
};

// The application state of one benchmark run in a temporary program folder.
class BenchApp
{
public:
    BenchApp();
    ~BenchApp();
    AppState& state() { return *state_; }
    QuietPrompts& prompts() { return prompts_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QuietPrompts prompts_;
    SystemDesktop desktop_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<AppState> state_;
};

} // namespace gv::bench
