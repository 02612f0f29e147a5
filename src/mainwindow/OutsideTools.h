#pragma once

#include "service/Deployment.h"

#include <QString>

#include <functional>

namespace gv {

struct AppState;

// The remote-access tools: the program kept under the program folder, fetched over https and
// started only when it matches its configured checksum, and the hint shown before either tool.
class OutsideTools
{
public:
    // Fetches the address into the path; false with the reason when it could not.
    using Downloader = std::function<bool(const QUrl& url, const QString& path, QString* error)>;
    OutsideTools(AppState& state, Deployment deployment, Downloader download = {});

    // Where the remote-access program is kept.
    QString remoteToolPath() const;
    void runRemoteTool();
    // The one-time hint of both tools; `fetchFirst` adds the advice to download the tool.
    void remoteHint(bool fetchFirst);
    const Deployment& deployment() const { return deployment_; }

private:
    void startRemoteTool(const QString& path);

    AppState& state_;
    Deployment deployment_;
    Downloader download_;
};

} // namespace gv
