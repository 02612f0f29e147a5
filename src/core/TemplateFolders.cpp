#include "core/TemplateFolders.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "core/office/OfficeFormats.h"
#include "platform/sql/Database.h"

#include <QDir>
#include <QRegularExpression>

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

bool isFullTemplatePath(const QString& name)
{
    return name.contains(u':') || name.startsWith(QStringLiteral("\\\\")) || QDir::isAbsolutePath(name);
}

bool templateNameLeadsOut(const QString& name)
{
    if (isFullTemplatePath(name))
        return false;
    // Names kept from other systems may part their folders by backslashes.
    int depth = 0;
    for (const QString& part : name.split(QRegularExpression(QStringLiteral("[/\\\\]")))) {
        if (part == QStringLiteral(".."))
            --depth;
        else if (!part.isEmpty() && part != QStringLiteral("."))
            ++depth;
        if (depth < 0)
            return true;
    }
    return false;
}

QString templateNameLeadsOutText(const QString& name)
{
    return QStringLiteral("Имя шаблона \"%1\" ведёт за пределы папки шаблонов. Укажите имя файла из папки "
                          "шаблонов или полный путь к файлу.")
        .arg(name);
}

} // namespace gv
