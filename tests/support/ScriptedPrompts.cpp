#include "support/ScriptedPrompts.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace gv::test {

ScriptedPrompts& ScriptedPrompts::answer(Answer a)
{
    answers_.push_back(a);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerInput(std::optional<QString> text)
{
    inputs_.push_back(std::move(text));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerFile(QString path)
{
    files_.push_back(std::move(path));
    return *this;
}

Answer ScriptedPrompts::show(const Message& message)
{
    Answer result = Answer::Ok;
    if (message.buttons != Buttons::Ok) {
        if (answers_.empty()) {
            if (!cancelUnscripted)
                ADD_FAILURE() << "Unscripted question: " << message.text.toStdString();
            result = message.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        } else {
            result = answers_.front();
            answers_.pop_front();
        }
    } else if (!answers_.empty() && answers_.front() == Answer::Ok) {
        answers_.pop_front();
    }
    shown_.push_back({message, result});
    return result;
}

ScriptedPrompts& ScriptedPrompts::answerChoice(int index)
{
    choices_.push_back(index);
    return *this;
}

int ScriptedPrompts::choose(const Message& message, const QStringList& buttons)
{
    int result = -1;
    if (choices_.empty()) {
        if (!cancelUnscripted)
            ADD_FAILURE() << "Unscripted choice: " << message.text.toStdString() << " ("
                          << buttons.join(u", ").toStdString() << ")";
    } else {
        result = choices_.front();
        choices_.pop_front();
    }
    Message shown = message;
    shown.buttons = Buttons::OkCancel;
    shown_.push_back({shown, result >= 0 ? Answer::Ok : Answer::Cancel});
    return result;
}

std::optional<QString> ScriptedPrompts::input(const QString& text, const QString& title, const QString& value)
{
    shown_.push_back({Message{.text = text, .title = title, .buttons = Buttons::OkCancel}, Answer::Ok});
    if (inputs_.empty()) {
        if (!cancelUnscripted)
            ADD_FAILURE() << "Unscripted input: " << text.toStdString() << " (" << value.toStdString() << ")";
        return std::nullopt;
    }
    std::optional<QString> result;
    result.swap(inputs_.front());
    inputs_.pop_front();
    return result;
}

QString ScriptedPrompts::nextFile(const FileQuery& query)
{
    fileQueries.push_back(query);
    if (files_.empty()) {
        if (!cancelUnscripted)
            ADD_FAILURE() << "Unscripted file dialog: " << query.caption.toStdString();
        return {};
    }
    QString path = files_.front();
    files_.pop_front();
    if (query.usedFilter && !path.isEmpty())
        *query.usedFilter = chosenFilter > 0 ? chosenFilter : std::max(1, query.filterIndex);
    return path;
}

QString ScriptedPrompts::openFileName(const FileQuery& query)
{
    return nextFile(query);
}

QString ScriptedPrompts::saveFileName(const FileQuery& query)
{
    if (realSaveDialogs) {
        fileQueries.push_back(query);
        return WidgetPrompts(QApplication::activeWindow()).saveFileName(query);
    }
    return nextFile(query);
}

QString ScriptedPrompts::folderName(const FileQuery& query)
{
    return nextFile(query);
}

namespace {

class RecordedProgress final : public Progress
{
public:
    RecordedProgress(ScriptedPrompts& prompts, std::size_t run) : prompts_(prompts), run_(run) {}
    bool step(int, int, const QString& text) override
    {
        ScriptedPrompts::ProgressRun& run = prompts_.progressRuns[run_];
        run.steps.append(text);
        return !(run.stoppable && prompts_.stopAtStep > 0 && run.steps.size() >= prompts_.stopAtStep);
    }

private:
    ScriptedPrompts& prompts_;
    std::size_t run_;
};

} // namespace

std::unique_ptr<Progress> ScriptedPrompts::progress(const QString& title, bool stoppable)
{
    progressRuns.push_back({.title = title, .stoppable = stoppable});
    return std::make_unique<RecordedProgress>(*this, progressRuns.size() - 1);
}

QStringList ScriptedPrompts::texts() const
{
    QStringList result;
    for (const Shown& s : shown_)
        result.append(s.message.text);
    return result;
}

QString ScriptedPrompts::lastText() const
{
    return shown_.empty() ? QString() : shown_.back().message.text;
}

bool ScriptedPrompts::saw(const QString& fragment) const
{
    for (const Shown& s : shown_)
        if (s.message.text.contains(fragment))
            return true;
    return false;
}

void ScriptedPrompts::clear()
{
    answers_.clear();
    inputs_.clear();
    files_.clear();
    shown_.clear();
    fileQueries.clear();
    progressRuns.clear();
    stopAtStep = 0;
}

} // namespace gv::test
