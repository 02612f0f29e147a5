#pragma once

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Settings.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace gv::test {

// A fresh program folder, settings file, scripted prompts and log for one test. A forgiven
// database failure fails the test unless `expectLoggedFailures` is set. The key for stored secrets
// lies in a key file of its own folder: no test reaches a desktop's secret store.
class TestApp
{
public:
    TestApp();
    ~TestApp();

    AppState& state() { return *state_; }
    ScriptedPrompts& prompts() { return prompts_; }
    RecordingDesktop& desktop() { return desktop_; }
    Settings& settings() { return *settings_; }
    Log& log() { return *log_; }
    QString folder() const { return dir_.path(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }
    QString logText() const;

    bool expectLoggedFailures = false;
    QStringList loggedFailures;

private:
    QTemporaryDir dir_;
    QTemporaryDir stateDir_; // the key file's, apart from the settings as in a home folder
    ScriptedPrompts prompts_;
    RecordingDesktop desktop_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<AppState> state_;
};

} // namespace gv::test
