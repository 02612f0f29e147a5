#include "database/Corrections.h"

#include "core/AppState.h"
#include "core/Log.h"
#include "platform/sql/Database.h"

namespace gv::database {

namespace {

void runSilently(AppState& app, const char* what, const std::function<void(sql::Database&)>& repair)
{
    try {
        repair(app.db());
    } catch (const std::exception& e) {
        app.log.failure(QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

void fixGradeSets(AppState& app)
{
    runSilently(app, "Коды наборов оценок",
                [](sql::Database& db) { db.execute("UPDATE EXAM SET VidDokum = 0 WHERE VidDokum IS NULL"); });
}

void updateRegistrationCopies(AppState& app)
{
    runSilently(app, "Копии регистрационных номеров", [](sql::Database& db) {
        db.execute(
            "UPDATE SPSTUD SET "
            "REGNOMF = CASE WHEN digits(REGNOM) <> '' THEN digits(REGNOM) ELSE REGNOMF END, "
            "REGNOMMEDF = CASE WHEN digits(REGNOMMED) <> '' THEN digits(REGNOMMED) ELSE REGNOMMEDF END "
            "WHERE (digits(REGNOM) <> '' AND ifnull(REGNOMF, '') <> digits(REGNOM)) "
            "OR (digits(REGNOMMED) <> '' AND ifnull(REGNOMMEDF, '') <> digits(REGNOMMED))");
    });
}

void runOpeningCorrections(AppState& app)
{
    fixGradeSets(app);
    if (app.dbOpenedAtStart)
        updateRegistrationCopies(app);
}

} // namespace gv::database
