#pragma once

#include "platform/Desktop.h"

#include <QStringList>
#include <QUrl>

namespace gv::test {

// Records what the program would open or start; starts nothing.
class RecordingDesktop : public Desktop
{
public:
    struct Started
    {
        QString program;
        QStringList arguments;
    };

    bool openFile(const QString& path) override
    {
        openedFiles.append(path);
        return result;
    }
    bool openUrl(const QUrl& url) override
    {
        openedUrls.append(url);
        return result;
    }
    bool showInFolder(const QString& path) override
    {
        shownInFolder.append(path);
        return result;
    }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        started.push_back({program, arguments});
        return result;
    }

    bool result = true;
    QStringList openedFiles;
    QList<QUrl> openedUrls;
    QStringList shownInFolder;
    std::vector<Started> started;
};

} // namespace gv::test
