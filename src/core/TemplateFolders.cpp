#include "core/TemplateFolders.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/office/OfficeFormats.h"
#include "platform/sql/Database.h"

namespace gv {

void setTemplateFolders(AppState& state)
{
    double act = 0;
    if (state.hasDb()) {
        try {
            act = sql::val(state.db().scalar("SELECT prAct FROM INF LIMIT 1").toString());
        } catch (const sql::Error& error) {
            state.log.failure(error.message());
        }
    }
    const bool order2022 = act == 2;
    state.templatesFolder = order2022 ? QStringLiteral("Шаблоны 2023") : QStringLiteral("Шаблоны");
    state.examplesFolder = order2022 ? QStringLiteral("Примеры 2023") : QStringLiteral("Примеры");
}

void setOfficeKind(AppState& state)
{
    if (!state.hasDb())
        return;
    try {
        state.officeKind = officeKindOf(state.db().scalar("SELECT OOo FROM INF LIMIT 1"));
    } catch (const sql::Error& error) {
        state.log.failure(error.message());
    }
}

} // namespace gv
