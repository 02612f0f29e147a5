#pragma once

// The six registration books: what each kind shows and where it keeps its choices.

#include "core/ListSorting.h"
#include "core/SettingsCatalogue.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace gv::books {

enum class ColumnAlign { Left = 0, Right = 1, Centre = 2 };

struct BookColumn
{
    QString caption;
    QString field; // of the book's row query; empty for a signature column
    double divisor = 0;
    int minWidth = 0; // twips
    ColumnAlign align = ColumnAlign::Left;
    SortKind sort = skText;
    bool grade = false;
};

// A pair of slots of the filter bounds, counted from 0.
struct BoundSlots
{
    int from;
    int to;
};

struct BookKind
{
    int kind = 0; // the document family: 0, 1, 2, 3, 4 or 6
    QString caption;
    int groupList = 0;          // the list code of the group combo
    const SettingKey* readKey;  // the remembered group, read at load
    const SettingKey* storeKey; // stored at deactivation; null: nothing is stored
    bool dateFilter = false;
    std::optional<int> gradeSet; // none: no grade columns
    int gradePosition = 0;       // the fixed columns before the grades
    std::vector<BookColumn> columns;
    // The filter: the registration-number field (SQL), its slots, the period's date field.
    QString numberField;
    std::optional<BoundSlots> numberSlots;
    QString dateField;
    std::optional<BoundSlots> dateSlots;
    QString presence;  // the students the book lists, without any term on the grade rows
    QString gradeTerm; // the term on the grade rows beside the grade set
    // The print menu: the document items shown and the book item with its text.
    QStringList documentItems;
    QString bookItem;
    QString bookItemText;
    // The words of the filter's questions.
    QString documentOne;  // "диплома"
    QString documentMany; // "дипломов"
};

const BookKind& bookKind(int kind);
const std::vector<int>& bookKinds();

// The print form of a document item of the book's menu, 0 for other keys.
int printFormOfItem(const QString& key);

} // namespace gv::books
