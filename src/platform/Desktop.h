#pragma once

#include <QString>
#include <QStringList>

class QUrl;

namespace gv {

// Starting outside programs and showing files. Tests replace it with a recorder.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // Shows a finished file in its own program, in a separate process that outlives this one.
    virtual bool openFile(const QString& path) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    // Shows the file selected in the file manager (its folder where that is not possible).
    virtual bool showInFolder(const QString& path) = 0;
    // Starts a program with an argument list, never through a shell.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

class SystemDesktop : public Desktop
{
public:
    bool openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
    bool showInFolder(const QString& path) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

} // namespace gv
