#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace gv {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// One message box. An empty title shows the application's title.
struct Message
{
    QString text;
    QString title;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    std::optional<Answer> defaultAnswer;
};

struct FileQuery
{
    QString caption;
    QString folder;
    QString filter; // "Шаблоны (*.dot *.ott);;Все файлы (*)"
    QString fileName;
    int filterIndex = 0;       // the filter shown first, counted from 1; 0: the first
    int* usedFilter = nullptr; // receives the filter in use when a file is chosen, counted from 1
};

// The progress of a long run while it lasts. Each step also lets the windows repaint and answer,
// while a modal window keeps the user from starting anything else meanwhile.
class Progress
{
public:
    virtual ~Progress() = default;
    // `done` of `total` finished, said as `text` ("документ 3 из 100"). False once the user has
    // asked to stop; a run that can stop does so after the work at hand.
    virtual bool step(int done, int total, const QString& text) = 0;
};

// Every question and message of the program, file dialogs too. The tests' implementation
// records them and answers from a script.
class Prompts
{
public:
    virtual ~Prompts() = default;

    virtual Answer show(const Message& message) = 0;
    // A message with buttons of its own captions; answers the chosen button's index. Escape and
    // closing the box choose the last button, the way out; -1 when no button was chosen at all.
    virtual int choose(const Message& message, const QStringList& buttons) = 0;
    // A line of text; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& text, const QString& title, const QString& value) = 0;
    // A password, typed masked; nullopt when cancelled. Scripted prompts answer it as an input.
    virtual std::optional<QString> secret(const QString& text, const QString& title)
    {
        return input(text, title, {});
    }
    // Empty when cancelled.
    virtual QString openFileName(const FileQuery& query) = 0;
    virtual QString saveFileName(const FileQuery& query) = 0;
    virtual QString folderName(const FileQuery& query) = 0;
    // The progress of a run titled `title`; `stoppable` offers the user "Остановить". Prompts
    // without windows show none, and their runs go on to the end.
    virtual std::unique_ptr<Progress> progress(const QString& title, bool stoppable);

    void inform(const QString& text, const QString& title = {});
    void warn(const QString& text, const QString& title = {});
    void critical(const QString& text, const QString& title = {});
    // A Yes/No question: true for "Да".
    bool confirm(const QString& text, const QString& title = {}, Answer defaultAnswer = Answer::Yes);
    Answer ask(const QString& text, Buttons buttons, const QString& title = {}, Icon icon = Icon::Question);
};

// Message boxes and file dialogs on screen, with Russian buttons in any locale.
class WidgetPrompts : public Prompts
{
public:
    explicit WidgetPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer show(const Message& message) override;
    int choose(const Message& message, const QStringList& buttons) override;
    std::optional<QString> input(const QString& text, const QString& title, const QString& value) override;
    std::optional<QString> secret(const QString& text, const QString& title) override;
    QString openFileName(const FileQuery& query) override;
    QString saveFileName(const FileQuery& query) override;
    QString folderName(const FileQuery& query) override;
    std::unique_ptr<Progress> progress(const QString& title, bool stoppable) override;

private:
    QWidget* parent_;
};

QString applicationTitle();

} // namespace gv
