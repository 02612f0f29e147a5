#include "lists/ListSearch.h"

#include "platform/Prompts.h"
#include "platform/sql/Database.h"

namespace gv::lists {

namespace {

// Matches one "[...]" at the start of `pattern` against `c`; answers the class's length, 0 when
// the bracket is not closed.
qsizetype matchClass(QStringView pattern, QChar c, bool& matched)
{
    qsizetype i = 1;
    const bool negated = i < pattern.size() && pattern[i] == u'!';
    if (negated)
        ++i;
    bool inClass = false;
    const qsizetype first = i;
    while (i < pattern.size() && (pattern[i] != u']' || i == first)) {
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            if (c >= pattern[i] && c <= pattern[i + 2])
                inClass = true;
            i += 3;
        } else {
            if (c == pattern[i])
                inClass = true;
            ++i;
        }
    }
    if (i >= pattern.size())
        return 0;
    matched = inClass != negated;
    return i + 1;
}

bool match(QStringView text, QStringView pattern)
{
    while (!pattern.isEmpty()) {
        const QChar p = pattern.front();
        if (p == u'*') {
            pattern = pattern.mid(1);
            for (qsizetype skip = 0; skip <= text.size(); ++skip) {
                if (match(text.mid(skip), pattern))
                    return true;
            }
            return false;
        }
        if (text.isEmpty())
            return false;
        const QChar c = text.front();
        qsizetype used = 1;
        bool ok = false;
        if (p == u'?')
            ok = true;
        else if (p == u'#')
            ok = c.isDigit();
        else if (p == u'[') {
            used = matchClass(pattern, c, ok);
            if (used == 0) { // an unclosed bracket is a plain character
                used = 1;
                ok = c == p;
            }
        } else
            ok = c == p;
        if (!ok)
            return false;
        pattern = pattern.mid(used);
        text = text.mid(1);
    }
    return text.isEmpty();
}

struct Walk
{
    SearchableList& list;
    SearchCursor& cursor;
    const SearchRequest& request;
    QString pattern;
    int rows = 0;

    int step() const { return request.backward ? -1 : 1; }
    int first() const { return request.backward ? rows : 1; }
    int last() const { return request.backward ? 1 : rows; }
    int beyond() const { return request.backward ? 0 : rows + 1; }
    bool pastEnd(int i, int end) const { return request.backward ? i < end : i > end; }

    // A cursor left by a longer list or by deleted rows is brought back into this one.
    void clamp()
    {
        rows = list.rowCount();
        cursor.CurrentRow =
            std::clamp(cursor.CurrentRow, request.backward ? 0 : 1, request.backward ? rows : rows + 1);
        cursor.StartRow = std::clamp(cursor.StartRow, 1, std::max(rows, 1));
    }

    bool matches(int row) const { return match(list.cellText(row, request.cell).toLower(), pattern); }

    // Scans from the cursor to the end bound; answers the row where it stopped.
    int scan(bool wrapAtLast)
    {
        const int end = cursor.Wrapped ? cursor.StartRow - step() : last();
        int i = cursor.CurrentRow;
        if (pastEnd(i, end))
            return i;
        for (; !pastEnd(i, end); i += step()) {
            if (!matches(i))
                continue;
            list.showFound(i);
            cursor.CurrentRow = i + step();
            ++cursor.Hits;
            if (wrapAtLast && i == last() && !cursor.Wrapped) {
                cursor.Wrapped = true;
                cursor.CurrentRow = first();
            }
            found = true;
            return i;
        }
        return i;
    }

    void nextGroup()
    {
        cursor.SwitchingGroup = true;
        const int groups = list.groupCount();
        int g = list.currentGroup();
        // Empty groups are passed over, but not the one where the pass began.
        do {
            if (request.backward)
                g = g <= 0 ? groups - 1 : g - 1;
            else
                g = g >= groups - 1 ? 0 : g + 1;
            list.chooseGroup(g);
            ++cursor.GroupsVisited;
        } while (cursor.GroupsVisited < groups && list.rowCount() == 0 && g != cursor.StartGroup);
        rows = list.rowCount();
        if (g == cursor.StartGroup) {
            cursor.Wrapped = true;
            cursor.StartRow = std::clamp(cursor.StartRow, 1, std::max(rows, 1));
        }
        cursor.CurrentRow = first();
    }

    bool found = false;
};

SearchOutcome endPass(SearchCursor& cursor, Prompts& prompts, const QString& text)
{
    prompts.inform(text);
    cursor.GroupsVisited = -1;
    cursor.CurrentRow = cursor.StartRow;
    cursor.Wrapped = false;
    cursor.Hits = 0;
    cursor.SawRows = false;
    return SearchOutcome::PassEnded;
}

const QString finished = QStringLiteral("Поиск завершен.");
const QString notFound = QStringLiteral("Поиск завершен. Образец не найден");

SearchOutcome singleList(Walk& walk, Prompts& prompts)
{
    SearchCursor& cursor = walk.cursor;
    for (;;) {
        walk.clamp();
        if (walk.rows == 0) {
            prompts.warn(QStringLiteral("Справочник пуст! Поиск невозможен."));
            return SearchOutcome::EmptyList;
        }
        if (cursor.CurrentRow == cursor.StartRow && cursor.Wrapped && cursor.Hits > 0)
            return endPass(cursor, prompts, finished);
        walk.list.clearSelection();
        const int i = walk.scan(true);
        if (walk.found)
            return SearchOutcome::Found;
        if (i == walk.beyond() && !cursor.Wrapped) {
            cursor.Wrapped = true;
            cursor.CurrentRow = walk.first();
            continue;
        }
        if (i == cursor.StartRow && cursor.Wrapped)
            return endPass(cursor, prompts, cursor.Hits > 0 ? finished : notFound);
        return SearchOutcome::Stopped;
    }
}

SearchOutcome allGroups(Walk& walk, Prompts& prompts)
{
    SearchCursor& cursor = walk.cursor;
    if (cursor.StartGroupPending) {
        cursor.StartGroup = walk.list.currentGroup();
        cursor.StartGroupPending = false;
    }
    walk.clamp();
    if (cursor.CurrentRow == cursor.StartRow && cursor.Wrapped && cursor.Hits > 0)
        return endPass(cursor, prompts, finished);
    for (;;) {
        walk.list.clearSelection();
        if (!cursor.Wrapped && (walk.rows == 0 || cursor.CurrentRow == walk.beyond()))
            walk.nextGroup();
        cursor.SwitchingGroup = false;
        cursor.SawRows = cursor.SawRows || walk.rows > 0;
        const int i = walk.scan(false);
        if (walk.found)
            return SearchOutcome::Found;
        if (i == walk.beyond() && !cursor.Wrapped) {
            walk.nextGroup();
            continue;
        }
        if (i == cursor.StartRow && cursor.Wrapped && cursor.Hits > 0)
            return endPass(cursor, prompts, finished);
        // Back in an empty start group: every group was empty only if none showed a row.
        if (walk.rows == 0 && cursor.Hits == 0 && cursor.Wrapped && !cursor.SawRows)
            return endPass(cursor, prompts, QStringLiteral("Поиск завершен. Справочник пуст."));
        if ((i == cursor.StartRow || walk.rows == 0) && cursor.Wrapped)
            return endPass(cursor, prompts, notFound);
        return SearchOutcome::Stopped;
    }
}

} // namespace

bool matchesPattern(QStringView text, QStringView pattern)
{
    return match(text, pattern);
}

SearchOutcome searchStep(SearchableList& list, SearchCursor& cursor, const SearchRequest& request,
                         Prompts& prompts)
{
    const bool grouped = request.allGroups && list.groupCount() > 1;
    if (request.allGroups && list.groupCount() == 0) {
        prompts.warn(QStringLiteral("Справочник пуст! Поиск невозможен."));
        return SearchOutcome::EmptyList;
    }
    const QString text = request.text.toLower();
    Walk walk{list, cursor, request,
              request.wholeWord ? text : QStringLiteral("*") + text + QStringLiteral("*")};
    return grouped ? allGroups(walk, prompts) : singleList(walk, prompts);
}

std::optional<int> searchCell(const sql::Database& db, int fieldId)
{
    const QVariant cell = db.scalar("SELECT xpole FROM NAMETABLE WHERE IDNT=?1", {fieldId});
    if (cell.isNull() || cell.toString().trimmed().isEmpty())
        return std::nullopt;
    return static_cast<int>(cell.toLongLong());
}

} // namespace gv::lists
