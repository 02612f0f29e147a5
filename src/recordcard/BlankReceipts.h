#pragma once

// Receiving numbered blanks: a receipt row per part with one blank row per number. This is the only
// way blanks enter the register.

#include "platform/sql/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace gv::card {

enum class BlankPart : int { Title = 1, Supplement = 2 };

// More numbers than this in one range are taken for a typing mistake.
constexpr qint64 maxBlanksPerRange = 100000;

struct BlankRange
{
    BlankPart part = BlankPart::Title;
    QString series;
    QString from;
    QString to;
    bool isEmpty() const
    {
        return series.trimmed().isEmpty() && from.trimmed().isEmpty() && to.trimmed().isEmpty();
    }
};

struct BlankReceipt
{
    QDate date;
    qint64 printingHouse = 0;
    QString invoice;
    QString act;
    int kind = 0;     // BlankKind
    QString kindName; // as the kind list shows it, for the refusals
    std::vector<BlankRange> ranges;
};

// The lengths of series and number by blank kind.
struct BlankLengths
{
    int series;
    int number;
};
BlankLengths blankLengths(int kind);
// The longest series and number a receipt of the kind takes: six and seven for every kind, or the
// kind's own when longer.
BlankLengths allowedLengths(int kind);

// The length zeros fill a typed number to: the form's seven digits, fewer where the kind's numbers
// are shorter. A number typed at that length or longer stays as typed, whatever the kind.
int paddedNumberLength(int kind);

// Zeros in front of a text shorter than `length`; an empty text stays empty.
QString padWithZeros(const QString& text, int length);

struct ReceiptRefusal
{
    BlankPart part = BlankPart::Title;
    enum class Field { Series, From, To } field = Field::Series;
    QString message;
};

// Checks the filled ranges against each other and against the register.
std::optional<ReceiptRefusal> checkReceipt(const sql::Database& db, const BlankReceipt& receipt);

struct WrittenReceipt
{
    BlankPart part;
    qint64 id;
    qint64 blanks;
};

// Writes one receipt row per filled range and its blanks, all or nothing. Check first.
std::vector<WrittenReceipt> writeReceipt(sql::Database& db, const BlankReceipt& receipt);

} // namespace gv::card
