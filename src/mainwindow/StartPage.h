#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QCheckBox;
class QTextBrowser;

namespace gv {

struct AppState;

// One link word of the start page: the command it runs and whether it needs an open database.
struct LinkWord
{
    const char* word;
    const char* command;
    bool needsDatabase;
};

const std::vector<LinkWord>& linkWords();

// "Ваш Помощник": the local start page, whose link words run main-window commands.
class StartPage : public QWidget
{
    Q_OBJECT
public:
    StartPage(AppState& state, std::function<bool(const QString&)> runCommand, QWidget* parent = nullptr);

    // Loads the page; false when its file is missing.
    bool openPage();
    // The link dispatch, as a click on a link with this address does it.
    void follow(const QUrl& url);
    QTextBrowser* browser() const { return browser_; }

private:
    bool onStartPage() const;

    AppState& state_;
    std::function<bool(const QString&)> runCommand_;
    QTextBrowser* browser_;
    QCheckBox* openAtStart_;
};

} // namespace gv
