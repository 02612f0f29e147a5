#pragma once

#include "platform/Prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <variant>

namespace gv::test {

// Answers the program's questions from a script and records every message. A prompt with no
// scripted answer fails the test (and answers Cancel or empty); a plain Ok message needs none.
class ScriptedPrompts : public Prompts
{
public:
    struct Shown
    {
        Message message;
        Answer answer;
    };

    // Queue answers in the order the program will ask.
    ScriptedPrompts& answer(Answer answer);
    ScriptedPrompts& answerInput(std::optional<QString> text);
    ScriptedPrompts& answerChoice(int index);  // a box of own buttons; -1 closes it
    ScriptedPrompts& answerFile(QString path); // open, save or folder dialogs; "" cancels

    Answer show(const Message& message) override;
    int choose(const Message& message, const QStringList& buttons) override;
    std::optional<QString> input(const QString& text, const QString& title, const QString& value) override;
    QString openFileName(const FileQuery& query) override;
    QString saveFileName(const FileQuery& query) override;
    QString folderName(const FileQuery& query) override;
    // Records every step; the user presses "Остановить" once `stopAtStep` steps are shown.
    std::unique_ptr<Progress> progress(const QString& title, bool stoppable) override;

    struct ProgressRun
    {
        QString title;
        bool stoppable = false;
        QStringList steps; // the texts shown, in order
    };
    std::vector<ProgressRun> progressRuns;
    int stopAtStep = 0; // 0: never

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList texts() const; // every message text, in order
    QString lastText() const;  // "" when none
    bool saw(const QString& fragment) const;
    std::vector<FileQuery> fileQueries;
    // The filter a chosen file was picked under, counted from 1; 0: the one the query showed first.
    int chosenFilter = 0;
    // Set: the save dialogs are the program's own, for the test to type into as a user does.
    bool realSaveDialogs = false;
    // Set: a question with no scripted answer is cancelled (or answered No) instead of failing.
    bool cancelUnscripted = false;
    void clear();
    // True when every scripted answer has been used.
    bool exhausted() const
    {
        return answers_.empty() && inputs_.empty() && files_.empty() && choices_.empty();
    }

private:
    QString nextFile(const FileQuery& query);

    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<int> choices_;
    std::deque<QString> files_;
    std::vector<Shown> shown_;
};

} // namespace gv::test
