#include "printing/DocumentFill.h"

#include "platform/Paths.h"
#include "platform/office/Error.h"
#include "platform/office/TextDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gv::printing {

QString temporaryNameBeside(const QString& target)
{
    const QFileInfo info(target);
    // "~" keeps the half-written file out of every template list.
    return info.dir().filePath(QStringLiteral(".~") + info.completeBaseName() + QStringLiteral(".") +
                               info.suffix());
}

void replaceFile(const QString& written, const QString& target)
{
    QFile::remove(target);
    if (!QFile::rename(written, target)) {
        QFile::remove(written);
        throw office::Error(office::Error::Kind::Save, QStringLiteral("Не удалось сохранить файл ") + target);
    }
}

FillReport fillDocument(office::Suite& suite, const QString& templatePath, const DocumentValues& values,
                        bool keepBackground, const QString& target)
{
    office::TextDocument document = office::TextDocument::fromTemplate(suite, templatePath);
    // Nothing is laid out or recorded for undoing until the document is complete.
    document.holdUpdates(true);
    // The suite opens an empty or damaged file as an empty text: no document, and no blank spent on it.
    if (!document.hasPlaceholders())
        throw office::Error(
            office::Error::Kind::Damaged,
            QStringLiteral("в шаблоне ") + templatePath +
                QStringLiteral(" нет ни одного поля для заполнения: файл поврежден или это не шаблон"));
    // Before filling, while the values' frames still hold their placeholders.
    if (!keepBackground)
        document.removeFixedShapes();

    // Rows first, from the bottom up so that the places still to do keep their row numbers: the row
    // that holds a set's marker becomes one row per item, or goes when there is none.
    const auto inTables = document.tablePlaces();
    std::vector<std::pair<office::TablePlace, const RowSet*>> repeated;
    for (const RowSet& set : values.rowSets)
        for (const office::TablePlace& place : inTables.value(set.marker))
            repeated.emplace_back(place, &set);
    std::sort(repeated.begin(), repeated.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.table, a.first.row) > std::tie(b.first.table, b.first.row);
    });
    for (const auto& [place, set] : repeated)
        document.fillRepeatedRow(place.table, place.row,
                                 QList<QHash<QString, QString>>(set->rows.begin(), set->rows.end()));

    // What is left unfilled after the single values is what the program does not know.
    FillReport report;
    document.fill(values.fields, &report.unknown);

    document.holdUpdates(false);
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString written = temporaryNameBeside(target);
    document.save(written);
    document.close();
    replaceFile(written, target);
    return report;
}

} // namespace gv::printing
