#include "content/InitialContent.h"

#include "core/AppState.h"
#include "database/DataFile.h"
#include "database/StartupDatabase.h"
#include "platform/Paths.h"
#include "platform/sql/Database.h"

#include <array>

namespace gv::content {

namespace {

using database::Content;

enum class Kind { Both, WorkingOnly, SampleOnly };

struct ContentFile
{
    const char* table;
    const char* file; // under resources/content
    Kind kind;
    bool byField = false; // one line per field, one column per row
};

// The order of the tables is part of the content: rows refer to each other by the keys that a
// fresh table gives them in the order they are written.
constexpr std::array files{
    ContentFile{"SPBALL", "grade-kinds.tsv", Kind::Both},
    ContentFile{"SPFORM", "study-forms.tsv", Kind::Both},
    ContentFile{"SPUR", "levels.tsv", Kind::Both},
    ContentFile{"SPVDOC", "document-kinds.tsv", Kind::Both},
    ContentFile{"USERS", "users.tsv", Kind::Both},
    ContentFile{"SPPRED", "supplement-lines.tsv", Kind::WorkingOnly},
    ContentFile{"SPPRED", "sample/disciplines.tsv", Kind::SampleOnly},
    ContentFile{"NAPRAV", "sample/orientations.tsv", Kind::SampleOnly},
    ContentFile{"SPUCH", "sample/organisations.tsv", Kind::SampleOnly},
    ContentFile{"INF", "sample/college.tsv", Kind::SampleOnly, true},
    ContentFile{"SPOTD", "sample/specialities.tsv", Kind::SampleOnly},
    ContentFile{"SPGRUP", "sample/groups.tsv", Kind::SampleOnly, true},
    ContentFile{"SPSTUD", "sample/students.tsv", Kind::SampleOnly, true},
    ContentFile{"SPNAGR", "sample/plans.tsv", Kind::SampleOnly},
    ContentFile{"EXAM", "sample/grades.tsv", Kind::SampleOnly},
    ContentFile{"BLANK", "sample/blanks.tsv", Kind::SampleOnly},
    ContentFile{"BLANK_DOC", "sample/blank-receipts.tsv", Kind::SampleOnly},
};

bool wanted(Kind kind, Content content)
{
    return kind == Kind::Both || (kind == Kind::WorkingOnly) == (content == Content::Working);
}

} // namespace

std::vector<database::Rows> initialRows(const Paths& paths, Content content)
{
    std::vector<database::Rows> result;
    for (const ContentFile& file : files) {
        if (!wanted(file.kind, content))
            continue;
        const QString path = paths.resource(QStringLiteral("content/") + QString::fromLatin1(file.file));
        const database::DataFile data = database::DataFile::read(path);
        result.push_back(database::Rows::fromFile(QString::fromLatin1(file.table),
                                                  file.byField ? data.transposed() : data));
    }
    return result;
}

std::unique_ptr<sql::Database> createDatabase(AppState& app, const QString& path, Content content)
{
    return database::createDatabase(app, path, content,
                                    [&app](Content c) { return initialRows(app.paths, c); });
}

bool prepareDatabase(AppState& app)
{
    return database::prepareDatabase(app, [&app](Content c) { return initialRows(app.paths, c); });
}

bool refuseDamagedAtStart(AppState& app)
{
    return database::refuseDamagedAtStart(app, [&app](Content c) { return initialRows(app.paths, c); });
}

} // namespace gv::content
