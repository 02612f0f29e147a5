#pragma once

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

#include <QString>

namespace gv::lists {

// Runs the writes of one user command in one transaction. A failed write rolls everything back,
// is shown with `what` and `separator` in front of its cause in the user's words and logged with
// the engine's text; the answer is false then.
template <typename Writes>
bool writeAll(AppState& app, const QString& what, Writes&& writes,
              const QString& separator = QStringLiteral(". "))
{
    try {
        sql::Transaction transaction = app.db().transaction();
        writes(app.db());
        transaction.commit();
        return true;
    } catch (const sql::Error& error) {
        app.log.failure(what + QStringLiteral(": ") + error.message());
        app.prompts.critical(what + separator + error.shown());
        return false;
    }
}

// Asks a Yes/No question with No preselected and a warning icon.
inline bool askWarning(Prompts& prompts, const QString& text)
{
    return prompts.show({.text = text,
                         .icon = Icon::Warning,
                         .buttons = Buttons::YesNo,
                         .defaultAnswer = Answer::No}) == Answer::Yes;
}

inline bool askQuestion(Prompts& prompts, const QString& text, Answer preselected = Answer::Yes)
{
    return prompts.show({.text = text,
                         .icon = Icon::Question,
                         .buttons = Buttons::YesNo,
                         .defaultAnswer = preselected}) == Answer::Yes;
}

// A number of hours or a sum as the user reads it: a decimal comma, no grouping.
inline QString decimalText(double value)
{
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

} // namespace gv::lists
