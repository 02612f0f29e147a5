#include "lists/ListSearch.h"

#include "platform/CaseBlind.h"
#include "platform/Prompts.h"
#include "platform/sql/Database.h"

namespace gv::lists {

namespace {

// A search pattern read once into its parts. Runs of "*" count as one, and a mismatch goes back
// only to the last "*", which then takes one character more: at most text × pattern steps, where
// trying every split after each "*" took minutes for a row of stars.
class Pattern
{
public:
    explicit Pattern(QStringView pattern)
    {
        for (qsizetype i = 0; i < pattern.size();) {
            Part part;
            const QChar p = pattern[i];
            if (p == u'*') {
                while (i < pattern.size() && pattern[i] == u'*')
                    ++i;
                part.kind = Part::Star;
            } else if (p == u'?' || p == u'#') {
                part.kind = p == u'?' ? Part::Any : Part::Digit;
                ++i;
            } else if (p == u'[' && readClass(pattern, i, part)) {
                part.kind = Part::Class;
            } else {
                part.kind = Part::Char;
                part.c = p;
                ++i;
            }
            parts_.push_back(std::move(part));
        }
    }

    bool matches(QStringView text) const
    {
        const qsizetype n = static_cast<qsizetype>(parts_.size());
        qsizetype p = 0, t = 0;
        qsizetype star = -1, starText = 0; // the part after the last "*", and where it took over
        while (t < text.size()) {
            if (p < n && parts_[p].kind == Part::Star) {
                star = ++p;
                starText = t;
            } else if (p < n && parts_[p].fits(text[t])) {
                ++p;
                ++t;
            } else if (star >= 0) {
                p = star;
                t = ++starText;
            } else {
                return false;
            }
        }
        while (p < n && parts_[p].kind == Part::Star)
            ++p;
        return p == n;
    }

private:
    struct Part
    {
        enum Kind { Char, Any, Digit, Class, Star } kind = Char;
        QChar c;
        QString members; // pairs: first and last character of each range; a single one twice
        bool negated = false;

        bool fits(QChar x) const
        {
            switch (kind) {
            case Char:
                return x == c;
            case Any:
                return true;
            case Digit:
                return x.isDigit();
            case Class: {
                bool in = false;
                for (qsizetype i = 0; i + 1 < members.size() && !in; i += 2)
                    in = x >= members[i] && x <= members[i + 1];
                return in != negated;
            }
            case Star:
                break;
            }
            return false;
        }
    };

    // "[...]" or "[!...]" at `i`; a "]" right after the opening stands for itself, and an
    // unclosed bracket is no class (false, `i` unchanged).
    static bool readClass(QStringView pattern, qsizetype& i, Part& part)
    {
        qsizetype j = i + 1;
        part.negated = j < pattern.size() && pattern[j] == u'!';
        if (part.negated)
            ++j;
        const qsizetype first = j;
        QString members;
        while (j < pattern.size() && (pattern[j] != u']' || j == first)) {
            if (j + 2 < pattern.size() && pattern[j + 1] == u'-' && pattern[j + 2] != u']') {
                members.append(pattern[j]).append(pattern[j + 2]);
                j += 3;
            } else {
                members.append(pattern[j]).append(pattern[j]);
                ++j;
            }
        }
        if (j >= pattern.size())
            return false;
        part.members = members;
        i = j + 1;
        return true;
    }

    std::vector<Part> parts_;
};

struct Walk
{
    SearchableList& list;
    SearchCursor& cursor;
    const SearchRequest& request;
    Pattern pattern;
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

    bool matches(int row) const { return pattern.matches(CaseBlind(list.cellText(row, request.cell))); }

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
    return Pattern(pattern).matches(text);
}

SearchOutcome searchStep(SearchableList& list, SearchCursor& cursor, const SearchRequest& request,
                         Prompts& prompts)
{
    const bool grouped = request.allGroups && list.groupCount() > 1;
    if (request.allGroups && list.groupCount() == 0) {
        prompts.warn(QStringLiteral("Справочник пуст! Поиск невозможен."));
        return SearchOutcome::EmptyList;
    }
    const QString text = CaseBlind(request.text);
    Walk walk{list, cursor, request,
              Pattern(request.wholeWord ? text : QStringLiteral("*") + text + QStringLiteral("*"))};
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
