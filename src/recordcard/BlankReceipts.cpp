#include "recordcard/BlankReceipts.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace gv::card {

namespace {

using Field = ReceiptRefusal::Field;

bool allDigits(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Numbers reach ten digits.
qint64 numberOf(const QString& digits)
{
    return digits.toLongLong();
}

int numberWidth(const BlankRange& range, int kind)
{
    return std::max({paddedNumberLength(kind), static_cast<int>(range.from.trimmed().size()),
                     static_cast<int>(range.to.trimmed().size())});
}

QString seriesOf(const BlankRange& range, int kind)
{
    return padWithZeros(range.series.trimmed(), blankLengths(kind).series);
}

} // namespace

BlankLengths blankLengths(int kind)
{
    static constexpr std::array<BlankLengths, 8> lengths{
        BlankLengths{6, 7}, {6, 7}, {3, 6}, {6, 7}, {6, 7}, {4, 8}, {2, 10}, {4, 8}};
    return kind >= 0 && kind < static_cast<int>(lengths.size()) ? lengths[static_cast<size_t>(kind)]
                                                                : lengths[0];
}

BlankLengths allowedLengths(int kind)
{
    const BlankLengths own = blankLengths(kind);
    return {std::max(own.series, 6), std::max(own.number, 7)};
}

int paddedNumberLength(int kind)
{
    constexpr int formLength = 7;
    return std::min(blankLengths(kind).number, formLength);
}

QString padWithZeros(const QString& text, int length)
{
    if (text.isEmpty() || text.size() >= length)
        return text;
    return QString(length - text.size(), QLatin1Char('0')) + text;
}

std::optional<ReceiptRefusal> checkReceipt(const sql::Database& db, const BlankReceipt& receipt)
{
    std::vector<const BlankRange*> filled;
    for (const BlankRange& range : receipt.ranges)
        if (!range.isEmpty())
            filled.push_back(&range);
    if (filled.empty())
        return ReceiptRefusal{BlankPart::Title, Field::Series,
                              QStringLiteral("Введите серию и номера бланков хотя бы одного диапазона.")};
    for (const BlankRange* range : filled) {
        const QString series = range->series.trimmed();
        const QString from = range->from.trimmed();
        const QString to = range->to.trimmed();
        const auto refuse = [&](Field field, const QString& message) {
            return ReceiptRefusal{range->part, field, message};
        };
        if (series.isEmpty())
            return refuse(Field::Series, QStringLiteral("Необходимо обязательно заполнить поле \"Серия\"."));
        if (series.contains(QLatin1Char(' ')))
            return refuse(Field::Series, QStringLiteral("Серия бланка не может содержать пробелы."));
        if (!allDigits(from))
            return refuse(Field::From, QStringLiteral("Поле \"Номер с\" должно содержать только цифры."));
        if (!allDigits(to))
            return refuse(Field::To, QStringLiteral("Поле \"Номер по\" должно содержать только цифры."));
        const BlankLengths allowed = allowedLengths(receipt.kind);
        const QString kind =
            receipt.kindName.isEmpty() ? QString() : QStringLiteral(" вида \"%1\"").arg(receipt.kindName);
        if (series.size() > allowed.series)
            return refuse(Field::Series,
                          QStringLiteral("Серия бланка%1 не может быть длиннее %2 знаков: \"%3\".")
                              .arg(kind)
                              .arg(allowed.series)
                              .arg(series));
        for (const auto& [field, number] : {std::pair{Field::From, from}, std::pair{Field::To, to}})
            if (number.size() > allowed.number)
                return refuse(field, QStringLiteral("Номер бланка%1 не может быть длиннее %2 цифр: \"%3\".")
                                         .arg(kind)
                                         .arg(allowed.number)
                                         .arg(number));
        const qint64 first = numberOf(from);
        const qint64 last = numberOf(to);
        if (first > last)
            return refuse(Field::To, QStringLiteral("Номер \"по\" не может быть меньше номера \"с\"."));
        if (last - first + 1 > maxBlanksPerRange)
            return refuse(Field::To,
                          QStringLiteral("В диапазоне больше 100 000 номеров. Проверьте, не допущена ли "
                                         "ошибка при вводе номеров."));
    }
    // Two ranges of the same part may not overlap (title and supplement may share numbers).
    for (size_t a = 0; a < filled.size(); ++a)
        for (size_t b = a + 1; b < filled.size(); ++b)
            if (filled[a]->part == filled[b]->part &&
                seriesOf(*filled[a], receipt.kind) == seriesOf(*filled[b], receipt.kind) &&
                numberOf(filled[a]->from) <= numberOf(filled[b]->to) &&
                numberOf(filled[b]->from) <= numberOf(filled[a]->to))
                return ReceiptRefusal{filled[b]->part, Field::From,
                                      QStringLiteral("Диапазоны номеров пересекаются.")};
    for (const BlankRange* range : filled) {
        const QString series = seriesOf(*range, receipt.kind);
        const qint64 first = numberOf(range->from);
        const qint64 last = numberOf(range->to);
        const auto held =
            db.select("SELECT BLANK.nomser FROM BLANK JOIN BLANK_DOC ON BLANK_DOC.IDBD = BLANK.IDBD "
                      "WHERE BLANK_DOC.idt = ? AND BLANK_DOC.vidDoc = ? AND BLANK_DOC.tipDoc = ? "
                      "AND substr(BLANK.nomser, 1, ?) = ?",
                      {receipt.printingHouse, receipt.kind, static_cast<int>(range->part), series.size() + 1,
                       series + QLatin1Char(' ')});
        for (const sql::Row& row : held) {
            const QString nomser = row.text(u"nomser");
            const QString digits = nomser.mid(series.size() + 1).trimmed();
            if (!allDigits(digits))
                continue;
            const qint64 number = numberOf(digits);
            if (number >= first && number <= last)
                return ReceiptRefusal{
                    range->part, Field::From,
                    QStringLiteral("Бланк %1 уже есть в реестре бланков этой типографии.").arg(nomser)};
        }
    }
    return std::nullopt;
}

std::vector<WrittenReceipt> writeReceipt(sql::Database& db, const BlankReceipt& receipt)
{
    std::vector<WrittenReceipt> written;
    sql::Transaction transaction = db.transaction();
    for (const BlankRange& range : receipt.ranges) {
        if (range.isEmpty())
            continue;
        db.execute("INSERT INTO BLANK_DOC (dateDoc, idt, vidDoc, tipDoc, nom_doc, nom_act) VALUES (?, ?, ?, "
                   "?, ?, ?)",
                   {receipt.date, receipt.printingHouse, receipt.kind, static_cast<int>(range.part),
                    receipt.invoice.trimmed().isEmpty() ? QVariant() : QVariant(receipt.invoice.trimmed()),
                    receipt.act.trimmed().isEmpty() ? QVariant() : QVariant(receipt.act.trimmed())});
        const qint64 id = db.lastInsertId();
        const qint64 first = numberOf(range.from.trimmed());
        const qint64 last = numberOf(range.to.trimmed());
        // One statement for the whole range: the series, one blank, the zero-padded number.
        const int blanks = db.execute(
            "WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
            "INSERT INTO BLANK (IDBD, nomser, status) SELECT ?, printf('%s %0*d', ?, ?, x), 0 FROM n",
            {first, last, id, seriesOf(range, receipt.kind), numberWidth(range, receipt.kind)});
        written.push_back({range.part, id, blanks});
    }
    transaction.commit();
    return written;
}

} // namespace gv::card
