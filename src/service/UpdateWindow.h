#pragma once

#include "service/Deployment.h"
#include "service/ProgramUpdate.h"

#include <QDialog>
#include <QTextBrowser>

class QPushButton;
class QLabel;

namespace gv {

struct AppState;

// Shows the program's own pages: links to other local pages are followed, any other link opens in
// the user's browser. Only local files of the page's own folder load, and news loads nothing at all.
class PageBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    PageBrowser(AppState& app, QWidget* parent);
    void setLocalResources(bool allowed) { localResources_ = allowed; }
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void follow(const QUrl& link);

    AppState& app_;
    bool localResources_ = false;
};

// The window of the update news, of a local page and of the signing-tool instruction. Its mode is
// fixed when it is made.
class UpdateWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { WebPage, SigningGuide, News };

    UpdateWindow(AppState& app, Deployment deployment, Mode mode, QWidget* parent);

    // News mode: the service's escaped news; web-page and guide modes: a local HTML file.
    void showNews(const QString& news);
    void showPage(const QString& localFile);
    void setOrganisationCardOpener(OrganisationCardOpener opener) { openCard_ = std::move(opener); }

    Mode mode() const { return mode_; }
    // True after "Обновить"; false after "Закрыть" (and while open).
    bool dialogResult() const { return dialogResult_; }

private:
    void ok();
    void closeByButton();

    AppState& app_;
    Deployment deployment_;
    Mode mode_;
    OrganisationCardOpener openCard_;
    bool dialogResult_ = false;
    PageBrowser* browser_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace gv
